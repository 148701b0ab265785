/*
 * Composes one finding as JSON text by appending to a single member string that the library
 * serializer also writes into, so literal pieces and library-escaped texts land in the right
 * order. Layout, commas and line ends are set by hand here, while a text that needs escaping or
 * repair takes the detour through the serializer.
 */
#include "host/cli/FindingJson.h"

#include <string_view>

#include "host/api/Utf8.h"

namespace olva::subhost {
namespace {

// Text the JSON library writes as it is: valid UTF-8 without control
// characters, quotes or backslashes.
bool isPlainJsonText(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      if (c < 0x20 || c == '"' || c == '\\') return false;
      ++at;
      continue;
    }
    // A length of 0 sends the whole text to the serializer, whose error handler replaces the
    // invalid bytes.
    const std::size_t length = utf8SequenceLength(text.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

// The adapter keeps a reference to text_, so this object must stay where it is and text_ must be
// constructed before serializer_.
FindingJson::FindingJson()
    : serializer_(nlohmann::detail::output_adapter<char>(text_), ' ', Json::error_handler_t::replace) {}

// With a width of 4 the members stand at 6, those of a context pair at 10, and the closing brace
// at 4.
const std::string& FindingJson::write(const FindingView& f, std::size_t width) {
  text_.clear();
  text_ += "{\n";
  member(width + 2, "art", artName(f.art));
  member(width + 2, "regel", f.regel);
  memberOrNull(width + 2, "regelPfad", f.regelPfad);
  memberOrNull(width + 2, "feld", f.feld);
  memberOrNull(width + 2, "ort", f.ort.text);
  memberOrNull(width + 2, "zeile", f.ort.zeile);
  memberOrNull(width + 2, "kennzahl", f.ort.kennzahl);
  key(width + 2, "indizes");
  text_ += "{\n";
  memberOrNull(width + 4, "erster", f.ersterIndex);
  memberOrNull(width + 4, "letzter", f.letzterIndex);
  memberOrNull(width + 4, "start", f.startIndex, true);
  indent(width + 2);
  text_ += "},\n";
  key(width + 2, "kontext");
  if (f.kontext.empty()) {
    text_ += "[],\n";
  } else {
    text_ += "[\n";
    for (std::size_t i = 0; i < f.kontext.size(); ++i) {
      indent(width + 4);
      text_ += "{\n";
      member(width + 6, "name", f.kontext[i].first);
      member(width + 6, "wert", f.kontext[i].second, true);
      indent(width + 4);
      text_ += i + 1 < f.kontext.size() ? "},\n" : "}\n";
    }
    indent(width + 2);
    text_ += "],\n";
  }
  memberOrNull(width + 2, "privateKennnummer", f.privateKennnummer);
  member(width + 2, "meldung", f.meldung);
  member(width + 2, "meldungRoh", f.meldungRoh);
  member(width + 2, "ticket", f.ticket, true);
  indent(width);
  text_ += '}';
  return text_;
}

void FindingJson::key(std::size_t width, const char* name) {
  indent(width);
  text_.append(1, '"').append(name).append("\": ");
}

void FindingJson::string(const std::string& value) {
  if (isPlainJsonText(value)) {
    text_.append(1, '"').append(value).append(1, '"');
    return;
  }
  // Reusing one JSON value saves constructing one per text. The arguments ask for no pretty print
  // and no ASCII-only output, so umlauts stay as UTF-8.
  scratch_ = value;
  serializer_.dump(scratch_, false, false, 0);
}

void FindingJson::member(std::size_t width, const char* name, const std::string& value, bool last) {
  key(width, name);
  string(value);
  text_ += last ? "\n" : ",\n";
}

void FindingJson::memberOrNull(std::size_t width, const char* name, const std::string& value, bool last) {
  key(width, name);
  if (value.empty())
    text_ += "null";
  else
    string(value);
  text_ += last ? "\n" : ",\n";
}

}  // namespace olva::subhost

#include "util/xml/XmlDocumentStart.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util::xml {

namespace {

using namespace std::string_view_literals;

// How the characters of the declaration are laid out in bytes.
struct Form {
  std::size_t unit;         // bytes per character
  std::size_t significant;  // the byte of a unit that holds an ASCII character
  std::size_t mark;         // length of the byte order mark
  const char* implied;      // the encoding the form implies, or null
};

bool startsWith(const char* document, std::size_t length, std::string_view prefix) {
  return length >= prefix.size() && std::memcmp(document, prefix.data(), prefix.size()) == 0;
}

// The forms of the XML specification's autodetection of encodings.
Form formOf(const char* document, std::size_t length) {
  static constexpr struct {
    std::string_view start;
    Form form;
  } forms[] = {
      {"\0\0\xFE\xFF"sv, {4, 3, 4, "UCS-4"}}, {"\xFF\xFE\0\0"sv, {4, 0, 4, "UCS-4"}},
      {"\xEF\xBB\xBF"sv, {1, 0, 3, nullptr}}, {"\xFE\xFF"sv, {2, 1, 2, "UTF-16"}},
      {"\xFF\xFE"sv, {2, 0, 2, "UTF-16"}},    {"\0\0\0<"sv, {4, 3, 0, "UCS-4"}},
      {"<\0\0\0"sv, {4, 0, 0, "UCS-4"}},      {"\0<\0?"sv, {2, 1, 0, "UTF-16"}},
      {"<\0?\0"sv, {2, 0, 0, "UTF-16"}},
  };
  for (const auto& f : forms) {
    if (startsWith(document, length, f.start)) return f.form;
  }
  return {1, 0, 0, nullptr};
}

// The ASCII characters from the start up to the end of an XML declaration.
std::string declarationText(const char* document, std::size_t length, const Form& form) {
  constexpr std::size_t kLongest = 512;
  if (form.unit == 1) {
    // Each byte is a character: the ASCII bytes up to and with the first "?>".
    const std::string_view bytes(document + std::min(form.mark, length),
                                 std::min(length - std::min(form.mark, length), kLongest));
    std::size_t end = 0;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) {
      ++end;
      if (end >= 2 && bytes[end - 2] == '?' && bytes[end - 1] == '>') break;
    }
    return std::string(bytes.substr(0, end));
  }
  std::string text;
  for (std::size_t at = form.mark; at + form.unit <= length && text.size() < kLongest; at += form.unit) {
    const auto c = static_cast<unsigned char>(document[at + form.significant]);
    for (std::size_t k = 0; k < form.unit; ++k) {
      if (k != form.significant && document[at + k] != 0) return text;
    }
    if (c >= 0x80) return text;
    text.push_back(static_cast<char>(c));
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "?>") == 0) return text;
  }
  return text;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of the pseudo-attribute "encoding" of the declaration.
std::optional<std::string> encodingOf(std::string_view declaration) {
  if (declaration.size() < 6 || declaration.substr(0, 5) != "<?xml" || !isSpace(declaration[5])) return std::nullopt;
  std::size_t at = 5;
  while (true) {
    while (at < declaration.size() && isSpace(declaration[at])) ++at;
    const std::size_t nameStart = at;
    while (at < declaration.size() && !isSpace(declaration[at]) && declaration[at] != '=' && declaration[at] != '?') ++at;
    const std::string_view name = declaration.substr(nameStart, at - nameStart);
    while (at < declaration.size() && isSpace(declaration[at])) ++at;
    if (name.empty() || at >= declaration.size() || declaration[at] != '=') return std::nullopt;
    ++at;
    while (at < declaration.size() && isSpace(declaration[at])) ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\'')) return std::nullopt;
    const std::size_t close = declaration.find(declaration[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    if (name == "encoding") return std::string(declaration.substr(at + 1, close - at - 1));
    at = close + 1;
  }
}

}  // namespace

XmlDocumentStart readDocumentStart(const char* document, std::size_t length) {
  const Form form = formOf(document, length);
  XmlDocumentStart start;
  start.byteOrderMarkLength = form.mark;
  start.unitBytes = form.unit;
  start.encoding = encodingOf(declarationText(document, length, form));
  if (!start.encoding && form.implied != nullptr) start.encoding = form.implied;
  return start;
}

std::size_t uncountedByteOrderMark(const XmlDocumentStart& start, const std::string& encoding) {
  if (start.byteOrderMarkLength == 0 || encoding.empty()) return start.byteOrderMarkLength;
  // A given encoding: the parser skips only the mark of that encoding.
  const std::string name = trim(utf8str::toLower(encoding));
  if (start.byteOrderMarkLength == 3) return name == "utf-8" || name == "utf8" ? 3 : 0;
  if (start.byteOrderMarkLength == 2) return name.compare(0, 6, "utf-16") == 0 ? 2 : 0;
  return 0;
}

}  // namespace olva::util::xml

/*
 * Lists the conformance cases by plain text search, without an XML parser. The entity declarations
 * of the catalogue are collected first, because the references inside each TESTCASES element are
 * resolved through them to collection files. Each TEST tag of such a file then becomes one case,
 * whose path combines the folder, the base of the enclosing TESTCASES and the case's own URI. The
 * edition filter works on finished cases and reads no file.
 */
#include "tests/conformance/XmlConformanceCatalogue.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "tests/fixtures/TempDir.h"

namespace krv_test {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The attributes of the start tag from its name to its '>'.
std::map<std::string, std::string> attributesOf(std::string_view tag) {
  // Reading stops at the first piece that is not name, '=' and quoted value, and what was gathered
  // so far is returned. For ` ID="a" TYPE='valid'/` that gives two attributes; the closing "/" is
  // taken as a name without '=' and ends the loop. Values stay as written, with no entity
  // references resolved.
  std::map<std::string, std::string> attributes;
  std::size_t at = 0;
  while (true) {
    while (at < tag.size() && isSpace(tag[at])) ++at;
    const std::size_t nameStart = at;
    while (at < tag.size() && !isSpace(tag[at]) && tag[at] != '=') ++at;
    const std::string name(tag.substr(nameStart, at - nameStart));
    while (at < tag.size() && isSpace(tag[at])) ++at;
    if (name.empty() || at >= tag.size() || tag[at] != '=') return attributes;
    ++at;
    while (at < tag.size() && isSpace(tag[at])) ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return attributes;
    // Looks for the same quote character that opened the value, so the other kind may stand inside
    // it.
    const std::size_t close = tag.find(tag[at], at + 1);
    if (close == std::string_view::npos) return attributes;
    attributes[name] = std::string(tag.substr(at + 1, close - at - 1));
    at = close + 1;
  }
}

// Each start tag `<name ...>` of the text, by its attributes.
template <class Visit>
void forEachTag(const std::string& text, std::string_view name, const Visit& visit) {
  const std::string open = "<" + std::string(name);
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    // The space after the name keeps "TEST" from matching "<TESTCASES". A tag without attributes,
    // "<TEST>", is passed over too.
    if (start >= text.size() || !isSpace(text[start])) continue;
    const std::size_t end = text.find('>', start);
    if (end == std::string::npos) return;
    // The second argument is the position just behind the '>', where the content of the element
    // begins.
    visit(attributesOf(std::string_view(text).substr(start, end - start)), end + 1);
  }
}

// A missing attribute reads as an empty string, which for version and edition has a meaning of its
// own in ConformanceCase.
std::string attribute(const std::map<std::string, std::string>& attributes, const std::string& name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

}  // namespace

std::vector<ConformanceCase> readConformanceCatalogue(const std::string& folder) {
  const std::string catalogue = readWhole(folder + "/xmlconf.xml");
  if (catalogue.empty()) throw std::runtime_error("no catalogue in " + folder);
  // <!ENTITY name SYSTEM "file">
  std::map<std::string, std::string> entities;
  for (std::size_t at = catalogue.find("<!ENTITY"); at != std::string::npos; at = catalogue.find("<!ENTITY", at + 1)) {
    // 8 is the length of "<!ENTITY".
    std::size_t nameStart = at + 8;
    while (nameStart < catalogue.size() && isSpace(catalogue[nameStart])) ++nameStart;
    const std::size_t nameEnd = catalogue.find_first_of(" \t\r\n", nameStart);
    const std::size_t open = catalogue.find('"', nameEnd);
    const std::size_t close = catalogue.find('"', open + 1);
    if (nameEnd == std::string::npos || close == std::string::npos) break;
    entities[catalogue.substr(nameStart, nameEnd - nameStart)] = catalogue.substr(open + 1, close - open - 1);
  }
  std::vector<ConformanceCase> cases;
  forEachTag(catalogue, "TESTCASES", [&](const std::map<std::string, std::string>& attributes, std::size_t after) {
    const std::string base = attribute(attributes, "xml:base");
    // The entity references up to the collection's end.
    const std::size_t end = catalogue.find("</TESTCASES>", after);
    // Without a further '&', ref is npos, which is never below end, so the loop also stops when
    // the end tag is missing.
    for (std::size_t ref = catalogue.find('&', after); ref < end; ref = catalogue.find('&', ref + 1)) {
      const std::size_t semicolon = catalogue.find(';', ref);
      const auto entity = entities.find(catalogue.substr(ref + 1, semicolon - ref - 1));
      // Names that were not declared are skipped, whereas a declared entity whose file reads as
      // empty throws below.
      if (entity == entities.end()) continue;
      const std::string collection = readWhole(folder + "/" + entity->second);
      if (collection.empty()) throw std::runtime_error("collection missing: " + entity->second);
      forEachTag(collection, "TEST", [&](const std::map<std::string, std::string>& test, std::size_t) {
        // The base is joined to the URI without a separator, so it must bring its own trailing
        // slash. Any NAMESPACE but "no", even a missing one, counts as true.
        cases.push_back({attribute(test, "ID"), attribute(test, "TYPE"), attribute(test, "VERSION"),
                         attribute(test, "EDITION"), attribute(test, "NAMESPACE") != "no",
                         folder + "/" + base + attribute(test, "URI")});
      });
    }
  });
  return cases;
}

bool isXml10FifthEdition(const ConformanceCase& c) {
  if (!c.version.empty() && c.version != "1.0") return false;
  if (c.edition.empty()) return true;
  for (std::size_t at = 0; at < c.edition.size(); ++at) {
    // The 5 must stand as a word of its own: "5" and "1 2 5" match, "15" does not.
    if (c.edition[at] == '5' && (at == 0 || c.edition[at - 1] == ' ') &&
        (at + 1 == c.edition.size() || c.edition[at + 1] == ' '))
      return true;
  }
  return false;
}

}  // namespace krv_test

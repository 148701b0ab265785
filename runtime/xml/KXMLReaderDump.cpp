// The debug dump written after a successful read.

#include <memory>

#include "runtime/xml/KXMLEscape.h"
#include "runtime/xml/KXMLReader.h"

namespace dravelrules_51_0 {

namespace {

// Splits at each slash and drops one leading empty part, so /A/B gives A and B, and an empty name
// gives no parts. Other empty parts stay and count when indices are matched to parts.
std::vector<std::string> pathParts(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('/', start);
    // After the last slash the count is npos less start, which substr clamps to the rest of the
    // name.
    parts.push_back(name.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!parts.empty() && parts.front().empty()) parts.erase(parts.begin());
  return parts;
}

}  // namespace

std::string kxmlDumpName(const IIdentifier& identifier) {
  const std::vector<std::string> parts = pathParts(identifier.getName());
  const std::vector<int>& indices = identifier.getIndices();
  const std::size_t n = indices.size();
  const std::size_t m = parts.size();
  std::string text = "/[";
  // A first index of -2 leaves the leading brackets empty.
  if (identifier.getFirstIndex() != -2) text += std::to_string(identifier.getFirstIndex());
  text += "]";
  const auto step = [&text](const std::string& part, const std::string& index) {
    text.append("/").append(part).append("[").append(index).append("]");
  };
  // Two indices on a longer path go to its first and last part, with empty brackets between:
  // /A/B/C with 1, 2 gives /A[1]/B[]/C[2] after the leading brackets.
  if (n >= 2 && m >= 2 && (n == m || n == 2)) {
    const bool perPart = n == m;
    step(parts.front(), std::to_string(indices.front()));
    for (std::size_t i = 1; i + 1 < m; ++i) step(parts[i], perPart ? std::to_string(indices[i]) : std::string());
    step(parts.back(), std::to_string(indices.back()));
    return text;
  }
  // Other counts pair by position and pad the shorter side: /A/B/C with 1 gives /A[1]/B[]/C[], and
  // /A with 1, 2 gives /A[1]/[2].
  for (std::size_t i = 0; i < std::max(m, n); ++i) {
    step(i < m ? parts[i] : std::string(), i < n ? std::to_string(indices[i]) : std::string());
  }
  return text;
}

std::string kxmlDump(const ISteuerungsInformation* steuerungsInformation, const IDaten* daten) {
  const std::string art = steuerungsInformation != nullptr ? steuerungsInformation->getArt() : std::string();
  const std::string version = steuerungsInformation != nullptr ? steuerungsInformation->getVersion() : std::string();
  std::string text = "Ergebnis des kXML-Readers (" + art + "_" + version + "): <Testfall";
  appendXmlAttribute(text, "aktiv", "ja");
  appendXmlAttribute(text, "nr", "0");
  appendXmlAttribute(text, "beschreibung", "Datenartversion laut kXML-Reader: " + art + "-" + version);
  appendXmlAttribute(text, "methodName", "checkAll");
  text += "><Daten>";
  // Null data still give a complete text with an empty Daten element; otherwise the identifiers
  // are listed without their values.
  if (daten != nullptr) {
    const std::unique_ptr<IDatenIterator> it(daten->createIterator());
    for (; it->hasNext(); it->next()) {
      text += "<Feld";
      appendXmlAttribute(text, "name", kxmlDumpName(it->getIdentifier()));
      text += "/>";
    }
  }
  return text + "</Daten><Ergebnis></Ergebnis></Testfall>";
}

}  // namespace dravelrules_51_0

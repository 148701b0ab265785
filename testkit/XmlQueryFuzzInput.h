#pragma once

// What the query-reader fuzz target does with one input: a read over the
// transfer-document query tree with every result decoded, a transformation of
// the payloads, and a read stopped at the first block and resumed through a
// holder. Shared by the fuzz target and the test that replays the corpus.

#include <cstdint>
#include <string>

#include "util/xml/TransformationFunctionMap.h"
#include "util/xml/XmlResultSet.h"

namespace krv_fuzz {

inline olva::util::xml::XmlQuery transferQuery() {
  using olva::util::xml::XmlQuery;
  XmlQuery header("NutzdatenHeader", -1);
  for (const char* path : {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id", "Zusatz/Info"}) {
    header.addChild(XmlQuery(path, -1));
  }
  XmlQuery block("/Dravel[1]/DatenTeil[1]/Nutzdatenblock", -1);
  block.addChild(header);
  block.addChild(XmlQuery("Nutzdaten", 2));
  XmlQuery root;
  root.addChild(block);
  root.addChild(XmlQuery("/Dravel[1]/@version", -1));
  root.addChild(XmlQuery("//Fehler", -1));
  return root;
}

// Decodes every match of every row, down through the nested results.
inline void readAll(const olva::util::xml::XmlResultSet& set) {
  using olva::util::xml::XmlResultSet;
  for (std::size_t row = 0; row < set.getRowCount(); ++row) {
    set.getTexts(row);
    try {
      set.getText(row);
    } catch (const XmlResultSet::ParseException&) {
    }
    for (const XmlResultSet& sub : set.getSubResults(row)) readAll(sub);
  }
}

inline void exercise(const char* document, std::int32_t length) {
  using namespace olva::util::xml;
  static const XmlQuery query = transferQuery();
  readAll(XmlResultSet::read(document, length, query));

  TransformationFunctionMap transformations;
  transformations.addStaticReplacement("/Dravel[1]/DatenTeil[1]/Nutzdatenblock/Nutzdaten", "<X>&amp;</X>");
  std::string output;
  XmlResultSet::readAndTransform(document, length, XmlQuery(), transformations, &output);

  XmlParserContextHolder holder;
  readAll(XmlResultSet::read(document, length, query, "/Dravel[1]/DatenTeil[1]/Nutzdatenblock", &holder));
  readAll(XmlResultSet::read(document, length, query, "", &holder));
}

}  // namespace krv_fuzz

#pragma once

// The query tree the query-reader fuzz target reads with, and how it walks a
// result. Shared by the fuzz target and the test that replays the corpus.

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

}  // namespace krv_fuzz

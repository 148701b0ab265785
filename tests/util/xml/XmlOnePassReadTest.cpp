/*
 * Checks that different ways of reading give identical answers. answer runs one read and describe
 * flattens the whole result tree into text, so that a single string comparison covers errors,
 * names, spans, scopes and nested sets. The first test varies the stop path, the second the form
 * of the query as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {

// Everything a read answers, with spans as offsets into the document.
void describe(const XmlResultSet& set, const char* document, std::ostringstream& out) {
  out << set.getErrorCode() << ' ' << set.getErrorMessage() << ' ' << set.hasDeclaredEncoding() << '\n';
  for (std::size_t i = 0; i < set.getRowCount(); ++i) {
    out << set.getRowName(i) << ':';
    const std::vector<XmlTextSpan> texts = set.getRawTexts(i);
    const std::vector<NamespaceScope> scopes = set.getNamespaceScopes(i);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const char* element = nullptr;
      std::int32_t length = 0;
      set.getElementSpan(i, k, element, length);
      // Offsets make the reads comparable by position, so equal text found at the wrong place
      // still shows as a difference. An attribute match has an empty element span at offset 0.
      out << ' ' << texts[k].text - document << '+' << texts[k].length << '/' << element - document << '+' << length;
      // Scopes come in the same order as the texts, one for each match, so k serves both lists.
      for (const auto& [prefix, uri] : scopes[k]) out << ' ' << prefix << '=' << uri;
    }
    out << '\n';
    for (const XmlResultSet& sub : set.getSubResults(i)) describe(sub, document, out);
  }
}

std::string answer(const std::string& document, const XmlQuery& query, const std::string& stopPath) {
  std::ostringstream out;
  describe(XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query, stopPath, nullptr,
                              "UTF-8"),
           document.data(), out);
  return out.str();
}

}  // namespace

// A fresh read in the given encoding UTF-8 goes in one pass; with a stop path
// (here one that never matches) it goes token by token. Both answer alike.
TEST(XmlOnePassRead, AnswersAsTheReadTokenByToken) {
  // The children's paths are relative to each match of /r/b, and -1 sets no limit. The unlimited
  // rows keep the read from ending early, so faults late in a document are reached.
  XmlQuery block("/r/b", -1);
  block.addChild(XmlQuery("c", -1));
  block.addChild(XmlQuery("@id", -1));
  XmlQuery query;
  query.addChild(std::move(block));
  query.addChild(XmlQuery("/r", 1));
  query.addChild(XmlQuery("//c", -1));
  std::string deep = "<r>";
  // 300 open elements exceed the depth limit of 256, so this document compares the two reads on a
  // refusal.
  for (int k = 0; k < 300; ++k) deep += "<d>";
  // The explicit length 27 keeps the NUL byte and the 4 characters after it: 22 + 1 + 4. Without
  // it the string would end at the NUL.
  const std::string documents[] = {
      "<r><b id=\"1\"><c>x</c><c/></b><b id='2>'><c>&lt;&amp;</c></b></r>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r xmlns=\"urn:u\" xmlns:p=\"urn:p\"><b><p:c>1</p:c><c><![CDATA[<c>]]></c></b></r>",
      "<r><!-- <b> --><b><?pi <c>?><c>a<!--x-->b</c>\n</b  ><b/></r  >",
      "<r><b><c>x</c></b></r>\n<!-- after -->\n",
      "<r><b><c>x</c></b></r><x/>",
      std::string("<r><b><c>x</c></b></r>\0<x/>", 27),
      "<r><b><c>x</c></b>",
      "<r><b id=\"1\" id=\"2\"><c>x</c></b></r>",
      "<r><b><c>x</d></b></r>",
      "<!DOCTYPE r><r/>",
      "\xEF\xBB\xBF<r><b><c>\xC3\xA4</c></b></r>",
      "<r><b><c>\xFF</c></b></r>",
      deep,
  };
  for (const std::string& document : documents) {
    EXPECT_EQ(answer(document, query, ""), answer(document, query, "/never/matches")) << document.substr(0, 80);
  }
}

// Without a descendant step paths match by their names' ids; a child that
// never matches with one makes the plan match by names. Both answer alike
// (the child's row, never matched, has no name).
TEST(XmlOnePassRead, MatchingByIdsAnswersAsByNames) {
  const std::string longName(70, 'n');
  XmlQuery block("/r/b", -1);
  // In the first document below, the first b gives y for "c[2]" and z for "b/c", while the second
  // b supplies the matches for "c/@k" and "x".
  for (const char* path : {"c", "c[2]", "@id", "/", "b/c", "c/@k", "x"}) block.addChild(XmlQuery(path, -1));
  XmlQuery query;
  query.addChild(std::move(block));
  for (const std::string& path : {std::string("/r/@a"), std::string("/r/c"), std::string("/r/b[2]/c"),
                                  std::string("/r/b/c\xC3\xA4"), "/r/" + longName}) {
    query.addChild(XmlQuery(path, -1));
  }
  XmlQuery byNames = query;
  // It has to be the last child: the other rows then keep their places and the additional row
  // lands at the end of the description.
  byNames.addChild(XmlQuery("//never", -1));
  const std::string documents[] = {
      "<r a=\"1\"><b id=\"1\"><c>x</c><c>y</c><b><c>z</c></b></b><b id='2'><c k='v'>w</c><x/></b><c>t</c></r>",
      "<r><r><b><c/></b></r><b><b><b><c/></b></b></b></r>",
      "<p:r xmlns:p=\"urn:p\" p:a=\"2\"><p:b p:id=\"3\"><c/></p:b></p:r>",
      "<r><b><c\xC3\xA4>1</c\xC3\xA4><c>2</c></b><" + longName + ">3</" + longName + "></r>",
  };
  for (const std::string& document : documents) {
    for (const char* stopPath : {"", "/never/matches"}) {
      // An unmatched row prints an empty name, a colon and a line break, which is exactly the
      // suffix added to the expected side.
      EXPECT_EQ(answer(document, byNames, stopPath), answer(document, query, stopPath) + ":\n")
          << document.substr(0, 80);
    }
  }
}

/*
 * Reads documents with a tree of queries and checks what the result sets answer. Each child of the
 * root query becomes a row of the set, and each match of a row can carry a nested set for the
 * query's own children. Matches are spans into the document and are decoded when text is asked
 * for, so the document has to outlive the sets. Faults in the document are recorded in the set,
 * whereas undecodable references and invalid path positions surface as exceptions.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {


// Keeps the document alive as long as the spans of its result sets are used.
class XmlRead : public testing::Test {
 protected:
  XmlResultSet read(std::string document, const XmlQuery& query, const std::string& stopPath = "",
                    XmlParserContextHolder* holder = nullptr, const std::string& encoding = "") {
    // The document is stored before it is read, so the spans refer to the kept copy and stay
    // usable until the fixture is destroyed at the end of the test.
    documents_.push_back(std::make_unique<std::string>(std::move(document)));
    const std::string& doc = *documents_.back();
    return XmlResultSet::read(doc.data(), static_cast<std::int32_t>(doc.size()), query, stopPath, holder, encoding);
  }
  std::string raw(const XmlResultSet& set, std::size_t index) {
    const char* text = nullptr;
    std::int32_t length = 0;
    return set.getRawText(index, text, length) ? std::string(text, static_cast<std::size_t>(length)) : "<none>";
  }
  std::string element(const XmlResultSet& set, std::size_t index, std::size_t match) {
    const char* text = nullptr;
    std::int32_t length = 0;
    return set.getElementSpan(index, match, text, length) ? std::string(text, static_cast<std::size_t>(length)) : "<none>";
  }

 private:
  // Held by pointer because the vector moves its elements when it grows. A short string keeps its
  // characters inside the object, so moving it would leave earlier spans dangling.
  std::vector<std::unique_ptr<std::string>> documents_;
};

// The data holds repeated and absent elements on purpose: two tickets in the first block, one in
// the second, two Zusatz groups, a foreign element between the blocks and a second DatenTeil that
// the [1] steps have to skip.
const char* const TRANSFER =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Dravel xmlns=\"urn:olva:dravel:11\"><DatenTeil>"
    "<Nutzdatenblock><NutzdatenHeader version=\"11\">"
    "<NutzdatenTicket>T-1</NutzdatenTicket><NutzdatenTicket>T-x</NutzdatenTicket>"
    "<Empfaenger\n id=\"F\">9198</Empfaenger>"
    "<Hersteller><ProduktName>P &amp; Q</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller>"
    "<DatenLieferant>L</DatenLieferant>"
    "<Zusatz><Info>a</Info><Info>b</Info></Zusatz><Zusatz><Info>c</Info></Zusatz>"
    "</NutzdatenHeader><Nutzdaten><E a=\"1\"/>x</Nutzdaten><Nutzdaten>second</Nutzdaten></Nutzdatenblock>"
    "<Anders/>"
    "<Nutzdatenblock><NutzdatenHeader version=\"12\"><NutzdatenTicket>T-2</NutzdatenTicket></NutzdatenHeader>"
    "<Nutzdaten/></Nutzdatenblock>"
    "</DatenTeil><DatenTeil>ignored</DatenTeil></Dravel>";

// addChild copies its argument, so the tree is built from the inside out: header gets its children
// before it goes into block, and block before it goes into root. The returned index is also the
// row number under which the results are found later.
XmlQuery transferQuery() {
  XmlQuery header("NutzdatenHeader", -1);
  for (const char* path : {"@version", "NutzdatenTicket[1]", "Empfaenger[1]", "Empfaenger[1]/@id",
                           "Hersteller[1]/ProduktName[1]", "Hersteller[1]/ProduktVersion[1]", "DatenLieferant[1]",
                           "Zusatz/Info"}) {
    header.addChild(XmlQuery(path, -1));
  }
  XmlQuery block("/Dravel[1]/DatenTeil[1]/Nutzdatenblock", -1);
  EXPECT_EQ(block.addChild(header), 0);
  EXPECT_EQ(block.addChild(XmlQuery("Nutzdaten", -1)), 1);
  XmlQuery root;
  EXPECT_EQ(root.addChild(block), 0);
  EXPECT_EQ(root.addChild(XmlQuery("/Dravel[1]/DatenTeil[1]", -1)), 1);
  return root;
}

}  // namespace

TEST_F(XmlRead, TransferDocumentQueryTree) {
  const XmlResultSet set = read(TRANSFER, transferQuery(), "", nullptr, "UTF-8");
  ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_TRUE(set.hasDeclaredEncoding());
  // A raw text is the element's content without its own tags, so the text of DatenTeil begins with
  // its first child.
  EXPECT_EQ(raw(set, 1).substr(0, 17), "<Nutzdatenblock><");
  EXPECT_EQ(set.getMatchCount(std::size_t{1}), 1u);

  // One nested set for each match of row 0, in document order. The Anders element between the
  // blocks leaves no entry.
  const std::vector<XmlResultSet> blocks = set.getSubResults(std::size_t{0});
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].getRowName(0), "NutzdatenHeader");
  EXPECT_EQ(blocks[0].getRowName(1), "Nutzdaten");
  EXPECT_EQ(blocks[0].getMatchCount(std::size_t{1}), 2u);
  EXPECT_EQ(raw(blocks[0], 1), "<E a=\"1\"/>x");

  // getSubResult gives the nested set of the row's first match, here the one header in the block.
  const XmlResultSet header = blocks[0].getSubResult(std::size_t{0});
  EXPECT_FALSE(header.hasError());
  EXPECT_EQ(header.getText("@version"), "11");
  EXPECT_EQ(header.getText("NutzdatenTicket[1]"), "T-1");
  // The step [1] accepts T-1 and passes over T-x, even though the query itself has no limit.
  EXPECT_EQ(header.getMatchCount("NutzdatenTicket[1]"), 1u);
  EXPECT_EQ(header.getText("Empfaenger[1]"), "9198");
  EXPECT_EQ(header.getText("Empfaenger[1]/@id"), "F");
  EXPECT_EQ(header.getText("Hersteller[1]/ProduktName[1]"), "P & Q");
  EXPECT_EQ(header.getText("Hersteller[1]/ProduktVersion[1]"), "1.0");
  EXPECT_EQ(header.getText("DatenLieferant[1]"), "L");
  // One row collects the matches under all parents: a and b come from the first Zusatz, c from the
  // second.
  EXPECT_EQ(header.getTexts("Zusatz/Info"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(header.getNamespaceScopes("@version").size(), 1u);

  const XmlResultSet second = blocks[1].getSubResult(std::size_t{0});
  EXPECT_EQ(second.getText("@version"), "12");
  EXPECT_EQ(second.getText("NutzdatenTicket[1]"), "T-2");
  // getText alone cannot tell an absent attribute from an empty one, as both give an empty string;
  // hasMatch can.
  EXPECT_FALSE(second.hasMatch("Empfaenger[1]/@id"));
  EXPECT_EQ(second.getText("Empfaenger[1]/@id"), "");
  EXPECT_EQ(raw(blocks[1], 1), "");
}

TEST_F(XmlRead, RootMustCarryTheNamedElement) {
  const XmlResultSet set = read("<Other><DatenTeil>x</DatenTeil></Other>", transferQuery());
  // A root element with another name is no fault of the document. The queries just find nothing.
  EXPECT_FALSE(set.hasError());
  EXPECT_FALSE(set.hasMatch(std::size_t{1}));
  EXPECT_TRUE(set.getSubResults(std::size_t{0}).empty());
  // Without a match there is no nested set to hand out, so the single form returns one that
  // carries error 5, while the plural form returns an empty list.
  const XmlResultSet none = set.getSubResult(std::size_t{0});
  EXPECT_EQ(none.getErrorCode(), 5);
  EXPECT_EQ(none.getErrorMessage(), "No results");
}

TEST_F(XmlRead, QueryThatNeverMatches) {
  const XmlResultSet set = read("<r><a>1</a></r>", XmlQuery::rootWith("r/b"));
  EXPECT_FALSE(set.hasError());
  const char* text = nullptr;
  std::int32_t length = 0;
  // Index 0 is an existing row without matches and 7 lies beyond the last row. Both have to answer
  // alike, so callers need no range check.
  for (std::size_t index : {std::size_t{0}, std::size_t{7}}) {
    EXPECT_FALSE(set.hasMatch(index));
    EXPECT_EQ(set.getMatchCount(index), 0u);
    EXPECT_EQ(set.getText(index), "");
    EXPECT_FALSE(set.getRawText(index, text, length));
    EXPECT_FALSE(set.getElementSpan(index, 0, text, length));
    EXPECT_TRUE(set.getTexts(index).empty());
  }
  EXPECT_EQ(set.indexOf("r/b"), -1);  // a row that never matched has no name
  EXPECT_FALSE(set.hasMatch("r/b"));
  EXPECT_EQ(set.getText("r/b"), "");
  EXPECT_EQ(set.getRowName(0), "");
}

TEST_F(XmlRead, ContentAndElementSpans) {
  XmlQuery root;
  root.addChild(XmlQuery("r/e", -1));
  root.addChild(XmlQuery("r/c", -1));
  const XmlResultSet set = read("<r><e/><e a='1'></e><c>x<!-- y -->z</c></r>", root);
  ASSERT_EQ(set.getMatchCount(std::size_t{0}), 2u);
  const std::vector<XmlTextSpan> spans = set.getRawTexts(std::size_t{0});
  EXPECT_EQ(spans[0].length, 0);
  EXPECT_EQ(std::string(spans[0].text - 4, 4), "<e/>");  // starts just after the tag
  EXPECT_EQ(element(set, 0, 0), "<e/>");
  EXPECT_EQ(element(set, 0, 1), "<e a='1'></e>");
  // The row holds matches 0 and 1, so asking for number 2 reports failure through the return
  // value.
  EXPECT_EQ(element(set, 0, 2), "<none>");
  EXPECT_EQ(set.getText(std::size_t{0}), "");
  EXPECT_EQ(raw(set, 1), "x<!-- y -->z");
  // getText removes the comment from the content, while getTexts leaves it in place.
  EXPECT_EQ(set.getText(std::size_t{1}), "xz");
  EXPECT_EQ(set.getTexts(std::size_t{1}), std::vector<std::string>{"x<!-- y -->z"});
}

TEST_F(XmlRead, DecodingReferences) {
  struct Case {
    const char* content;
    const char* text;
  };
  // References the parser itself refuses reach the decoding inside a CDATA section.
  const Case cases[] = {
      {"T &amp; &#x41;&#66;", "T & AB"},
      {"&#228;&#x20AC;", "\xC3\xA4\xE2\x82\xAC"},
      {"&#x1F600;", "\xEF\x98\x80"},  // beyond U+FFFF: the low 16 bits
      {"plain", "plain"},
      {"&lt;!-- c --&gt;x", "x"},
      {"<![CDATA[&AMP;&Lt;&quot;&apos;&gt;]]>", "<![CDATA[&<\"'>]]>"},
      {"<![CDATA[&#X41;]]>", ""},
      {"<![CDATA[a&nbsp;b]]>", ""},
      {"<![CDATA[a&amp]]>", ""},
      {"<![CDATA[&#12]]>", ""},
  };
  // Expected results show the order of work: "&lt;!-- c --&gt;x" first becomes a comment followed
  // by x, and then the comment is removed. Entity names are accepted in any case, but the x of a
  // hexadecimal reference has to be lower case. An unknown or unterminated reference empties the
  // whole text, including the CDATA markup around it.
  for (const Case& c : cases) {
    const XmlResultSet set = read(std::string("<r><v>") + c.content + "</v></r>", XmlQuery::rootWith("r/v"));
    ASSERT_FALSE(set.hasError()) << c.content << ": " << set.getErrorMessage();
    EXPECT_EQ(set.getText(std::size_t{0}), c.text) << c.content;
  }
  // An empty reference, and one to a character XML 1.0 cannot hold (which an
  // XML 1.1 document may carry), cannot be decoded.
  const struct {
    const char* document;
    const char* message;
  } refused[] = {
      {"<r><v><![CDATA[&#;]]></v></r>", "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei "},
      {"<?xml version='1.1'?><r><v>a&#x1;b</v></r>", "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #1 nicht zulaessig bei "},
      {"<r><v><![CDATA[&#0;]]></v></r>", "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 nicht zulaessig bei "},
      {"<r><v><![CDATA[&#xD800;]]></v></r>", "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #55296 nicht zulaessig bei "},
      {"<r><v><![CDATA[&#65535;]]></v></r>", "Fehler beim Aufloesen einer XML-Entitaet: Zeichen #65535 nicht zulaessig bei "},
  };
  for (const auto& c : refused) {
    const XmlResultSet set = read(c.document, XmlQuery::rootWith("r/v"));
    // The read itself succeeds, because the parser takes CDATA content literally and XML 1.1
    // permits &#x1;. The failure appears when getText decodes the span.
    ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
    try {
      set.getText(std::size_t{0});
      ADD_FAILURE() << "no exception: " << c.document;
    } catch (const XmlResultSet::ParseException& e) {
      EXPECT_EQ(e.path, "r/v");
      EXPECT_STREQ(e.what(), c.message);
    }
    // The undecodable match still takes its place in the list as an empty string, so the list
    // keeps one entry for each match.
    EXPECT_EQ(set.getTexts(std::size_t{0}), std::vector<std::string>{""});  // getTexts does not fail
  }
}

TEST_F(XmlRead, AttributesAreLocatedInTheRawTag) {
  XmlQuery root;
  root.addChild(XmlQuery("r/e/@a", -1));
  root.addChild(XmlQuery("r/e/@b", -1));
  root.addChild(XmlQuery("r/e/@c", -1));
  root.addChild(XmlQuery("r/e", -1));
  // The tag mixes a line break, a tab, blanks around the equals sign and both kinds of quotes. The
  // spans have to cover the values without their quotes, and the apostrophe in "it's" must not end
  // a value opened by a double quote.
  const XmlResultSet set = read("<r><e\na=\"it's\"\tb = 'x&amp;y' c=\"&#65;\"/></r>", root);
  ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_EQ(raw(set, 0), "it's");
  EXPECT_EQ(raw(set, 1), "x&amp;y");
  EXPECT_EQ(set.getText(std::size_t{1}), "x&y");
  EXPECT_EQ(raw(set, 2), "&#65;");
  EXPECT_EQ(set.getText(std::size_t{2}), "A");
  const char* text = nullptr;
  // Starting at -1 proves that the length 0 below was written by the call.
  std::int32_t length = -1;
  ASSERT_TRUE(set.getElementSpan(0, 0, text, length));
  EXPECT_EQ(length, 0);
  EXPECT_EQ(text[0], '<');  // the document's first byte
  // An attribute step never matches an element, nor the reverse.
  EXPECT_EQ(set.getMatchCount(std::size_t{3}), 1u);
  EXPECT_FALSE(read("<r><a/></r>", XmlQuery::rootWith("r/@a")).hasMatch(std::size_t{0}));
  EXPECT_FALSE(read("<r a='1'/>", XmlQuery::rootWith("r/a")).hasMatch(std::size_t{0}));
}

TEST_F(XmlRead, NamespacesAndPositions) {
  XmlQuery root;
  root.addChild(XmlQuery("r/b[2]", -1));
  root.addChild(XmlQuery("r/p", -1));
  root.addChild(XmlQuery("r/p/@q", -1));
  // Names are compared without their prefix, so "r" finds x:r and "p" finds x:p.
  const XmlResultSet set =
      read("<x:r xmlns:x='urn:x' xmlns='urn:d'><b>1</b><c/><b>2</b><x:p xmlns='urn:p' xmlns:y='urn:y' q='v'/></x:r>", root);
  ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_EQ(set.getText(std::size_t{0}), "2");  // the second b, the third child
  EXPECT_EQ(set.getText(std::size_t{2}), "v");
  // A scope lists what the matched element's own tag declares. The prefix x from the root is
  // therefore missing here, and the plain b elements have empty scopes. An attribute match reports
  // the scope of its element.
  const NamespaceScope expected{{"", "urn:p"}, {"y", "urn:y"}};
  EXPECT_EQ(set.getNamespaceScopes(std::size_t{1}), std::vector<NamespaceScope>{expected});
  EXPECT_EQ(set.getNamespaceScopes(std::size_t{2}), std::vector<NamespaceScope>{expected});
  EXPECT_EQ(set.getNamespaceScopes(std::size_t{0}), std::vector<NamespaceScope>{NamespaceScope{}});
}

TEST_F(XmlRead, PositionsAmongManySiblingNames) {
  std::string doc = "<r>";
  // Gives the root 40 different child names, n0 to n39, before any name is repeated, so positions
  // have to be kept for each of them separately.
  for (int i = 0; i < 40; ++i) doc += "<n" + std::to_string(i) + "/>";
  doc += "<n35>a</n35><n3>b</n3><n3><n35>c</n35></n3></r>";
  XmlQuery root;
  root.addChild(XmlQuery("r/n35[2]", -1));
  // The third n3 is the last child of r, after one from the loop and the one holding b. Its n35
  // counts as the first again, because positions start anew inside each parent.
  root.addChild(XmlQuery("r/n3[3]/n35[1]", -1));
  const XmlResultSet set = read(doc, root);
  ASSERT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_EQ(set.getTexts(std::size_t{0}), std::vector<std::string>{"a"});
  EXPECT_EQ(set.getTexts(std::size_t{1}), std::vector<std::string>{"c"});
}

TEST_F(XmlRead, SubResultsOutliveTheirSet) {
  XmlQuery a("r/a", -1);
  a.addChild(XmlQuery("b", -1));
  // Declared outside the block so that these sets are used after the set they came from is
  // destroyed. The fixture still holds the document their spans point into.
  std::vector<XmlResultSet> entries;
  XmlResultSet first;
  {
    const XmlResultSet set = read("<r><a><b>1</b></a><a><b>2</b><b>3</b></a></r>", XmlQuery::rootWith(a));
    entries = set.getSubResults(std::size_t{0});
    first = set.getSubResult(std::size_t{0});
  }
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].getTexts("b"), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(first.getText("b"), "1");
  // first and entries[0] describe the same match, yet clearing one leaves the other readable.
  first.clear();
  EXPECT_EQ(first.getRowCount(), 0u);
  EXPECT_EQ(entries[0].getText("b"), "1");
}

TEST_F(XmlRead, SamePathTwiceAndLookupByName) {
  XmlQuery root;
  // Each row counts its own matches: the first stops at its limit of 1, while the second goes on
  // to 2. A lookup by name finds the first row with that path.
  root.addChild(XmlQuery("r/a", 1));
  root.addChild(XmlQuery("r/a", -1));
  const XmlResultSet set = read("<r><a>1</a><a>2</a></r>", root);
  EXPECT_EQ(set.indexOf("r/a"), 0);
  EXPECT_EQ(set.getMatchCount("r/a"), 1u);
  EXPECT_EQ(set.getMatchCount(std::size_t{1}), 2u);
}

TEST_F(XmlRead, LimitsPerParentMatch) {
  XmlQuery a("r/a", -1);
  // The limit applies to each matched a separately. The first a keeps 1 and drops 2, the second
  // keeps 3, and the third still gets an entry although it has no b.
  a.addChild(XmlQuery("b", 1));
  const XmlResultSet set = read("<r><a><b>1</b><b>2</b></a><a><b>3</b></a><a/></r>", XmlQuery::rootWith(a));
  ASSERT_EQ(set.getMatchCount(std::size_t{0}), 3u);
  const std::vector<XmlResultSet> entries = set.getSubResults(std::size_t{0});
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].getTexts(std::size_t{0}), std::vector<std::string>{"1"});
  EXPECT_EQ(entries[1].getTexts(std::size_t{0}), std::vector<std::string>{"3"});
  EXPECT_FALSE(entries[2].hasMatch(std::size_t{0}));
  // A nested row is named by its path as written in the query, relative to the parent match.
  EXPECT_EQ(entries[0].getRowName(0), "b");

  // Nested entries line up with the recorded matches when the parent's limit ignores later ones.
  XmlQuery limited("r/a", 1);
  limited.addChild(XmlQuery("b", -1));
  const XmlResultSet first = read("<r><a><b>1</b></a><a><b>2</b></a></r>", XmlQuery::rootWith(limited));
  EXPECT_EQ(first.getMatchCount(std::size_t{0}), 1u);
  // The second a lies beyond the limit, so neither a match nor a nested set may be left over from
  // it.
  ASSERT_EQ(first.getSubResults(std::size_t{0}).size(), 1u);
  EXPECT_EQ(first.getSubResult(std::size_t{0}).getTexts(std::size_t{0}), std::vector<std::string>{"1"});

  // A limit of 0 records nothing, unlike -1, which sets no limit.
  EXPECT_FALSE(read("<r><a/></r>", XmlQuery::rootWith(XmlQuery("r/a", 0))).hasMatch(std::size_t{0}));
}

TEST_F(XmlRead, DescendantSteps) {
  // The descendant step spans any number of levels, including none: the three b elements lie two,
  // one and three levels below r. Matches come in document order.
  const XmlResultSet set = read("<r><x><b>1</b></x><b>2</b><y><z><b>3</b></z></y></r>", XmlQuery::rootWith("r//b"));
  EXPECT_EQ(set.getTexts(std::size_t{0}), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(XmlRead, StopsEarlyWhenEveryLimitIsReached) {
  // The tail is not well-formed: reading stops after the first match and reports no error.
  const XmlResultSet set = read("<r><a>1</a><a>2</b>", XmlQuery::rootWith(XmlQuery("r/a", 1)));
  EXPECT_FALSE(set.hasError()) << set.getErrorMessage();
  EXPECT_EQ(set.getText(std::size_t{0}), "1");
  // With no limit the document is read to its end and the fault is found; the match stays readable.
  const XmlResultSet broken = read("<r><a>1</a>\n<a>2</b>", XmlQuery::rootWith("r/a"));
  EXPECT_EQ(broken.getErrorCode(), 3);
  EXPECT_EQ(broken.getErrorMessage().rfind("Fehler beim Einlesen der XML-Daten in Zeile 2 Spalte ", 0), 0u)
      << broken.getErrorMessage();
  EXPECT_EQ(broken.getText(std::size_t{0}), "1");
}

TEST_F(XmlRead, StopPathAndResumingThroughAHolder) {
  const std::string doc = "<r><a>1</a><s>x</s><a>2</a></r>";
  // The holder keeps the parser's progress between calls. The first read ends at r/s with input
  // left, so getMore is true, and the second continues from there to the end.
  XmlParserContextHolder holder;
  const XmlResultSet before = read(doc, XmlQuery::rootWith("r/a"), "r/s", &holder);
  EXPECT_FALSE(before.hasError());
  EXPECT_EQ(before.getTexts(std::size_t{0}), std::vector<std::string>{"1"});
  EXPECT_TRUE(holder.get()->getMore());
  const XmlResultSet after = read(doc, XmlQuery::rootWith("r/a"), "", &holder);
  EXPECT_FALSE(after.hasError()) << after.getErrorMessage();
  // The match found before the stop is not reported again.
  EXPECT_EQ(after.getTexts(std::size_t{0}), std::vector<std::string>{"2"});
  EXPECT_FALSE(holder.get()->getMore());
  // A finished document yields nothing more.
  EXPECT_FALSE(read(doc, XmlQuery::rootWith("r/a"), "", &holder).hasMatch(std::size_t{0}));
}

TEST_F(XmlRead, ErrorsAreRecorded) {
  const XmlResultSet empty = read("", XmlQuery::rootWith("r"));
  EXPECT_EQ(empty.getErrorCode(), 3);
  const XmlResultSet garbage = read("\x01\x02 not xml", XmlQuery::rootWith("r"));
  EXPECT_EQ(garbage.getErrorCode(), 3);
  const XmlResultSet unknown = read("<?xml version='1.0' encoding='X-NOPE'?><r/>", XmlQuery::rootWith("r"));
  EXPECT_TRUE(unknown.hasError());
  EXPECT_FALSE(unknown.hasMatch(std::size_t{0}));
  // An unusable length or pointer is recorded like a faulty document, so callers have one place to
  // look for errors.
  const XmlResultSet negative = XmlResultSet::read("<r/>", -5, XmlQuery::rootWith("r"));
  EXPECT_TRUE(negative.hasError());
  const XmlResultSet null = XmlResultSet::read(nullptr, 10, XmlQuery::rootWith("r"));
  EXPECT_TRUE(null.hasError());
  // A wrong position is a fault of the query and not of the document, so it arrives as an
  // exception and not as an error code.
  EXPECT_THROW(read("<r/>", XmlQuery::rootWith("r/a[b]")), boost::bad_lexical_cast);
}

TEST_F(XmlRead, ExpectedEncoding) {
  struct Case {
    const char* declaration;
    const char* expected;
    int code;
    bool declared;
  };
  // The comparison ignores case and a trailing blank in the expected name, but "UTF8" does not
  // count as "UTF-8". A document without a declaration passes, and an empty expectation accepts
  // any encoding the parser can read.
  const Case cases[] = {
      {"<?xml version='1.0' encoding='utf-8'?>", "UTF-8", 0, true},
      {"<?xml version='1.0' encoding='UTF-8'?>", "UTF-8 ", 0, true},
      {"<?xml version='1.0' encoding='UTF8'?>", "UTF-8", 1, true},
      {"<?xml version='1.0'?>", "UTF-8", 0, false},
      {"", "UTF-8", 0, false},
      {"<?xml version='1.0' encoding='ISO-8859-1'?>", "", 0, true},
      {"<?xml version='1.0' encoding='ISO-8859-15'?>", "UTF-8", 1, true},
  };
  for (const Case& c : cases) {
    const XmlResultSet set = read(std::string(c.declaration) + "<r>x</r>", XmlQuery::rootWith("r"), "", nullptr, c.expected);
    EXPECT_EQ(set.getErrorCode(), c.code) << c.declaration << " / " << c.expected << ": " << set.getErrorMessage();
    if (c.code == 0) {
      EXPECT_EQ(set.hasDeclaredEncoding(), c.declared) << c.declaration;
      EXPECT_EQ(set.getText(std::size_t{0}), "x");
    } else {
      // A wrong encoding leaves a set without rows, whereas a syntax error keeps the matches found
      // before it.
      EXPECT_EQ(set.getRowCount(), 0u);
    }
  }
  const XmlResultSet wrong = read("<?xml version='1.0' encoding='ISO-8859-15'?><r/>", XmlQuery::rootWith("r"), "", nullptr, "UTF-8");
  EXPECT_EQ(wrong.getErrorMessage(),
            "Falsches Encoding der XML-Daten: \"ISO-8859-15\". Erwartetes Encoding ist \"UTF-8\"");
}

TEST(XmlReadText, ConvenienceReaders) {
  const std::string doc = "<r><a x='&lt;1'>t&amp;u</a><a>v</a></r>";
  // Of the two a elements the first one answers.
  EXPECT_EQ(XmlResultSet::readText(doc, "r/a"), "t&u");
  EXPECT_EQ(XmlResultSet::readRawText(doc, "r/a"), "t&amp;u");
  EXPECT_EQ(XmlResultSet::readText(doc, "r/a/@x"), "<1");
  // A path without a match gives an empty string; exceptions are kept for documents that cannot be
  // read or decoded.
  EXPECT_EQ(XmlResultSet::readText(doc, "r/b"), "");
  EXPECT_EQ(XmlResultSet::readText("<r><a>1</a><broken", "r/a"), "1");  // stops after the only match
  try {
    // Nothing matches before the fault, so the read runs into it. The recorded error is thrown
    // with the path placed in front of the message.
    XmlResultSet::readText("<r><broken", "r/a");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Lesen der XML-Daten (XPath: r/a): Fehler beim Einlesen", 0), 0u)
        << e.what();
  }
  try {
    // A decoding failure gets the same prefix as a failed read, so both reach the caller as one
    // kind of message.
    XmlResultSet::readText("<r><a><![CDATA[&#;]]></a></r>", "r/a");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Fehler beim Lesen der XML-Daten (XPath: r/a): Fehler beim Aufloesen einer XML-Entitaet: Zeichen #0 "
                 "nicht zulaessig bei ");
  }
}

TEST(XmlQueryTree, CopiesAndRoots) {
  XmlQuery child("a", 2);
  XmlQuery root;
  root.addChild(child);
  child.addChild(XmlQuery("late", -1));  // later changes do not reach the tree
  // The root holds the copy made before "late" was added.
  EXPECT_TRUE(root.getChildren()[0].getChildren().empty());
  EXPECT_EQ(root.getPath(), "/");
  EXPECT_EQ(root.getMaxMatches(), -1);
  EXPECT_EQ(XmlQuery::rootWith("x").getChildren()[0].getMaxMatches(), -1);
  // This copy is taken after the change, so it includes "late".
  EXPECT_EQ(XmlQuery::rootWith(child).getChildren()[0].getChildren().size(), 1u);
}

/*
 * Exercises reading with a subtree handler: XmlResultSet::read takes a path and a handler, passes
 * the content of the elements on that path to the handler as SAX events and fills the result set
 * from the rest. Recorder turns the events into strings, query builds the query the reads share,
 * and rows flattens a result set, so whole reads are compared as text. The cases cover taking and
 * refusing content, passing a child's content to a further handler, the depth limit, malformed
 * input and the XML declaration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>

#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlTranscoding.h"

using namespace olva::util::xml;

namespace {

// Writes down what it is handed: each subtree with its path and content,
// the events inside it.
class Recorder : public XmlSubtreeHandler, public xercesc::DefaultHandler {
 public:
  // Keeps a reference, so the document must outlive the recorder. With take set to false,
  // startSubtree declines the content.
  explicit Recorder(const std::string& document, bool take = true) : document_(document), take_(take) {}

  void documentVersion(const std::string& version) override { events.push_back("version " + version); }
  // Returning nullptr means that no content events are wanted; endSubtree is still called. One
  // start offset is enough because each recorded subtree ends before the next one starts.
  xercesc::DefaultHandler* startSubtree(const XmlPath& path, std::int32_t contentStart) override {
    start_ = contentStart;
    events.push_back("start " + path.toString());
    return take_ ? this : nullptr;
  }
  // Both offsets count bytes from the start of the document and the end is exclusive, so an empty
  // element gives an empty pair of brackets.
  void endSubtree(std::int32_t contentEnd) override {
    events.push_back("end [" + document_.substr(static_cast<std::size_t>(start_), static_cast<std::size_t>(contentEnd - start_)) +
                     "]");
  }
  // The count includes namespace declarations: an x with the attribute a and one xmlns declaration
  // is recorded with 2.
  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xercesc::Attributes& attributes) override {
    events.push_back("<" + text(localname) + " " + std::to_string(attributes.getLength()));
  }
  void endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) override {
    events.push_back("/" + text(localname));
  }
  // SAX passes a length and promises no terminator. The copy supplies the zero that text stops at.
  void characters(const XMLCh* const chars, const XMLSize_t length) override {
    events.push_back("'" + text(std::u16string(chars, length).c_str()));
  }
  void comment(const XMLCh* const, const XMLSize_t) override { events.push_back("comment"); }
  void processingInstruction(const XMLCh* const target, const XMLCh* const) override {
    events.push_back("?" + text(target));
  }
  // The handler of each child's content in turn, then none.
  xercesc::DefaultHandler* childContent() override {
    // Advances with each call, whatever the child is called, and does not start again at the next
    // subtree. With one entry, the first child gets it and later ones get nullptr.
    return nextChild_ < children.size() ? children[nextChild_++] : nullptr;
  }

  std::vector<std::string> events;
  // Borrowed pointers: the handlers must live until the read is over.
  std::vector<xercesc::DefaultHandler*> children;

 private:
  // Cuts each unit to one byte, which is enough for the ASCII names and texts used here.
  static std::string text(const XMLCh* chars) {
    std::string out;
    for (; *chars != 0; ++chars) out.push_back(static_cast<char>(*chars));
    return out;
  }
  const std::string& document_;
  bool take_;
  std::int32_t start_ = 0;
  std::size_t nextChild_ = 0;
};

// The order of the children fixes the positions that rows reads: 0 is the block with its attribute
// and its p, 1 is z, 2 is the inner p.
XmlQuery query() {
  XmlQuery root;
  XmlQuery block("/r[1]/b", -1);
  block.addChild(XmlQuery("@n", -1));
  block.addChild(XmlQuery("p", -1));
  root.addChild(block);
  root.addChild(XmlQuery("/r[1]/z", -1));
  // Reaches inside a handed-over element.
  root.addChild(XmlQuery("/r[1]/b/p/p", -1));
  return root;
}

// Gives the error code and message, then for each block a bar with the raw texts of @n and p, then
// the texts of z and of the inner p. With an empty message two blanks follow the code, as in "0  |
// [1]".
std::string rows(const XmlResultSet& set) {
  std::string text = std::to_string(set.getErrorCode()) + " " + set.getErrorMessage();
  for (const XmlResultSet& block : set.getSubResults(std::size_t{0})) {
    text += " |";
    for (std::size_t row = 0; row < 2; ++row) {
      for (const XmlTextSpan& span : block.getRawTexts(row)) text += " [" + std::string(span.text, span.length) + "]";
    }
  }
  for (const XmlTextSpan& span : set.getRawTexts(std::size_t{1})) text += " z[" + std::string(span.text, span.length) + "]";
  for (const XmlTextSpan& span : set.getRawTexts(std::size_t{2})) text += " in[" + std::string(span.text, span.length) + "]";
  return text;
}

}  // namespace

// The content of the elements of the path goes to the handler and is not
// matched; everything else is read as without the handler.
TEST(XmlSubtrees, ContentIsHandedOverAndTheRestReadAsBefore) {
  const std::string document =
      "<?xml version='1.0'?><r xmlns:q='urn:q'><b n='1'><p> <x a='1' xmlns:y='urn:y'>t<!--c--></x> </p></b>"
      "<b n='2'><p/><p><p>inner</p></p></b><z>end</z></r>";
  Recorder recorder(document);
  const XmlResultSet handedOver = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query(),
                                                     {"/r[1]/b/p", &recorder}, "UTF-8");
  // Events begin only inside a p, so b, its attribute and z do not appear. The blanks around x are
  // events of their own, and the path names each element by its position, as in b[2]/p[2].
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"version 1.0", "start /r[1]/b[1]/p[1]", "' ", "<x 2", "'t", "comment", "/x", "' ",
                                      "end [ <x a='1' xmlns:y='urn:y'>t<!--c--></x> ]", "start /r[1]/b[2]/p[1]", "end []",
                                      "start /r[1]/b[2]/p[2]", "<p 0", "'inner", "/p", "end [<p>inner</p>]"}));
  // The inner p lies inside a handed-over one: it is no match.
  EXPECT_EQ(rows(handedOver), "0  | [1] [ <x a='1' xmlns:y='urn:y'>t<!--c--></x> ] | [2] [] [<p>inner</p>] z[end]");
  XmlQuery plain = query();
  // The same query without a path and handler: the inner p now matches, which is the one
  // difference in the rows.
  const XmlResultSet read = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), plain, "",
                                               nullptr, "UTF-8");
  EXPECT_EQ(rows(read), "0  | [1] [ <x a='1' xmlns:y='urn:y'>t<!--c--></x> ] | [2] [] [<p>inner</p>] z[end] in[inner]");

  // The plan of the query, made once, reads the same read after read.
  const XmlQueryPlan plan(query());
  // The second pass would show anything the first had left behind in the plan. Each pass needs a
  // new Recorder because events pile up.
  for (int pass = 0; pass < 2; ++pass) {
    Recorder again(document);
    const XmlResultSet planned = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), plan,
                                                    {"/r[1]/b/p", &again}, "UTF-8");
    EXPECT_EQ(again.events, recorder.events);
    EXPECT_EQ(rows(planned), rows(handedOver));
  }

  // A handler that takes none of them gets no events; the spans stay.
  Recorder refusing(document, false);
  const XmlResultSet untaken = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query(),
                                                  {"/r[1]/b/p", &refusing}, "UTF-8");
  // One version event, and a start and an end for each of the three p elements: 1 + 3 * 2 = 7.
  EXPECT_EQ(refusing.events.size(), 7u);
  EXPECT_EQ(rows(untaken), rows(handedOver));
}

// Inside a child of the content the events go to the handler named for that
// child; its own tags, what lies around it and a child without one stay with
// the content's handler, and the limits hold inside as well.
TEST(XmlSubtrees, ChildContentGoesToTheHandlerNamedForTheChild) {
  const std::string document =
      "<r><b><p> <x a='1'><y xmlns:q='urn:q'>t<!--c--><?i d?></y>u</x><?o d?><z><w/></z>e</p></b><b><p/></b></r>";
  Recorder content(document);
  Recorder first(document);
  content.children = {&first};
  const XmlResultSet set = XmlResultSet::read(document.data(), static_cast<std::int32_t>(document.size()), query(),
                                              {"/r[1]/b/p", &content}, "UTF-8");
  EXPECT_EQ(set.getErrorCode(), 0) << set.getErrorMessage();
  // The content of x goes to this handler at every depth: y with its one namespace declaration,
  // then the text u after it.
  EXPECT_EQ(first.events, (std::vector<std::string>{"<y 1", "'t", "comment", "?i", "/y", "'u"}));
  // There is no version event because the document has no declaration. The tags of x stay here
  // although its content does not; z is the second child and gets no handler, so w arrives here as
  // well.
  EXPECT_EQ(content.events,
            (std::vector<std::string>{"start /r[1]/b[1]/p[1]", "' ", "<x 1", "/x", "?o", "<z 0", "<w 0", "/w", "/z", "'e",
                                      "end [ <x a='1'><y xmlns:q='urn:q'>t<!--c--><?i d?></y>u</x><?o d?><z><w/></z>e]",
                                      "start /r[1]/b[2]/p[1]", "end []"}));

  std::string deep = "<r><b><p><x>";
  // r, b, p and the first x make 4 levels, and 253 more reach 257, one beyond the limit.
  for (int i = 0; i < 253; ++i) deep += "<x>";
  Recorder deepContent(deep);
  Recorder inside(deep);
  deepContent.children = {&inside};
  const XmlResultSet tooDeep = XmlResultSet::read(deep.data(), static_cast<std::int32_t>(deep.size()), query(),
                                                  {"/r[1]/b/p", &deepContent}, "UTF-8");
  EXPECT_EQ(tooDeep.getErrorCode(), 3);
  EXPECT_NE(tooDeep.getErrorMessage().find("tiefer als 256 Ebenen"), std::string::npos) << tooDeep.getErrorMessage();
  // The handler sees levels 5 to 256, which are 252 start tags; the element at level 257 is not
  // passed on.
  EXPECT_EQ(inside.events.size(), 252u);
}

TEST(XmlSubtrees, LimitsAndFailuresHoldInside) {
  std::string deep = "<r><b><p>";
  // r, b and p are 3 levels, so 254 more again reach 257. The end tags are absent, but the message
  // checked below is the one for the depth.
  for (int i = 0; i < 254; ++i) deep += "<x>";
  Recorder recorder(deep);
  const XmlResultSet tooDeep =
      XmlResultSet::read(deep.data(), static_cast<std::int32_t>(deep.size()), query(), {"/r[1]/b/p", &recorder}, "UTF-8");
  EXPECT_EQ(tooDeep.getErrorCode(), 3);
  EXPECT_NE(tooDeep.getErrorMessage().find("tiefer als 256 Ebenen"), std::string::npos) << tooDeep.getErrorMessage();

  // x is still open when the end tag of p comes, so the parser fails inside handed-over content.
  const std::string broken = "<r><b><p><x></p></b></r>";
  Recorder seen(broken);
  const XmlResultSet failed = XmlResultSet::read(broken.data(), static_cast<std::int32_t>(broken.size()), query(),
                                                 {"/r[1]/b/p", &seen}, "UTF-8");
  XmlQuery plain = query();
  const XmlResultSet alone = XmlResultSet::read(broken.data(), static_cast<std::int32_t>(broken.size()), plain, "",
                                                nullptr, "UTF-8");
  EXPECT_EQ(failed.getErrorCode(), 3);
  // A handler must not change what the caller is told: the message equals that of a read without
  // one.
  EXPECT_EQ(failed.getErrorMessage(), alone.getErrorMessage());
}

// The declaration's handlers hear only the prolog: what stands between the
// declaration and the root, and the document after it, changes nothing of
// what they answer.
TEST(XmlSubtrees, TheDeclarationIsHeardOnceWhateverFollowsIt) {
  struct Case {
    std::string document;
    int code;
    bool versionReported;
    bool encodingDeclared;
  };
  const std::string body = "<r><b n='1'><p>a<!--c--></p></b><z>end</z></r>";
  // Covers other nodes after the declaration, a byte order mark, a lower-case encoding with
  // standalone, and no declaration. In the last case the declaration contradicts the encoding
  // named in the call: the read ends with code 1 and reports no version.
  const Case cases[] = {
      {"<?xml version='1.0'?><!--c--><?p x?>\n " + body, 0, true, false},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n" + body, 0, true, true},
      {"<?xml version='1.0' encoding='utf-8' standalone='yes'?>" + body + "<!--after-->", 0, true, true},
      {body, 0, false, false},
      {"<?xml version='1.0' encoding='ISO-8859-15'?>" + body, 1, false, true},
  };
  for (const Case& c : cases) {
    // Twice on one thread: the kept reader answers as a fresh one.
    for (int pass = 0; pass < 2; ++pass) {
      Recorder recorder(c.document);
      const XmlResultSet set = XmlResultSet::read(c.document.data(), static_cast<std::int32_t>(c.document.size()),
                                                  query(), {"/r[1]/b/p", &recorder}, "UTF-8");
      EXPECT_EQ(set.getErrorCode(), c.code) << c.document << ": " << set.getErrorMessage();
      // Counts over all events, so a version reported twice would be noticed too.
      const auto versions = std::count(recorder.events.begin(), recorder.events.end(), std::string("version 1.0"));
      EXPECT_EQ(versions, c.versionReported ? 1 : 0) << c.document;
      // After a failed read only the code and the missing version event are compared.
      if (c.code != 0) continue;
      EXPECT_EQ(set.hasDeclaredEncoding(), c.encodingDeclared) << c.document;
      EXPECT_EQ(rows(set), "0  | [1] [a<!--c-->] z[end]") << c.document;
      // Nothing may arrive after the last subtree, not even for the comment behind the root.
      EXPECT_EQ(recorder.events.back(), "end [a<!--c-->]") << c.document;
    }
  }
}

/*
 * Checks the exact text an XmlStreamWriter puts into a string for short sequences of calls: line
 * layout, element forms, namespace prefixes, escaping and exception messages. Apart from one test,
 * the cases hand a lambda to written or expectFailure, which build a new writer over a new string,
 * so open elements and namespace settings do not carry over from one case to the next. The
 * remaining test writes a document and reads it back through XmlResultSet, so that a parser judges
 * the escaping.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "util/xml/XmlResultSet.h"
#include "util/xml/XmlStreamWriter.h"

using namespace olva::util::xml;

namespace {

// Nothing is finished on behalf of the lambda: a start tag still pending when it returns shows up
// incomplete in the result, which some cases rely on.
std::string written(bool formatting, const std::function<void(XmlStreamWriter&)>& calls) {
  std::string out;
  XmlStreamWriter writer(out, "UTF-8", formatting);
  calls(writer);
  return out;
}

// Passes only if the lambda throws XmlStreamWriterException with exactly this message. Another
// exception type is not caught here and fails the test through the framework.
void expectFailure(const std::function<void(XmlStreamWriter&)>& calls, const std::string& expectedOutput,
                   const char* message) {
  std::string out;
  XmlStreamWriter writer(out, "UTF-8", false);
  try {
    calls(writer);
    // Records the failure without leaving the function, so the output is compared as well.
    ADD_FAILURE() << "no exception";
  } catch (const XmlStreamWriterException& e) {
    EXPECT_STREQ(e.what(), message);
  }
  // Compared after the catch, so each case also pins how much had been written before the
  // exception.
  EXPECT_EQ(out, expectedOutput);
}

// Both layouts use these same calls, so their results may differ in white space only. The default
// namespace is set before the first element, which is why A carries the declaration;
// writeEndDocument closes A, for which there is no writeEndElement.
const auto documentWithNamespace = [](XmlStreamWriter& w) {
  w.writeStartDocument();
  w.setDefaultNamespace("U");
  w.writeStartElement("U", "A");
  w.writeTextElement("U", "B", "x<y");
  w.writeEndDocument();
};

}  // namespace

TEST(XmlStreamWriter, LayoutWithAndWithoutFormatting) {
  // B holds text, so its end tag stays on the same line and no white space gets into the text. No
  // line break follows the root's end tag.
  EXPECT_EQ(written(true, documentWithNamespace),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<A xmlns=\"U\">\r\n\t<B>x&lt;y</B>\r\n</A>");
  EXPECT_EQ(written(false, documentWithNamespace), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A xmlns=\"U\"><B>x&lt;y</B></A>");
  // A start tag goes on a new line with one tab per open element. An end tag gets its own line
  // only after child elements: a contains e and is broken up, b is empty and stays together. The
  // comment adds no line break of its own.
  EXPECT_EQ(written(true,
                    [](XmlStreamWriter& w) {
                      w.writeStartElement("r");
                      w.writeStartElement("a");
                      w.writeEmptyElement("e");
                      w.writeEndElement();
                      w.writeStartElement("b");
                      w.writeEndElement();
                      w.writeComment("c");
                      w.writeEndElement();
                    }),
            "<r>\r\n\t<a>\r\n\t\t<e/>\r\n\t</a>\r\n\t<b></b><!--c-->\r\n</r>");
}

TEST(XmlStreamWriter, ElementForms) {
  // An empty text gives the short element form. Its end stays pending because attributes may still
  // follow, and writeEndDocument completes it.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeTextElement("C", "");
                      w.writeEndDocument();
                    }),
            "<C/>");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeTextElement("C", ""); }), "<C");  // closed by what follows
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeOptionalTextElement("C", ""); }), "");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeOptionalTextElement("C", "t"); }), "<C>t</C>");
  // A start and end call with nothing between them keep both tags, unlike an empty text element.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeStartElement("a");
                      w.writeEndElement();
                    }),
            "<a></a>");
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      // Marks the default namespace as already declared, for output that goes
                      // inside a document that has it: U still resolves to no prefix, but A
                      // carries no declaration.
                      w.setDefaultNamespaceDeclared(true);
                      w.setDefaultNamespace("U");
                      w.writeStartElement("U", "A");
                      w.writeEmptyElement("U", "B");
                      w.writeEndDocument();
                    }),
            "<A><B/></A>");
  // URIs are turned into prefixes here: P gives p, U gives none. The first element declares the
  // default namespace although it belongs to P itself, while setPrefix alone declares nothing; the
  // declaration of p comes from writeNamespace.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.setDefaultNamespace("U");
                      w.setPrefix("p", "P");
                      w.writeStartElement("P", "a");
                      w.writeAttribute("P", "x", "1");
                      w.writeAttribute("U", "y", "2");
                      w.writeNamespace("p", "P");
                      w.writeEmptyElement("P", "e");
                      // With three arguments the prefix is taken as given and the URI is not
                      // looked up, so an unbound one does not throw.
                      w.writeStartElement("q", "b", "ignored");
                      w.writeDefaultNamespace("D");
                      // Closes the two elements still open, innermost first.
                      w.writeEndDocument();
                    }),
            "<p:a xmlns=\"U\" p:x=\"1\" y=\"2\" xmlns:p=\"P\"><p:e/><q:b xmlns=\"D\"></q:b></p:a>");
  // A default namespace set after the first element is never declared.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeStartElement("a");
                      w.setDefaultNamespace("U");
                      w.writeEmptyElement("b");
                      w.writeEndDocument();
                    }),
            "<a><b/></a>");
}

TEST(XmlStreamWriter, Escaping) {
  // Double quotes are escaped only in attribute values, which they delimit. The ampersand and both
  // angle brackets are escaped in text too, the apostrophe in neither.
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeStartElement("a");
                      w.writeAttribute("v", "a\"b&c<>'");
                      w.writeCharacters("a\"b&c<>'");
                      // The second argument limits the length, so two of the three characters are
                      // written.
                      w.writeCharacters("xyz", 2);
                      w.writeEndElement();
                    }),
            "<a v=\"a&quot;b&amp;c&lt;&gt;'\">a\"b&amp;c&lt;&gt;'xy</a>");
  EXPECT_EQ(written(false,
                    [](XmlStreamWriter& w) {
                      w.writeEmptyElement("a");
                      w.writeAttribute("v", "1\t2\r\n3");
                      // Raw output first completes the pending empty tag, then goes out unchanged.
                      w.writeRaw("<&>");
                      w.writeUnescaped("&");
                      w.writeRaw("xyz", 1);
                    }),
            "<a v=\"1&#9;2&#13;&#10;3\"/><&>&x");
  // Replacing the closing angle bracket is enough to keep the text from ending the comment early;
  // the next case does the same for a processing instruction.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeComment("a-->b"); }), "<!--a--&gt;b-->");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeProcessingInstruction("pi", "a?>b"); }), "<?pi a?&gt;b?>");
  // Empty data still brings the separating blank, while the form without data has none.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeProcessingInstruction("pi", ""); }), "<?pi ?>");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeProcessingInstruction("pi"); }), "<?pi?>");
  // CDATA knows no references, so the end mark is split over two sections: the first keeps both
  // brackets, the next starts with the angle bracket. Two end marks in the text therefore make
  // three sections.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCDATA("a]]>b"); }), "<![CDATA[a]]]]><![CDATA[>b]]>");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeCDATA("a]]>]]>"); }),
            "<![CDATA[a]]]]><![CDATA[>]]]]><![CDATA[>]]>");
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeDTD("r"); }), "<!DOCTYPE r>");
  // The encoding comes first and the version second; the declaration shows this encoding, not the
  // one given to the constructor.
  EXPECT_EQ(written(false, [](XmlStreamWriter& w) { w.writeStartDocument("ISO-8859-15", "1.1"); }),
            "<?xml version=\"1.1\" encoding=\"ISO-8859-15\"?>");
}

TEST(XmlStreamWriter, AttributeValuesSurviveARead) {
  const std::string value = "a\tb\r\nc \"&<>' \xC3\xA4";
  std::string out;
  // Formatting is on, so the read also shows that line breaks and tabs between elements do not
  // reach the values.
  XmlStreamWriter writer(out, "UTF-8", true);
  writer.writeStartElement("r");
  writer.writeAttribute("v", value);
  writer.writeTextElement("t", "x & <y>");
  writer.writeEndDocument();
  // A parser turns literal TAB, CR and LF in attribute values into blanks; references survive.
  EXPECT_EQ(XmlResultSet::readRawText(out, "r/@v").find_first_of("\t\r\n"), std::string::npos);
  // readText resolves the references and must return the value byte for byte, including the
  // two-byte letter at its end.
  EXPECT_EQ(XmlResultSet::readText(out, "r/@v"), value);
  EXPECT_EQ(XmlResultSet::readText(out, "r/t"), "x & <y>");
}

TEST(XmlStreamWriter, Failures) {
  expectFailure([](XmlStreamWriter& w) { w.writeEndElement(); }, "",
                "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.");
  // An empty element does not count as open, so there is nothing to end. The pending tag is
  // completed before the exception.
  expectFailure(
      [](XmlStreamWriter& w) {
        w.writeEmptyElement("x");
        w.writeEndElement();
      },
      "<x/>", "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.");
  expectFailure([](XmlStreamWriter& w) { w.writeAttribute("a", "1"); }, "",
                "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist");
  // The text has closed the start tag. That is checked before the namespace, so the message is not
  // the one for the unknown URI.
  expectFailure(
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeCharacters("t");
        w.writeAttribute("unknown-uri", "a", "1");
      },
      "<a>t", "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist");
  expectFailure(
      [](XmlStreamWriter& w) {
        w.setDefaultNamespace("U");
        w.writeStartElement("other", "a");
      },
      "", "Namensraum nicht gefunden");
  // Binding a URI to an empty prefix does not make it usable for elements.
  expectFailure(
      [](XmlStreamWriter& w) {
        w.setPrefix("", "E");
        w.writeStartElement("E", "a");
      },
      "", "Namensraum nicht gefunden");
  // The start tag of a is completed before the lookup for b fails. In the next case the failing
  // lookup belongs to an attribute, so the tag of a is still open.
  expectFailure(
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeEmptyElement("other", "b");
      },
      "<a>", "Namensraum nicht gefunden");
  expectFailure(
      [](XmlStreamWriter& w) {
        w.writeStartElement("a");
        w.writeAttribute("other", "b", "1");
      },
      "<a", "Namensraum nicht gefunden");
}

/*
 * Feeds XmlResultSet with documents built byte by byte and checks the error code, the reported
 * place and the raw bytes of the results. Raw text keeps the encoding of the document, so a UTF-16
 * document gives UTF-16 bytes back. Reading gets the length of the document explicitly, because
 * some documents contain NUL bytes. The Xerces parser has to be initialised before these tests
 * run, which the global test environment does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/xml/XmlResultSet.h"

using namespace olva::util::xml;

namespace {

const char* const DECLARATION = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Both constants are character pointers, so a std::string has to take part before + can join them.
const char* const BODY = "<r x=\"1\"><a>hello</a></r>";

// Turns ASCII text into UTF-16 with the low byte first, which is the order that the mark FF FE
// announces.
std::string wide(const std::string& text) {
  std::string out;
  for (const char c : text) out.append({c, '\0'});
  return out;
}

std::string raw(const XmlResultSet& set, std::size_t index) {
  const char* text = nullptr;
  std::int32_t length = 0;
  return set.getRawText(index, text, length) ? std::string(text, static_cast<std::size_t>(length)) : "<none>";
}

}  // namespace

// Byte order marks, encodings other than the expected one and bytes after the
// root element, each as the document's bytes would have it.
TEST(XmlDocumentEdges, MarksEncodingsAndTrailingBytes) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string utf16Mark = "\xFF\xFE";
  const std::string wrongEncoding = "Falsches Encoding der XML-Daten: \"";
  // The declaration has 38 bytes and the body 25, so a NUL right behind them is reported in column
  // 64.
  const std::string trailing = "Nachricht: \"Nach dem Wurzelelement folgen Zeichen, die kein XML sind\"";
  const struct {
    const char* name;
    std::string document;
    std::string encoding;
    int code;
    std::string content;  // of a
    std::optional<std::string> attribute;  // x, where its raw value can be located
    std::string message;  // contained in the error message
  } cases[] = {
      {"plain", DECLARATION + std::string(BODY), "UTF-8", 0, "hello", "1", ""},
      {"byte order mark", bom + DECLARATION + BODY, "UTF-8", 0, "hello", "1", ""},
      {"byte order mark, no declaration", bom + BODY, "", 0, "hello", "1", ""},
      {"UTF-16 with its mark", utf16Mark + wide(BODY), "", 0, wide("hello"), std::nullopt, ""},
      {"Latin-1 with a non-ASCII byte", "<?xml version='1.0' encoding='ISO-8859-1'?><r x='1'><a>h\xE4llo</a></r>",
       "UTF-8", 1, "<none>", "<none>", wrongEncoding + "ISO-8859-1\". Erwartetes Encoding ist \"UTF-8\""},
      {"Latin-9 with a non-ASCII byte", "<?xml version = \"1.0\"\n encoding = \"ISO-8859-15\" ?><r><a>\xA4</a></r>",
       "UTF-8", 1, "<none>", "<none>", wrongEncoding + "ISO-8859-15\""},
      {"Latin-1 read as it declares", "<?xml version='1.0' encoding='ISO-8859-1'?><r x='1'><a>h\xE4llo</a></r>", "",
       0, "h\xE4llo", "1", ""},
      {"UTF-16 declaring itself", utf16Mark + wide("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r><a>h") + "\xE4" +
                                      '\0' + wide("llo</a></r>"),
       "UTF-8", 1, "<none>", "<none>", wrongEncoding + "UTF-16\". Erwartetes Encoding ist \"UTF-8\""},
      {"UTF-16 without a declaration", utf16Mark + wide(BODY), "UTF-8", 1, "<none>", "<none>", wrongEncoding + "UTF-16\""},
      {"NUL after the root", DECLARATION + std::string(BODY) + std::string("\0<x/>", 5), "UTF-8", 3, "hello", "1",
       "Zeile 1 Spalte 64. " + trailing},
      {"0xFF after the root", DECLARATION + std::string(BODY) + "\n\xFF", "UTF-8", 3, "hello", "1",
       "Zeile 2 Spalte 1. " + trailing},
      {"blanks after the root", DECLARATION + std::string(BODY) + " \r\n\t", "UTF-8", 0, "hello", "1", ""},
  };
  // The order of the addChild calls fixes the index given to raw: 0 is a, 1 is x.
  XmlQuery query;
  query.addChild(XmlQuery("/r[1]/a", -1));
  query.addChild(XmlQuery("/r[1]/@x", -1));
  for (const auto& c : cases) {
    // An empty expected encoding accepts what the document declares, so the same Latin-1 text
    // passes there and fails with code 1 where UTF-8 is expected.
    const XmlResultSet set = XmlResultSet::read(c.document.data(), static_cast<std::int32_t>(c.document.size()), query,
                                                "", nullptr, c.encoding);
    EXPECT_EQ(set.getErrorCode(), c.code) << c.name << ": " << set.getErrorMessage();
    // An empty message is found in any text, so cases that expect no message pass here.
    EXPECT_NE(set.getErrorMessage().find(c.message), std::string::npos) << c.name << ": " << set.getErrorMessage();
    // Content read before a fault behind the root stays available under code 3, whereas a refused
    // encoding yields no results.
    EXPECT_EQ(raw(set, 0), c.content) << c.name;
    if (c.attribute) {
      EXPECT_EQ(raw(set, 1), *c.attribute) << c.name;
    }
  }
}

// A transformation copies a document with a byte order mark byte for byte.
TEST(XmlDocumentEdges, TransformKeepsTheByteOrderMark) {
  const std::string document = "\xEF\xBB\xBF" + std::string(BODY);
  EXPECT_EQ(XmlResultSet::transform(document, "r/a", "N"), "\xEF\xBB\xBF<r x=\"1\"><a>N</a></r>");
}

// A byte sequence that UTF-8 refuses is reported where it is, however far
// the parser decoded ahead; other errors keep the parser's place.
TEST(XmlDocumentEdges, UndecodableBytesAreReportedWhereTheyAre) {
  // Each line has 12 bytes, so 9000 of them put 108000 bytes in front of the fault.
  const auto lines = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "<a>line</a>\n";
    return text;
  };
  const std::string head = DECLARATION + std::string("\n<r>\n");  // the first line of lines() is line 3
  const struct {
    const char* name;
    std::string document;
    std::string place;
  } cases[] = {
      {"Latin-1 byte on line 32", head + lines(29) + "<a>Stra\xE4" "e</a>\n</r>", "Zeile 32 Spalte 8. "},
      {"lone continuation byte", head + "<a>\x80</a></r>", "Zeile 3 Spalte 4. "},
      {"cut sequence before markup", head + lines(2) + "  <a>\xC3</a></r>", "Zeile 5 Spalte 6. "},
      {"surrogate code point", head + "<a>\xED\xA0\x80</a></r>", "Zeile 3 Spalte 4. "},
      {"beyond the first blocks", head + lines(9000) + "<a>\xFF</a></r>", "Zeile 9003 Spalte 4. "},
      {"after a byte order mark", "\xEF\xBB\xBF" + head + "<a>\xE4</a></r>", "Zeile 3 Spalte 4. "},
      // Decoded ahead, a near fault is the error reported, at its place; a
      // tag error blocks before the fault is reported at its own.
      {"markup error just before the fault", head + "<a>x</b>\n" + lines(3) + "<a>\xE4</a></r>",
       "Zeile 7 Spalte 4. Nachricht: \"invalid byte"},
      {"markup error far before the fault", head + "<a>x</b>\n" + lines(9000) + "<a>\xE4</a></r>",
       "Zeile 3 Spalte 7. "},
  };
  XmlQuery query;
  query.addChild(XmlQuery("/r[1]/a", -1));
  for (const auto& c : cases) {
    // Declared and expected encoding agree, so the encoding check passes and the error comes from
    // decoding or from the markup.
    const XmlResultSet set = XmlResultSet::read(c.document.data(), static_cast<std::int32_t>(c.document.size()), query,
                                                "", nullptr, "UTF-8");
    EXPECT_EQ(set.getErrorCode(), 3) << c.name << ": " << set.getErrorMessage();
    // rfind from position 0 can match only at the start, so the message has to begin with this
    // text. For the markup error just before the fault, the place runs on into the message to show
    // which of the two errors was reported.
    EXPECT_EQ(set.getErrorMessage().rfind("Fehler beim Einlesen der XML-Daten in " + c.place, 0), 0u)
        << c.name << ": " << set.getErrorMessage();
  }
}

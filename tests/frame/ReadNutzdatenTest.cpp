/*
 * Checks how readNutzdaten turns a transfer document into a list of payload blocks, and which
 * result code and log lines come out when it cannot. The fixture wraps a document in a
 * TransferData, runs the read and then looks at the block list held by the request and at the log
 * lines and progress recorded by the host. Small string builders assemble frame, block and
 * payload, so a case spells out just the part it bends. A failed read must leave no block list
 * behind. The last test compares the single pass over the document with reading each payload
 * alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "testkit/TransferReadFuzzInput.h"
#include "runtime/xml/KXMLReader.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/FuzzInputs.h"
#include "tests/fixtures/SourceFile.h"

namespace olva::krv2 {
namespace {

// A transfer document around the given blocks.
std::string transferOf(const std::string& blocks, const std::string& declaration = "") {
  // The declaration goes directly before the root, with no blank or line break, because XML allows
  // it only at the very start of the document. Without one the text starts with the root element.
  return declaration + "<Dravel xmlns=\"urn:olva:dravel:11\"><TransferHeader/><DatenTeil>" + blocks +
         "</DatenTeil></Dravel>";
}

// Ticket, header and payload are pasted in unescaped, so a case can pass references, comments or
// broken markup and have them reach the parser as written. The extra header text lands behind
// Empfaenger, still inside NutzdatenHeader.
std::string blockOf(const std::string& ticket, const std::string& payload, const std::string& header = "") {
  return "<Nutzdatenblock><NutzdatenHeader version=\"11\"><NutzdatenTicket>" + ticket +
         "</NutzdatenTicket><Empfaenger id=\"F\">9143</Empfaenger>" + header + "</NutzdatenHeader><Nutzdaten>" +
         payload + "</Nutzdaten></Nutzdatenblock>";
}

// Elements nested that deep around a value.
std::string nested(int levels) {
  // nested(2) gives "<a><a>1</a></a>": as many end tags as start tags, so the text is well-formed
  // at any depth, and with 0 levels just the value 1 remains.
  std::string text;
  for (int i = 0; i < levels; ++i) text += "<a>";
  text += "1";
  for (int i = 0; i < levels; ++i) text += "</a>";
  return text;
}

// The payload declares its own default namespace, which replaces the one inherited from Dravel for
// Q71 and all it contains.
const std::string kPayload =
    "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\"><Vorsatz><StNr>9143012345677</StNr>"
    "<Zeitraum>2022</Zeitraum></Vorsatz></Q71>";

// Keeps the request alive between the read and the checks, since the block list is reached through
// it. Tests call read() first, assert its code and only then use list() or block().
class ReadNutzdatenTest : public FrameStepTest {
 protected:
  // Each call builds a new request and drops the previous one, so a test can read several
  // documents in a row. Pointers and references taken from list() or block() before the call must
  // not be used after it.
  std::int32_t read(const std::string& document) {
    request_ = std::make_unique<subhost::TransferData>(document, subhost::RequestOptions{});
    return readNutzdaten(&host_, *request_, &reader_);
  }
  // Null when the request holds no list, as the cast of a null pointer is null. It is also null
  // when the list is of another type.
  KRVNutzdatenListe* list() { return dynamic_cast<KRVNutzdatenListe*>(request_->getNutzdaten()); }
  // Needs a successful read: list() is dereferenced unchecked here. A block of another type makes
  // the reference cast throw std::bad_cast, which fails the test.
  KRVKErklDaten& block(std::size_t i) { return dynamic_cast<KRVKErklDaten&>(list()->getNutzdatenblock(i)); }
  // Keeps the error level only and preserves the order of recording, so tests can compare the
  // whole sequence and are not disturbed by informational lines.
  std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& line : lines()) {
      if (line.level == kLogError) out.push_back(line.text);
    }
    return out;
  }

  std::unique_ptr<subhost::TransferData> request_;
  // The same reader settings serve every read() of a test, so differences between cases come from
  // the document alone. Tests that need another reader, or none, call readNutzdaten themselves.
  const dravelrules_51_0::KXMLReader reader_{"Q71", "Q71", false, "", false, true};
};

TEST_F(ReadNutzdatenTest, SampleTransferWithHeaderAndPayload) {
  const std::string document = example("Transfer_USt2A_2022_vollstaendig.xml");
  // A fatal assertion, because everything below dereferences the list. The error lines are printed
  // with it to show why a read failed.
  ASSERT_EQ(read(document), kOk) << testing::PrintToString(errorLines());
  ASSERT_NE(list(), nullptr);
  ASSERT_EQ(list()->size(), 1u);
  KRVKErklDaten& erklaerung = block(0);
  EXPECT_EQ(erklaerung.getNutzdatenTicket(), "USt-2022-0001");
  EXPECT_EQ(erklaerung.getVersion(), "11");
  EXPECT_EQ(erklaerung.getEmpfaenger(), "9143");
  EXPECT_EQ(erklaerung.getEmpfaengerId(), "F");
  EXPECT_EQ(erklaerung.getProduktName(), "Beispiel-Software");
  EXPECT_EQ(erklaerung.getProduktVersion(), "2023.1");
  EXPECT_EQ(erklaerung.getDatenLieferant(), "Isarhafen Fiskalvertretung GmbH");
  EXPECT_EQ(erklaerung.getZusatzInfos(), std::vector<std::string>{"Jahreserklaerung 2022"});
  EXPECT_EQ(erklaerung.getDatenVersion(), "2022");
  EXPECT_EQ(erklaerung.getStNr(), "9143012345677");
  EXPECT_EQ(erklaerung.getOrdNrArt(), "S");
  // The identifier carries one index for each step of the path: four steps and four ones here, two
  // for /Vorsatz/StNr in the tests further down.
  EXPECT_EQ(erklaerung.getWert(KRVIdentifier("/USt2A/Allg/Unternehmen/E3000901", {1, 1, 1, 1})),
            "Isarhafen Fiskalvertretung GmbH");
  EXPECT_TRUE(erklaerung.getRabeDaten().isEmpty());
  // The data part: the content of DatenTeil, between its tags.
  const std::string datenTeil = request_->datenTeil();
  // "<Nutzdatenblock>" has 16 characters, so 17 also cover the line break behind it. Searching for
  // '<' first skips the white space that follows the start tag of DatenTeil.
  EXPECT_EQ(datenTeil.substr(datenTeil.find('<'), 17), "<Nutzdatenblock>\n");
  // The indentation before the end tag of DatenTeil belongs to the data part and must not be
  // trimmed.
  EXPECT_EQ(datenTeil.back(), ' ');
  // One block gives two reports: 0 before it is done, then 1 of 1.
  const auto progress = host().takeProgress();
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[0].current, 0);
  EXPECT_EQ(progress[1].current, 1);
  EXPECT_EQ(progress[1].total, 1);
}

TEST_F(ReadNutzdatenTest, TwoBlocksAreNumberedInTheLog) {
  ASSERT_EQ(read(example("Transfer_USt2A_2022_zwei_bloecke.xml")), kOk) << testing::PrintToString(errorLines());
  ASSERT_EQ(list()->size(), 2u);
  // Access to the list counts from 0 while the log counts from 1, so block(1) is the one logged as
  // "nutzdatenIdx=2".
  EXPECT_EQ(block(1).getNutzdatenTicket(), "USt-2022-0002");
  std::vector<std::string> numbers;
  for (const auto& line : lines()) {
    if (line.text.starts_with("nutzdatenIdx=")) numbers.push_back(line.text);
  }
  // Comparing the complete filtered list fixes the order and also rules out a number that is
  // logged twice or left out.
  EXPECT_EQ(numbers, (std::vector<std::string>{"nutzdatenIdx=1", "nutzdatenIdx=2"}));
}

TEST_F(ReadNutzdatenTest, HeaderTextsAreDecodedAndOptional) {
  // The ticket's &amp; must arrive as a plain ampersand and &#x62; as the letter b (hexadecimal 62
  // is 98). The infos of both Zusatz elements end up in one list, in document order: a, b, c.
  ASSERT_EQ(read(transferOf(blockOf("T&amp;1", kPayload,
                                    "<Zusatz><Info>a</Info><Info>&#x62;</Info></Zusatz><Zusatz><Info>c</Info></Zusatz>"))),
            kOk);
  EXPECT_EQ(block(0).getNutzdatenTicket(), "T&1");
  EXPECT_EQ(block(0).getZusatzInfos(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(block(0).getProduktName(), "");
  EXPECT_EQ(block(0).getDatenLieferant(), "");

  // The second document has neither ticket nor Zusatz, and neither a version nor an id attribute.
  // Missing header parts read as empty values and are no error.
  ASSERT_EQ(read(transferOf("<Nutzdatenblock><NutzdatenHeader><Empfaenger>9143</Empfaenger></NutzdatenHeader>"
                            "<Nutzdaten>" + kPayload + "</Nutzdaten></Nutzdatenblock>")),
            kOk);
  EXPECT_EQ(block(0).getEmpfaengerId(), "");
  EXPECT_EQ(block(0).getVersion(), "");
  EXPECT_TRUE(block(0).getZusatzInfos().empty());
}

// Replaces every occurrence and resumes the search behind the inserted text, so a replacement that
// contains the searched text is not replaced again: "a" to "aa" turns "ba" into "baa" and stops.
// The searched text must not be empty, since that would match at every position and the loop would
// not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// FF FE is the little-endian byte order mark. Each character is then followed by a zero high byte,
// so "A" becomes 41 00. That is right for ASCII input only; other bytes would need a real
// conversion.
std::string utf16WithMark(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) out.append({c, '\0'});
  return out;
}

// Documents that XML allows or a careless sender produces: what reading
// makes of them, whatever bytes they hold.
TEST_F(ReadNutzdatenTest, TransferDocumentsAtTheEdges) {
  const std::string sample = example("Transfer_USt2A_2022_vollstaendig.xml");
  // Just the beginning of the root's start tag, up to the namespace. Replacing it leaves the
  // version attribute and the closing bracket of the sample in place.
  const std::string q71 = "<Q71 xmlns=\"urn:olva:ust:q71:2022\"";
  // The prefix u is declared on Dravel and once more on the payload root, there with blanks around
  // the equals sign and a line break before the next attribute.
  const std::string prefixed =
      "<Dravel xmlns=\"urn:olva:dravel:11\" xmlns:u=\"urn:olva:ust:q71:2022\"><DatenTeil>" +
      blockOf("T1", "<u:Q71 xmlns:u = \"urn:olva:ust:q71:2022\"\n version=\"2022\"><u:Vorsatz><u:StNr>9143012345677"
                    "</u:StNr></u:Vorsatz></u:Q71>") +
      "</DatenTeil></Dravel>";
  const std::string encoding = "Fehler beim Lesen der XML-Daten: Falsches Encoding der XML-Daten: \"";
  const std::string trailing = "Nachricht: \"Nach dem Wurzelelement folgen Zeichen, die kein XML sind\"";
  const std::string version = "Die XML-Deklaration nennt keine gueltige XML-Version";
  // The name is printed when a case fails, as the documents are too long to tell apart. The case
  // with a NUL builds its string with the explicit length 5, because the NUL would otherwise end
  // the literal at once and nothing would be appended.
  const struct {
    const char* name;
    std::string document;
    std::int32_t expected;
    std::string message;  // the error line begins with it, or contains it after "..."
  } cases[] = {
      {"byte order mark", "\xEF\xBB\xBF" + sample, kOk, ""},
      {"blanks around the payload's =", replaced(sample, q71, "<Q71 xmlns = \"urn:olva:ust:q71:2022\""), kOk, ""},
      {"line breaks in the payload's declaration", replaced(sample, q71, "<Q71\r\n  xmlns\n=\n'urn:olva:ust:q71:2022'"),
       kOk, ""},
      {"prefix declared with blanks on the payload", prefixed, kOk, ""},
      {"Latin-1 with a non-ASCII byte",
       replaced(replaced(sample, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""), "M\xC3\xBCnchen", "M\xFCnchen"),
       kUnreadable, encoding + "ISO-8859-1\". Erwartetes Encoding ist \"UTF-8\""},
      {"UTF-16 with its mark",
       utf16WithMark(transferOf(blockOf("T1", kPayload), "<?xml version=\"1.0\" encoding=\"UTF-16\"?>")), kUnreadable,
       encoding + "UTF-16\". Erwartetes Encoding ist \"UTF-8\""},
      {"version with a blank", replaced(sample, "version=\"1.0\"", "version=\"1.0 \""), kUnreadable, "..." + version},
      {"version with '?'", replaced(sample, "version=\"1.0\"", "version=\"1.0?\""), kUnreadable, "..." + version},
      {"version with '^'", replaced(sample, "version=\"1.0\"", "version=\"1.0^\""), kUnreadable, "..." + version},
      {"version 1.0.0", replaced(sample, "version=\"1.0\"", "version=\"1.0.0\""), kUnreadable, "..." + version},
      {"version 1.x", replaced(sample, "version=\"1.0\"", "version=\"1.x\""), kUnreadable, "..." + version},
      {"NUL after the root", sample + std::string("\0<x/>", 5), kUnreadable, "..." + trailing},
      {"0xFF after the root", sample + "\xFF", kUnreadable, "..." + trailing},
      {"XML 1.1 with a control character in the header",
       replaced(replaced(sample, "version=\"1.0\"", "version=\"1.1\""), "USt-2022-0001", "USt&#x1;2022"), kUnreadable,
       "Fehler beim Einlesen des XML-Daten: Fehler beim Aufloesen einer XML-Entitaet: Zeichen #1 nicht zulaessig bei "},
      {"XML 1.1 with a control character in the payload",
       replaced(replaced(sample, "version=\"1.0\"", "version=\"1.1\""), "089 3090 4512", "089&#x1;4512"), kUnreadable,
       "XMLException aufgetreten, Nachricht: Fehler beim Parsen des kXMLs: invalid character reference"},
  };
  for (const auto& c : cases) {
    const std::int32_t code = read(c.document);
    EXPECT_EQ(code, c.expected) << c.name;
    const auto errors = errorLines();
    // Accepted documents must not only give the right code but also leave no error line, and the
    // tax number must come out the same however the payload root was written.
    if (c.expected == kOk) {
      EXPECT_TRUE(errors.empty()) << c.name << ": " << testing::PrintToString(errors);
      // The comparison of the codes above does not stop the test, so an unexpected failure has to
      // skip the rest here. block(0) would otherwise go through a null list.
      if (code != kOk) continue;
      EXPECT_EQ(block(0).getWert(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "9143012345677") << c.name;
      const std::string datenTeil = request_->datenTeil();
      // Only 16 characters this time: the prefixed document has no line break behind the tag,
      // unlike the sample.
      EXPECT_EQ(datenTeil.substr(datenTeil.find('<'), 16), "<Nutzdatenblock>") << c.name;
      continue;
    }
    // The three dots are a marker of this table and are cut off before comparing. Cases with them
    // accept the text anywhere in a line, the others demand it at the beginning, and one matching
    // line among the errors is enough.
    const bool within = c.message.starts_with("...");
    const std::string wanted = within ? c.message.substr(3) : c.message;
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
      return within ? line.find(wanted) != std::string::npos : line.starts_with(wanted);
    })) << c.name << ": " << testing::PrintToString(errors);
    // A document that is refused must not leave a partly filled list behind for later steps.
    EXPECT_EQ(request_->getNutzdaten(), nullptr) << c.name;
  }
}

TEST_F(ReadNutzdatenTest, FailuresAndTheirOrder) {
  // Several cases hold more than one fault or a fault after a good part, to fix which one is
  // reported. Two Nutzdaten with the contents x and y give kSeveralNutzdaten although neither is
  // XML, and a good first block does not save a document whose second block lacks Nutzdaten. The
  // messages count blocks from 1. The last case shows that a repeated StNr with two different
  // aliases is still read without failure.
  const struct {
    std::string document;
    std::int32_t expected;
    std::string message;
  } cases[] = {
      {"<Dravel", kUnreadable, "Fehler beim Lesen der XML-Daten: "},
      {transferOf(blockOf("T1", kPayload), "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"), kUnreadable,
       "Fehler beim Lesen der XML-Daten: "},
      {"<!DOCTYPE Dravel [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + transferOf(blockOf("&x;", kPayload)),
       kUnreadable, "Fehler beim Lesen der XML-Daten: "},
      {"<Dravel xmlns=\"urn:olva:dravel:11\"><TransferHeader/></Dravel>", kNoDatenTeil,
       "Keinen DatenTeil in den XML-Daten gefunden"},
      {transferOf(""), kUnreadable, "Kein Nutzdatenblock in den XML-Daten gefunden"},
      {transferOf("<Nutzdatenblock><NutzdatenHeader><NutzdatenTicket>T1</NutzdatenTicket></NutzdatenHeader>"
                  "<Nutzdaten>x</Nutzdaten><Nutzdaten>y</Nutzdaten></Nutzdatenblock>"),
       kSeveralNutzdaten, "Mehrere Nutzdaten-Elemente innerhalb des 1. Nutzdatenblocks gefunden"},
      {transferOf(blockOf("T1", kPayload) + "<Nutzdatenblock><NutzdatenHeader/></Nutzdatenblock>"), kUnreadable,
       "Kein Nutzdaten-Element innerhalb des 2. Nutzdatenblock gefunden"},
      // Empty Nutzdaten are unreadable like any other faulty payload.
      {transferOf(blockOf("T1", "")), kUnreadable,
       "XMLException aufgetreten, Nachricht: Die uebergebenen Nutzdaten duerfen nicht leer sein"},
      {transferOf(blockOf("T1", "<Q71 xmlns=\"urn:olva:ust:q71:2022\"/><Q71/>")), kUnreadable,
       "XMLException aufgetreten, Nachricht: "},
      {transferOf(blockOf("T1", "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\"><Vorsatz><StNr alias=\"k\">1</StNr>"
                                "<StNr alias=\"k2\">2</StNr></Vorsatz></Q71>")),
       kOk, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read(c.document), c.expected) << c.document;
    const auto errors = errorLines();
    // Only the accepted case has no message. For the others the beginning of the line is enough,
    // since parser details may follow it.
    if (!c.message.empty()) {
      EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                              [&](const std::string& line) { return line.starts_with(c.message); }))
          << testing::PrintToString(errors);
    }
    if (c.expected != kOk) {
      EXPECT_EQ(request_->getNutzdaten(), nullptr) << c.document;
    }
  }
}

TEST_F(ReadNutzdatenTest, NoReaderAndReaderErrors) {
  // Built by hand instead of through read(), which would pass the fixture's reader.
  request_ = std::make_unique<subhost::TransferData>(transferOf(blockOf("T1", kPayload)), subhost::RequestOptions{});
  EXPECT_EQ(readNutzdaten(&host_, *request_, nullptr), kNoReader);
  EXPECT_EQ(errorLines(), std::vector<std::string>{"Kein KRV-Reader vorhanden"});
  EXPECT_EQ(request_->getNutzdaten(), nullptr);
  // The data part is available even without a reader, while the block list stays unset.
  EXPECT_FALSE(request_->datenTeil().empty());
}

// A reader that reports two structural errors.
class ComplainingReader final : public dravelrules_51_0::IXMLReader {
 public:
  // Reports its findings through the errors vector and does not throw, which is the path for
  // structural faults. It neither looks at the payload nor fills the targets, so the result
  // depends on the errors alone.
  void read(const std::string&, const dravelrules_51_0::XMLReadTargets&, dravelrules_51_0::ILogger*,
            std::vector<dravelrules_51_0::XMLReadError>& errors) const override {
    // 12 comes before 7 on purpose: sorting the codes as numbers would swap the two, and the test
    // below would notice.
    errors.push_back({"12", "Element A unbekannt"});
    errors.push_back({"7", "Element B doppelt"});
  }
};

TEST_F(ReadNutzdatenTest, ReaderErrorsAreLoggedInTheirOrder) {
  request_ = std::make_unique<subhost::TransferData>(transferOf(blockOf("T1", kPayload)), subhost::RequestOptions{});
  const ComplainingReader reader;
  EXPECT_EQ(readNutzdaten(&host_, *request_, &reader), kUnreadable);
  // One line with the number of errors comes first, then one line per error in the order of
  // reporting. The full comparison also shows that nothing else is logged as an error.
  EXPECT_EQ(errorLines(), (std::vector<std::string>{"Das Einlesen durch den KRV-Reader hat 2 Fehler geliefert: ",
                                                    "Einlesefehler: Code 12; Text \"Element A unbekannt\"",
                                                    "Einlesefehler: Code 7; Text \"Element B doppelt\""}));
  EXPECT_EQ(request_->getNutzdaten(), nullptr);
}

TEST_F(ReadNutzdatenTest, AliasesBecomePrivateKennnummern) {
  ASSERT_EQ(read(transferOf(blockOf(
                "T1", "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\"><Vorsatz><StNr alias=\"K-1\">9143012345677"
                      "</StNr></Vorsatz></Q71>"))),
            kOk)
      << testing::PrintToString(errorLines());
  // The alias is looked up with the same path and indices as the value of the field it stood on.
  EXPECT_EQ(block(0).getPrivateKennnummer(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "K-1");
}

TEST_F(ReadNutzdatenTest, PayloadPrefixDeclaredOnAnEnclosingElement) {
  // The payload uses the prefix u, but the declaration stands on Dravel. Cut out as text, the
  // payload would have lost its namespace, so the reader has to be given what is in scope at that
  // point. The frame's own elements carry a prefix as well and must be recognised by namespace and
  // local name.
  const std::string document =
      "<d:Dravel xmlns:d=\"urn:olva:dravel:11\" xmlns:u=\"urn:olva:ust:q71:2022\"><d:DatenTeil><d:Nutzdatenblock>"
      "<d:NutzdatenHeader><d:NutzdatenTicket>T1</d:NutzdatenTicket></d:NutzdatenHeader><d:Nutzdaten>"
      "<u:Q71 version=\"2022\"><u:Vorsatz><u:StNr>9143012345677</u:StNr></u:Vorsatz></u:Q71>"
      "</d:Nutzdaten></d:Nutzdatenblock></d:DatenTeil></d:Dravel>";
  ASSERT_EQ(read(document), kOk) << testing::PrintToString(errorLines());
  EXPECT_EQ(block(0).getWert(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "9143012345677");
}

// Reading the payloads within the pass over the transfer document gives
// what reading each one copied out on its own gives, also where the two
// parses could tell the payload apart: markup or references around its root,
// a second root, namespace declarations, another XML version, and after a
// read that failed halfway.
TEST_F(ReadNutzdatenTest, SinglePassReadsAsEachPayloadAlone) {
  // Start tag and rest are kept apart so that cases can put other content behind the same root;
  // such a case has to add "</Q71>" itself.
  const std::string q71 = "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\">";
  const std::string body = "<Vorsatz><StNr alias=\"K\" referenzId=\"R\">9143012345677</StNr></Vorsatz></Q71>";
  const std::string payload = q71 + body;
  // The two depths straddle a boundary of the whole document. Four frame elements, Q71 and 251
  // nested ones make 256 levels, and 252 nested ones make 257, while the payload alone has four
  // levels fewer each time. Several later entries put a good block before a faulty one, so that a
  // failure comes after something has already been read.
  std::vector<std::string> documents = {
      transferOf(blockOf("T1", payload)),
      transferOf(blockOf("T1", "\n  " + payload + " \r\n\t")),
      transferOf(blockOf("T1", "<!-- c -->" + payload)),
      transferOf(blockOf("T1", payload + "<!-- c -->")),
      transferOf(blockOf("T1", "<?pi x?>" + payload)),
      transferOf(blockOf("T1", payload + "<?pi x?>  ")),
      transferOf(blockOf("T1", "<![CDATA[ ]]>" + payload)),
      transferOf(blockOf("T1", payload + "<![CDATA[]]>")),
      transferOf(blockOf("T1", "&#32;" + payload)),
      transferOf(blockOf("T1", payload + "&#x20;")),
      transferOf(blockOf("T1", payload + "&#x20;>")),
      transferOf(blockOf("T1", payload + " x>")),
      transferOf(blockOf("T1", "x" + payload)),
      transferOf(blockOf("T1", payload + "&amp;")),
      transferOf(blockOf("T1", payload + payload)),
      transferOf(blockOf("T1", "\xEF\xBB\xBF" + payload)),
      transferOf(blockOf("T1", "")),
      transferOf(blockOf("T1", "  ")),
      transferOf(blockOf("T1", "<!-- only -->")),
      transferOf("<Nutzdatenblock><NutzdatenHeader/><Nutzdaten/></Nutzdatenblock>"),
      transferOf(blockOf("T1", q71 + "<Vorsatz xmlns:p=\"urn:p\" p:a=\"1\"><StNr xmlns=\"urn:x\">1</StNr></Vorsatz>"
                                     "<!-- in --><?pi?><![CDATA[t]]><Nutzdaten><A>n</A></Nutzdaten></Q71>")),
      transferOf(blockOf("T1", "<Q71 version=\"2022\" foo=\"1\"><A><B x=\"1\">1</B></A><Anhaenge version=\"2\">"
                               "<B>2</B></Anhaenge></Q71>")),
      transferOf(blockOf("T1", "<Q71 version=\"2022\"><A>&#x1;</A></Q71>")),
      transferOf(blockOf("T1", q71 + "<A>a&amp;b&#x41;&lt;" + std::string(70000, 'v') + "</A></Q71>")),
      transferOf(blockOf("T1", q71 + "<Vorsatz><StNr><!--c-->1<?p?><![CDATA[2]]>&#32;</StNr></Vorsatz></Q71>")),
      transferOf(blockOf("T1", q71 + nested(251) + "</Q71>")),
      transferOf(blockOf("T1", q71 + nested(252) + "</Q71>")),
      transferOf(blockOf("T1", payload + "<Q71><A><B>1</B></A></Q71>")),
      transferOf(blockOf("T1", payload) + blockOf("T2", "<Q71><A>1</A></Q71>")),
      transferOf(blockOf("T1", payload) + blockOf("T2", payload + "<x/>")),
      transferOf(blockOf("T1", payload) + "<Nutzdatenblock><NutzdatenHeader/><Nutzdaten>" + payload +
                 "</Nutzdaten><Nutzdaten>" + payload + "</Nutzdaten></Nutzdatenblock>"),
      transferOf(blockOf("T1", payload) + blockOf("T2", payload), "<?xml version=\"1.1\"?>"),
      transferOf(blockOf("T1", "<Q71 version=\"2022\"><A>a\xC2\x85\x62\xE2\x80\xA8</A></Q71>"),
                 "<?xml version=\"1.1\" encoding=\"UTF-8\"?>"),
      transferOf(blockOf("T1", "<Q71 version=\"1\"><A>1</A><B>2</B><C>3</D></Q71>")),
      transferOf(blockOf("T1", payload), "<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
      transferOf(blockOf("T1", payload) + blockOf("T2", "<Q71 version=\"1\"><A>1</B></Q71>")),
      "<d:Dravel xmlns:d=\"urn:olva:dravel:11\" xmlns:u=\"urn:olva:ust:q71:2022\"><d:DatenTeil><d:Nutzdatenblock>"
      "<d:NutzdatenHeader/><d:Nutzdaten xmlns:v=\"urn:v\"><u:Q71 version=\"2022\" v:x=\"1\"><u:A>1</u:A></u:Q71>"
      "</d:Nutzdaten></d:Nutzdatenblock></d:DatenTeil></d:Dravel>",
      example("Transfer_USt2A_2022_vollstaendig.xml"),
      example("Transfer_USt2A_2022_zwei_bloecke.xml"),
      example("Transfer_USt2A_2022_formale_fehler.xml"),
  };
  for (const std::string& document : documents) {
    // Every document is compared under each of the four settings, which travel as the first byte
    // of the input with the document behind it.
    for (const std::uint8_t settings : {0, 1, 2, 3}) {
      // The braces make a vector of one element holding the setting. Parentheses would make a
      // vector of that many zero bytes.
      std::vector<std::uint8_t> input{settings};
      input.insert(input.end(), document.begin(), document.end());
      // An empty text means that both ways agree; otherwise the returned text shows up in the
      // failure output.
      EXPECT_EQ(krv_fuzz::singlePassDifference(input.data(), input.size()), "");
    }
  }
  // Stored inputs are passed on whole, with no byte put in front, so their own first byte takes
  // the place of the setting.
  for (const auto& file : krv_test::fuzzInputs("plugin")) {
    const std::vector<std::uint8_t> input = krv_test::fileBytes(file);
    EXPECT_EQ(krv_fuzz::singlePassDifference(input.data(), input.size()), "") << file;
  }
}

}  // namespace
}  // namespace olva::krv2

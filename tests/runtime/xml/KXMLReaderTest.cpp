/*
 * Checks what a kXML read leaves in its targets: values with path and indices, control data,
 * aliases, RABE data, structural errors and log lines. Most tests are tables of payloads run
 * through readInto, which fills a ReadResult; parseFailure does the same but hands back the
 * message of an XMLException. Structural errors are collected while the read goes on, whereas
 * malformed XML throws and leaves what was stored so far. The last test covers identifiers alone,
 * without a reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/foundation/DravelRulesException.h"
#include "runtime/xml/KXMLIdentifierImpl.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/RecordingLogger.h"

using namespace dravelrules_51_0;
using krv_test::ListDaten;
using krv_test::RabeDaten;
using krv_test::RecordingLogger;
using krv_test::SteuerungsInformation;

namespace {

// The settings the form's meta class gives its reader.
const KXMLReader formReader("Q71", "", false, "", false, false);

// Owns every target of a read, so it must outlive the call that gets their addresses. Nothing in
// it is reset between reads: a second read into the same object adds to the errors of the first,
// so the tables make a new one per case.
struct ReadResult {
  SteuerungsInformation control;
  ListDaten values;
  ListDaten aliases;
  RabeDaten rabe;
  std::vector<XMLReadError> errors;

  // Keeps the order in which the errors were recorded, and the tests compare that order too.
  std::vector<std::string> errorCodes() const {
    std::vector<std::string> codes;
    for (const XMLReadError& e : errors) codes.push_back(e.code);
    return codes;
  }
};

void readInto(ReadResult& result, const std::string& payload, const KXMLReader& reader = formReader,
              ILogger* logger = nullptr) {
  // The third target stays null in all these tests. Aliases and RABE data are always offered here,
  // so whether they are filled depends on the payload and the reader's settings.
  const XMLReadTargets targets{&result.control, &result.values, nullptr, &result.aliases, &result.rabe};
  reader.read(payload, targets, logger, result.errors);
}

// The result is the caller's, so what was stored before the exception can still be inspected. A
// read that completes gives the fixed marker, which matches no expected message.
std::string parseFailure(const std::string& payload, ReadResult& result) {
  try {
    readInto(result, payload);
  } catch (const XMLException& e) {
    return e.what();
  }
  return "no XMLException";
}

}  // namespace

// An index counts the elements of one name within one parent element, and a path has one index per
// level below the root. In the first payload the value 2 sits in the first A, its second B and the
// first C there, hence [1,2,1]; the next A starts its B at 1 again, hence [2,1,1] for the value 3.
TEST(KXMLReader, PathsAndIndicesPerParentInstance) {
  struct Case {
    const char* payload;
    std::vector<std::string> values;
  } cases[] = {
      {"<R version='1'><A><B><C>1</C></B><B><C>2</C></B></A><A><B><C>3</C></B></A></R>",
       {"/A/B/C[1,1,1]=1", "/A/B/C[1,2,1]=2", "/A/B/C[2,1,1]=3"}},
      // Numbering restarts per parent instance, whatever the first A held.
      {"<R version='1'><A><B>a</B><B>b</B><B>c</B><B>d</B><B>e</B></A><A><B>f</B><B>g</B></A></R>",
       {"/A/B[1,1]=a", "/A/B[1,2]=b", "/A/B[1,3]=c", "/A/B[1,4]=d", "/A/B[1,5]=e", "/A/B[2,1]=f", "/A/B[2,2]=g"}},
      // Leaves before and after a sibling group keep counting per name.
      {"<R version='1'><A><X>1</X><G><Y>2</Y></G><X>3</X><G><Y>4</Y></G></A></R>",
       {"/A/X[1,1]=1", "/A/G/Y[1,1,1]=2", "/A/X[1,2]=3", "/A/G/Y[1,2,1]=4"}},
      // "Nutzdaten" contributes no level, at any depth.
      {"<Nutzdaten><R version='1'><A><Nutzdaten><B>x</B></Nutzdaten></A></R></Nutzdaten>", {"/A/B[1,1]=x"}},
      // White space stays, an empty leaf adds an empty value, entities are decoded.
      {"<R version='1'><A><B>  </B><C/><D></D><E>a&amp;b&lt;&#xE4;\xC3\xB6</E></A></R>",
       {"/A/B[1,1]=  ", "/A/C[1,1]=", "/A/D[1,1]=", "/A/E[1,1]=a&b<\xC3\xA4\xC3\xB6"}},
      {"<R version='1'/>", {}},
      {"<R version='1'>text of the root</R>", {}},
      // Top-level leaves are counted across the document.
      {"<R version='1'><L>1</L><L>2</L></R>", {"/L[1]=1", "/L[2]=2"}},
  };
  for (const Case& c : cases) {
    ReadResult result;
    readInto(result, c.payload);
    EXPECT_EQ(result.values.lines(), c.values) << c.payload;
    // Repeated groups, blank or empty leaves and text directly in the root count as valid
    // structure, so none of these payloads may record an error.
    EXPECT_TRUE(result.errors.empty()) << c.payload;
  }
}

// With version 2 the group name appears twice in the path, and the added level has an index of its
// own. The second Beleg is then [1,1,2,1]: outer group 1, inner group 1, Beleg 2, Betrag 1. With
// version 1 the same value is [1,2,1]. Paths outside the group stay as they are.
TEST(KXMLReader, AttachmentsGainAnInnerLevelUnlessVersionOne) {
  struct Case {
    const char* version;
    std::vector<std::string> values;
  } cases[] = {
      {"2", {"/USt2A/Allg/Name[1,1,1]=n", "/Anhaenge/Anhaenge/Beleg/Betrag[1,1,2,1]=5"}},
      {"1", {"/USt2A/Allg/Name[1,1,1]=n", "/Anhaenge/Beleg/Betrag[1,2,1]=5"}},
  };
  for (const Case& c : cases) {
    ReadResult result;
    readInto(result, std::string("<Q71 version='2022'><USt2A><Allg><Name>n</Name></Allg></USt2A><Anhaenge version='") +
                         c.version + "'><Beleg><Betrag>1</Betrag></Beleg><Beleg><Betrag>5</Betrag></Beleg></Anhaenge></Q71>");
    EXPECT_EQ(result.control.anhaengeVersion, c.version);
    ASSERT_EQ(result.values.lines().size(), 3u);
    EXPECT_EQ(result.values.lines()[0], c.values[0]);
    EXPECT_EQ(result.values.lines()[2], c.values[1]);
  }
}

// Varies the reader's settings one after another and checks the two things they affect: the art in
// the control data, and whether the root gives a path level and under which name.
TEST(KXMLReader, RootElementSettings) {
  struct Case {
    KXMLReader reader;
    const char* payload;
    // An art attribute on the root, or a second constructor argument that is not empty, takes the
    // place of the root's name. When the third argument keeps the root as a level, the art is the
    // first argument instead, or the root's name if that is empty.
    const char* art;
    // A root group name such as "x/y" puts two names in the path but only one index, so A is
    // [1,1]. The root still counts as the first /x/y, which makes the real y below x the second: B
    // is [1,2,1].
    std::vector<std::string> values;
  } cases[] = {
      {KXMLReader("Q71", "", false, "", false, false), "<Root version='1'><A><B>x</B></A></Root>", "Root", {"/A/B[1,1]=x"}},
      {KXMLReader("Q71", "Q71", false, "", false, false), "<Root version='1'><A>x</A></Root>", "Q71", {"/A[1]=x"}},
      {KXMLReader("Q71", "", false, "", false, false), "<Root version='1' art='USt'><A>x</A></Root>", "USt", {"/A[1]=x"}},
      {KXMLReader("Q71", "", true, "", false, false), "<Root version='1'><A>x</A></Root>", "Q71", {"/Root/A[1,1]=x"}},
      {KXMLReader("", "", true, "", false, false), "<Root version='1'><A>x</A></Root>", "Root", {"/Root/A[1,1]=x"}},
      {KXMLReader("Q71", "", true, "G", false, false), "<Root version='1'><A>x</A></Root>", "Q71", {"/G/A[1,1]=x"}},
      // A stacked root that is a leaf gives a value.
      {KXMLReader("Q71", "", true, "", false, false), "<Root version='1'>x</Root>", "Q71", {"/Root[1]=x"}},
      // The wrap adds no level; the payload may then be a fragment of several roots' content.
      {KXMLReader("Q71", "", false, "", true, false), "<Root version='1'><A>x</A></Root>", "Root", {"/A[1]=x"}},
      // The root group name takes the root's place only: its path is counted with the paths of other elements.
      {KXMLReader("", "", true, "G", true, false), "<Root version='1'><A>x</A></Root><G><A>y</A></G>", "Root",
       {"/G/A[1,1]=x", "/G/A[2,1]=y"}},
      {KXMLReader("", "", true, "x/y", true, false), "<Root version='1'><A>x</A></Root><x><y><B>z</B></y></x>", "Root",
       {"/x/y/A[1,1]=x", "/x/y/B[1,2,1]=z"}},
  };
  for (const Case& c : cases) {
    ReadResult result;
    readInto(result, c.payload, c.reader);
    EXPECT_EQ(result.control.art, c.art) << c.payload;
    EXPECT_EQ(result.control.version, "1") << c.payload;
    EXPECT_EQ(result.values.lines(), c.values) << c.payload;
  }
}

// None of these payloads may throw: they are well-formed XML, and their defects go to the error
// list. The value count shows that leaves are stored even when they or their parents carry unknown
// attributes.
TEST(KXMLReader, StructuralErrorsAreRecordedAndReadingGoesOn) {
  const std::string xsi = " xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'";
  struct Case {
    std::string payload;
    // Several unknown attributes give one entry, not one each: foo and bar on the same root yield
    // a single InvalidAttributesPresent. A missing version comes before it, and an empty version
    // counts as missing.
    std::vector<std::string> errors;
    std::size_t values;
  } cases[] = {
      {"<R/>", {"VersionNotSet"}, 0},
      {"<R version=''/>", {"VersionNotSet"}, 0},
      {"<R version='1'/>", {}, 0},
      {"<R version='1'" + xsi + " xsi:schemaLocation='urn:x x.xsd'/>", {}, 0},
      {"<R version='1' rabeId='r' verifikationsId='v' art='a'/>", {}, 0},
      {"<R version='1' foo='x' bar='y'/>", {"InvalidAttributesPresent"}, 0},
      {"<R foo='x'/>", {"VersionNotSet", "InvalidAttributesPresent"}, 0},
      {"<R version='1'><A><B alias='a' referenzId='r'>1</B><C foo='x'>2</C></A></R>", {"InvalidAttributesPresent"}, 2},
      {"<R version='1'><A x='1'><B>1</B></A></R>", {"InvalidAttributesPresent"}, 1},
      {"<R version='1'><Anhaenge version='2' foo='x'><B>1</B></Anhaenge></R>", {"InvalidAttributesPresent"}, 1},
      {"<R version='1'><Anhaenge><B>1</B></Anhaenge></R>", {"AnhaengeVersionNotSet"}, 1},
      {"<R version='1'><Anhaenge version=''/></R>", {"AnhaengeVersionNotSet"}, 1},  // an empty group is a leaf
  };
  for (const Case& c : cases) {
    ReadResult result;
    readInto(result, c.payload);
    EXPECT_EQ(result.errorCodes(), c.errors) << c.payload;
    EXPECT_EQ(result.values.entries().size(), c.values) << c.payload;
  }
  ReadResult result;
  readInto(result, "<R version='1'><Anhaenge version='2' foo='x'/></R>");
  // This group has no child element, so its version 2 does not reach the control data. It is not
  // reported as missing either: the only error is the one for the attributes.
  EXPECT_EQ(result.control.anhaengeVersion, "");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0].text, "There are XML elements with additional invalid attributes.");
  // The same result is used again on purpose: each read adds one error, so the texts are found at
  // positions 1 and 2.
  readInto(result, "<R/>");
  EXPECT_EQ(result.errors[1].text, "The version information for the model is not set.");
  readInto(result, "<R version='1'><Anhaenge/></R>");
  EXPECT_EQ(result.errors[2].text, "The version for the root group 'Anhaenge' is not set.");
}

// Reads one payload with and without the RABE setting, the last constructor argument. Aliases are
// stored in both cases, the RABE ids only when it is on. The empty alias of C and the alias of the
// group D are not stored, which leaves the one of the first B.
TEST(KXMLReader, AliasAndRabeData) {
  const std::string payload =
      "<R version='1' rabeId='RID' verifikationsId='VID'><A><B alias='al' referenzId='ref'>1</B><B>2</B>"
      "<C alias=''>3</C><D alias='d'><E>4</E></D></A></R>";
  ReadResult withRabe;
  readInto(withRabe, payload, KXMLReader("Q71", "", false, "", false, true));
  // An element's attributes are not its children's: E carries no alias.
  EXPECT_EQ(withRabe.aliases.lines(), std::vector<std::string>{"/A/B[1,1]=al"});
  EXPECT_EQ(withRabe.rabe.rabeId, "RID");
  EXPECT_EQ(withRabe.rabe.verifikationsId, "VID");
  // The count comes first because only the B with a referenzId may have an entry; the second B has
  // none.
  ASSERT_EQ(withRabe.rabe.referenzIds.size(), 1u);
  EXPECT_EQ(withRabe.rabe.getReferenzId(RtExternalIdentifier("/A/B", {1, 1})), "ref");

  ReadResult withoutRabe;
  readInto(withoutRabe, payload);
  EXPECT_EQ(withoutRabe.aliases.lines(), std::vector<std::string>{"/A/B[1,1]=al"});
  EXPECT_EQ(withoutRabe.rabe.rabeId, "");
  EXPECT_TRUE(withoutRabe.rabe.referenzIds.empty());

  // Without alias and RABE targets only the values are stored.
  ListDaten values;
  std::vector<XMLReadError> errors;
  // The control target may be null as well. The four values are both B, C and E; D is a group and
  // gives none.
  formReader.read(payload, XMLReadTargets{nullptr, &values, nullptr, nullptr, nullptr}, nullptr, errors);
  EXPECT_EQ(values.entries().size(), 4u);
}

// Trace output is one line per stored value, then a dump of the whole result as a test case.
// Neither shows the values themselves, only names and indices.
TEST(KXMLReader, TraceLinesAndDumpFollowTheirGuards) {
  const std::string payload = "<Q71 version='2022'><A><B><C>1</C></B><B><C>2</C></B></A></Q71>";
  RecordingLogger logger;
  ReadResult result;
  readInto(result, payload, formReader, &logger);
  EXPECT_EQ(logger.lines,
            (std::vector<std::string>{
                "debug: Fuege Element '/A/B/C' mit Indices [1,1,1] und Wert hinzu.",
                "debug: Fuege Element '/A/B/C' mit Indices [1,2,1] und Wert hinzu.",
                "debug: Ergebnis des kXML-Readers (Q71_2022): <Testfall aktiv=\"ja\" nr=\"0\" "
                "beschreibung=\"Datenartversion laut kXML-Reader: Q71-2022\" methodName=\"checkAll\"><Daten>"
                "<Feld name=\"/[]/A[1]/B[1]/C[1]\"/><Feld name=\"/[]/A[1]/B[2]/C[1]\"/></Daten><Ergebnis></Ergebnis>"
                "</Testfall>"}));
  // The trace level is asked anew for each line: twice for the two values and once for the dump. A
  // further query, or a level remembered between lines, would change this list.
  EXPECT_EQ(logger.queries, (std::vector<std::string>{"getTraceLevel", "getTraceLevel", "getTraceLevel"}));

  // A logger with its levels off must get no line at all, although the read stores the same
  // values.
  RecordingLogger quiet(false);
  ReadResult again;
  readInto(again, payload, formReader, &quiet);
  EXPECT_TRUE(quiet.lines.empty());
}

// The dump name starts with the first index, left empty for -2 and written out otherwise, as 4
// gives /[4]. Each level then gets its index in brackets.
TEST(KXMLReader, DumpNamesOfIdentifiers) {
  struct Case {
    RtExternalIdentifier identifier;
    const char* text;
  } cases[] = {
      {RtExternalIdentifier("/A/B/C", {1, 2, 1}), "/[]/A[1]/B[2]/C[1]"},
      {RtExternalIdentifier("/A/B", {3, 4}), "/[]/A[3]/B[4]"},
      {RtExternalIdentifier("/A/B/C/D", {1, 2}), "/[]/A[1]/B[]/C[]/D[2]"},
      {RtExternalIdentifier("/A", {7}), "/[]/A[7]"},
      {RtExternalIdentifier("/A/B", {1, 2, 3}), "/[]/A[1]/B[2]/[3]"},
      {RtExternalIdentifier("/A/B/C", {5}), "/[]/A[5]/B[]/C[]"},
      {RtExternalIdentifier("/A/B", {1, 2}, 4), "/[4]/A[1]/B[2]"},
  };
  // Indices and levels need not match in number. For /A/B/C/D with {1,2} the first index goes to A
  // and the last to D, with empty brackets between; a single index goes to the first level. A
  // surplus index is appended without a name, as /[3].
  for (const Case& c : cases) EXPECT_EQ(kxmlDumpName(c.identifier), c.text);
}

// A parser error reaches the logger and is thrown as well, so a caller with a logger sees it
// twice. The log must hold exactly one line even with tracing off.
TEST(KXMLReader, ParserWarningsAndErrorsGoToTheLogger) {
  RecordingLogger logger;
  logger.traceLevel = false;
  ReadResult result;
  EXPECT_THROW(readInto(result, "<R version='1'><A>x</B></R>", formReader, &logger), XMLException);
  ASSERT_EQ(logger.lines.size(), 1u);
  // Only the prefix is compared, because the rest of the line is the parser's own wording.
  EXPECT_EQ(logger.lines[0].rfind("error: ", 0), 0u) << logger.lines[0];
  // Warnings are asked for, while the error line appears without a query for errors in the list.
  EXPECT_EQ(logger.queries, std::vector<std::string>{"isWarningEnabled"});
}

TEST(KXMLReader, Failures) {
  ReadResult result;
  try {
    // An empty payload has a message of its own, without the prefix that the parse failures below
    // carry.
    readInto(result, "");
    // Without this line a read that throws nothing would skip the handler and pass.
    ADD_FAILURE() << "no exception";
  } catch (const XMLException& e) {
    EXPECT_STREQ(e.what(), "Die uebergebenen Nutzdaten duerfen nicht leer sein");
  }
  const char* malformed[] = {
      "<R version='1'><A>1</A>",                // broken tail
      "<R version='1'><A>1</B></R>",            // crossed tags
      "<R version='1'/><R version='1'/>",       // two roots
      "no xml at all",
      "<R version='1' version='2'/>",           // repeated attribute
      "<R version='1'><A>&undefined;</A></R>",  // undeclared entity
      "<R version='1'><A>\xC3</A></R>",         // non-UTF-8 bytes
      "<R version='1'><A>\xFF\xFE</A></R>",
      "<?xml version='1.0' encoding='UTF-8'?><R version='1'><A>\x80</A></R>",
      // Declared encodings the bytes cannot be in.
      "<?xml version='1.0' encoding='UTF-16'?><R version='1'/>",
      "<?xml version=\"1.0\" encoding = \"ucs-4\"?><R version='1'/>",
      "\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><R version='1'/>",
  };
  for (const char* payload : malformed) {
    ReadResult r;
    const std::string message = parseFailure(payload, r);
    // The text after the prefix varies with the defect, so only the start is fixed. Position 0 as
    // the search start makes rfind a test for a prefix.
    EXPECT_EQ(message.rfind("Fehler beim Parsen des kXMLs: ", 0), 0u) << payload << ": " << message;
  }
  // What was read before the failure stays.
  ReadResult partial;
  // The second A is never closed, so the read fails at the end of the input. By then the root's
  // version and the first B are stored and stay: after an exception the targets hold a partial
  // result, not an empty one.
  parseFailure("<R version='7'><A><B>1</B></A><A>", partial);
  EXPECT_EQ(partial.control.version, "7");
  EXPECT_EQ(partial.values.lines(), std::vector<std::string>{"/A/B[1,1]=1"});
}

TEST(KXMLReader, DeclaredEncodingsAreDecodedToUtf8) {
  ReadResult result;
  // Byte A4 is the euro sign in ISO-8859-15 but the currency sign in ISO-8859-1, so the result
  // shows that the declared encoding is used, not a similar one. E4 becomes C3 A4 and A4 becomes
  // E2 82 AC.
  readInto(result, "<?xml version='1.0' encoding='ISO-8859-15'?><R version='1'><A>\xE4\xA4</A></R>");
  EXPECT_EQ(result.values.lines(), std::vector<std::string>{"/A[1]=\xC3\xA4\xE2\x82\xAC"});
}

// Equality and order follow different rules here, so code that sorts these identifiers or keys a
// container by them must not take "neither is less" for "equal".
TEST(KXMLIdentifierImpl, IdentityAndComparisons) {
  const KXMLIdentifierImpl a("/A/B", {1, 2});
  EXPECT_EQ(a.getFirstIndex(), -2);
  // The raw pointer from clone belongs to the caller, so it goes straight into a unique_ptr.
  const std::unique_ptr<IIdentifier> copy(a.clone());
  EXPECT_EQ(copy->getName(), "/A/B");
  EXPECT_EQ(copy->getIndices(), (std::vector<int>{1, 2}));
  // The first index 5 of the source is dropped: an identifier of this type has -2 however it was
  // built.
  EXPECT_EQ(KXMLIdentifierImpl(RtExternalIdentifier("/X", {3}, 5)).getFirstIndex(), -2);

  EXPECT_TRUE(a == KXMLIdentifierImpl("/A/B", {1, 2}));
  EXPECT_FALSE(a == KXMLIdentifierImpl("/A/B", {1, 2, 1}));
  // The name decides before any index does: /A sorts before /A/B although its index 9 is larger
  // than 1.
  EXPECT_TRUE(KXMLIdentifierImpl("/A", {9}) < a);
  // With equal names the first differing index decides, here 1 against 2 at the second place; the
  // extra 5 plays no part.
  EXPECT_TRUE(KXMLIdentifierImpl("/A/B", {1, 1, 5}) < a);
  // Only the common prefix of the index vectors counts.
  EXPECT_FALSE(a < KXMLIdentifierImpl("/A/B", {1, 2, 1}));
  // Together with the line before, {1,2} and {1,2,1} are equivalent in order though == tells them
  // apart. An ordered set using this operator would keep only one of them.
  EXPECT_FALSE(KXMLIdentifierImpl("/A/B", {1, 2, 1}) < a);
}

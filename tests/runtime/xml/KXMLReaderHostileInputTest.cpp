/*
 * Feeds the kXML reader payloads that ask for outside resources, declare another XML version or
 * nest very deeply, and pins the exact text of each refusal. The tests go through readFailure,
 * which turns an XMLException into its message and a completed read into a fixed marker, so both
 * outcomes compare as strings. The values target belongs to the caller, which lets a test check
 * what was stored when the read stopped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/foundation/DravelRulesException.h"
#include "runtime/xml/KXMLNutzdatenHandler.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"

using namespace dravelrules_51_0;
using krv_test::ListDaten;
using krv_test::SteuerungsInformation;

namespace {

// Structural errors gathered in the local vector are dropped, so the marker says only that no
// XMLException was thrown, not that the payload had no such errors. Exceptions of other types pass
// through to the test.
std::string readFailure(const std::string& payload, ListDaten& values) {
  SteuerungsInformation control;
  std::vector<XMLReadError> errors;
  try {
    KXMLReader("Q71", "", false, "", false, false)
        .read(payload, XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, nullptr, errors);
  } catch (const XMLException& e) {
    return e.what();
  }
  return "no XMLException";
}

bool anyValueContains(const ListDaten& values, const std::string& needle) {
  for (const auto& entry : values.entries()) {
    if (entry.second.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(KXMLReaderHostileInput, DoctypeIsRefusedBeforeAnythingIsResolved) {
  const std::filesystem::path secret = std::filesystem::temp_directory_path() / "kxml_reader_secret.txt";
  {
    // The inner scope closes the stream, so the text is in the file before a payload refers to it.
    std::ofstream out(secret);
    out << "TOP-SECRET";
  }
  const std::string uri = "file://" + secret.string();
  // Covers external entities, external subsets by file and by network address, a parameter entity,
  // a bare DOCTYPE, and nested entities that grow tenfold per level: &d; stands for 10000
  // characters, and the payload uses it twice.
  const std::string payloads[] = {
      "<!DOCTYPE R [<!ENTITY x SYSTEM \"" + uri + "\">]><R version='1'><A>&x;</A></R>",
      "<!DOCTYPE R SYSTEM \"" + uri + "\"><R version='1'><A>a</A></R>",
      "<!DOCTYPE R SYSTEM \"http://127.0.0.1:9/x.dtd\"><R version='1'/>",
      "<!DOCTYPE R [<!ENTITY % p SYSTEM \"" + uri + "\"> %p;]><R version='1'/>",
      "<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
      "<R version='1'><A>&d;&d;</A></R>",
      "<?xml version='1.0'?>\n<!DOCTYPE R><R version='1'><A>a</A></R>",
  };
  for (const std::string& payload : payloads) {
    ListDaten values;
    EXPECT_EQ(readFailure(payload, values),
              "Fehler beim Parsen des kXMLs: Eine DOCTYPE-Deklaration ist im kXML nicht zulaessig")
        << payload;
    EXPECT_TRUE(values.entries().empty());
    EXPECT_FALSE(anyValueContains(values, "TOP-SECRET"));
  }
  std::filesystem::remove(secret);
}

TEST(KXMLReaderHostileInput, ExternalResourcesAreNeverLoaded) {
  // Schema hints are not followed; nothing refers to a DTD without a DOCTYPE.
  ListDaten values;
  EXPECT_EQ(readFailure("<R version='1' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                        "xsi:noNamespaceSchemaLocation='http://127.0.0.1:9/x.xsd'><A>a</A></R>",
                        values),
            "no XMLException");
  EXPECT_EQ(values.lines(), std::vector<std::string>{"/A[1]=a"});
}

// A payload read alone is XML 1.0, as one inside a transfer document is.
TEST(KXMLReaderHostileInput, OnlyXml10IsRead) {
  // A reference to character 1 is legal in XML 1.1 but not in 1.0, so the same body fails for its
  // version under one declaration and for the character under the other.
  const std::string body = "<Q71 version='2022'><USt2A><Allg><Name>a&#x1;b</Name></Allg></USt2A></Q71>";
  ListDaten values;
  EXPECT_EQ(readFailure("<?xml version='1.1'?>" + body, values),
            "Fehler beim Parsen des kXMLs: Im kXML ist nur die XML-Version 1.0 zulaessig");
  EXPECT_TRUE(values.entries().empty());
  EXPECT_EQ(readFailure("<?xml version='1.1' encoding='UTF-8'?><Q71 version='2022'/>", values),
            "Fehler beim Parsen des kXMLs: Im kXML ist nur die XML-Version 1.0 zulaessig");
  EXPECT_EQ(readFailure("<?xml version='1.0'?>" + body, values),
            "Fehler beim Parsen des kXMLs: invalid character reference");
  EXPECT_EQ(readFailure("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Q71 version='2022'/>", values), "no XMLException");
}

TEST(KXMLReaderHostileInput, DeepNestingIsRefused) {
  // No tag is closed, so the input is malformed too; the expected text shows that the depth limit
  // ends the read first.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  ListDaten values;
  EXPECT_EQ(readFailure(deep, values),
            "Fehler beim Parsen des kXMLs: Die Elemente des kXMLs sind tiefer als 256 Ebenen verschachtelt");

  std::string deepest;
  for (std::size_t i = 0; i < KXMLNutzdatenHandler::MAX_DEPTH; ++i) deepest += i == 0 ? "<R version='1'>" : "<a>";
  deepest += "x";
  for (std::size_t i = 1; i < KXMLNutzdatenHandler::MAX_DEPTH; ++i) deepest += "</a>";
  deepest += "</R>";
  ListDaten accepted;
  EXPECT_EQ(readFailure(deepest, accepted), "no XMLException");
  ASSERT_EQ(accepted.entries().size(), 1u);
  // The root counts towards the depth but adds no path level, so the deepest value has one index
  // less than the limit.
  EXPECT_EQ(accepted.entries()[0].first.getIndices().size(), KXMLNutzdatenHandler::MAX_DEPTH - 1);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "runtime/data/DatenImpl.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/foundation/DravelRulesException.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestDatenart.h"

using namespace dravelrules_51_0;
using krv_test::ListDaten;
using krv_test::SteuerungsInformation;

namespace {

const KXMLReader formReader("Q71", "", false, "", false, false);

// What a read of the payload gives: the failure, the values and the structural errors.
std::string answer(const std::string& payload, ILogger* logger = nullptr) {
  SteuerungsInformation control;
  ListDaten values;
  std::vector<XMLReadError> errors;
  std::string text;
  try {
    formReader.read(payload, XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, logger, errors);
  } catch (const XMLException& e) {
    text = e.what();
  }
  for (const std::string& line : values.lines()) text += " " + line;
  for (const XMLReadError& error : errors) text += " " + error.code;
  return text;
}

std::string deeplyNested() {
  std::string deep = "<R version='1'>";
  for (int i = 0; i < 300; ++i) deep += "<a>";
  return deep;
}

const std::vector<std::string> PAYLOADS = {
    "<R version='1'><A><B>1</B><B>2</B></A></R>",
    "<R version='1'><A>1</B></R>",
    "<!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><R version='1'><A>&e;</A></R>",
    "<?xml version='1.1'?><R version='1'/>",
    "<R version='1'><A>&undefined;</A></R>",
    deeplyNested(),
    "<R version='1'><A>\xC3</A></R>",
    "<R foo='x'><A>3</A></R>",
    "<R version='1'><A><B>4</B></A></R>",
    // After a payload of another XML version one without a declaration is XML 1.0 again.
    "<?xml version='1.1'?><R version='1'><A>&#x1;</A></R>",
    "<R version='1'><A>&#x1;</A></R>",
};

// Reads another payload from inside the outer read's first trace line.
class NestingLogger : public krv_test::RecordingLogger {
 public:
  void logDebug(const std::string& text) override {
    RecordingLogger::logDebug(text);
    if (inner.empty()) inner = answer(PAYLOADS[0]);
  }
  std::string inner;
};

}  // namespace

// The thread's kept reader answers every payload as the first read of a
// session does, whatever it read and refused before; a new session of the
// parser library gets a reader of its own.
TEST(KXMLReaderReuse, KeptReaderAnswersAsANewOne) {
  std::vector<std::string> fresh;
  for (const std::string& payload : PAYLOADS) {
    xercesc::XMLPlatformUtils::Terminate();
    xercesc::XMLPlatformUtils::Initialize();
    fresh.push_back(answer(payload));
  }
  EXPECT_EQ(fresh[0], " /A/B[1,1]=1 /A/B[1,2]=2");
  EXPECT_EQ(fresh[2], "Fehler beim Parsen des kXMLs: Eine DOCTYPE-Deklaration ist im kXML nicht zulaessig");
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < PAYLOADS.size(); ++i) {
      const std::size_t k = round == 0 ? i : PAYLOADS.size() - 1 - i;
      EXPECT_EQ(answer(PAYLOADS[k]), fresh[k]) << k;
    }
  }
}

TEST(KXMLReaderReuse, ReadInsideAReadHasAReaderOfItsOwn) {
  NestingLogger logger;
  logger.setAll(false);
  logger.traceLevel = true;
  EXPECT_EQ(answer("<R version='1'><A><C>5</C><C>6</C></A></R>", &logger), " /A/C[1,1]=5 /A/C[1,2]=6");
  EXPECT_EQ(logger.inner, " /A/B[1,1]=1 /A/B[1,2]=2");
  EXPECT_EQ(answer(PAYLOADS[8]), " /A/B[1,1]=4");
  EXPECT_EQ(answer(PAYLOADS[10]), "Fehler beim Parsen des kXMLs: invalid character reference");
}

namespace {

// Every entry of the data in identifier order: name, store node, indices and value.
std::string entries(const DatenImpl& daten) {
  std::string text;
  for (const std::uint32_t position : daten.inIdentifierOrder()) {
    const DatenImpl::Entry& entry = daten.entry(position);
    text += " " + std::string(daten.nameOf(entry)) + "#" + std::to_string(entry.node) + "[";
    for (const int index : daten.indicesOf(entry)) text += std::to_string(index) + ",";
    text += "]=" + std::string(daten.valueOf(entry));
  }
  return text;
}

std::string readInto(const KXMLReader& reader, DatenImpl& daten, const std::string& payload) {
  SteuerungsInformation control;
  std::vector<XMLReadError> errors;
  reader.read(payload, XMLReadTargets{&control, &daten, nullptr, nullptr, nullptr}, nullptr, errors);
  return entries(daten);
}

}  // namespace

// A reader that knows the data's layout stores each value by the place its
// path has there, kept with the thread's element tree for the layout: the
// data hold what storing by name gives, whichever reader read before.
TEST(KXMLReaderReuse, StoringByTheLayoutGivesWhatStoringByNameGives) {
  const IMetaDataValidierung& meta = krv_test::testDatenart().getMetaDataValidierung();
  const StoreLayout& layout = meta.getStoreLayout();
  KXMLReader byLayout("T01", "", false, "", false, false);
  byLayout.useStoreLayoutOf(meta);
  KXMLReader alsoByLayout("T01", "", false, "", false, false);
  alsoByLayout.useStoreLayoutOf(meta);
  const KXMLReader byName("T01", "", false, "", false, false);
  const std::vector<std::string> payloads = {
      "<R version='1'><Erkl><Allg><Name>a</Name><Ort>b</Ort></Allg><Pos><Betrag>1</Betrag></Pos>"
      "<Pos><Bez>x</Bez><Betrag>2</Betrag></Pos></Erkl></R>",
      // Names outside the layout, a text in pieces, a pair of surrogates.
      "<R version='1'><Erkl><Allg><Name>a&amp;b<![CDATA[c]]>&#x1D11E;d</Name><Neu>n</Neu></Allg>"
      "<Erkl><Pos><Betrag>3</Betrag></Pos></Erkl></Erkl><Vorsatz><Art>1</Art></Vorsatz></R>",
      "<R version='1'><Anhaenge version='2'><Erkl><Pos><Betrag>4</Betrag></Pos></Erkl></Anhaenge>"
      "<Erkl><Pos><Betrag>5</Betrag></Pos></Erkl></R>",
  };
  for (int round = 0; round < 2; ++round) {
    for (const std::string& payload : payloads) {
      DatenImpl named(&layout);
      const std::string expected = readInto(byName, named, payload);
      DatenImpl placed;
      EXPECT_EQ(readInto(round == 0 ? byLayout : alsoByLayout, placed, payload), expected) << payload;
      EXPECT_EQ(placed.getLayout(), &layout);
      // Data that hold values already keep the first value of an identifier.
      DatenImpl heldNamed(&layout);
      DatenImpl heldPlaced(&layout);
      for (DatenImpl* held : {&heldNamed, &heldPlaced}) {
        held->addWert(RtExternalIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "vorher");
      }
      EXPECT_EQ(readInto(byLayout, heldPlaced, payload), readInto(byName, heldNamed, payload)) << payload;
    }
  }
  DatenImpl first(&layout);
  EXPECT_EQ(readInto(byName, first, payloads[0]),
            " /Erkl/Allg/Name#3[1,1,1,]=a /Erkl/Allg/Ort#4[1,1,1,]=b /Erkl/Pos/Betrag#10[1,1,1,]=1"
            " /Erkl/Pos/Betrag#10[1,2,1,]=2 /Erkl/Pos/Bez#9[1,2,1,]=x");
  DatenImpl second(&layout);
  EXPECT_EQ(readInto(byName, second, payloads[1]),
            " /Erkl/Allg/Name#3[1,1,1,]=a&bc\xF0\x9D\x84\x9E" "d /Erkl/Allg/Neu#-1[1,1,1,]=n"
            " /Erkl/Erkl/Pos/Betrag#-1[1,1,1,1,]=3 /Vorsatz/Art#0[1,1,]=1");
}

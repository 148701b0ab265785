#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "runtime/foundation/DravelRulesException.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/RecordingLogger.h"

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

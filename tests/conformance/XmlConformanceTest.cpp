// The W3C XML Conformance Test Suite on the three ways the plug-in reads XML:
// a whole transfer document, the content of a block's Nutzdaten in the
// complete sample, and a payload given to the kXML reader. Every
// not-well-formed XML 1.0 case is refused on each; every well-formed one
// without a DOCTYPE in UTF-8 is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "comp/olvakrv2/ustq71/ValidatorInstance.h"
#include "host/api/TransferData.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/conformance/XmlConformanceCatalogue.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/XercesEnvironment.h"

namespace {

using namespace olva;

std::string suiteFolder() {
  const char* given = std::getenv("KRV_XMLCONF_DIR");
  return given != nullptr ? given : KRV_XMLCONF_DIR;
}

class XmlConformance : public SubstituteHostTest {
 protected:
  void SetUp() override {
    SubstituteHostTest::SetUp();
    if (!std::filesystem::exists(suiteFolder() + "/xmlconf.xml"))
      GTEST_SKIP() << "The W3C XML Conformance Test Suite is not at " << suiteFolder()
                   << " (KRV_XMLCONF_DIR names another folder)";
  }
  int readTransfer(const std::string& document) {
    subhost::TransferData transfer(document, subhost::RequestOptions{});
    return service_.read(&transfer, 0);
  }
  // The sample with the case as the content of its block's Nutzdaten.
  int readAsNutzdaten(const std::string& content) {
    static const std::string sample = example("Transfer_USt2A_2022_vollstaendig.xml");
    static const std::size_t start = sample.find("<Nutzdaten>") + 11;
    static const std::size_t end = sample.find("</Nutzdaten>");
    std::string document = sample.substr(0, start);
    document.append(content).append(sample, end);
    return readTransfer(document);
  }
  // Empty when the kXML reader reads the payload, otherwise why it refused.
  static std::string readPayload(const std::string& payload) {
    krv_test::SteuerungsInformation control;
    krv_test::ListDaten values;
    std::vector<dravelrules_51_0::XMLReadError> errors;
    try {
      dravelrules_51_0::KXMLReader(false).read(
          payload, dravelrules_51_0::XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, nullptr, errors);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  ustq71::UStQ71DataProcessingService service_{
      &ustq71::getValidatorInstance(), nullptr, 0, 0, krv2::PROCESSING_INFO_LIST, new subhost::HostHandle};
};

// A DOCTYPE declaration outside comments, processing instructions and CDATA sections.
bool hasDoctype(const std::string& bytes) {
  static constexpr std::pair<std::string_view, std::string_view> skipped[] = {
      {"<!--", "-->"}, {"<?", "?>"}, {"<![CDATA[", "]]>"}};
  for (std::size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1)) {
    if (bytes.compare(at, 9, "<!DOCTYPE") == 0) return true;
    for (const auto& [open, close] : skipped) {
      if (bytes.compare(at, open.size(), open) != 0) continue;
      at = bytes.find(close, at + open.size());
      if (at == std::string::npos) return false;
      break;
    }
  }
  return false;
}

// The bytes of a case that the design reads: no DOCTYPE, UTF-8 (with or
// without its byte order mark), and no encoding declared but UTF-8.
bool readByDesign(const std::string& bytes) {
  if (hasDoctype(bytes)) return false;
  const std::size_t start = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // The 16- and 32-bit forms begin with a zero byte or a byte order mark of their own.
  if (!bytes.empty() && (bytes[0] == '\0' || bytes[0] == '\xFE' || bytes[0] == '\xFF')) return false;
  if (bytes.compare(start, 5, "<?xml") != 0) return true;
  const std::string declaration = bytes.substr(start, bytes.find("?>") - start);
  const std::size_t name = declaration.find("encoding");
  if (name == std::string::npos) return true;
  const std::size_t open = declaration.find_first_of("\"'", name);
  std::string encoding = declaration.substr(open + 1, declaration.find(declaration[open], open + 1) - open - 1);
  for (char& c : encoding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return encoding == "utf-8";
}

const std::vector<krv_test::ConformanceCase>& xml10Cases() {
  static const std::vector<krv_test::ConformanceCase> cases = [] {
    std::vector<krv_test::ConformanceCase> all = krv_test::readConformanceCatalogue(suiteFolder());
    std::erase_if(all, [](const krv_test::ConformanceCase& c) { return !krv_test::isXml10FifthEdition(c); });
    return all;
  }();
  return cases;
}

TEST_F(XmlConformance, NotWellFormedCasesAreRefusedOnEveryPath) {
  std::size_t count = 0;
  for (const auto& c : xml10Cases()) {
    if (c.type != "not-wf") continue;
    ++count;
    const std::string bytes = readWhole(c.file);
    EXPECT_EQ(readTransfer(bytes), krv2::kUnreadable) << c.id << " as a transfer document (" << c.file << ")";
    EXPECT_EQ(readAsNutzdaten(bytes), krv2::kUnreadable) << c.id << " as the content of Nutzdaten (" << c.file << ")";
    EXPECT_NE(readPayload(bytes), "") << c.id << " read by the kXML reader (" << c.file << ")";
  }
  EXPECT_EQ(count, 1017u);
}

TEST_F(XmlConformance, WellFormedCasesWithoutDoctypeInUtf8AreRead) {
  std::size_t count = 0;
  for (const auto& c : xml10Cases()) {
    const std::string bytes = readWhole(c.file);
    if (c.type != "valid" && c.type != "invalid") continue;
    // The readers are namespace-aware.
    if (!readByDesign(bytes) || !c.namespaces) continue;
    ++count;
    // Well-formed, but no transfer document.
    EXPECT_EQ(readTransfer(bytes), krv2::kNoDatenTeil) << c.id << " as a transfer document (" << c.file << ")";
    EXPECT_EQ(readPayload(bytes), "") << c.id << " by the kXML reader (" << c.file << ")";
  }
  EXPECT_EQ(count, 71u);
}

}  // namespace

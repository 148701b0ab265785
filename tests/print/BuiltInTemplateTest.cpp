#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "comp/olvakrv2/PrintUtils.h"
#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "embedded/druckvorlage_2022_q71.h"
#include "generated/KRValidator_olva_q71_2022.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "host/print/engine/HaruEngine.h"
#include "host/print/engine/PageNode.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/XercesEnvironment.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::engine {
namespace {

std::string lies(const std::filesystem::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string eingebauteVorlage() {
  std::string text;
  krv2::PrintUtils::getPageDescription(nullptr, krv_embedded::druckvorlage_2022_q71,
                                       krv_embedded::druckvorlage_2022_q71_size,
                                       krv_embedded::druckvorlage_2022_q71_raw_size, text);
  return text;
}

TEST(BuiltInTemplateTest, CarriesTheStructureThatBindsThePlugin) {
  const auto wurzel = parsePageDescription(eingebauteVorlage());
  EXPECT_EQ(wurzel->attribute("template"), "ust");
  EXPECT_EQ(wurzel->attribute("kr-veranlagungszeitraum"), "2022");
  EXPECT_EQ(wurzel->attribute("kr-datenart"), "Q71");
  EXPECT_EQ(wurzel->attribute("kr-label"), "15.0");
  EXPECT_EQ(wurzel->childrenNamed("registrierklasse").size(), 12u);
  EXPECT_EQ(wurzel->child("konfigurationen")->childrenNamed("konfiguration").size(), 2u);
  const PageNode* fixierung = wurzel->child("fixierungen")->child("fixierungsklasse");
  EXPECT_EQ(fixierung->attribute("klasse"), "UStQ71Vorbereitung");
  EXPECT_EQ(PrintUtil_splitStringX(fixierung->attribute("exportvariablen"), ",").size(), 13u);
  EXPECT_EQ(fixierung->childrenNamed("variable").size(), 13u);
  const PageNode* laufdaten = wurzel->child("laufdaten");
  std::vector<std::string> vordrucke;
  for (const PageNode* v : laufdaten->childrenNamed("vordruck")) vordrucke.push_back(v->attribute("name"));
  EXPECT_EQ(vordrucke, (std::vector<std::string>{"USt2A", "UN", "FV"}));
}

// The sample return read and processed by the data-processing service, then
// printed by the host's engine through the plug-in's print operation.
class SampleReturnPrintTest : public printtest::LoggedTest {
 protected:
  // The sample return, without its adviser when ohneBerater.
  std::string drucke(subhost::RequestOptions optionen, bool ohneBerater = false) {
    const auto verzeichnis = std::filesystem::path(KRV_SOURCE_DIR) / "build" / "test-artifacts";
    std::filesystem::create_directories(verzeichnis);
    pdf_ = verzeichnis / ("ust2a_2022" + std::string(optionen.authenticated ? "_signiert" : "") +
                          (ohneBerater ? "_ohne_berater" : "") + ".pdf");
    optionen.printRequested = true;
    optionen.outputPath = pdf_.string();
    std::string dokument = sourceFile("examples/Transfer_USt2A_2022_vollstaendig.xml");
    const std::string berater = "<E3002602>1</E3002602>";
    if (ohneBerater) dokument.replace(dokument.find(berater), berater.size(), "<E3002602>0</E3002602>");
    subhost::TransferData transfer(dokument, optionen);
    ustq71::UStQ71DataProcessingService service(&validator_, krv_embedded::druckvorlage_2022_q71,
                                                static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_size),
                                                static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_raw_size),
                                                krv2::PROCESSING_INFO_LIST, new subhost::HostHandle);
    EXPECT_EQ(service.read(&transfer, 0), 0);
    auto& definitionen = subhost::SubstituteHost::instance().definitionen();
    HaruEngine engine;
    EXPECT_EQ(service.print(&transfer, &definitionen, &engine), 0);
    EXPECT_EQ(std::system(("qpdf --check '" + pdf_.string() + "' > /dev/null").c_str()), 0);
    const std::string text = pdf_.string() + ".txt";
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf_.string() + "' '" + text + "'").c_str()), 0);
    std::system(("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf_.string() + "' '" + pdf_.string() + "'").c_str());
    return lies(text);
  }

  olva_q71_2022::KRValidator_olva_q71_2022 validator_;
  std::filesystem::path pdf_;
};

TEST_F(SampleReturnPrintTest, ACompressedReturnShowsItsHeaderAmountsKennzahlenAndTheProcessingNote) {
  const std::string text = drucke({}, true);
  for (const char* erwartet :
       {"Umsatzsteuererklärung 2022", "Steuernummer 143/123/45677", "Finanzamt München", "Isarhafen Fiskalvertretung GmbH",
        "412.500", "78.375,00", "Komprimierte Erklärung", "Bearbeitungshinweis",
        "Kontrollzahl und/oder Datenerfassungsvermerk", "Seite 1 von"}) {
    EXPECT_NE(text.find(erwartet), std::string::npos) << erwartet << "\n" << text;
  }
  // The amount's line carries its Kennzahl.
  const std::size_t zeile = text.find("E3003303");
  ASSERT_NE(zeile, std::string::npos);
  const std::string betragszeile = text.substr(zeile, text.find('\n', zeile) - zeile);
  EXPECT_NE(betragszeile.find(" 177 "), std::string::npos) << betragszeile;
}

TEST_F(SampleReturnPrintTest, AReturnWithAnAdviserIsReleasedWithoutKennzahlen) {
  const std::string text = drucke({});
  EXPECT_NE(text.find("Freigabe zur Datenübermittlung"), std::string::npos) << text;
  EXPECT_NE(text.find("Franziska Huber"), std::string::npos);
  EXPECT_EQ(text.find("Bearbeitungshinweis"), std::string::npos);
  const std::size_t zeile = text.find("E3003303");
  ASSERT_NE(zeile, std::string::npos);
  EXPECT_EQ(text.substr(zeile, text.find('\n', zeile) - zeile).find(" 177 "), std::string::npos);
}

TEST_F(SampleReturnPrintTest, AnAuthenticatedReturnHasNoKennzahlenAndNoProcessingNote) {
  subhost::RequestOptions optionen;
  optionen.authenticated = true;
  const std::string text = drucke(optionen);
  EXPECT_NE(text.find("Umsatzsteuererklärung 2022"), std::string::npos) << text;
  EXPECT_EQ(text.find("Bearbeitungshinweis"), std::string::npos);
}

}  // namespace
}  // namespace olva::print2::engine

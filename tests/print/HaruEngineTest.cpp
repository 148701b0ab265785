#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/print/Druckklassen.h"
#include "comp/olvakrv2/print/PrintDaten.h"
#include "host/print/engine/HaruEngine.h"
#include "host/print/engine/PageNode.h"
#include "host/print/engine/PdfDokument.h"
#include "tests/print/FakeMeta.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::engine {
namespace {

using printtest::FakeControlData;

constexpr const char* kSeitenbeschreibung = R"(<?xml version="1.0" encoding="UTF-8"?>
<olvaprint template="ust" kr-veranlagungszeitraum="2022" kr-datenart="Q71" kr-label="15.0">
 <registrierklasse klassenname="XMLHaruDruckUStQ71Bearbeitungshinweis" elementname="HaruDruckUStQ71Bearbeitungshinweis"/>
 <registrierklasse klassenname="XMLHaruDruckText" elementname="HaruDruckText"/>
 <konfigurationen>
  <konfiguration name="swhersteller" klienten="swhersteller" typ="pdf">
   <komponente name="FormatTemplateRenderer" klasse="FormatTemplateRendererIndexed">
    <variable varname="benutzeKomponenten" varstringwert="PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant"/>
   </komponente>
   <komponente name="BlockVariableAttendant" klasse="BlockVariableAttendant"/>
   <komponente name="PropertyPublisherAttendant" klasse="PropertyPublisherAttendant">
    <variable varname="exportModus" varstringwert="MAPPING"/>
   </komponente>
   <komponente name="MainIteratorAttendant" klasse="UStQ71GenericIteratorAttendant"/>
  </konfiguration>
 </konfigurationen>
 <fixierungen typ="PDF">
  <fixierungsklasse klasse="UStQ71Vorbereitung" exportvariablen="export.meta.veranlagungszeitraum,steuernummer_oder_ordnungsbegriff_seite1">
   <variable varname="prefix.steuernummer" varstringwert="Steuernummer "/>
  </fixierungsklasse>
 </fixierungen>
 <globalevariablen>
  <variable varname="k_titel" varstringwert="Umsatzsteuererklärung ${export.meta.veranlagungszeitraum}"/>
 </globalevariablen>
 <vorlage name="kopf"><text x="15" groesse="10" fett="ja">${k_titel}</text><text x="120">${steuernummer_oder_ordnungsbegriff_seite1}</text></vorlage>
 <vorlage name="fuss"><text x="15" groesse="8">Seite ${haru.seitennummer} von ${haru.seitengesamt}</text></vorlage>
 <vorlage name="neuerVordruck" zeilenhoehe="10"><text x="15" groesse="12" fett="ja">Vordruck ${vordruck.name}</text></vorlage>
 <vorlage name="blockkopf" zeilenhoehe="7"><text x="15" fett="ja">${block.text}</text></vorlage>
 <vorlage name="angabe" zeilenhoehe="5">
  <text x="15">${zeilennummer} ${feldtext}</text>
  <text x="130" bedingung="Bedingung_hatKennzahl">${printoutput.feld.kennzahl}</text>
  <text x="140" breite="55" ausrichtung="rechts">${printoutput.feld.wert}</text>
 </vorlage>
 <vorlage name="platz" zeilenhoehe="200"><HaruDruckText xpos="15" text="Freiraum"/></vorlage>
 <vorlage name="hinweis"><HaruDruckUStQ71Bearbeitungshinweis xpos="13" titel="Bearbeitungshinweis" textzeile1="Maschinell verarbeitet" textzeile2="Bitte nicht knicken" vermerk="Kontrollzahl" breitevermerk="50"/></vorlage>
 <ausgabe vorlageRef="kopf" position="kopf"/>
 <ausgabe vorlageRef="fuss" position="fuss"/>
 <ausgabe vorlageRef="hinweis" position="ende" bedingung="Bedingung_istFZDoderKEeU" negiert="ja"/>
 <laufdaten>
  <vordruck name="USt2A" vorlageRef="neuerVordruck">
   <block name="Allg" vorlageRef="blockkopf">
    <textvariable name="block.text" wert="Allgemeine Angaben"/>
    <feld id="/USt2A/Allg/Unternehmen/E3000901" zeilennummer="9"><textvariable name="feldtext" wert="Name"/></feld>
    <feld id="/USt2A/Allg/Unternehmen/E3000999" zeilennummer="10"><textvariable name="feldtext" wert="Leer"/></feld>
   </block>
   <statischerinhalt vorlageRef="platz"/>
   <block name="Umsatz" vorlageRef="blockkopf">
    <textvariable name="block.text" wert="Umsätze"/>
    <feld id="/USt2A/Umsatz/E3003303" zeilennummer="37"><textvariable name="feldtext" wert="Umsätze zu 19 %"/></feld>
   </block>
  </vordruck>
 </laufdaten>
</olvaprint>)";

std::string lies(const std::filesystem::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class HaruEngineTest : public printtest::LoggedTest {
 protected:
  HaruEngineTest() {
    meta_.feld("/USt2A/Allg/Unternehmen/E3000901");
    auto& umsatz = meta_.feld("/USt2A/Umsatz/E3003303", "Zahl");
    umsatz.werte[dravelrules_51_0::KEY_Nachkommastellen] = 2;
    umsatz.sbKz[{{1, 1, 1}, ""}] = {"11", "81"};
    erklaerung_.setOrdNrArt("S");
    erklaerung_.setStNr("9198012345678");
    erklaerung_.setZeitraum("2022");
    erklaerung_.addWert(krv2::KRVIdentifier("/USt2A/Allg/Unternehmen/E3000901", {1, 1, 1}), "Muster GmbH");
    erklaerung_.addWert(krv2::KRVIdentifier("/USt2A/Umsatz/E3003303", {1, 1, 1}), "123456");
    definitionen_.laenderformat["9198012345678"] = "198/123/45678";
    registriereDruckklassen(factory_);
    // ctest runs the tests of this fixture side by side: one file per test.
    ausgabe_ = std::filesystem::temp_directory_path() /
               (std::string("haru_engine_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(::getpid()) + ".pdf");
  }
  ~HaruEngineTest() override { std::filesystem::remove(ausgabe_); }

  int drucke(HaruEngine& engine, const std::string& seitenbeschreibung = kSeitenbeschreibung) {
    krv2::PrintDaten daten(erklaerung_, 0, 1, &meta_, &control_, ausgabe_.string(), &definitionen_);
    return engine.run(nullptr, &daten, factory_, {}, seitenbeschreibung, false, 0, 0);
  }

  printtest::FakeDatenart meta_;
  krv2::KRVKErklDaten erklaerung_;
  FakeControlData control_;
  printtest::FakeDefinitionen definitionen_;
  ObjectFactory factory_;
  std::filesystem::path ausgabe_;
};

TEST_F(HaruEngineTest, WalksThePrintDataCallingTheClassesInOrder) {
  HaruEngine engine;
  ASSERT_EQ(drucke(engine), 0);
  const std::vector<std::string> erwartet{
      "fixiere UStQ71Vorbereitung",
      "nachFixierung UStQ71Vorbereitung",
      "beginDokument",
      "beginVordruck USt2A",
      "beginBlock Allg",
      "beginFeld /USt2A/Allg/Unternehmen/E3000901",
      "bedingung Bedingung_hatKennzahl falsch",
      "endFeld /USt2A/Allg/Unternehmen/E3000901",
      "endBlock Allg",
      "render XMLHaruDruckText",
      "beginBlock Umsatz",
      "beginFeld /USt2A/Umsatz/E3003303",
      "bedingung Bedingung_hatKennzahl wahr",
      "endFeld /USt2A/Umsatz/E3003303",
      "endBlock Umsatz",
      "endVordruck USt2A",
      "bedingung Bedingung_istFZDoderKEeU wahr",
      "render XMLHaruDruckUStQ71Bearbeitungshinweis",
      "endDokument",
  };
  EXPECT_EQ(engine.getProtokoll(), erwartet);
}

TEST_F(HaruEngineTest, WritesAPdfWithTheFormattedValuesAndPageNumbers) {
  HaruEngine engine;
  ASSERT_EQ(drucke(engine), 0);
  ASSERT_TRUE(std::filesystem::exists(ausgabe_));
  const std::string pruefung = ausgabe_.string() + ".check";
  EXPECT_EQ(std::system(("qpdf --check '" + ausgabe_.string() + "' > '" + pruefung + "' 2>&1").c_str()), 0)
      << lies(pruefung);
  const std::string text = ausgabe_.string() + ".txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + ausgabe_.string() + "' '" + text + "'").c_str()), 0);
  const std::string inhalt = lies(text);
  for (const char* zeile : {"Umsatzsteuererklärung 2022", "Steuernummer 198/123/45678", "Vordruck USt2A",
                            "Allgemeine Angaben", "9 Name", "Muster GmbH", "37 Umsätze zu 19 %", "81", "1.234,56",
                            "Seite 1 von 2", "Seite 2 von 2", "Bearbeitungshinweis", "Kontrollzahl"}) {
    EXPECT_NE(inhalt.find(zeile), std::string::npos) << zeile << "\n" << inhalt;
  }
  EXPECT_EQ(inhalt.find("Leer"), std::string::npos);  // fields without value are not printed
  std::filesystem::remove(pruefung);
  std::filesystem::remove(text);
}

TEST_F(HaruEngineTest, BufferOutputAndFailures) {
  HaruEngine engine;
  control_.bufferOutput = 1;
  struct Kontext : printtest::FakeControlData {};
  class Transfer : public plugin2::iface::ITransferData {
   public:
    explicit Transfer(plugin2::iface::IControlData* c) : c_(c) {}
    const std::string& getXml() const override { return x_; }
    void setDatenTeil(std::size_t, std::size_t) override {}
    void setNutzdaten(std::unique_ptr<plugin2::iface::INutzdaten>) override {}
    plugin2::iface::INutzdaten* getNutzdaten() const override { return nullptr; }
    void setXml(const std::string&) override {}
    plugin2::iface::IControlData* getControlData() const override { return c_; }

   private:
    plugin2::iface::IControlData* c_;
    std::string x_;
  } transfer(&control_);
  krv2::PrintDaten daten(erklaerung_, 0, 1, &meta_, &control_, "T1", &definitionen_);
  ASSERT_EQ(engine.run(&transfer, &daten, factory_, {}, kSeitenbeschreibung, false, 0, 0), 0);
  ASSERT_EQ(engine.getPuffer().count("T1"), 1u);
  EXPECT_EQ(engine.getPuffer().at("T1").rfind("%PDF-", 0), 0u);

  EXPECT_EQ(drucke(engine, "<olvaprint>"), HaruEngine::kSeitenbeschreibungFehlerhaft);
  EXPECT_EQ(drucke(engine, "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"),
            HaruEngine::kSeitenbeschreibungFehlerhaft);
  // A plug-in class that throws PrintException ends the print with a code.
  const std::string ohneGlobale = std::string(kSeitenbeschreibung)
      .replace(std::string(kSeitenbeschreibung).find("<ausgabe vorlageRef=\"kopf\""), 0,
               "<vorlage name=\"v\"><text bedingung=\"Bedingung_hatUSB\">x</text></vorlage><ausgabe vorlageRef=\"v\" position=\"ende\"/>");
  EXPECT_EQ(drucke(engine, ohneGlobale), HaruEngine::kDruckAbgebrochen);
}

TEST_F(HaruEngineTest, RepeatedBlocksPrintEachRepetitionWithItsFields) {
  meta_.feld("/USt2A/Pos/Betrag", "Zahl");
  erklaerung_.addWert(krv2::KRVIdentifier("/USt2A/Pos/Betrag", {1, 1, 1}), "10");
  erklaerung_.addWert(krv2::KRVIdentifier("/USt2A/Pos/Betrag", {1, 3, 1}), "30");
  for (const auto& [maximum, anzahl] : {std::pair{"3", 2u}, std::pair{"2", 1u}}) {
    const std::string seite = std::string(R"(<olvaprint>
 <vorlage name="angabe" zeilenhoehe="5"><text x="15">${wiederholung.index}: ${printoutput.feld.wert}</text></vorlage>
 <laufdaten><vordruck name="USt2A"><block name="Pos" kontext="/USt2A/Pos">
  <wiederholungsblock kontext="/USt2A/Pos" max=")") + maximum + R"("><feld id="/USt2A/Pos/Betrag"/></wiederholungsblock>
 </block></vordruck></laufdaten>
</olvaprint>)";
    HaruEngine engine;
    ASSERT_EQ(drucke(engine, seite), 0);
    std::size_t felder = 0;
    for (const auto& zeile : engine.getProtokoll()) felder += zeile == "beginFeld /USt2A/Pos/Betrag" ? 1 : 0;
    EXPECT_EQ(felder, anzahl) << "max " << maximum;  // repetition 3 only within max="3"
  }
}

TEST(PdfDokumentTest, TextsAreWrittenInIso885915) {
  int ersetzt = 0;
  EXPECT_EQ(nachLatin9("Umsätze €", ersetzt), "Ums\xE4tze \xA4");
  EXPECT_EQ(ersetzt, 0);
  EXPECT_EQ(nachLatin9("a\xE2\x80\x93" "b\xC2\xA4", ersetzt), "a?b?");  // en dash and the currency sign
  EXPECT_EQ(ersetzt, 2);
  EXPECT_EQ(nachLatin9("\xC3", ersetzt), "?");
}

TEST(PageNodeTest, ReadsElementsAttributesAndTexts) {
  const auto wurzel = parsePageDescription("<a x=\"1\"><b>Text &amp; mehr</b><b/></a>");
  EXPECT_EQ(wurzel->name, "a");
  EXPECT_EQ(wurzel->attribute("x"), "1");
  EXPECT_EQ(wurzel->childrenNamed("b").size(), 2u);
  EXPECT_EQ(wurzel->child("b")->text, "Text & mehr");
  EXPECT_THROW(parsePageDescription("<!DOCTYPE a><a/>"), PrintException);
  EXPECT_THROW(parsePageDescription(""), PrintException);
}

}  // namespace
}  // namespace olva::print2::engine

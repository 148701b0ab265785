/*
 * Runs the PDF engine on small page descriptions and checks the outcome: the text of the file, the
 * positions of its words, the pages, the log and the returned code. seitenbeschreibung assembles
 * the description, the fixture supplies metadata, values and classes, and drucke runs the engine
 * and leaves a PDF that text and woerter read back, so a test has to print before it calls them. A
 * recording attendant makes the order of the hooks comparable. The last tests take font metrics,
 * PDF writing and the parsing of descriptions by themselves, without the engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/print/Druckklassen.h"
#include "comp/olvakrv2/print/PrintDaten.h"
#include "host/print/Components.h"
#include "host/print/engine/HaruEngine.h"
#include "host/print/engine/PageNode.h"
#include "host/print/engine/PdfDokument.h"
#include "host/print/engine/Schriftmetrik.h"
#include "tests/print/FakeMeta.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::engine {
namespace {

using printtest::FakeControlData;

// The registrations, configuration and columns every test page description
// shares; the test adds globals, templates, outputs and form tree.
std::string seitenbeschreibung(const std::string& globale, const std::string& vorlagen, const std::string& ausgaben,
                               const std::string& laufdaten, const std::string& attendants =
                                   "PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant") {
  // The arguments are pasted in as they are, so each must be XML that fits its section. attendants
  // is a comma-separated list that lands inside an attribute and must not hold a quotation mark.
  std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<olvaprint template="ust">
)";
  for (const char* klasse : {"XMLHaruDruckText", "XMLHaruDruckTextFrei", "XMLHaruDruckZeile", "XMLHaruLaufdatenbereich",
                             "XMLHaruDruckRechteck", "XMLHaruDruckLinie", "XMLHaruDruckTrennlinie",
                             "XMLHaruErstelleDokument", "XMLHaruTabellenZeile", "XMLHaruDruckSpalte",
                             "XMLHaruDruckSpalteDef"}) {
    // klasse + 3 skips the letters XML, so the class XMLHaruDruckText is registered for the
    // element HaruDruckText.
    text += std::string(" <registrierklasse klassenname=\"") + klasse + "\" elementname=\"" + (klasse + 3) + "\"/>\n";
  }
  // This element name does not follow from the class name by dropping XML, so it is registered
  // outside the loop. Protokoll is defined in every description but takes part only where
  // attendants names it. The column wert runs from 118 to 118 + 77 = 195;
  // LongValuesStayInsideTheirColumnAndThePage checks these two bounds and has to change with them.
  text += R"( <registrierklasse klassenname="XMLHaruDruckUStQ71Bearbeitungshinweis" elementname="Bearbeitungshinweis"/>
 <konfigurationen>
  <konfiguration name="swhersteller" klienten="swhersteller">
   <komponente name="FormatTemplateRenderer" klasse="FormatTemplateRendererIndexed">
    <variable varname="benutzeKomponenten" varstringwert=")" +
          attendants + R"("/>
   </komponente>
   <komponente name="BlockVariableAttendant" klasse="BlockVariableAttendant"/>
   <komponente name="PropertyPublisherAttendant" klasse="PropertyPublisherAttendant">
    <variable varname="exportModus" varstringwert="MAPPING"/>
   </komponente>
   <komponente name="MainIteratorAttendant" klasse="UStQ71GenericIteratorAttendant"/>
   <komponente name="Protokoll" klasse="ProtokollAttendant"/>
  </konfiguration>
 </konfigurationen>
 <fixierungen typ="PDF">
  <fixierungsklasse klasse="UStQ71Vorbereitung" exportvariablen="export.meta.veranlagungszeitraum">
   <variable varname="prefix.steuernummer" varstringwert="Steuernummer "/>
   <variable varname="feldid.stpfl1.nachname" varstringwert="/USt2A/Allg/Unternehmen/E3000901"/>
   <variable varname="1031_kurz" varstringwert="Erster Satz. Zweiter Satz."/>
  </fixierungsklasse>
 </fixierungen>
 <globalevariablen>
  <variable varname="k_titel" varstringwert="Titel ${export.meta.veranlagungszeitraum}"/>
)" + globale + R"( </globalevariablen>
 <ausgabe vorlageRef="dokument" position="dokument"/>
)" + ausgaben + R"( <laufdaten>
)" + laufdaten + R"( </laufdaten>
 <formatvorlagen typ="PDF">
  <vorlage name="dokument">
   <HaruDruckSpalteDef name="zeile" xpos="15" breite="7" ausrichtung="rechts" groesse="7"/>
   <HaruDruckSpalteDef name="text" xpos="24" breite="84"/>
   <HaruDruckSpalteDef name="bmg" xpos="118" breite="31" ausrichtung="rechts"/>
   <HaruDruckSpalteDef name="steuer" xpos="160" breite="35" ausrichtung="rechts"/>
   <HaruDruckSpalteDef name="wert" xpos="118" breite="77" maxzeilen="20"/>
  </vorlage>
  <vorlage name="kopf" mitfolgendem="ja"><HaruDruckText xpos="15" fett="ja">${block.text}</HaruDruckText></vorlage>
  <vorlage name="angabe"><HaruDruckSpalte spalte="zeile">${zeilennummer}</HaruDruckSpalte><HaruDruckSpalte spalte="text">${feldtext}</HaruDruckSpalte><HaruDruckSpalte spalte="wert">${printoutput.feld.wert}</HaruDruckSpalte></vorlage>
)" + vorlagen + R"( </formatvorlagen>
</olvaprint>)";
  return text;
}

// Records the hooks the engine calls, with their arguments.
class ProtokollAttendant : public IteratorAttendant {
 public:
  // The factory creates the attendants, so a test has no object to ask for its records; a
  // function-local static gives both sides the same list. It outlives the engine run and has to be
  // cleared between tests.
  static std::vector<std::string>& aufrufe() {
    static std::vector<std::string> liste;
    return liste;
  }
  void beginDokument(FormatState&, Instance&) override { aufrufe().push_back("beginDokument"); }
  void endDokument(FormatState&, Instance&) override { aufrufe().push_back("endDokument"); }
  void beginVordruck(FormatState&, Instance&, int n) override { aufrufe().push_back("beginVordruck " + std::to_string(n)); }
  void endVordruck(FormatState&, Instance&, int n) override { aufrufe().push_back("endVordruck " + std::to_string(n)); }
  void beginUntersachbereich(FormatState&, Instance&, int n) override {
    aufrufe().push_back("beginUntersachbereich " + std::to_string(n));
  }
  void endUntersachbereich(FormatState&, Instance&, int n) override {
    aufrufe().push_back("endUntersachbereich " + std::to_string(n));
  }
  void beginBlock(FormatState&, Instance& instanz) override {
    std::string name;
    // The block's name is not an argument of the hook; it is read from the configuration of the
    // template behind the instance.
    instanz.getTemplate()->getConfig().getTextParameter("name", name);
    aufrufe().push_back("beginBlock " + name);
  }
  void endBlock(FormatState&, Instance&) override { aufrufe().push_back("endBlock"); }
  void verarbeiteBlocktext(FormatState&, FormatContext& kontext) override {
    std::string text;
    // The text of the block is a variable of the context. For a block that sets none, the expected
    // record is the hook's name followed by a blank and nothing else.
    kontext.getStringVariable("block.text", text);
    aufrufe().push_back("verarbeiteBlocktext " + text);
  }
  void beginFeld(FormatState&, Instance&, DataField* feld) override { aufrufe().push_back("beginFeld " + feld->getKennung()); }
  void endFeld(FormatState&, Instance&, DataField*) override { aufrufe().push_back("endFeld"); }
  void beginWiederholungsblock(FormatState&, Instance&) override { aufrufe().push_back("beginWiederholungsblock"); }
  void endWiederholungsblock(FormatState&, Instance&) override { aufrufe().push_back("endWiederholungsblock"); }
  void beginWiederholung(FormatState&, Instance&) override { aufrufe().push_back("beginWiederholung"); }
  void endWiederholung(FormatState&, Instance&) override { aufrufe().push_back("endWiederholung"); }
  // Appends the vorlageRef of each child, which shows which templates the engine grouped and in
  // what order: a group of whb and angabe is recorded as "beginMehrfachangabe whb angabe". For a
  // template that is not a group dynamic_cast gives null, and only the hook's name is recorded.
  void beginMehrfachangabe(FormatState&, Instance& instanz) override {
    std::string kinder;
    if (const auto* gruppe = dynamic_cast<const FormatTemplateGroup*>(instanz.getTemplate())) {
      for (const auto& kind : gruppe->getChildren()) {
        std::string vorlage;
        kind->getConfig().getTextParameter("vorlageRef", vorlage);
        kinder += " " + vorlage;
      }
    }
    aufrufe().push_back("beginMehrfachangabe" + kinder);
  }
  void endMehrfachangabe(FormatState&, Instance&) override { aufrufe().push_back("endMehrfachangabe"); }
  void beginMziBereich(FormatState&, Instance&, int n) override { aufrufe().push_back("beginMziBereich " + std::to_string(n)); }
  void endMziBereich(FormatState&, Instance&, int n) override { aufrufe().push_back("endMziBereich " + std::to_string(n)); }
  void beginSeite(FormatState&, Instance&) override { aufrufe().push_back("beginSeite"); }
  void endSeite(FormatState&, Instance&) override { aufrufe().push_back("endSeite"); }
  void beginBereich(FormatState&, Instance&, const std::string& position, const std::string& vorlage, int seite) override {
    aufrufe().push_back("beginBereich " + position + " " + vorlage + " " + std::to_string(seite));
  }
};

// Lets the factory create the recorder by name, which the description asks for with
// klasse="ProtokollAttendant".
class ProtokollAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* createInstance() const override { return new ProtokollAttendant; }
};

// Common ground of the engine tests: metadata and values of one form, the lookup tables, the
// registered classes and the output path. A test may add fields or overwrite values with setze
// before it prints.
class HaruEngineTest : public printtest::LoggedTest {
 protected:
  HaruEngineTest() {
    meta_.feld("/USt2A/Allg/Unternehmen/E3000901");
    auto& basis = meta_.feld("/USt2A/Umsatz/E3003303", "Zahl");
    // No decimals for this field, so the stored 412500 prints as 412.500. The field E3003304 below
    // has two and prints 78375,00 as 78.375,00.
    basis.werte[dravelrules_51_0::KEY_Nachkommastellen] = 0;
    // For index 1 on each of the three path levels and no index-field value: Sachbereich 11 and
    // Kennzahl 177.
    basis.sbKz[{{1, 1, 1}, ""}] = {"11", "177"};
    meta_.feld("/USt2A/Umsatz/E3003304", "Zahl").werte[dravelrules_51_0::KEY_Nachkommastellen] = 2;
    // Known to the metadata but without a value here; only the settings test gives it one.
    meta_.feld("/USt2A/Mitwirk/Mitwirk_Erkl/E3002602");
    erklaerung_.setOrdNrArt("S");
    erklaerung_.setStNr("9198012345678");
    erklaerung_.setZeitraum("2022");
    setze("/USt2A/Allg/Unternehmen/E3000901", "Muster GmbH");
    setze("/USt2A/Umsatz/E3003303", "412500");
    setze("/USt2A/Umsatz/E3003304", "78375,00");
    // Gives the stored number the printed form that the title test looks for.
    definitionen_.laenderformat["9198012345678"] = "198/123/45678";
    registriereDruckklassen(factory_);
    factory_.registerClass("ProtokollAttendant", std::make_unique<ProtokollAllocator>());
    // The list is static and would still hold the hooks of an earlier test in the same process.
    ProtokollAttendant::aufrufe().clear();
    // ctest runs the tests of this fixture side by side: one file per test.
    ausgabe_ = std::filesystem::temp_directory_path() /
               (std::string("haru_engine_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(::getpid()) + ".pdf");
  }
  // remove just returns false when there is no such file, so tests that end without a PDF need no
  // case of their own.
  ~HaruEngineTest() override { std::filesystem::remove(ausgabe_); }

  // One index per level of the path, as the data of the form have them.
  void setze(const std::string& pfad, const std::string& wert) {
    // The path /USt2A/Umsatz/E3003303 has three slashes and gets the indices {1, 1, 1}, the same
    // as the sbKz key in the constructor.
    erklaerung_.addWert(krv2::KRVIdentifier(pfad, std::vector<int>(std::count(pfad.begin(), pfad.end(), '/'), 1)), wert);
  }

  // Prints erklaerung_ without a transfer object and returns the engine's code, 0 on success. Pass
  // an engine when the test needs its settings or wants to read its Protokoll afterwards; the
  // overload below drops its engine on return.
  int drucke(HaruEngine& engine, const std::string& beschreibung) {
    krv2::PrintDaten daten(erklaerung_, 0, 1, &meta_, &control_, ausgabe_.string(), &definitionen_);
    return engine.run(nullptr, &daten, factory_, {}, beschreibung, false, 0, 0);
  }
  int drucke(const std::string& beschreibung) {
    HaruEngine engine;
    return drucke(engine, beschreibung);
  }
  // Single pages count from 1, as PageFramesFollowThePageNumber uses them; tests that search the
  // document as a whole pass no number.
  std::string text(int seite = 0) const { return printtest::textDesPdf(ausgabe_.string(), seite); }
  std::vector<printtest::Wort> woerter() const { return printtest::woerterDesPdf(ausgabe_.string()); }

  printtest::FakeDatenart meta_;
  krv2::KRVKErklDaten erklaerung_;
  FakeControlData control_;
  printtest::FakeDefinitionen definitionen_;
  ObjectFactory factory_;
  std::filesystem::path ausgabe_;
};

// A form with two blocks of one field each. Both fields have values from the fixture, so it prints
// without further preparation and serves wherever a test just needs some rows.
const char* const kFormular = R"(  <vordruck name="USt2A">
   <block name="Allg" vorlageRef="kopf"><textvariable name="block.text" wert="Allgemeines"/>
    <feld id="/USt2A/Allg/Unternehmen/E3000901" vorlageRef="angabe" zeilennummer="8"><textvariable name="feldtext" wert="Name"/></feld>
   </block>
   <block name="Umsatz" vorlageRef="kopf"><textvariable name="block.text" wert="Umsätze"/>
    <feld id="/USt2A/Umsatz/E3003303" vorlageRef="angabe" zeilennummer="38"><textvariable name="feldtext" wert="Lieferungen zu 19 %"/></feld>
   </block>
  </vordruck>
)";

// The title line joins two sources: k_titel is a global variable that takes in the year and
// becomes "Titel 2022", and the second variable comes from the fixation, which puts its prefix
// "Steuernummer " before the formatted number.
TEST_F(HaruEngineTest, WritesTheLabelledValuesOfTheFormAndTheFixationsVariables) {
  const std::string beschreibung =
      seitenbeschreibung("", R"(<vorlage name="titel"><HaruDruckText xpos="15">${k_titel} ${steuernummer_oder_ordnungsbegriff_seite1}</HaruDruckText></vorlage>
)", " <ausgabe vorlageRef=\"titel\" position=\"kopf\"/>\n", kFormular);
  // The checks below read the file, so a failed print has to end the test here.
  ASSERT_EQ(drucke(beschreibung), 0);
  EXPECT_EQ(printtest::qpdfFehler(ausgabe_.string()), "");
  const std::string inhalt = text();
  for (const char* erwartet : {"Titel 2022 Steuernummer 198/123/45678", "Allgemeines", "8 Name", "Muster GmbH",
                               "Umsätze", "38 Lieferungen zu 19 %", "412.500"}) {
    EXPECT_NE(inhalt.find(erwartet), std::string::npos) << erwartet << "\n" << inhalt;
  }
  EXPECT_EQ(printtest::layoutFehler(woerter()), std::vector<std::string>{});
}

TEST_F(HaruEngineTest, DrivesEveryHookAroundFormsAreasBlocksRepetitionsFieldsAndPages) {
  printtest::FakePrintDaten daten;
  daten.ausgabedatei = ausgabe_.string();
  // The second E2 entry has the index 3, not 2. Hooks and printed lines must carry the entry's own
  // index, "beginMziBereich 3" and "Eintrag 3", and not a running count. The two E1 entries share
  // path and indices and differ only in the Untersachbereich.
  daten.instanzen = {{"/USt2A/Allg/E1", {1, 1, 1}, -2, "ohne"},
                     {"/USt2A/Allg/E1", {1, 1, 1}, 2, "im USB 2"},
                     {"/USt2A/Pos/Einz/E2", {1, 1, 1, 1}, -2, "eins"},
                     {"/USt2A/Pos/Einz/E2", {1, 1, 3, 1}, -2, "drei"}};
  const std::string beschreibung = seitenbeschreibung(
      "", R"(<vorlage name="kopfzeile"><HaruDruckText xpos="15">Kopf</HaruDruckText></vorlage>
  <vorlage name="whb" mitfolgendem="ja"><HaruDruckText xpos="15">Eintrag ${mzibereich.aktuellerMZI}</HaruDruckText></vorlage>
  <vorlage name="usb"><HaruDruckText xpos="15">USB ${untersachbereich.aktuellerUSB}: ${printoutput.feld.wert}</HaruDruckText></vorlage>
)",
      " <ausgabe vorlageRef=\"kopfzeile\" position=\"kopf\"/>\n",
      R"(  <vordruck name="USt2A">
   <block name="Allg" vorlageRef="kopf"><textvariable name="block.text" wert="Allgemeines"/>
    <feld id="/USt2A/Allg/E1" vorlageRef="usb"/>
   </block>
   <block name="Pos">
    <wiederholungsblock kontext="/USt2A/Pos/Einz" max="9">
     <statischerinhaltwhb vorlageRef="whb" position="1"/>
     <feld id="/USt2A/Pos/Einz/E2" vorlageRef="angabe" position="2"/>
    </wiederholungsblock>
   </block>
  </vordruck>
)",
      "Protokoll,MainIteratorAttendant");
  HaruEngine engine;
  ASSERT_EQ(engine.run(nullptr, &daten, factory_, {}, beschreibung, false, 0, 0), 0);
  // The order is what attendants rely on. The block's text is handled before beginBlock, and the
  // first page opens inside the first field. Values without an Untersachbereich come first; the
  // pass for number 2 then repeats only the block Allg, because Pos has no value there. The page
  // ends after endDokument and its head is drawn last, which lets a head show the total number of
  // pages.
  const std::vector<std::string> erwartet{
      "beginDokument", "beginVordruck 1", "verarbeiteBlocktext Allgemeines", "beginBlock Allg",
      "beginFeld /USt2A/Allg/E1", "beginSeite", "endFeld", "endBlock", "verarbeiteBlocktext ", "beginBlock Pos",
      "beginWiederholungsblock", "beginWiederholung", "beginMehrfachangabe whb angabe", "beginMziBereich 1",
      "beginFeld /USt2A/Pos/Einz/E2", "endFeld", "endMziBereich 1", "endMehrfachangabe", "endWiederholung",
      "beginWiederholung", "beginMehrfachangabe whb angabe", "beginMziBereich 3", "beginFeld /USt2A/Pos/Einz/E2",
      "endFeld", "endMziBereich 3", "endMehrfachangabe", "endWiederholung", "endWiederholungsblock", "endBlock",
      "beginUntersachbereich 2", "verarbeiteBlocktext Allgemeines", "beginBlock Allg", "beginFeld /USt2A/Allg/E1",
      "endFeld", "endBlock", "endUntersachbereich 2", "endVordruck 1", "endDokument", "endSeite",
      "beginBereich kopf kopfzeile 1"};
  EXPECT_EQ(ProtokollAttendant::aufrufe(), erwartet);
  const std::string inhalt = text();
  // Outside an Untersachbereich the variable for its number prints as nothing, hence "USB : ohne"
  // with a blank before the colon.
  for (const char* zeile : {"Eintrag 1", "eins", "Eintrag 3", "drei", "USB : ohne", "USB 2: im USB 2"}) {
    EXPECT_NE(inhalt.find(zeile), std::string::npos) << zeile << "\n" << inhalt;
  }
}

TEST_F(HaruEngineTest, EntriesBeyondTheMaximumAreNotPrintedAndTheNoteSaysHowMany) {
  printtest::FakePrintDaten daten;
  daten.ausgabedatei = ausgabe_.string();
  // Four entries meet a maximum of 2, so two are left out. The gap at 4 matters: counting from the
  // highest index would give 5 - 2 = 3 instead of the expected 2.
  for (const int index : {1, 2, 3, 5}) {
    daten.instanzen.push_back({"/USt2A/Pos/Einz/E2", {1, 1, index, 1}, -2, "Wert " + std::to_string(index)});
  }
  // A field of the block in Untersachbereich 2 walks the block a second time: the note stays single.
  daten.instanzen.push_back({"/USt2A/Pos/E1", {1, 1, 1}, 2, "im USB 2"});
  const std::string vorlagen =
      "<vorlage name=\"ausgelassen\"><HaruDruckText xpos=\"15\">${wiederholung.ausgelassen} nicht gedruckt, "
      "Platz fuer ${wiederholung.max}</HaruDruckText></vorlage>";
  struct Fall {
    const char* name;
    std::string attribut;
    bool hinweis;
  };
  // The printed note depends on vorlageRefAusgelassen, but the log line below is expected in both
  // cases, so entries are not dropped silently when the description has no template for the note.
  for (const Fall& f : std::vector<Fall>{{"mit Hinweis", " vorlageRefAusgelassen=\"ausgelassen\"", true},
                                         {"ohne Hinweis", "", false}}) {
    const std::string beschreibung = seitenbeschreibung("", vorlagen, "", R"(  <vordruck name="USt2A">
   <block name="Pos">
    <feld id="/USt2A/Pos/E1" vorlageRef="angabe"/>
    <wiederholungsblock kontext="/USt2A/Pos/Einz" max="2")" + f.attribut + R"(>
     <feld id="/USt2A/Pos/Einz/E2" vorlageRef="angabe"/>
    </wiederholungsblock>
   </block></vordruck>
)");
    HaruEngine engine;
    ASSERT_EQ(engine.run(nullptr, &daten, factory_, {}, beschreibung, false, 0, 0), 0) << f.name;
    const std::string inhalt = text();
    for (const char* wert : {"Wert 1", "Wert 2"}) EXPECT_NE(inhalt.find(wert), std::string::npos) << f.name;
    for (const char* wert : {"Wert 3", "Wert 5"}) EXPECT_EQ(inhalt.find(wert), std::string::npos) << f.name;
    const std::string satz = "2 nicht gedruckt, Platz fuer 2";
    const std::size_t hinweis = inhalt.find(satz);
    EXPECT_EQ(hinweis != std::string::npos, f.hinweis) << f.name << "\n" << inhalt;
    // A second hit would mean that the walk for Untersachbereich 2 printed the note again.
    if (hinweis != std::string::npos) {
      EXPECT_EQ(inhalt.find(satz, hinweis + 1), std::string::npos) << inhalt;
    }
    EXPECT_NE(inhalt.find("im USB 2"), std::string::npos) << f.name;
    // The list must match exactly: one log line per run, although the block is walked twice.
    EXPECT_EQ(linesAt(lines(), 3),
              std::vector<std::string>{"Von /USt2A/Pos/Einz sind nur 2 Eintraege druckbar, 2 weitere werden nicht gedruckt"})
        << f.name;
  }
}

// wahl is worked through in order. k_modus is a, so the alternative for b fails, and so does the
// negated test for a; beide wins because both of its conditions hold. sonst has no condition and
// would hold too, but it stands later. In keine the only alternative fails, and nothing is printed
// for it.
TEST_F(HaruEngineTest, ConditionalTemplatesTakeTheFirstAlternativeWhoseConditionsAllHold) {
  // Replaces the fixture's positive amount, so that one field lies above zero and the other below:
  // 412500 takes zahlung and -0,50 takes erstattung.
  setze("/USt2A/Umsatz/E3003304", "-0,50");
  const std::string beschreibung = seitenbeschreibung(
      R"(  <variable varname="k_modus" varstringwert="a"/>
  <variable varname="k_ja" varstringwert="ja"/>
)",
      R"(<bedingtevorlage name="wahl"><alternativen>
   <alternative vorlageRef="b"><bedingung auswerten="Bedingung_variablenWert" variable="k_modus" wert="b"/></alternative>
   <alternative vorlageRef="nichtA"><bedingung auswerten="Bedingung_variablenWert" variable="k_modus" wert="a" negiert="ja"/></alternative>
   <alternative vorlageRef="beide"><bedingung auswerten="Bedingung_istGesetzt" variable="k_modus"/><bedingung auswerten="Bedingung_istWahr" variable="k_ja"/></alternative>
   <alternative vorlageRef="sonst"/>
  </alternativen></bedingtevorlage>
  <bedingtevorlage name="keine"><alternativen>
   <alternative vorlageRef="sonst"><bedingung auswerten="Bedingung_istGesetzt" variable="k_fehlt"/></alternative>
  </alternativen></bedingtevorlage>
  <bedingtevorlage name="vorzeichen"><alternativen>
   <alternative vorlageRef="zahlung"><bedingung auswerten="Bedingung_arithmetisch" variable="feld.wert" operator="&gt;" wert="0"/></alternative>
   <alternative vorlageRef="erstattung"><bedingung auswerten="Bedingung_arithmetisch" variable="feld.wert" operator="&lt;" wert="0"/></alternative>
  </alternativen></bedingtevorlage>
  <bedingtevorlage name="art"><alternativen>
   <alternative vorlageRef="nichtKE"><bedingung auswerten="Bedingung_istFZDoderKEeU" negiert="ja"/></alternative>
  </alternativen></bedingtevorlage>
  <vorlage name="b"><HaruDruckText xpos="15">Fall B</HaruDruckText></vorlage>
  <vorlage name="nichtA"><HaruDruckText xpos="15">Fall nicht A</HaruDruckText></vorlage>
  <vorlage name="beide"><HaruDruckText xpos="15">Fall beide</HaruDruckText></vorlage>
  <vorlage name="sonst"><HaruDruckText xpos="15">Fall sonst</HaruDruckText></vorlage>
  <vorlage name="zahlung"><HaruDruckText xpos="15">Zahlung ${printoutput.feld.wert}</HaruDruckText></vorlage>
  <vorlage name="erstattung"><HaruDruckText xpos="15">Erstattung ${printoutput.feld.wert}</HaruDruckText></vorlage>
  <vorlage name="nichtKE"><HaruDruckText xpos="15">Dokumenttyp ${export.dokument.typ}</HaruDruckText></vorlage>
)",
      " <ausgabe vorlageRef=\"wahl\" position=\"anfang\"/>\n <ausgabe vorlageRef=\"keine\" position=\"anfang\"/>\n"
      " <ausgabe vorlageRef=\"art\" position=\"ende\"/>\n",
      R"(  <vordruck name="USt2A"><block name="Umsatz">
   <feld id="/USt2A/Umsatz/E3003303" vorlageRef="vorzeichen"/>
   <feld id="/USt2A/Umsatz/E3003304" vorlageRef="vorzeichen"/>
  </block></vordruck>
)");
  HaruEngine engine;
  ASSERT_EQ(drucke(engine, beschreibung), 0);
  const std::string inhalt = text();
  for (const char* zeile : {"Fall beide", "Zahlung 412.500", "Erstattung -0,50", "Dokumenttyp KE"}) {
    EXPECT_NE(inhalt.find(zeile), std::string::npos) << zeile << "\n" << inhalt;
  }
  for (const char* zeile : {"Fall B", "Fall nicht A", "Fall sonst"}) EXPECT_EQ(inhalt.find(zeile), std::string::npos) << zeile;
  const auto& protokoll = engine.getProtokoll();
  // The template was chosen through negiert="ja", so the recorded "wahr" is the result after the
  // negation and not that of the bare condition.
  EXPECT_NE(std::find(protokoll.begin(), protokoll.end(), "bedingung Bedingung_istFZDoderKEeU wahr"), protokoll.end());
}

// Each row spoils one part of an otherwise usable description. Unknown or unfit elements,
// templates, conditions, positions and components give kSeitenbeschreibungFehlerhaft. Faults in
// what a template draws, such as an undefined column, a template that inserts itself or a position
// that is no number, give kDruckAbgebrochen.
TEST_F(HaruEngineTest, WhatTheEngineCannotUseEndsThePrintWithItsErrorCode) {
  struct Fall {
    const char* name;
    std::string vorlagen, ausgaben, laufdaten, attendants;
    int code;
  };
  // Together with a template name and ende this makes a form whose single field has a value, so
  // the template under test is really used.
  const std::string feld = R"(  <vordruck name="USt2A"><block name="Allg"><feld id="/USt2A/Allg/Unternehmen/E3000901" vorlageRef=")";
  const std::string ende = "\"/></block></vordruck>\n";
  // The same list as the default argument of seitenbeschreibung, which the rows cannot leave out
  // because they pass all parts. The variable's name does not disturb std:: further down, since a
  // name before :: is looked up only among namespaces, types and templates.
  const std::string std = "PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant";
  // Some rows lie close together but test different things: Bedingung_gibtEsNicht is a class
  // nobody registered, while UStQ71Vorbereitung is the class of the description's fixation and is
  // no condition.
  const std::vector<Fall> faelle{
      {"unbekanntes Element der Laufdaten", "", "", "  <vordruck name=\"USt2A\"><tabelle/></vordruck>\n", std,
       HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Element ohne Klasse in einer Vorlage", "<vorlage name=\"v\"><Unbekannt/></vorlage>", "", feld + "v" + ende, std,
       HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"unbekannte Vorlage", "", "", feld + "fehlt" + ende, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"unbekannte Bedingung",
       "<bedingtevorlage name=\"b\"><alternativen><alternative vorlageRef=\"angabe\"><bedingung "
       "auswerten=\"Bedingung_gibtEsNicht\"/></alternative></alternativen></bedingtevorlage>",
       "", feld + "b" + ende, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Klasse, die keine Bedingung ist",
       "<bedingtevorlage name=\"b\"><alternativen><alternative vorlageRef=\"angabe\"><bedingung "
       "auswerten=\"UStQ71Vorbereitung\"/></alternative></alternativen></bedingtevorlage>",
       "", feld + "b" + ende, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"bedingte Vorlage ohne Alternativen", "<bedingtevorlage name=\"b\"><alternativen/></bedingtevorlage>", "",
       feld + "b" + ende, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Bedingung als Attribut",
       "<vorlage name=\"v\"><HaruDruckText xpos=\"15\" bedingung=\"Bedingung_istVorschau\">x</HaruDruckText></vorlage>",
       "", feld + "v" + ende, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"unbekannte Position", "", " <ausgabe vorlageRef=\"angabe\" position=\"mitte\"/>\n", kFormular, std,
       HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"ungueltiger Druckbereich", "", " <ausgabe vorlageRef=\"angabe\" position=\"kopf\" druckbereich=\"x-\"/>\n",
       kFormular, std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Komponente nicht definiert", "", "", kFormular, "PropertyPublisherAttendant,Fehlt",
       HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Komponente ohne Attendant-Klasse", "", "", kFormular, "PropertyPublisherAttendant,Renderer",
       HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"leere Laufdaten", "", "", "", std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"keine Laufdaten", "", "", "", std, HaruEngine::kSeitenbeschreibungFehlerhaft},
      {"Spalte nicht definiert", "<vorlage name=\"v\"><HaruDruckSpalte spalte=\"kz\">x</HaruDruckSpalte></vorlage>", "",
       feld + "v" + ende, std, HaruEngine::kDruckAbgebrochen},
      {"Vorlage, die sich selbst einfuegt", "<vorlage name=\"v\"><HaruDruckZeile vorlageRef=\"v\"/></vorlage>", "",
       feld + "v" + ende, std, HaruEngine::kDruckAbgebrochen},
      {"Position, die keine Zahl ist", "<vorlage name=\"v\"><HaruDruckText xpos=\"links\">x</HaruDruckText></vorlage>",
       "", feld + "v" + ende, std, HaruEngine::kDruckAbgebrochen},
  };
  for (const Fall& f : faelle) {
    std::string beschreibung = seitenbeschreibung("", f.vorlagen, f.ausgaben, f.laufdaten, f.attendants);
    // The row lists Renderer as an attendant, so a component of that name must exist with a class
    // of another kind. Replacing zero characters inserts it before Protokoll; without it the row
    // would only repeat the one for an undefined component.
    if (std::string(f.name) == "Komponente ohne Attendant-Klasse") {
      beschreibung.replace(beschreibung.find("<komponente name=\"Protokoll\""), 0,
                           "<komponente name=\"Renderer\" klasse=\"FormatTemplateRendererIndexed\"/>");
    }
    // This row has the same columns as "leere Laufdaten". There the laufdaten element stays and is
    // empty, here it is taken out altogether.
    if (std::string(f.name) == "keine Laufdaten") {
      const std::size_t anfang = beschreibung.find("<laufdaten>");
      // 12 is the length of "</laufdaten>", so the closing tag goes as well.
      beschreibung.erase(anfang, beschreibung.find("</laufdaten>") + 12 - anfang);
    }
    EXPECT_EQ(drucke(beschreibung), f.code) << f.name;
    // The engine says why at error level.
    const auto fehler = linesAt(lines(), 4);
    EXPECT_FALSE(fehler.empty()) << f.name;
  }
  // The last three inputs do not come from seitenbeschreibung: an element that is not closed, a
  // document with a document type, and a root element of another name.
  EXPECT_EQ(drucke("<olvaprint>"), HaruEngine::kSeitenbeschreibungFehlerhaft);
  // The document type is enough for the refusal, whatever the entity names; PageNodeTest shows the
  // same with a bare <!DOCTYPE a>.
  EXPECT_EQ(drucke("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"),
            HaruEngine::kSeitenbeschreibungFehlerhaft);
  EXPECT_EQ(drucke("<seite/>"), HaruEngine::kSeitenbeschreibungFehlerhaft);
}

TEST_F(HaruEngineTest, APdfThatCannotBeWrittenIsLoggedWithFileAndReason) {
  // The directory ending in .fehlt does not exist, so opening the file fails although description
  // and data are usable.
  const std::string datei = ausgabe_.string() + ".fehlt/x.pdf";
  krv2::PrintDaten daten(erklaerung_, 0, 1, &meta_, &control_, datei, &definitionen_);
  HaruEngine engine;
  EXPECT_EQ(engine.run(nullptr, &daten, factory_, {}, seitenbeschreibung("", "", "", kFormular), false, 0, 0),
            HaruEngine::kPdfNichtGeschrieben);
  const auto fehler = linesAt(lines(), 4);
  ASSERT_FALSE(fehler.empty());
  // The part after the colon is the operating system's text for ENOENT, and the check depends on
  // that wording.
  EXPECT_EQ(fehler.back(), "Die PDF-Datei \"" + datei + "\" kann nicht geschrieben werden: No such file or directory");
}

// The stored value looks like a template expression. It must come out letter by letter when a
// template text takes it in through export.steuernamen, while k_titel in the template itself still
// becomes "Titel 2022". Substituting a finished text a second time would resolve the value's own
// ${k_titel} and fail this test.
TEST_F(HaruEngineTest, ValuesPrintAsTheyAreWhileTemplateTextsAreSubstituted) {
  setze("/USt2A/Allg/Unternehmen/E3000901", "${export.meta.finanzamtname} und ${k_titel}");
  const std::string beschreibung = seitenbeschreibung(
      "  <variable varname=\"k_unternehmer\" varstringwert=\"Unternehmer: ${export.steuernamen}\"/>\n",
      "<vorlage name=\"kopfdaten\"><HaruDruckText xpos=\"15\">${k_unternehmer} / ${k_titel}</HaruDruckText></vorlage>",
      " <ausgabe vorlageRef=\"kopfdaten\" position=\"anfang\"/>\n", kFormular);
  ASSERT_EQ(drucke(beschreibung), 0);
  const std::string inhalt = text();
  EXPECT_NE(inhalt.find("Unternehmer: ${export.meta.finanzamtname} und ${k_titel} / Titel 2022"), std::string::npos)
      << inhalt;
  EXPECT_NE(inhalt.find("${export.meta.finanzamtname} und ${k_titel}"), std::string::npos) << inhalt;
}

TEST_F(HaruEngineTest, LongValuesStayInsideTheirColumnAndThePage) {
  // Each word carries the length reached so far: Langname0, Langname10, Langname21 and so on. The
  // words differ but begin alike, so they can be recognised on the page.
  std::string name;
  while (name.size() < 999) name += "Langname" + std::to_string(name.size()) + " ";
  name.resize(999);
  setze("/USt2A/Allg/Unternehmen/E3000901", name);
  setze("/USt2A/Umsatz/E3003303", std::string(70000, '9'));
  // One word of 300 letters that starts at 150 and belongs to no column; it would run over the
  // right edge of the page unless the engine limits it.
  const std::string beschreibung = seitenbeschreibung(
      "", "<vorlage name=\"frei\"><HaruDruckTextFrei xpos=\"150\">" + std::string(300, 'x') + "</HaruDruckTextFrei></vorlage>",
      " <ausgabe vorlageRef=\"frei\" position=\"anfang\"/>\n", kFormular);
  ASSERT_EQ(drucke(beschreibung), 0);
  EXPECT_EQ(printtest::qpdfFehler(ausgabe_.string()), "");
  const auto alle = woerter();
  EXPECT_EQ(printtest::layoutFehler(alle), std::vector<std::string>{});
  int langeWoerter = 0;
  for (const auto& w : alle) {
    // Keeps the words of the two long values, the name's by their beginning and the number's by a
    // run of nines. Headings and labels stand in other columns and are skipped. rfind with
    // position 0 looks only at the start of the word.
    if (w.text.rfind("Langname", 0) != 0 && w.text.find("999") == std::string::npos) continue;
    ++langeWoerter;
    EXPECT_GE(w.x1, 118 * printtest::kPunkteProMm - 0.5) << w.text;  // the value column
    // 195 is the column's start at 118 plus its width of 77; half a point is left for rounding.
    EXPECT_LE(w.x2, 195 * printtest::kPunkteProMm + 0.5) << w.text;
  }
  // Without this the loop above would also pass if it had met no long word at all.
  EXPECT_GT(langeWoerter, 60);
  // The 70,000 digits fill the column's twenty lines and end shortened.
  EXPECT_NE(text().find("..."), std::string::npos);
}

TEST_F(HaruEngineTest, FormsWithoutDataPrintNoPage) {
  HaruEngine engine;
  // The form UN has a block heading and a field, but no value was set for the field. The heading
  // alone must not open a second page.
  const std::string laufdaten = std::string(kFormular) +
                                R"(  <vordruck name="UN"><block name="Bank" vorlageRef="kopf"><textvariable name="block.text" wert="Bank"/>
   <feld id="/UN/Allg/Bank/E3201001" vorlageRef="angabe"/></block></vordruck>
)";
  ASSERT_EQ(drucke(engine, seitenbeschreibung("", "", "", laufdaten)), 0);
  const auto& protokoll = engine.getProtokoll();
  EXPECT_NE(std::find(protokoll.begin(), protokoll.end(), "ohne Daten: vordruck UN"), protokoll.end());
  std::vector<int> seiten;
  for (const auto& w : woerter()) seiten.push_back(w.seite);
  // For an empty list max_element gives the end iterator, which must not be dereferenced.
  ASSERT_FALSE(seiten.empty());
  EXPECT_EQ(*std::max_element(seiten.begin(), seiten.end()), 1);
}

TEST_F(HaruEngineTest, RowsLeaveTheSpaceTheAttendantsAskForAndATaxContinuesTheLineOfItsBase) {
  const std::string beschreibung = seitenbeschreibung(
      "  <variable varname=\"layout.pdf.zeilenabstand.erstesFeldImBlock\" varstringwert=\"6\"/>\n",
      R"(<bedingtevorlage name="steuer"><alternativen>
   <alternative vorlageRef="steuer_anschluss"><bedingung auswerten="Bedingung_istWahr" variable="haru.zeile.fortsetzung"/></alternative>
   <alternative vorlageRef="steuer_zeile"/>
  </alternativen></bedingtevorlage>
  <vorlage name="bmg"><HaruDruckSpalte spalte="zeile">${zeilennummer}</HaruDruckSpalte><HaruDruckSpalte spalte="text">${feldtext}</HaruDruckSpalte><HaruDruckSpalte spalte="bmg">${printoutput.feld.wert}</HaruDruckSpalte></vorlage>
  <vorlage name="steuer_zeile"><HaruDruckSpalte spalte="zeile">${zeilennummer}</HaruDruckSpalte><HaruDruckSpalte spalte="text">Allein</HaruDruckSpalte><HaruDruckSpalte spalte="steuer">${printoutput.feld.wert}</HaruDruckSpalte></vorlage>
  <vorlage name="steuer_anschluss" zeile="fortsetzen"><HaruDruckSpalte spalte="steuer">${printoutput.feld.wert}</HaruDruckSpalte></vorlage>
)",
      "", R"(  <vordruck name="USt2A"><block name="Umsatz" vorlageRef="kopf"><textvariable name="block.text" wert="Umsätze"/>
   <feld id="/USt2A/Umsatz/E3003303" vorlageRef="bmg" zeilennummer="38"><textvariable name="feldtext" wert="Lieferungen"/></feld>
   <feld id="/USt2A/Umsatz/E3003304" vorlageRef="steuer" zeilennummer="38"/>
   <feld id="/USt2A/Umsatz/E3003304" vorlageRef="steuer" zeilennummer="39"/>
  </block></vordruck>
)");
  ASSERT_EQ(drucke(beschreibung), 0);
  // The upper edge of each word, collected under its text in the order the words are read back.
  // Values are in points and grow down the page.
  std::map<std::string, std::vector<double>> oben;
  for (const auto& w : woerter()) oben[w.text].push_back(w.y1);
  // operator[] adds an empty vector for a word that was not printed, so the sizes are checked
  // before elements are read.
  ASSERT_EQ(oben["Umsätze"].size(), 1u);
  ASSERT_EQ(oben["78.375,00"].size(), 2u);
  // The base and the tax of line 38 share a row; line 39 has its own.
  EXPECT_NEAR(oben["412.500"][0], oben["78.375,00"][0], 0.5);
  // A later row must lie clearly lower; the margin of 5 points rules out a second match within the
  // same row.
  EXPECT_GT(oben["Allein"][0], oben["412.500"][0] + 5);
  // Six millimetres more before the block's first row than between its rows.
  const double vorErster = oben["Lieferungen"][0] - oben["Umsätze"][0];
  const double zwischen = oben["Allein"][0] - oben["Lieferungen"][0];
  // Both distances contain the ordinary step from one row to the next. Their difference leaves
  // only the extra space set by layout.pdf.zeilenabstand.erstesFeldImBlock.
  EXPECT_NEAR(vorErster - zwischen, 6 * printtest::kPunkteProMm, 1.5);
}

// vorlagentrigger names a template that is drawn with the rows of its block and not at a fixed
// place. It has to appear once on the page where the rows begin and once on each page on which
// they continue.
TEST_F(HaruEngineTest, TriggeredColumnHeadingsStandOnEveryPageWithRowsOfTheirBlock) {
  std::string felder;
  // Ninety rows need more than one page, which the assertion on the number of pages confirms; with
  // fewer the repetition would not be tested.
  for (int i = 1; i <= 90; ++i) {
    const std::string pfad = "/USt2A/Umsatz/F" + std::to_string(i);
    meta_.feld(pfad);
    setze(pfad, "Wert " + std::to_string(i));
    felder += "   <feld id=\"" + pfad + "\" vorlageRef=\"angabe\" zeilennummer=\"" + std::to_string(i) +
              "\"><textvariable name=\"feldtext\" wert=\"Zeile\"/></feld>\n";
  }
  const std::string beschreibung = seitenbeschreibung(
      "", "<vorlage name=\"spalten\"><HaruDruckSpalte spalte=\"wert\">Spaltenkopf</HaruDruckSpalte></vorlage>", "",
      std::string(kFormular) + "  <vordruck name=\"USt2A\"><block name=\"Viele\" vorlageRef=\"kopf\">"
                               "<textvariable name=\"block.text\" wert=\"Viele Zeilen\"/>"
                               "<vorlagentrigger vorlageRef=\"spalten\"/>\n" +
          felder + "  </block></vordruck>\n");
  ASSERT_EQ(drucke(beschreibung), 0);
  std::map<int, int> kopfProSeite;
  std::map<int, int> zeilenProSeite;
  for (const auto& w : woerter()) {
    if (w.text == "Spaltenkopf") ++kopfProSeite[w.seite];
    // Only the values of the ninety fields begin with "Wert". The rows of kFormular, printed
    // before them, belong to blocks without a trigger and are not counted.
    if (w.text.rfind("Wert", 0) == 0) ++zeilenProSeite[w.seite];
  }
  ASSERT_GE(zeilenProSeite.size(), 2u);
  // Reading with operator[] gives 0 for a page without a heading, which fails the check. It also
  // adds an entry for that page, so the comparison of sizes below is left to find pages that have
  // a heading but no rows.
  for (const auto& [seite, zeilen] : zeilenProSeite) EXPECT_EQ(kopfProSeite[seite], 1) << "Seite " << seite;
  // The heading goes below the block's heading, before its first row.
  EXPECT_EQ(kopfProSeite.size(), zeilenProSeite.size());
}

// The page head is a conditional template evaluated for each page: haru.seitennummer > 1 fails on
// the first page and selects ersteseite, and holds on the second. The first head already prints
// the total of 2, so heads can be worked out only after all rows are placed.
TEST_F(HaruEngineTest, PageFramesFollowThePageNumber) {
  std::string felder;
  // Eighty rows fill more than one page but no more than two, and the expected "Erste Seite von 2"
  // depends on that number.
  for (int i = 1; i <= 80; ++i) {
    const std::string pfad = "/USt2A/Allg/F" + std::to_string(i);
    meta_.feld(pfad);
    setze(pfad, "Wert");
    felder += "<feld id=\"" + pfad + "\" vorlageRef=\"angabe\"/>";
  }
  const std::string beschreibung = seitenbeschreibung(
      "",
      R"(<bedingtevorlage name="kopf_seite"><alternativen>
   <alternative vorlageRef="folgeseite"><bedingung auswerten="Bedingung_arithmetisch" variable="haru.seitennummer" operator="&gt;" wert="1"/></alternative>
   <alternative vorlageRef="ersteseite"/>
  </alternativen></bedingtevorlage>
  <vorlage name="ersteseite"><HaruDruckTextFrei xpos="15">Erste Seite von ${haru.seitengesamt}</HaruDruckTextFrei></vorlage>
  <vorlage name="folgeseite"><HaruDruckTextFrei xpos="15">Seite ${haru.seitennummer}</HaruDruckTextFrei></vorlage>
)",
      " <ausgabe vorlageRef=\"kopf_seite\" position=\"kopf\"/>\n",
      "  <vordruck name=\"USt2A\"><block name=\"Allg\">" + felder + "</block></vordruck>\n");
  ASSERT_EQ(drucke(beschreibung), 0);
  EXPECT_NE(text(1).find("Erste Seite von 2"), std::string::npos) << text(1);
  EXPECT_NE(text(2).find("Seite 2"), std::string::npos) << text(2);
  EXPECT_EQ(text(2).find("Erste Seite"), std::string::npos);
}

TEST_F(HaruEngineTest, SettingsMakeThePreviewAndTheNotForTheTaxOfficeConditionsTrueAndFalse) {
  // An engine made without settings prints live and as a client; the first row of the table below,
  // with a signed control record, covers this case.
  EXPECT_EQ(HaruEngine().getEinstellungen().druckmodus, kPrintModeLive);
  EXPECT_EQ(HaruEngine().getEinstellungen().betriebsmodus, Betriebsmodus::Client);
  struct Fall {
    int druckmodus;
    Betriebsmodus betriebsmodus;
    bool signiert;
    bool berater;
    bool vorschau;
    bool nichtFuerFA;
  };
  // Only live printing as a signed client gives the note that the print is not for the tax office;
  // with Betriebsmodus::Unbekannt it is gone. The last row differs from the second in the
  // adviser's field alone, and its value 1 turns the preview off.
  const std::vector<Fall> faelle{
      {kPrintModeLive, Betriebsmodus::Client, true, false, false, true},
      {kPrintModePreview, Betriebsmodus::Client, true, false, true, false},
      {kPrintModeLive, Betriebsmodus::Unbekannt, true, false, false, false},
      {kPrintModePreview, Betriebsmodus::Unbekannt, false, false, true, false},
      {kPrintModePreview, Betriebsmodus::Client, true, true, false, false},
  };
  const std::string beschreibung = seitenbeschreibung(
      "",
      R"(<bedingtevorlage name="hinweise"><alternativen>
   <alternative vorlageRef="vorschau"><bedingung auswerten="Bedingung_istVorschau"/></alternative>
   <alternative vorlageRef="nichtfa"><bedingung auswerten="Bedingung_nichtFuerFABestimmt"/></alternative>
  </alternativen></bedingtevorlage>
  <vorlage name="vorschau"><HaruDruckText xpos="15">Vorschau</HaruDruckText></vorlage>
  <vorlage name="nichtfa"><HaruDruckText xpos="15">Nicht fuer das Finanzamt</HaruDruckText></vorlage>
)",
      " <ausgabe vorlageRef=\"hinweise\" position=\"anfang\"/>\n", kFormular);
  for (const Fall& f : faelle) {
    control_.parameter.authentifiziert = f.signiert;
    // Nothing takes this value out of erklaerung_ again, so it holds for the following rows too; a
    // row with berater set must therefore stay last.
    if (f.berater) setze("/USt2A/Mitwirk/Mitwirk_Erkl/E3002602", "1");
    HaruEngine::Einstellungen einstellungen;
    einstellungen.druckmodus = f.druckmodus;
    einstellungen.betriebsmodus = f.betriebsmodus;
    HaruEngine engine(einstellungen);
    ASSERT_EQ(drucke(engine, beschreibung), 0);
    const auto& p = engine.getProtokoll();
    const auto gab = [&p](const std::string& zeile) { return std::find(p.begin(), p.end(), zeile) != p.end(); };
    const std::string fall = std::to_string(f.druckmodus) + "/" + std::to_string(static_cast<int>(f.betriebsmodus));
    EXPECT_EQ(gab("bedingung Bedingung_istVorschau wahr"), f.vorschau) << fall;
    // The alternatives are tried in order, so a preview takes the first one. False in the column
    // nichtFuerFA then means that the second condition has no entry "wahr", not that it was tested
    // and failed.
    EXPECT_EQ(gab("bedingung Bedingung_nichtFuerFABestimmt wahr"), f.nichtFuerFA) << fall;
    EXPECT_EQ(text().find("Vorschau") != std::string::npos, f.vorschau) << fall;
  }
}

TEST_F(HaruEngineTest, BufferOutputKeepsThePdfByItsName) {
  control_.bufferOutput = 1;
  // The smallest object that can be passed as the transfer. Its setters drop their arguments; what
  // counts is getControlData, which hands out the fixture's control data with bufferOutput set.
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
  HaruEngine engine;
  // The last name, "T1", stands where other tests pass a file path; with buffered output it is the
  // key under which the engine keeps the PDF.
  krv2::PrintDaten daten(erklaerung_, 0, 1, &meta_, &control_, "T1", &definitionen_);
  ASSERT_EQ(engine.run(&transfer, &daten, factory_, {}, seitenbeschreibung("", "", "", kFormular), false, 0, 0), 0);
  ASSERT_EQ(engine.getPuffer().count("T1"), 1u);
  // rfind with position 0 tests the beginning of the text, and a PDF starts with "%PDF-".
  EXPECT_EQ(engine.getPuffer().at("T1").rfind("%PDF-", 0), 0u);
}

TEST(SchriftmetrikTest, BreaksAtBlanksInsideLongWordsOnlyAndMarksWhatItCuts) {
  const Schriftmetrik metrik;
  const double breite = metrik.breite("Umsatzsteuer", 8, false);
  EXPECT_GT(breite, 15);
  EXPECT_LT(breite, 25);
  EXPECT_GT(metrik.breite("Umsatzsteuer", 8, true), breite);
  // breite + 1 has room for one Umsatzsteuer but not for two, so the break falls at the blank, and
  // the blank itself belongs to neither line.
  EXPECT_EQ(metrik.umbrechen("Umsatzsteuer Umsatzsteuer", breite + 1, 8, false, 5),
            (std::vector<std::string>{"Umsatzsteuer", "Umsatzsteuer"}));
  EXPECT_EQ(metrik.umbrechen("Zeile eins\nZeile zwei", 100, 8, false, 5),
            (std::vector<std::string>{"Zeile eins", "Zeile zwei"}));
  // 200 letters without a blank cannot fit into a width of 30, so the word itself has to be
  // broken; each part must keep to the limit.
  const auto wort = metrik.umbrechen(std::string(200, 'W'), 30, 8, false, 50);
  ASSERT_GT(wort.size(), 3u);
  for (const auto& zeile : wort) EXPECT_LE(metrik.breite(zeile, 8, false), 30);
  // The same word with only two lines allowed. The dots replace letters at the end of the last
  // line and must fit into its width.
  const auto gekuerzt = metrik.umbrechen(std::string(200, 'W'), 30, 8, false, 2);
  ASSERT_EQ(gekuerzt.size(), 2u);
  EXPECT_EQ(gekuerzt[1].substr(gekuerzt[1].size() - 3), "...");
  EXPECT_LE(metrik.breite(gekuerzt[1], 8, false), 30);
  // kuerzen works on a single line: a text that fits comes back unchanged, and a longer one ends
  // in dots within the width.
  EXPECT_EQ(metrik.kuerzen("kurz", 30, 8, false), "kurz");
  const std::string kurz = metrik.kuerzen("ein viel zu langer Text für die Breite", 20, 8, false);
  EXPECT_EQ(kurz.substr(kurz.size() - 3), "...");
  EXPECT_LE(metrik.breite(kurz, 8, false), 20);
  // A word after a short one goes to its own lines; the short one stays whole.
  const auto danach = metrik.umbrechen("Zahl " + std::string(200, 'W'), 30, 8, false, 50);
  ASSERT_GT(danach.size(), 2u);
  EXPECT_EQ(danach[0], "Zahl");
  // Equal to the first part of the word broken alone: the long word starts on a fresh line of full
  // width and not in the space left after "Zahl".
  EXPECT_EQ(danach[1], wort[0]);
}

// The work is that of the lines printed, not of the text: a word of 50 MB breaks and shortens in a moment.
TEST(SchriftmetrikTest, AWordOfAnyLengthCostsOnlyTheLinesItPrints) {
  const Schriftmetrik metrik;
  const std::string riesig(50 * 1024 * 1024, 'W');
  // steady_clock does not jump when the system time is set, so the measured span is real.
  const auto anfang = std::chrono::steady_clock::now();
  // Twenty rounds with two calls on 50 MB each: work in proportion to the text would pass over
  // about 2 GB, and that has to show against the limit of two seconds.
  for (int i = 0; i < 20; ++i) {
    const auto zeilen = metrik.umbrechen(riesig, 30, 8, false, 3);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[2].substr(zeilen[2].size() - 3), "...");
    const std::string zeile = metrik.kuerzen(riesig, 30, 8, false);
    EXPECT_EQ(zeile.substr(zeile.size() - 3), "...");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, std::chrono::seconds(2));
}

TEST(PdfDokumentTest, TextsAreWrittenInIso885915) {
  int ersetzt = 0;
  // ISO 8859-15 has the euro sign at A4, where ISO 8859-1 has the currency sign. The euro can
  // therefore be written, while U+00A4 has no place left and becomes a question mark in the next
  // case.
  EXPECT_EQ(nachLatin9("Umsätze €", ersetzt), "Ums\xE4tze \xA4");
  EXPECT_EQ(ersetzt, 0);
  // The literal is split because \x takes in all hex digits that follow, and the letter b would
  // count as one.
  EXPECT_EQ(nachLatin9("a\xE2\x80\x93" "b\xC2\xA4", ersetzt), "a?b?");  // en dash and the currency sign
  // Replacements are counted by character and not by byte: the en dash alone has three bytes.
  EXPECT_EQ(ersetzt, 2);
  // A lead byte without its continuation byte at the end of the text gives one question mark.
  EXPECT_EQ(nachLatin9("\xC3", ersetzt), "?");
}

// PDF readers read the document information in PDFDocEncoding or as UTF-16BE with its byte order mark.
TEST(PdfDokumentTest, DocumentInformationReadsBackAsGivenShortenedAndWithoutControlCharacters) {
  struct Fall {
    const char* name;
    std::string autor;
    std::string erwartet;
    int ersetzt;
  };
  // U+FFFD in UTF-8, the character that stands for each replaced one when the information is read
  // back.
  const std::string ersatz = "\xEF\xBF\xBD";
  std::string umlaute;
  for (int i = 0; i < 1000; ++i) umlaute += "ä";
  // Line break and tab turn into blanks and do not count as replaced; a character outside the BMP
  // counts once although it has four bytes. Texts are cut after kMaxInfoZeichen characters, not
  // bytes: ä has two bytes, so the last row takes 2 * kMaxInfoZeichen bytes of it. That row is cut
  // only as long as the limit stays below its 1000 characters.
  const std::vector<Fall> faelle{
      {"ASCII mit Klammern", "Muster (GmbH) \\ Co", "Muster (GmbH) \\ Co", 0},
      {"ausserhalb von ASCII", "Šarić € Œuvre", "Šarić € Œuvre", 0},
      {"Steuerzeichen", "Zeile\neins\tzwei", "Zeile eins zwei", 0},
      {"ausserhalb der BMP", "a\xF0\x9F\x98\x80" "b", "a" + ersatz + "b", 1},
      {"kaputtes UTF-8", "a\xC3", "a" + ersatz, 1},
      {"70.000 Zeichen", std::string(70000, 'N'), std::string(PdfDokument::kMaxInfoZeichen, 'N') + "...", 0},
      {"lang ausserhalb von ASCII", umlaute, umlaute.substr(0, 2 * PdfDokument::kMaxInfoZeichen) + "...", 0},
  };
  const auto datei = std::filesystem::temp_directory_path() / ("dokumentinfo_" + std::to_string(::getpid()) + ".pdf");
  for (const Fall& f : faelle) {
    PdfDokument pdf;
    pdf.seiten.emplace_back();
    pdf.titel = "Titel";
    pdf.autor = f.autor;
    pdf.betreff = "Betreff €";
    int ersetzt = 0;
    const std::string bytes = pdf.schreibe(ersetzt);
    // Title and subject can be written completely, so the count is that of the author alone.
    EXPECT_EQ(ersetzt, f.ersetzt) << f.name;
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before qpdf reads it.
    std::ofstream(datei, std::ios::binary) << bytes;
    EXPECT_EQ(printtest::qpdfFehler(datei.string()), "") << f.name;
    auto info = printtest::dokumentinfoDesPdf(datei.string());
    EXPECT_EQ(info["Author"], f.erwartet) << f.name;
    EXPECT_EQ(info["Title"], "Titel") << f.name;
    EXPECT_EQ(info["Subject"], "Betreff €") << f.name;
  }
  std::filesystem::remove(datei);
}

TEST(PageNodeTest, ReadsElementsAttributesAndTexts) {
  const auto wurzel = parsePageDescription("<a x=\"1\"><b>Text &amp; mehr</b><b/></a>");
  EXPECT_EQ(wurzel->name, "a");
  EXPECT_EQ(wurzel->attribute("x"), "1");
  EXPECT_EQ(wurzel->childrenNamed("b").size(), 2u);
  // child gives the first of several elements with the same name, here the one with text; the
  // entity &amp; has become a plain ampersand.
  EXPECT_EQ(wurzel->child("b")->text, "Text & mehr");
  EXPECT_THROW(parsePageDescription("<!DOCTYPE a><a/>"), PrintException);
  // Empty input has no root element, so the parser throws and the caller never has to deal with a
  // null tree.
  EXPECT_THROW(parsePageDescription(""), PrintException);
}

}  // namespace
}  // namespace olva::print2::engine

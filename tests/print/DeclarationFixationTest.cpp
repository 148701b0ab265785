/*
 * Runs the VAT fixation on one made-up declaration and checks the variables it exports. The
 * fixture connects a fixed clock, fake control data, definitions and print values, the declaration
 * and the parameter texts with one FormatState; a test changes these members, calls fixiere and
 * reads the returned map through text. The map is new on each call, but the members and the state
 * are not, so what one table row sets remains for the next unless it is set again.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"
#include "comp/olvakrv2/print/fixations/ErklVorbereitung.h"
#include "comp/olvakrv2/print/ustq71/UStQ71Vorbereitung.h"
#include "host/print/HostNames.h"
#include "tests/print/PrintTestSupport.h"
#include "util/date/LocalClock.h"

namespace olva::ustq71 {
namespace {

using namespace print2;
using printtest::FakeControlData;
using printtest::FakeDataSetService;
using printtest::FakeDefinitionen;
using printtest::FakePrintDaten;
using printtest::LoggedTest;

// Stands at 9 March 2023, 10 o'clock. std::tm counts years from 1900 and months from 0, so tm_mon
// 2 is March and the exported date reads 09.03.2023.
class FixedClock : public util::LocalClock {
 public:
  std::tm localTime() const override {
    std::tm t{};
    t.tm_year = 2023 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 9;
    t.tm_hour = 10;
    return t;
  }
  int millisecond() const override { return 0; }
};

// One declaration printed through the VAT fixation.
class DeclarationFixationTest : public LoggedTest {
 protected:
  DeclarationFixationTest() {
    // The clock is shared beyond this fixture: setLocalClock hands back the previous one, which
    // the destructor restores while clock_ still exists. Without that, later tests would be left
    // with a destroyed object.
    previousClock_ = util::setLocalClock(&clock_);
    printDaten_.controlData = &control_;
    printDaten_.definitionen = &definitionen_;
    printDaten_.block = &erklaerung_;
    // The blanks around the number matter: the header test expects them trimmed, while the last
    // test expects exportSteuernummerLaenderformat to keep them.
    definitionen_.laenderformat["9198012345678"] = " 198/123/45678 ";
    definitionen_.finanzamtNamen["9198"] = {"Finanzamt Musterstadt", ""};
    erklaerung_.setEmpfaengerId("F");
    erklaerung_.setEmpfaenger("9198");
    erklaerung_.setOrdNrArt("S");
    erklaerung_.setStNr("9198012345678");
    erklaerung_.setZeitraum("2022");
    erklaerung_.setUnterfallart("71");
    erklaerung_.setVorgang("01");
    erklaerung_.setTeleNummer("A1B2");
    erklaerung_.setCopyright("(c) Muster");
    service_ = new FakeDataSetService(&printDaten_);
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
    for (const auto& [name, wert] : std::map<std::string, std::string>{
             {"feldid.stpfl1.nachname", "/USt2A/Allg/Unternehmen/E3000901"},
             {"feldid.stpfl1.vorname", "/USt2A/Allg/Unternehmen/E3000902"},
             {"1031_lang", "Lang signiert. Mit Bescheid."},
             {"1031_kurz", "Kurz signiert. Ohne Bescheid."},
             {"prefix.steuernummer", "Steuernummer "},
             {"prefix.ordnungsbegriff", "Ordnungsbegriff "},
             {"ordnungsbegriff.text.stb_erste_seite_druck", "siehe Seite 2 ff."},
             {"mitwirkung.telefon.feldid", "/USt2A/Mitwirk/Kontakt/E3002505"},
             {"mitwirkung.telefon.prefixWennNumerisch", "Telefon: "},
             {"mitwirkung.berater", "Bei der Anfertigung hat mitgewirkt:"},
             {"block103031_beschreibung_zusatz", "Ohne Mitwirkung."}}) {
      parameter_.setStringVariable(name, wert);
    }
    printDaten_.werte["/USt2A/Allg/Unternehmen/E3000901"] = "Muster GmbH";
  }
  ~DeclarationFixationTest() override { util::setLocalClock(previousClock_); }

  SimplyTypedMap fixiere() {
    SimplyTypedMap exportMap;
    UStQ71Vorbereitung().fixiere(state_, {}, parameter_, exportMap);
    return exportMap;
  }
  // Keeps a variable that is not set apart from one set to an empty text; the tables use
  // std::nullopt for the first and an empty literal for the second.
  static std::optional<std::string> text(const SimplyTypedMap& map, const std::string& name) {
    std::string value;
    return map.getStringVariable(name, value) ? std::optional<std::string>(value) : std::nullopt;
  }

  FixedClock clock_;
  const util::LocalClock* previousClock_ = nullptr;
  FakeControlData control_;
  FakeDefinitionen definitionen_;
  FakePrintDaten printDaten_;
  krv2::KRVKErklDaten erklaerung_;
  BaseIntrusivePtr<FakeDataSetService> service_;
  FormatState state_;
  SimplyTypedMap parameter_;
};

TEST_F(DeclarationFixationTest, DocumentTypesAndTheAdviserSection) {
  // An adviser entry gives FZD and a signature FZDoMStB, both with status 1; neither gives KE, and
  // control data without document types gives an empty type, both with status 0. The surname goes
  // to the variable ending in nachname.ende for FZDoMStB and to the plain one for KE and the empty
  // type. The mitwirkung.ende flag is set in the FZD row even without a surname, but for FZDoMStB
  // just when there is one.
  const struct {
    std::string name;
    bool berater;
    bool authentifiziert;
    bool ohneDokumenttyp;
    bool beraterName;
    std::string typ;
    int status;
    std::optional<std::string> zusatz;
    std::optional<std::string> nachname;
    std::optional<std::string> nachnameEnde;
    std::optional<std::string> ende;
    std::optional<std::string> beraterText;
  } cases[] = {
      {"Berater", true, false, false, false, "FZD", 1, "", std::nullopt, std::nullopt, "ja",
       "Bei der Anfertigung hat mitgewirkt:"},
      {"signiert mit Angaben", false, true, false, true, "FZDoMStB", 1, "Ohne Mitwirkung.", std::nullopt, "Berater",
       "ja", std::nullopt},
      {"signiert ohne Angaben", false, true, false, false, "FZDoMStB", 1, "Ohne Mitwirkung.", std::nullopt,
       std::nullopt, std::nullopt, std::nullopt},
      {"komprimiert", false, false, false, true, "KE", 0, "Ohne Mitwirkung.", "Berater", std::nullopt, std::nullopt,
       std::nullopt},
      {"ohne Dokumenttyp", true, false, true, true, "", 0, "", "Berater", std::nullopt, std::nullopt,
       "Bei der Anfertigung hat mitgewirkt:"},
  };
  for (const auto& c : cases) {
    // The print data is shared by the rows, so the status and both fields are reset first;
    // otherwise a row would inherit the adviser of the one before.
    printDaten_.status = 0;
    printDaten_.werte.erase("/USt2A/Mitwirk/Mitwirk_Erkl/E3002602");
    printDaten_.werte.erase("/USt2A/Mitwirk/Bearb/E3002501");
    if (c.berater) printDaten_.werte["/USt2A/Mitwirk/Mitwirk_Erkl/E3002602"] = "1";
    if (c.beraterName) printDaten_.werte["/USt2A/Mitwirk/Bearb/E3002501"] = "Berater";
    control_.parameter.authentifiziert = c.authentifiziert;
    control_.ohneDokumenttyp = c.ohneDokumenttyp;
    const SimplyTypedMap exportMap = fixiere();
    EXPECT_EQ(text(exportMap, "export.dokument.typ"), c.typ) << c.name;
    EXPECT_EQ(printDaten_.status, c.status) << c.name;
    EXPECT_EQ(text(exportMap, "export.block103031.beschreibung.zusatz"), c.zusatz) << c.name;
    EXPECT_EQ(text(exportMap, "export.mitwirkung.nachname"), c.nachname) << c.name;
    EXPECT_EQ(text(exportMap, "export.mitwirkung.nachname.ende"), c.nachnameEnde) << c.name;
    EXPECT_EQ(text(exportMap, "export.mitwirkung.ende"), c.ende) << c.name;
    EXPECT_EQ(text(exportMap, "export.mitwirkung.berater"), c.beraterText) << c.name;
  }
}

TEST_F(DeclarationFixationTest, HeaderVariablesOfTheDeclaration) {
  printDaten_.werte["/USt2A/Mitwirk/Kontakt/E3002505"] = "+4930123";
  control_.parameter.ausgabenamenTeil = "_USt_";
  const SimplyTypedMap exportMap = fixiere();
  // Several values are derived. The file name joins 2022, _USt_, the tax number and .pdf; the date
  // comes from the fixed clock, as no transmission time is set; and the telephone number gets its
  // prefix although it starts with a plus sign.
  const std::map<std::string, std::string> erwartet{
      {"export.meta.finanzamtname", "Finanzamt Musterstadt"},
      {"export.steuernamen", "Muster GmbH"},
      {"export.meta.unterfallart", "71"},
      {"export.meta.ausfertigungsdatum", "09.03.2023"},
      {"export.block103031.beschreibung", ""},
      {"steuernummer_oder_ordnungsbegriff_seite1", "Steuernummer 198/123/45678"},
      {"steuernummer_oder_ordnungsbegriff_seite1_sb", "Steuernummer 198/123/45678"},
      {"steuernummer_oder_ordnungsbegriff_seite2ff", "Steuernummer 198/123/45678"},
      {"export.meta.telenummer", "A1B2"},
      {"export.meta.vorgang", "01"},
      {"export.meta.veranlagungszeitraum", "2022"},
      {"export.meta.veranlagungszeitraum.kurzform", "22"},
      {"export.mitwirkung.aufbereiteteTelefonNr", "Telefon: +4930123"},
      {"export.meta.copyright", "(c) Muster"},
      {"olvaprint.output.filename", "2022_USt_9198012345678.pdf"},
      {"export.meta.programmversion", "gedruckt mit Olva-Print /k_2022 41.4.2"},
  };
  for (const auto& [name, wert] : erwartet) EXPECT_EQ(text(exportMap, name), wert) << name;
  EXPECT_EQ(linesAt(lines(), 2), std::vector<std::string>{"Lokale Rechnerzeit ermitteln."});
  EXPECT_EQ(text(*state_.getVariables(1), "olva.print.PluginName"), "tobrik_2022");
}

TEST_F(DeclarationFixationTest, SignedBlockTextByBescheidAndTheTransmissionDate) {
  control_.parameter.authentifiziert = true;
  // Takes precedence over the clock: 20230201080000 becomes 01.02.2023, not 09.03.2023.
  control_.parameter.uebermittlungszeitpunkt = "20230201080000";
  // The value picks the parameter text, long for ja and 1, short for nein, and the variable ending
  // in .1 gets its first sentence: "Lang signiert. Mit Bescheid." gives "Lang signiert."
  const std::pair<std::string, std::string> cases[] = {{"ja", "Lang signiert."}, {"1", "Lang signiert."},
                                                       {"nein", "Kurz signiert."}};
  for (const auto& [bescheid, erster] : cases) {
    erklaerung_.setBescheid(bescheid);
    const SimplyTypedMap exportMap = fixiere();
    EXPECT_EQ(text(exportMap, "export.block103031.beschreibung.1"), erster) << bescheid;
    EXPECT_EQ(text(exportMap, "export.meta.ausfertigungsdatum"), "01.02.2023");
  }
  // With Bescheid empty, a 1 stored under this id leads to the long text as well.
  erklaerung_.setBescheid("");
  printDaten_.werte["0100076"] = "1";
  EXPECT_EQ(text(fixiere(), "export.block103031.beschreibung.1"), "Lang signiert.");
}

TEST_F(DeclarationFixationTest, TaxNumberOrReferenceByKind) {
  erklaerung_.addWert(krv2::KRVIdentifier::fromPath("/Vorsatz/Ordnungsbegriff", false), "OB-4711");
  definitionen_.bescheidEWAz["2870123456789"] = "287/012-3-45678.9";
  // Reference and file number are both present in each row, so the kind alone selects. For O the
  // first page points to the following ones, the sb variant holds a single blank, and the
  // reference itself appears in the seite2ff variable. A gives the formatted file number in all
  // three, and X sets none.
  const struct {
    std::string art;
    std::optional<std::string> seite1;
    std::optional<std::string> seite1Sb;
    std::optional<std::string> folge;
  } cases[] = {
      {"O", "Ordnungsbegriff siehe Seite 2 ff.", " ", "Ordnungsbegriff OB-4711"},
      {"A", "Aktenzeichen: 287/012-3-45678.9", "Aktenzeichen: 287/012-3-45678.9", "Aktenzeichen: 287/012-3-45678.9"},
      {"X", std::nullopt, std::nullopt, std::nullopt},
  };
  erklaerung_.addWert(krv2::KRVIdentifier::fromPath("/Vorsatz/Aktenzeichen", true), "2870123456789");
  for (const auto& c : cases) {
    erklaerung_.setOrdNrArt(c.art);
    const SimplyTypedMap exportMap = fixiere();
    EXPECT_EQ(text(exportMap, "steuernummer_oder_ordnungsbegriff_seite1"), c.seite1) << c.art;
    EXPECT_EQ(text(exportMap, "steuernummer_oder_ordnungsbegriff_seite1_sb"), c.seite1Sb) << c.art;
    EXPECT_EQ(text(exportMap, "steuernummer_oder_ordnungsbegriff_seite2ff"), c.folge) << c.art;
  }
  erklaerung_.setOrdNrArt("S");
  // Without a layout for the number the prefix is exported alone, and not the raw number.
  definitionen_.laenderformat.clear();
  EXPECT_EQ(text(fixiere(), "steuernummer_oder_ordnungsbegriff_seite1"), "Steuernummer ");
}

TEST_F(DeclarationFixationTest, TelephonePrefixOnlyForIntegerTextsAndEndVariantForReleaseTypes) {
  // The prefix depends on the whole text being an integer: 030123 gets it, a blank or a slash
  // inside prevents it. With a signature the result moves to the variable ending in .ende.
  const struct {
    std::string telefon;
    bool authentifiziert;
    std::string variable;
    std::string wert;
  } cases[] = {
      {"030123", false, "export.mitwirkung.aufbereiteteTelefonNr", "Telefon: 030123"},
      {"030 123", false, "export.mitwirkung.aufbereiteteTelefonNr", "030 123"},
      {"030/123", false, "export.mitwirkung.aufbereiteteTelefonNr", "030/123"},
      {"030123", true, "export.mitwirkung.aufbereiteteTelefonNr.ende", "Telefon: 030123"},
  };
  for (const auto& c : cases) {
    printDaten_.werte["/USt2A/Mitwirk/Kontakt/E3002505"] = c.telefon;
    control_.parameter.authentifiziert = c.authentifiziert;
    EXPECT_EQ(text(fixiere(), c.variable), c.wert) << c.telefon;
  }
}

TEST_F(DeclarationFixationTest, APeriodOfOneCharacterHasAnEmptyShortFormAndANonNumberEndsTheFixation) {
  erklaerung_.setZeitraum("7");
  const SimplyTypedMap exportMap = fixiere();
  EXPECT_EQ(text(exportMap, "export.meta.veranlagungszeitraum"), "7");
  EXPECT_EQ(text(exportMap, "export.meta.veranlagungszeitraum.kurzform"), "");
  erklaerung_.setZeitraum("20x2");
  // Passed in directly, because fixiere would lose its map on the exception. That it stays empty
  // shows that the period is converted before the first export.
  SimplyTypedMap leer;
  EXPECT_THROW(UStQ71Vorbereitung().fixiere(state_, {}, parameter_, leer), boost::bad_lexical_cast);
  EXPECT_TRUE(leer.getOwnVariables().empty());
}

TEST_F(DeclarationFixationTest, WithoutPrintDataNothingIsExported) {
  // The service has no print data here: the export stays empty, though the plug-in's version still
  // reaches the state.
  state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), new DataSetServiceOlvaDataImpl(nullptr));
  EXPECT_TRUE(fixiere().getOwnVariables().empty());
  EXPECT_EQ(text(*state_.getVariables(1), "olva.print.PluginVersion"), "41, 4, 2, 0");
  // Now the print data is there but the declaration is not, which also leaves the export empty and
  // logs an error.
  printDaten_.block = nullptr;
  state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
  EXPECT_TRUE(fixiere().getOwnVariables().empty());
  // The last line is taken because the log has not been emptied since the test began.
  EXPECT_EQ(linesAt(lines(), 4).back(), "Steuerfalldaten liegen nicht im erwarteten Format vor");
}

TEST_F(DeclarationFixationTest, TheGeneralDocumentTypeRuleAndTheTaxNumberInItsStateLayout) {
  printDaten_.werte["/USt2A/Mitwirk/Mitwirk_Erkl/E3002602"] = "1";
  // Calls the rule without the fixation around it. For 2016 the type is empty although the adviser
  // field is filled, and the additional text is not even set. For 2022 a filled field gives FZD;
  // with a missing field the signature chooses between FZDoMStB and KE.
  const struct {
    int zeitraum;
    bool authentifiziert;
    std::string feld;
    std::string typ;
    std::optional<std::string> zusatz;
  } cases[] = {
      {2022, false, "/USt2A/Mitwirk/Mitwirk_Erkl/E3002602", "FZD", ""},
      {2022, true, "/USt2A/Fehlt", "FZDoMStB", "Ohne Mitwirkung."},
      {2022, false, "/USt2A/Fehlt", "KE", "Ohne Mitwirkung."},
      {2016, false, "/USt2A/Mitwirk/Mitwirk_Erkl/E3002602", "", std::nullopt},
  };
  for (const auto& c : cases) {
    control_.parameter.authentifiziert = c.authentifiziert;
    SimplyTypedMap exportMap;
    EXPECT_EQ(ErklVorbereitung::bestimmeDokumenttyp(c.feld, c.zeitraum, service_, parameter_, exportMap), c.typ);
    EXPECT_EQ(text(exportMap, "export.dokument.typ"), c.typ);
    EXPECT_EQ(text(exportMap, "export.block103031.beschreibung.zusatz"), c.zusatz) << c.zeitraum;
  }
  SimplyTypedMap exportMap;
  // The prefix ends in a blank and the layout starts with one, hence two blanks in the result.
  EXPECT_TRUE(businesslogic::BaseFixation2().exportSteuernummerLaenderformat(definitionen_, "9198012345678", parameter_,
                                                                            exportMap, "stnr"));
  EXPECT_EQ(text(exportMap, "stnr"), "Steuernummer  198/123/45678 ");
  // A number without a layout returns false and leaves the variable unset, where the whole
  // fixation still exports the prefix.
  EXPECT_FALSE(businesslogic::BaseFixation2().exportSteuernummerLaenderformat(definitionen_, "1", parameter_, exportMap,
                                                                             "stnr2"));
  EXPECT_FALSE(exportMap.hasVariable("stnr2"));
}

}  // namespace
}  // namespace olva::ustq71

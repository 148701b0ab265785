/*
 * Tests BaseFixation2, which gathers the general facts of a print run (versions, print mode,
 * names, addresses, periods) into variables for the page description. The fixture links fake
 * control data, definitions and a data block to one print data object, which a service in the
 * format state makes reachable. Some tests run the whole fixation through fixiere; others call a
 * single export method to check its table of cases. Results land in two places: most in the export
 * map passed in, but the signed flag and the operating mode in the global variables. Log entries
 * are checked by level.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"
#include "host/print/HostNames.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::businesslogic {
namespace {

using printtest::FakeControlData;
using printtest::FakeDataSetService;
using printtest::FakeDefinitionen;
using printtest::FakePrintDaten;
using printtest::LoggedTest;

// A print run of one block: control data, print data and the run's stores.
class BaseFixationTest : public LoggedTest {
 public:
  // Links the fakes by pointer, so a test can change control_, block_ or printDaten_ after
  // construction and the next export sees it. The version texts set here reappear in
  // export.meta.programmversion.
  BaseFixationTest() {
    printDaten_.controlData = &control_;
    printDaten_.definitionen = &definitionen_;
    printDaten_.block = &block_;
    service_ = new FakeDataSetService(&printDaten_);
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
    globals().setStringVariable("olva.print.olvaPrintVersion", "2, 5, 1, 0");
    globals().setStringVariable("olva.print.PluginName", "tobrik_2022");
    globals().setStringVariable("olva.print.PluginVersion", "41, 4, 2, 0");
  }

  // Dereferences the global store, so it is usable only while the state still has one.
  FormatStateVariables& globals() { return *state_.getVariables(FormatState::kScopeGlobal); }
  void druckmodus(int modus) { globals().setIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), modus); }

  // Each call uses a new fixation and an empty export map, but the same state_ and parameter_.
  // Global variables written by one call are thus still there for the next.
  SimplyTypedMap fixiere() {
    SimplyTypedMap exportMap;
    BaseFixation2().fixiere(state_, {}, parameter_, exportMap);
    return exportMap;
  }

  // Returns nullopt for a missing variable, so that a test can tell it from one exported with an
  // empty text.
  static std::optional<std::string> text(const SimplyTypedMap& map, const std::string& name) {
    std::string value;
    return map.getStringVariable(name, value) ? std::optional<std::string>(value) : std::nullopt;
  }

  // The service and the state come after the data they reach by pointer, and so are destroyed
  // before it.
  FakeControlData control_;
  FakeDefinitionen definitionen_;
  FakePrintDaten printDaten_;
  krv2::KRVDaten block_;
  BaseIntrusivePtr<FakeDataSetService> service_;
  FormatState state_;
  SimplyTypedMap parameter_;
};

// Compares the whole export map, not selected names: an additional variable makes the test fail.
// With no transmission time, hash code or footer in the control data, no variables for them may
// appear.
TEST_F(BaseFixationTest, PreviewOfAnUnsignedUntransmittedReturn) {
  druckmodus(1);
  const SimplyTypedMap exportMap = fixiere();
  const std::map<std::string, std::string> erwartet{
      {"datensatz.testmerker", ""},
      {"export.steuerfall.istTestfall", "nein"},
      {"export.meta.programmversion", "gedruckt mit Olva-Print 2.5.1/k_2022 41.4.2"},
      {"export.druckmodus", "PREVIEW"},
      {"export.druckmodus.hinweis", "*** Vorschau ***"},
      {"export.meta.copyright", ""},
  };
  std::map<std::string, std::string> exportiert;
  // std::get throws if a value is not held as a string, so the loop also checks that everything
  // exported here is text.
  for (const auto& [name, value] : exportMap.getOwnVariables()) exportiert[name] = std::get<std::string>(value);
  EXPECT_EQ(exportiert, erwartet);
  EXPECT_EQ(text(globals(), "export.steuerfall.istSigniert"), "nein");
  EXPECT_EQ(text(globals(), "export.olvaprint.betriebsmodus"), "client");
}

// The counterpart of the preview: with the control data filled in, the optional variables appear
// as well, and the operating mode "1" turns client into server.
TEST_F(BaseFixationTest, LivePrintOfASignedTransmittedReturn) {
  druckmodus(2);
  globals().setStringVariable("olva.betriebsmodus", "1");
  control_.parameter.authentifiziert = true;
  control_.parameter.testmerker = "700000004";
  // Digits in the order year, month, day, hour, minute, second: 20220105 becomes 05.01.2022 and
  // 143007 becomes 14:30:07.
  control_.parameter.uebermittlungszeitpunkt = "20220105143007";
  control_.parameter.hashcode = "ABC123";
  control_.fusstext = "Fusszeile";
  const SimplyTypedMap exportMap = fixiere();
  EXPECT_EQ(text(exportMap, "export.druckmodus"), "LIVE");
  // In live mode the hint is a single blank, not an empty text.
  EXPECT_EQ(text(exportMap, "export.druckmodus.hinweis"), " ");
  EXPECT_EQ(text(exportMap, "export.meta.datenuebermittlung.datum"), "05.01.2022");
  EXPECT_EQ(text(exportMap, "export.meta.datenuebermittlung.zeit"), "14:30:07");
  EXPECT_EQ(text(exportMap, "export.hashcode"), "ABC123");
  EXPECT_EQ(text(exportMap, "export.meta.fusstext"), "Fusszeile");
  EXPECT_EQ(text(exportMap, "datensatz.testmerker"), "700000004");
  EXPECT_EQ(text(exportMap, "export.steuerfall.istTestfall"), "ja");
  EXPECT_EQ(text(globals(), "export.steuerfall.istSigniert"), "ja");
  EXPECT_EQ(text(globals(), "export.olvaprint.betriebsmodus"), "server");
}

// Both presets contradict what the fixation would derive: the control data is not signed, and mode
// "2" means client. That they survive proves that existing values take precedence.
TEST_F(BaseFixationTest, VariablesSetBeforeAreLeftAsFound) {
  globals().setStringVariable("export.steuerfall.istSigniert", "ja");
  globals().setStringVariable("export.olvaprint.betriebsmodus", "server");
  globals().setStringVariable("olva.betriebsmodus", "2");
  fixiere();
  EXPECT_EQ(text(globals(), "export.steuerfall.istSigniert"), "ja");
  EXPECT_EQ(text(globals(), "export.olvaprint.betriebsmodus"), "server");
}

// Each of the three prerequisites is taken away in turn, and the fixation must end with a
// PrintException carrying the matching message.
TEST_F(BaseFixationTest, MissingServicePrintDataOrGlobalsEndTheFixation) {
  // The lambdas capture nothing and so convert to plain function pointers. They get the fixture as
  // an argument and can reach its members because these are public.
  const struct {
    const char* name;
    void (*vorbereiten)(BaseFixationTest&);
    std::string meldung;
  } cases[] = {
      {"ohne Service", [](BaseFixationTest& t) { t.state_.removeService(DataSetServiceOlvaDataImpl::getDataSetServiceName()); },
       "DataSetService nicht vorhanden - BaseFixation wird abgebrochen"},
      {"ohne Druckdaten",
       [](BaseFixationTest& t) {
         // Here the service is registered but has no print data behind it, which has to be told
         // apart from a missing service.
         t.state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(),
                             new DataSetServiceOlvaDataImpl(nullptr));
       },
       "Keine Steuerfalldaten vorhanden. Besteht eine OlvaData Anbindung? Klasse nicht funktionsfaehig - BaseFixation "
       "wird abgebrochen"},
      {"ohne globale Variablen", [](BaseFixationTest& t) { t.state_.dropGlobalVariables(); },
       "Keine globalen Variablen gefunden - BaseFixation wird abgebrochen"},
  };
  for (const auto& c : cases) {
    // Undoes the removal or replacement of the service by the case before. Dropped global
    // variables are not restored, so that case has to stay last.
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
    c.vorbereiten(*this);
    try {
      fixiere();
      // Reached only if fixiere returned normally, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.name;
    } catch (const PrintException& e) {
      EXPECT_EQ(e.getMessage(), c.meldung) << c.name;
    }
  }
}

// Only the exact texts "0" and nine zeros count as no test marker among the digit cases; "00"
// already makes a test case, so the comparison is not numeric. The marker itself is exported
// unchanged.
TEST_F(BaseFixationTest, TestMarkers) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "nein"}, {"0", "nein"}, {"000000000", "nein"}, {"00", "ja"}, {"1", "ja"}};
  for (const auto& [merker, testfall] : cases) {
    control_.parameter.testmerker = merker;
    SimplyTypedMap exportMap;
    BaseFixation2().exportTestmerker(service_, exportMap);
    EXPECT_EQ(text(exportMap, "export.steuerfall.istTestfall"), testfall) << merker;
    EXPECT_EQ(text(exportMap, "datensatz.testmerker"), merker);
  }
}

// "1" is server and "2" is client. A missing variable is taken as client with a warning at level
// 3, while an unusable value gives unbekannt and an entry at level 4. "abc" is reported as 0, the
// number it was read as.
TEST_F(BaseFixationTest, OperatingModes) {
  const struct {
    std::optional<std::string> betriebsmodus;
    std::string export_;
    std::vector<std::string> fehler;
    std::vector<std::string> warnungen;
  } cases[] = {
      {std::nullopt, "client", {}, {"Betriebsmodus per Variable olva.betriebsmodus NICHT angegeben - Annahme: Client - Betrieb"}},
      {"1", "server", {}, {}},
      {"2", "client", {}, {}},
      {"abc", "unbekannt", {"Unbekannter Betriebsmodus von olvaprint: 0"}, {}},
      {"7", "unbekannt", {"Unbekannter Betriebsmodus von olvaprint: 7"}, {}},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, so that no operating mode exported by the case before is found
    // and kept.
    FormatState state;
    state.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
    FormatStateVariables& g = *state.getVariables(FormatState::kScopeGlobal);
    if (c.betriebsmodus) g.setStringVariable("olva.betriebsmodus", *c.betriebsmodus);
    // Discards what has been logged so far, so that the entries read below belong to this case
    // alone.
    lines();
    BaseFixation2().exportOperatingMode(state, g);
    // Kept in a variable because both levels are checked against the same entries, and fetching
    // them uses them up.
    const auto logged = lines();
    EXPECT_EQ(text(g, "export.olvaprint.betriebsmodus"), c.export_);
    EXPECT_EQ(linesAt(logged, 4), c.fehler);
    EXPECT_EQ(linesAt(logged, 3), c.warnungen);
  }
}

// Commas and blanks give way to points and the fourth number is left out: "41, 4, 2, 0" becomes
// 41.4.2. A zero is not dropped for being last, as 15.0 shows. The plugin name is shortened for
// tobrik_2022, while ustq71 stays as it is.
TEST_F(BaseFixationTest, VersionTexts) {
  BaseFixation2 fixation;
  EXPECT_EQ(fixation.formatVersion("41, 4, 2, 0"), "41.4.2");
  EXPECT_EQ(fixation.formatVersion("15 .0"), "15.0");
  EXPECT_EQ(fixation.formatVersion(""), "");
  EXPECT_EQ(fixation.formatPluginName("tobrik_2022"), "k_2022");
  EXPECT_EQ(fixation.formatPluginName("ustq71"), "ustq71");
}

// Modes 1 to 3 are the valid ones. 0 and 4 do not end the export: they still get a name and a
// hint, and the hint is logged at level 4 too. The two have different names, so unknown and
// invalid remain distinguishable.
TEST_F(BaseFixationTest, PrintModes) {
  const struct {
    int modus;
    std::string name;
    std::string hinweis;
    std::vector<std::string> fehler;
  } cases[] = {
      {0, "UNKNOWN", "Unbekannter Druckmodus", {"Unbekannter Druckmodus"}},
      {1, "PREVIEW", "*** Vorschau ***", {}},
      {2, "LIVE", " ", {}},
      {3, "DEBUG", "*** Debugversion ***", {}},
      {4, "UNGUELTIG", "Ungueltiger Druckmodus", {"Ungueltiger Druckmodus"}},
  };
  for (const auto& c : cases) {
    lines();
    SimplyTypedMap exportMap;
    BaseFixation2().exportDruckmodus(c.modus, exportMap);
    EXPECT_EQ(text(exportMap, "export.druckmodus"), c.name);
    EXPECT_EQ(text(exportMap, "export.druckmodus.hinweis"), c.hinweis);
    EXPECT_EQ(linesAt(lines(), 4), c.fehler) << c.modus;
  }
}

TEST_F(BaseFixationTest, DebugVariablesOnlyInDebugModeAndUpToTheFirstGap) {
  // A debug field carries both the name of the variable to export and its value.
  const auto item = [](const std::string& variable, const std::string& wert) {
    return printtest::makeField({{DataItemSetOlvaData2::getPropertyWert(), wert}, {"OlvaPrintDebugVariable", variable}});
  };
  // Number 2 is left out on purpose. The export counts upwards from 1 and stops at the first
  // missing number, so it never gets to 3.
  service_->felder["OlvaPrintDebugVariable.1"] = item("debug.eins", "1");
  service_->felder["OlvaPrintDebugVariable.3"] = item("debug.drei", "3");
  SimplyTypedMap exportMap;
  // The same fields are present in live mode, yet nothing may be exported. The map is therefore
  // still empty when debug mode is tried.
  druckmodus(2);
  BaseFixation2().exportDebugVariables(state_, exportMap, "OlvaPrintDebugVariable");
  EXPECT_TRUE(exportMap.getOwnVariables().empty());
  druckmodus(3);
  BaseFixation2().exportDebugVariables(state_, exportMap, "OlvaPrintDebugVariable");
  EXPECT_EQ(text(exportMap, "debug.eins"), "1");
  EXPECT_FALSE(exportMap.hasVariable("debug.drei"));
}

// The identifiers come as a comma-separated list, and the blank after the comma is not part of the
// name. Each variable is named by the prefix followed by the full identifier, as in fv./USt2A/A. A
// listed field without a value neither ends the fixation nor creates a variable.
TEST_F(BaseFixationTest, FieldVariablesWithTheirPrefix) {
  printDaten_.werte["/USt2A/A"] = "a";
  printDaten_.werte["/USt2A/B"] = "b";
  parameter_.setStringVariable("feldvariablen.feldids", "/USt2A/A, /USt2A/Fehlt");
  parameter_.setStringVariable("feldvariablen.feldids.optional", "/USt2A/B");
  parameter_.setStringVariable("prefix.feldvariablen", "fv.");
  const SimplyTypedMap exportMap = fixiere();
  EXPECT_EQ(text(exportMap, "fv./USt2A/A"), "a");
  EXPECT_EQ(text(exportMap, "fv./USt2A/B"), "b");
  EXPECT_FALSE(exportMap.hasVariable("fv./USt2A/Fehlt"));
}

// The name is looked up only for recipients of kind F, and its two parts are joined with a blank;
// 9199 shows that no blank is left at the end. If there is no name, the number itself is exported
// and one entry is logged at level 4.
TEST_F(BaseFixationTest, TaxOfficeName) {
  definitionen_.finanzamtNamen["9198"] = {"Finanzamt", "Musterstadt"};
  definitionen_.finanzamtNamen["9199"] = {"Finanzamt Nord", ""};
  const struct {
    std::string empfaengerId;
    std::string empfaenger;
    std::string name;
    bool geloggt;
  } cases[] = {
      {"F", "9198", "Finanzamt Musterstadt", false},
      {"F", "9199", "Finanzamt Nord", false},
      {"F", "9100", "9100", true},
      {"L", "9198", "9198", true},
  };
  // block_ is changed in place; the export reaches it through the pointer in printDaten_.
  for (const auto& c : cases) {
    block_.setEmpfaengerId(c.empfaengerId);
    block_.setEmpfaenger(c.empfaenger);
    // Clears the entries of the previous case, since the number of new ones is what is checked.
    lines();
    SimplyTypedMap exportMap;
    BaseFixation2().exportFinanzamtname(&printDaten_, exportMap);
    EXPECT_EQ(text(exportMap, "export.meta.finanzamtname"), c.name);
    EXPECT_EQ(linesAt(lines(), 4).size(), c.geloggt ? 1u : 0u) << c.empfaenger;
  }
}

// Two choices select the text: the signature decides between the 1031 and 1030 parameters, and the
// second flag between the long and the short form. The document type then decides whether the text
// stays whole or is split into numbered sentences.
TEST_F(BaseFixationTest, SignatureBlockTexts) {
  parameter_.setStringVariable("1031_lang", "Satz eins. Satz zwei. Satz drei");
  parameter_.setStringVariable("1031_kurz", "Kurz. ");
  parameter_.setStringVariable("1030_kurz", "Unsigniert");
  parameter_.setStringVariable("1030_unterschriftlinie", "Unterschrift");
  // Sets the document type beforehand because the export reads it from the same map it writes to.
  const auto block = [this](bool authentifiziert, bool bescheid, const std::string& typ) {
    SimplyTypedMap exportMap;
    if (!typ.empty()) exportMap.setStringVariable("export.dokument.typ", typ);
    BaseFixation2().exportBlock103031(authentifiziert, bescheid, "1031_lang", "1031_kurz", "1030_lang", "1030_kurz",
                                      "1030_unterschriftlinie", parameter_, exportMap);
    return exportMap;
  };
  // For KE the signed long text stays in one variable, without numbered parts.
  const SimplyTypedMap ke = block(true, true, "KE");
  EXPECT_EQ(text(ke, "export.block103031.beschreibung"), "Satz eins. Satz zwei. Satz drei");
  EXPECT_FALSE(ke.hasVariable("export.block103031.beschreibung.1"));
  // For FZD the text is split after each full stop. The sentences keep their stop but lose the
  // blank after it, and the unnumbered variable holds a dash instead of the text.
  const SimplyTypedMap fzd = block(true, true, "FZD");
  EXPECT_EQ(text(fzd, "export.block103031.beschreibung"), "-");
  EXPECT_EQ(text(fzd, "export.block103031.beschreibung.1"), "Satz eins.");
  EXPECT_EQ(text(fzd, "export.block103031.beschreibung.2"), "Satz zwei.");
  EXPECT_EQ(text(fzd, "export.block103031.beschreibung.3"), "Satz drei");
  // The short text ends in a stop and a blank, so the split yields a second, empty part, and that
  // part is exported too.
  const SimplyTypedMap kurz = block(true, false, "KEeU");
  EXPECT_EQ(text(kurz, "export.block103031.beschreibung.1"), "Kurz.");
  EXPECT_EQ(text(kurz, "export.block103031.beschreibung.2"), "");
  // Without a signature the short 1030 text is exported whole, and the signature line is added
  // from its own parameter.
  const SimplyTypedMap unsigniert = block(false, false, "FZD");
  EXPECT_EQ(text(unsigniert, "export.block103031.beschreibung"), "Unsigniert");
  EXPECT_EQ(text(unsigniert, "export.block1030.unterschriftlinie"), "Unterschrift");
  // The parameter 1030_lang was never set; the description is then exported as an empty text
  // rather than left out.
  EXPECT_EQ(text(block(false, true, ""), "export.block103031.beschreibung"), "");
}

// The file name is the year, the middle part from the control data and the last argument, strung
// together without separators of their own: the underscores come from the middle part. In a
// preview, _Preview goes before the extension.
TEST_F(BaseFixationTest, OutputNameAndPeriods) {
  control_.parameter.ausgabenamenTeil = "_USt_";
  SimplyTypedMap exportMap;
  BaseFixation2().exportAusgabedateiname(&control_, "2022", "9198012345678", exportMap);
  EXPECT_EQ(text(exportMap, "olvaprint.output.filename"), "2022_USt_9198012345678.pdf");
  control_.vorschau = true;
  BaseFixation2().exportAusgabedateiname(&control_, "2022", "X", exportMap);
  EXPECT_EQ(text(exportMap, "olvaprint.output.filename"), "2022_USt_X_Preview.pdf");

  // Codes up to 12 name a month and 41 names the first quarter, whereas 19 stands for the whole
  // year.
  const std::pair<std::string, std::string> zeitraeume[] = {
      {"41", "1. Kalendervierteljahr 2022"}, {"", "Kalenderjahr 2022"}, {"19", "Kalenderjahr 2022"},
      {"3", "M\xC3\xA4rz 2022"},          {"12", "Dezember 2022"},     {"20", " 2022"}};
  for (const auto& [code, erwartet] : zeitraeume) {
    BaseFixation2().exportZeitraum(exportMap, "zeitraum", "2022", code);
    EXPECT_EQ(text(exportMap, "zeitraum"), erwartet) << code;
  }
  // The code is converted to a number, and text that is not one lets the conversion error through
  // to the caller.
  EXPECT_THROW(BaseFixation2().exportZeitraum(exportMap, "zeitraum", "2022", "Q1"), boost::bad_lexical_cast);
}

// Surname and first name are joined with a blank and two persons with "und". The second person
// appears even if only the first name is known. If no name is found, nothing is exported, unless
// stpfl.name.optional is "ja", which gives an empty text.
TEST_F(BaseFixationTest, TaxpayerNames) {
  printDaten_.werte["/N1"] = "Muster GmbH";
  printDaten_.werte["/V1"] = "Zweigstelle";
  printDaten_.werte["/N2"] = "Beispiel";
  printDaten_.werte["/V2"] = "Erika";
  const struct {
    std::vector<std::pair<std::string, std::string>> parameter;
    std::optional<std::string> namen;
  } cases[] = {
      {{{"feldid.stpfl1.nachname", "/N1"}}, "Muster GmbH"},
      {{{"feldid.stpfl1.nachname", "/N1"}, {"feldid.stpfl1.vorname", "/V1"}}, "Muster GmbH Zweigstelle"},
      {{{"feldid.stpfl1.nachname", "/N1"}, {"feldid.stpfl2.nachname", "/N2"}, {"feldid.stpfl2.vorname", "/V2"}},
       "Muster GmbH und Beispiel Erika"},
      {{{"feldid.stpfl1.nachname", "/N1"}, {"feldid.stpfl2.vorname", "/V2"}}, "Muster GmbH und Erika"},
      {{{"feldid.stpfl1.nachname", "/Fehlt"}}, std::nullopt},
      {{{"feldid.stpfl1.nachname", "/Fehlt"}, {"stpfl.name.optional", "ja"}}, ""},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Parameters and export map are new for each case, because a field identifier left from an
    // earlier case would add a name.
    SimplyTypedMap parameter;
    for (const auto& [name, wert] : c.parameter) parameter.setStringVariable(name, wert);
    SimplyTypedMap exportMap;
    BaseFixation2().exportSteuernamen(service_, parameter, exportMap);
    EXPECT_EQ(text(exportMap, "export.steuernamen"), c.namen);
  }
}

// Covers three ways to describe a sender: a list of 16 field identifiers, a prefix with lists of
// name parts, and single identifiers. They write the same variables, numbered by the sender, which
// is 1 throughout.
TEST_F(BaseFixationTest, SenderBlocks) {
  for (const auto& [feld, wert] : std::map<std::string, std::string>{{"/N1", "Muster"},
                                                                      {"/N2", "GmbH"},
                                                                      {"/Str", "Hauptstr."},
                                                                      {"/Nr", "0012"},
                                                                      {"/Zus", "a"},
                                                                      {"/Plz", "80331"},
                                                                      {"/Ort", "München"},
                                                                      {"/Pf", "1234"},
                                                                      {"/Tel", "089 1"},
                                                                      {"/P/Name", "Erika"},
                                                                      {"/P/Str", "Weg 1"},
                                                                      {"/P/Plz", "10115"},
                                                                      {"/P/Ort", "Berlin"}}) {
    printDaten_.werte[feld] = wert;
  }
  // Put in front of the telephone number, so 089 1 is exported as Tel. 089 1.
  parameter_.setStringVariable("absender.prefix.telefonnr", "Tel. ");
  const auto absender = [](const SimplyTypedMap& m, const char* teil) { return text(m, std::string("export.absender.1") + teil); };

  SimplyTypedMap kurz;
  // The position in the list gives a field its role, and positions left empty are not used. Here 0
  // and 1 make up the name, 3 to 5 the street line, 6 and 7 the town line, and 14 the telephone
  // number.
  std::vector<std::string> felder(16);
  felder[0] = "/N1", felder[1] = "/N2", felder[3] = "/Str", felder[4] = "/Nr", felder[5] = "/Zus", felder[6] = "/Plz",
  felder[7] = "/Ort", felder[14] = "/Tel";
  EXPECT_TRUE(BaseFixation2().exportAbsender(state_, parameter_, kurz, 1, "Absender", felder));
  EXPECT_EQ(absender(kurz, ".name"), "Muster GmbH");
  // The house number loses its leading zeros, 0012 becoming 12, and the addition follows after a
  // blank.
  EXPECT_EQ(absender(kurz, ".strasseMitHausNr"), "Hauptstr. 12 a");
  EXPECT_EQ(absender(kurz, ".plzort"), "80331 München");
  EXPECT_EQ(absender(kurz, ".telefonnr"), "Tel. 089 1");
  EXPECT_EQ(absender(kurz, ".ueberschrift"), "Absender");

  SimplyTypedMap postfach;
  std::vector<std::string> nurPostfach(16);
  // Without a street, the post office box takes over the street line. The town line then uses the
  // postcode at position 11, together with the town at position 7.
  nurPostfach[0] = "/N1", nurPostfach[10] = "/Pf", nurPostfach[11] = "/Plz", nurPostfach[7] = "/Ort";
  EXPECT_TRUE(BaseFixation2().exportAbsender(state_, parameter_, postfach, 1, "A", nurPostfach));
  EXPECT_EQ(absender(postfach, ".strasseMitHausNr"), "Postfach 1234");
  EXPECT_EQ(absender(postfach, ".plzort"), "80331 München");
  // With no field named at all there is no sender to export, which the return value reports.
  EXPECT_FALSE(BaseFixation2().exportAbsender(state_, parameter_, postfach, 1, "A", std::vector<std::string>(16)));

  SimplyTypedMap lang;
  // The names are appended to the prefix, so "Name" after "/P/" leads to the field /P/Name. As
  // before, the position in each list determines the role.
  const std::vector<std::string> a{"", "", "", "", "Name"}, b{"Str", "", "", "", "Plz", "Ort"};
  EXPECT_TRUE(BaseFixation2().exportAbsender(state_, parameter_, lang, 1, "Person", 1, "/P/", a, b, {}, {}));
  EXPECT_EQ(absender(lang, ".name"), "Erika");
  EXPECT_EQ(absender(lang, ".strasseMitHausNr"), "Weg 1");
  EXPECT_EQ(absender(lang, ".plzort"), "10115 Berlin");
  // Differs from the successful call only in the number before the prefix: 7 is not accepted and
  // gives false.
  EXPECT_FALSE(BaseFixation2().exportAbsender(state_, parameter_, lang, 1, "Person", 7, "/P/", a, b, {}, {}));

  SimplyTypedMap einfach;
  // This form takes one identifier per part. With no postcode field, the town stands alone without
  // a leading blank, and the unknown e-mail field leaves its variable unset.
  BaseFixation2().exportAbsender(state_, parameter_, einfach, 1, "E", "/N1", "/Str", "", "/Ort", "/Tel", "/Fehlt");
  EXPECT_EQ(absender(einfach, ".plzort"), "München");
  EXPECT_EQ(absender(einfach, ".telefonnr"), "Tel. 089 1");
  EXPECT_FALSE(einfach.hasVariable("export.absender.1.email"));
}

}  // namespace
}  // namespace olva::print2::businesslogic

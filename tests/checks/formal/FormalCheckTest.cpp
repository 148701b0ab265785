/*
 * Runs the formal check on hand-made input and looks at both of its products: the findings in the
 * result object and the values in the data store. Input is attached to the store of a command
 * first, then checkFormal walks it, reports bad values and stores the good ones together with the
 * groups above them. Values that fail on content are marked as faulty, those that fail on their
 * indices are only left out. Most tests stop after this step; one runs the whole command to see
 * whether the rules start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "runtime/data/DataStore.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/ValidationCommand.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"
#include "tests/runtime/execution/RunFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// One bad value per check, in the order the input walk visits them
// (names byte-wise, then leading index, then indices).
Eingabe fehlerhafteEingabe() {
  Eingabe e;
  // Not every entry leads to a finding of its own. "Betrag" {1, 5, 1} is correct, "Bez" passes
  // with its line break, and the two unknown entries share one finding, so 19 entries give 16
  // keys.
  e.add("/Erkl/Allg/Bestaetigt", {1, 1, 1}, "x")
      .add("/Erkl/Allg/Kleinunt", {1, 1, 1}, "3")
      .add("/Erkl/Allg/Kontakt/Telefon", {1, 1, 1, 1}, "12a")
      .add("/Erkl/Allg/Name", {1, 1, 1}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")
      .add("/Erkl/Allg/Ort", {1, 1, 1}, " Bonn")
      .add("/Erkl/Allg/Summe", {1, 1, 1}, "12")
      .add("/Erkl/Pos/Betrag", {1, 1, 1}, "22001")
      .add("/Erkl/Pos/Betrag", {1, 2, 1}, "")
      .add("/Erkl/Pos/Betrag", {1, 3}, "5")
      .add("/Erkl/Pos/Betrag", {1, 4, 1}, "7 ")
      .add("/Erkl/Pos/Betrag", {1, 5, 1}, "5")
      .add("/Erkl/Pos/Betrag", {1, 100, 1}, "5")
      .add("/Erkl/Pos/Betrag", {1, 6, 1}, "5", 2)
      .add("/Erkl/Pos/Bez", {1, 1, 1}, "eins\r\nzwei")
      .add("/Erkl/Unbekannt", {1, 1}, "a")
      .add("/Erkl/Unbekannt", {1, 2}, "b")
      .add("/Vorsatz/Art", {1, 1}, "4")
      .add("/Vorsatz/Datum", {1, 1}, "30.02.2022")
      .add("/Vorsatz/ID", {1, 1}, "Cr\xC3\xA8me");  // è is outside the set
  return e;
}

// Keeps input, result, logger, rules and mode alive next to the command that works on them. The
// command is created in the constructor body because the mode has to be filled in first.
struct Check {
  Eingabe eingabe = fehlerhafteEingabe();
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  ValidierungsModus modus;
  std::unique_ptr<ValidationCommand> command;

  // trace: the check walks the data by their iterator, as with a trace log.
  explicit Check(int regelart = 3, bool trace = false) {
    // Set before the command is created and run, since the trace setting decides which of the two
    // walks is taken.
    logger.setAll(trace);
    modus.regelart = regelart;
    command = std::make_unique<ValidationCommand>(regeln, modus, testMeta(), logger);
    // The store gets a pointer to the data, so the input must live as long as the store is used.
    command->getDataStore().setDaten(&eingabe.daten);
    command->checkFormal(ergebnis);
  }
  // The message key stands in regelNummer; the order is that in which the findings were added.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& e : ergebnis.getEintraege()) out.push_back(e.regelNummer);
    return out;
  }
  DataStore& store() { return command->getDataStore(); }
};

// The formal check of the given values alone, in the default mode.
struct CheckedInput {
  // Binds the caller's input by address, so it must outlive this object; the constructor already
  // runs the check.
  explicit CheckedInput(Eingabe& e) : command(regeln, ValidierungsModus(), testMeta(), logger) {
    command.getDataStore().setDaten(&e.daten);
    command.checkFormal(ergebnis);
  }
  ErgebnisFacade ergebnis;
  RecordingLogger logger{false};
  HandValidator regeln;
  // Has to stay the last member: it is initialised from the rules and the logger, which must exist
  // by then.
  ValidationCommand command;
};

}  // namespace

TEST(FormalCheck, ReportsOneKeyPerBadValueInInputOrderUnknownNamesLast) {
  Check check;
  // The unknown name comes last although its entries stand before "/Vorsatz" in the input; the
  // other findings keep the order of the walk.
  EXPECT_EQ(check.keys(), (std::vector<std::string>{
                              "feldJaFalsch",
                              "feldJaNeinFalsch",
                              "stringFalschesMuster",
                              "stringZuLang",
                              "fuehrendesBlank",
                              "zahlOhneDezimalTrenner",
                              "zahlZuGross",
                              "feldLeer",
                              "falscheAnzahlIndices",
                              "nachfolgendesBlank",
                              "zuGrosseKontextnummer",
                              "usbAngegebenBeiMaxUsbNull",
                              "stringFalschesMuster",
                              "datumFormatFalsch",
                              "ZeichenNichtImZeichensatz",
                              "feldUnbekannt",
                          }));
  for (const auto& e : check.ergebnis.getEintraege()) {
    EXPECT_EQ(e.art, 0);
    EXPECT_EQ(e.regelPfad, "formalePruefung");
    // The placeholder must have been replaced by the field's text in each message.
    EXPECT_EQ(e.meldung.find("<fieldName>"), std::string::npos) << e.meldung;
  }
  const auto& eintraege = check.ergebnis.getEintraege();
  // The sink gets the caller's identifier; the unknown name once, with zero indices.
  EXPECT_EQ(eintraege[4].identifier, RtExternalIdentifier("/Erkl/Allg/Ort", {1, 1, 1}));
  EXPECT_EQ(eintraege[4].meldung, "Der Wert des Feldes '$" + check.eingabe.text("/Erkl/Allg/Ort", {1, 1, 1}) +
                                      "$' darf nicht mit einem Leerzeichen beginnen.");
  EXPECT_EQ(eintraege.back().identifier, RtExternalIdentifier("/Erkl/Unbekannt", {0, 0}));
  // Positions 8 and 10 are the "Betrag" entries {1, 3}, with one index too few, and {1, 100, 1},
  // one above the limit of 99.
  EXPECT_NE(eintraege[8].meldung.find("wurden 2 Indices spezifiziert, aber 3 Indices erwartet"), std::string::npos);
  EXPECT_NE(eintraege[10].meldung.find("maximal 99 erlaubt"), std::string::npos);
}

// The walk over the runtime's own entries and the one over the data's
// iterator find the same and store the same.
TEST(FormalCheck, TheEntryWalkAnswersAsTheIteratorWalk) {
  Check byEntry;
  // Tracing is the only difference between the two checks; it switches to the walk by iterator.
  Check byIterator(3, true);
  const auto& a = byEntry.ergebnis.getEintraege();
  const auto& b = byIterator.ergebnis.getEintraege();
  // Stops the test on unequal sizes, because the loop indexes both lists.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].regelNummer, b[i].regelNummer);
    EXPECT_EQ(a[i].meldung, b[i].meldung);
    EXPECT_EQ(a[i].identifier, b[i].identifier);
  }
  const std::vector<FieldKey>& keys = byEntry.store().getStoredKeys();
  // Compares the order of storing as well as the set of keys.
  ASSERT_EQ(keys, byIterator.store().getStoredKeys());
  for (const FieldKey& key : keys) {
    // The input form and the converted form are kept separately, so both are compared.
    EXPECT_EQ(byEntry.store().getInputValue(key), byIterator.store().getInputValue(key));
    EXPECT_EQ(byEntry.store().getValue(key), byIterator.store().getValue(key));
  }
}

TEST(FormalCheck, FaultyValuesStayOutOfTheStoreAndPassingOnesAreConverted) {
  Check check;
  DataStore& store = check.store();
  const auto id = [](const char* name, std::vector<int> indices) { return RtInternalIdentifier(name, indices); };
  // Value-check failures are faulty; index-check failures are just dropped.
  EXPECT_TRUE(store.isFaulty(id("Ort", {1, 1, 1}), false));
  EXPECT_FALSE(store.hasValue(id("Ort", {1, 1, 1})));
  // An empty value counts as a failure of the value, not of its indices, and is marked like any
  // other bad value.
  EXPECT_TRUE(store.isFaulty(id("Betrag", {1, 2, 1}), false));
  EXPECT_FALSE(store.isFaulty(id("Betrag", {1, 100, 1}), false));
  EXPECT_FALSE(store.hasValue(id("Betrag", {1, 100, 1})));
  // Passing values are stored, a CR LF as a line feed.
  EXPECT_EQ(store.getValue(id("Betrag", {1, 5, 1})), "5");
  EXPECT_EQ(store.getInputValue(id("Bez", {1, 1, 1})), "eins\nzwei");
}

// Each index against its level's range, at the edges of the range and of int.
TEST(FormalCheck, EachIndexIsHeldToItsLevelsRange) {
  // The extremes of int make sure that the range test itself does not overflow and let such an
  // index through.
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The level of the bad index decides the key: the first gives zuKleineLfdNummer, the second a
  // Kontextnummer key and the last a Zeile key. Too few or too many indices give one common key,
  // up to a list of nine.
  const struct {
    std::vector<int> indices;
    const char* key;  // "" stored
  } cases[] = {
      {{1, 1, 1}, ""},
      {{1, TEST_MAX_POS, 1}, ""},
      {{0, 1, 1}, "zuKleineLfdNummer"},
      {{1, 0, 1}, "zuKleineKontextnummer"},
      {{1, kMin, 1}, "zuKleineKontextnummer"},
      {{1, 1, 0}, "zuKleineZeile"},
      {{1, 1, -1}, "zuKleineZeile"},
      {{1, TEST_MAX_POS + 1, 1}, "zuGrosseKontextnummer"},
      {{1, kMax, 1}, "zuGrosseKontextnummer"},
      {{1, 1}, "falscheAnzahlIndices"},
      {{1, 1, 1, 1}, "falscheAnzahlIndices"},
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "falscheAnzahlIndices"},
  };
  for (const auto& c : cases) {
    // New input for every case, so each finding and each stored key belongs to the one value.
    Eingabe e;
    e.add("/Erkl/Pos/Betrag", c.indices, "5");
    CheckedInput check(e);
    const std::string label = "indices " + std::to_string(c.indices.size()) + ", " + c.key;
    const auto& eintraege = check.ergebnis.getEintraege();
    if (*c.key == '\0') {
      EXPECT_TRUE(eintraege.empty()) << label;
      EXPECT_TRUE(check.command.getDataStore().hasValue(RtInternalIdentifier("Betrag", c.indices))) << label;
    } else {
      ASSERT_EQ(eintraege.size(), 1u) << label;
      EXPECT_EQ(eintraege[0].regelNummer, c.key) << label;
      // Not even the groups above the value may have been stored.
      EXPECT_TRUE(check.command.getDataStore().getStoredKeys().empty()) << label;
    }
  }
}

// With regelart 1 the findings are dropped, but the marks in the store stay, so a faulty value is
// not used later just because nobody was told of it.
TEST(FormalCheck, HintRulesOnlyKeepTheFindingsButStillKeepFaultyValuesOut) {
  Check check(1);
  EXPECT_EQ(check.ergebnis.getAnzahl(), 0);
  EXPECT_TRUE(check.store().isFaulty(RtInternalIdentifier("Ort", {1, 1, 1}), false));
  EXPECT_FALSE(check.store().hasValue(RtInternalIdentifier("Ort", {1, 1, 1})));
}

// At 99999 characters the field's own limit of 25 is reported, at 100000 only the general limit.
// The second comes first and ends the check of that value, so there is never more than one
// finding.
TEST(FormalCheck, ValueLengthLimitComesBeforeTheFormat) {
  struct Case {
    std::size_t length;
    std::vector<std::string> keys;
  } cases[] = {{99999, {"stringZuLang"}}, {100000, {"wertZuLang"}}};
  for (const auto& c : cases) {
    Eingabe e;
    e.add("/Erkl/Allg/Name", {1, 1, 1}, std::string(c.length, 'a'));
    CheckedInput check(e);
    std::vector<std::string> keys;
    for (const auto& x : check.ergebnis.getEintraege()) keys.push_back(x.regelNummer);
    EXPECT_EQ(keys, c.keys) << c.length;
    EXPECT_TRUE(check.command.getDataStore().isFaulty(RtInternalIdentifier("Name", {1, 1, 1}), false));
  }
}

TEST(FormalCheck, TestIdentificationNumbersAreCountedAndStored) {
  // Bez becomes a tax identification number field.
  static const FormatParameterVordefiniert IDNR{11, 11, "IDNr"};
  // Its own copy of the tables, as the field type is changed here and the other tests share
  // testMeta().
  TestTabellen tabellen;
  tabellen.feld("/Erkl/Pos/Bez").formatTyp = FormatParameterVordefiniert::formatTyp;
  // The table keeps only the address, which is why the parameter is static.
  tabellen.feld("/Erkl/Pos/Bez").formatParameter = &IDNR;
  MetaDatenartVZApp app = tabellen.build();
  // The character set of the shared test data is copied in, so the digits pass the character
  // check.
  app.getMetaDataValidierung().setZulaessigeZeichen(
      ZulaessigeZeichen(testZulaessigeZeichen().begin(), testZulaessigeZeichen().end()));
  app.getMetaDataValidierung().setZulaessigeZeichenfolgen(TrieNode());

  // Test numbers are reported, yet they do not keep the rules from running. The value "12", too
  // short for the type, does.
  const struct {
    std::vector<const char*> werte;
    bool rulesRun;
  } cases[] = {
      {{"00123456785", "01023456787"}, true},
      {{"00123456785", "01023456787", "12"}, false},
  };
  for (const auto& c : cases) {
    Eingabe e;
    int row = 1;
    // Each number gets a row of its own, starting at 1.
    for (const char* w : c.werte) e.add("/Erkl/Pos/Bez", {1, row++, 1}, w);
    ErgebnisFacade ergebnis;
    RecordingLogger logger(false);
    HandValidator regeln;
    ValidierungsModus modus;
    modus.formalePruefungModus = 1;
    ValidationCommand command(regeln, modus, app.getMetaDataValidierung(), logger);
    // Runs the whole command instead of checkFormal alone, since only then can the start of the
    // rules be observed.
    command.execute(e.daten, {}, ergebnis);
    // Still 2 in the second case: the malformed value is not counted as a test number.
    EXPECT_EQ(command.getTestIdZaehler(), 2);
    EXPECT_EQ(regeln.initCalls, c.rulesRun ? 1 : 0) << c.werte.size();
    // Stored in spite of its finding, unlike the values that fail in the other tests.
    EXPECT_EQ(command.getDataStore().getValue(RtInternalIdentifier("Bez", {1, 1, 1})), "00123456785");
    EXPECT_EQ(ergebnis.getEintraege().front().regelNummer, "testIDNummer");
  }
}

// A stored value makes its groups readable: "Betrag" {1, 2, 1} gives "X" for "/Erkl/Pos" {1, 2}
// and for "/Erkl" {1}. A container with a text of its own, like {1, 3}, reads as that text.
TEST(FormalCheck, ContainerValuesAndTheGroupsAboveStoredValuesReadAsX) {
  Eingabe e;
  e.add("/Erkl/Pos/Betrag", {1, 2, 1}, "5")
      .add("/Erkl/Pos", {1, 3}, "Gruppe")
      .add("/Erkl/Pos", {1, 4}, "")       // an empty container value is not recorded
      .add("/Erkl/Pos", {1, 100}, "zu");  // beyond the container's limit
  CheckedInput check(e);

  const DataStore& store = check.command.getDataStore();
  const struct {
    RtInternalIdentifier id;
    const char* value;
  } cases[] = {
      {RtInternalIdentifier("Betrag", {1, 2, 1}), "5"},
      {RtInternalIdentifier("/Erkl/Pos", {1, 2}), "X"},
      {RtInternalIdentifier("/Erkl", {1}), "X"},
      {RtInternalIdentifier("/Erkl/Pos", {1, 3}), "Gruppe"},
      {RtInternalIdentifier("/Erkl/Pos", {1, 4}), ""},
      {RtInternalIdentifier("/Erkl/Pos", {1, 100}), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.getValue(c.id), c.value) << c.id.getName() << " " << c.id.getIndices()[0];
  }
  // The empty container value causes no finding, unlike an empty field. For the container the
  // second index is the last one, so 100 is reported as a Zeile and not as a Kontextnummer.
  ASSERT_EQ(check.ergebnis.getEintraege().size(), 1u);
  EXPECT_EQ(check.ergebnis.getEintraege()[0].regelNummer, "zuGrosseZeile");
}

// The checks on the text do not depend on the format: with a null format, empty values, foreign
// characters and blanks at either end are still found, and the call returns 1 for each of them.
TEST(FormalCheck, AFieldWithoutFormatStillHasItsTextChecked) {
  Eingabe e;
  ErgebnisFacade ergebnis;
  RecordingLogger logger(false);
  HandValidator regeln;
  ValidationCommand command(regeln, ValidierungsModus(), testMeta(), logger);
  command.getDataStore().setDaten(&e.daten);
  const struct {
    const char* value;
    int result;
    const char* key;
  } cases[] = {
      {"", 1, "feldLeer"},
      {"Cr\xC3\xA8me", 1, "ZeichenNichtImZeichensatz"},
      {" Bonn", 1, "fuehrendesBlank"},
      {"Bonn ", 1, "nachfolgendesBlank"},
      {"Bonn", 0, nullptr},
  };
  for (const auto& c : cases) {
    // The result object is shared by all cases, so only the growth since this point belongs to the
    // current one.
    const std::size_t before = ergebnis.getEintraege().size();
    const RtExternalIdentifier identifier("/Erkl/Allg/Ort", {1, 1, 1});
    EXPECT_EQ(command.checkValue(ergebnis, c.value, identifier, nullptr), c.result) << c.value;
    ASSERT_EQ(ergebnis.getEintraege().size(), before + (c.key ? 1 : 0)) << c.value;
    if (c.key) {
      EXPECT_EQ(ergebnis.getEintraege().back().regelNummer, c.key);
    }
  }
}

// Every group above a stored value is stored once as "X", in the order the
// values first reach it; many groups share the table of groups met.
TEST(FormalCheck, EachGroupAboveManyValuesIsMarkedOnceInTheOrderFirstReached) {
  Eingabe e;
  for (int pos = 1; pos <= TEST_MAX_POS; ++pos) {
    // The walk goes by name, so all "Betrag" values are reached before the first "Bez", and they
    // alone decide the order of the groups.
    e.add("/Erkl/Pos/Betrag", {1, pos, 1}, "5").add("/Erkl/Pos/Bez", {1, pos, 1}, "b");
  }
  CheckedInput check(e);

  EXPECT_TRUE(check.ergebnis.getEintraege().empty());
  const DataStore& store = check.command.getDataStore();
  const std::vector<FieldKey>& keys = store.getStoredKeys();
  const std::size_t values = 2 * TEST_MAX_POS;
  // Two values per position, one group per position and the single "/Erkl" above them; with a
  // limit of 99 that makes 198 + 99 + 1 = 298 keys.
  ASSERT_EQ(keys.size(), values + TEST_MAX_POS + 1);
  FieldKey pos;
  ASSERT_TRUE(store.keyOf(RtInternalIdentifier("/Erkl/Pos", {1, 1}), pos));
  FieldKey erkl;
  ASSERT_TRUE(store.keyOf(RtInternalIdentifier("/Erkl", {1}), erkl));
  // Groups follow after all values. The first value reaches its nearest group and then "/Erkl", so
  // these two take the first places.
  EXPECT_EQ(keys[values], pos);
  EXPECT_EQ(keys[values + 1], erkl);
  for (int i = 2; i <= TEST_MAX_POS; ++i) {
    // Only the position changes in the key. Since "/Erkl" holds place values + 1, group i stands
    // at values + i from 2 onwards.
    pos.index[1] = i;
    EXPECT_EQ(keys[values + static_cast<std::size_t>(i)], pos) << i;
    EXPECT_EQ(store.getValue(pos), "X") << i;
    EXPECT_EQ(store.getInputValue(pos), "X") << i;
  }
  EXPECT_EQ(store.getValue(erkl), "X");
  EXPECT_EQ(store.getLevelMaximum(2), TEST_MAX_POS);
  EXPECT_EQ(store.getValue(RtInternalIdentifier("Bez", {1, 42, 1})), "b");
}

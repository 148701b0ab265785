/*
 * Turns a plain description of a print run into a FormatState, evaluates one condition class
 * against it and checks the boolean, the exception or the logged text. A test fills a Lage, and
 * pruefe writes it into the global variables, an opened local context and a data field behind the
 * service before it runs the condition. Each evaluation builds its own state, so table rows cannot
 * influence one another through variables. The captured log does carry over within a test, which
 * is why some tests empty it before comparing lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/print/expressions/Bedingungen.h"
#include "host/print/HostNames.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2 {
namespace {

using printtest::FakePrintDaten;
using printtest::LoggedTest;

// The run's state for one evaluation: global texts, the print mode, the
// field being laid out.
struct Lage {
  // An entry left out is a variable that is not set, which a condition can tell from one set to an
  // empty text; the optionals below work the same way.
  std::map<std::string, std::string> global{};
  std::optional<int> druckmodus{};
  std::optional<int> kennzahlZaehler{};
  std::optional<std::string> letzterSb{};
  std::map<std::string, std::string> feld{};  // properties; empty: no field
  // Wins over feld: pruefe then installs a KeinDataItem and ignores the properties.
  bool feldOhneDataItem = false;
  std::map<std::string, std::string> lokal{};
  std::map<std::string, std::string> parameter{};
  bool ohneGlobale = false;
  bool ohneService = false;
};

// A field of another type than the one makeField builds, for the conditions that insist on a data
// item; its id and value merely satisfy the interface.
struct KeinDataItem : DataField {
  std::string getKennung() const override { return "x"; }
  std::string getValue() const override { return ""; }
};

class BedingungenTest : public LoggedTest {
 protected:
  // The condition must be default constructible and gets its parameters before it is evaluated.
  // Exceptions from evaluate pass through to the caller, which several tests rely on.
  template <class B>
  bool pruefe(const Lage& lage) {
    FormatState state;
    auto globals = state.getVariables(FormatState::kScopeGlobal);
    for (const auto& [name, wert] : lage.global) globals->setStringVariable(name, wert);
    if (lage.druckmodus) globals->setIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), *lage.druckmodus);
    if (lage.kennzahlZaehler) globals->setIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), *lage.kennzahlZaehler);
    if (lage.letzterSb) globals->setStringVariable(getContext_KEY_LETZTER_SB(), *lage.letzterSb);
    const auto lokal = state.openContext();
    for (const auto& [name, wert] : lage.lokal) lokal->setStringVariable(name, wert);
    BaseIntrusivePtr<DataSetServiceOlvaDataImpl> service(new DataSetServiceOlvaDataImpl(&printDaten_));
    if (lage.feldOhneDataItem) {
      service->setDataField(new KeinDataItem);
    } else if (!lage.feld.empty()) {
      std::vector<std::pair<std::string, VariableValue>> properties;
      for (const auto& [name, wert] : lage.feld) properties.emplace_back(name, wert);
      service->setDataField(printtest::makeField(properties));
    }
    if (!lage.ohneService) state.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service);
    // Must stay behind the writes above, which need the global store; texts given in global are
    // therefore gone when the condition runs.
    if (lage.ohneGlobale) state.dropGlobalVariables();
    B bedingung;
    bedingung.setParameters(lage.parameter);
    return bedingung.evaluate(state, nullptr);
  }

  FakePrintDaten printDaten_;
};

const std::string kKz = DataItemSetOlvaData2::getPropertyKennzahl();
const std::string kSb = DataItemSetOlvaData2::getPropertySachbereich();
const std::string kUsb = DataItemSetOlvaData2::getPropertyUntersachbereich();
const std::string kMzi = DataItemSetOlvaData2::getPropertyMzi();

TEST_F(BedingungenTest, ModeConditions) {
  // An empty text or an absent number means that the variable is not set at all, so the rows can
  // cover missing settings too.
  const auto lage = [](std::string modus, std::string typ, std::optional<int> druck, std::string signiert) {
    Lage l;
    if (!modus.empty()) l.global["export.olvaprint.betriebsmodus"] = modus;
    if (!typ.empty()) l.global["export.dokument.typ"] = typ;
    l.druckmodus = druck;
    if (!signiert.empty()) l.global["export.steuerfall.istSigniert"] = signiert;
    return l;
  };
  // With client, KE and signed, print mode 2 makes the first condition true and mode 1 the second;
  // switching to server or to FZD makes both false. FZDoMStB in mode 2 still counts for the first
  // condition, and a client without type and mode counts as a preview.
  const struct {
    Lage lage;
    bool nichtFuerFA;
    bool vorschau;
  } cases[] = {
      {lage("client", "KE", 2, "ja"), true, false},
      {lage("client", "KE", 1, "ja"), false, true},
      {lage("client", "FZD", 2, "ja"), false, false},
      {lage("client", "FZD", 1, "ja"), false, false},
      {lage("client", "FZDoMStB", 2, "ja"), true, false},
      {lage("client", "KE", 2, "nein"), false, false},
      {lage("server", "KE", 2, "ja"), false, false},
      {lage("server", "KE", 1, "ja"), false, false},
      {lage("unbekannt", "KE", 1, ""), false, true},
      {lage("unbekannt", "KE", 2, ""), false, false},
      {lage("", "KE", 1, ""), false, false},
      {lage("client", "", std::nullopt, "ja"), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pruefe<Bedingung_nichtFuerFABestimmt>(c.lage), c.nichtFuerFA);
    EXPECT_EQ(pruefe<Bedingung_istVorschau>(c.lage), c.vorschau);
  }
  // Without the global store both conditions throw instead of answering false, unlike
  // Bedingung_istFZDoderKEeU below.
  Lage ohne;
  ohne.ohneGlobale = true;
  EXPECT_THROW(pruefe<Bedingung_nichtFuerFABestimmt>(ohne), PrintException);
  try {
    pruefe<Bedingung_istVorschau>(ohne);
    ADD_FAILURE();
  } catch (const PrintException& e) {
    EXPECT_EQ(e.getMessage(), "Keine globalen Variablen gefunden - Bedingung ist Voraschau wird abgebrochen.");
  }
}

TEST_F(BedingungenTest, DocumentTypeWithAndWithoutNegation) {
  // Without negation FZD, FZDoMStB and KEeU give true, while KE, an empty and a missing type give
  // false. The parameter flips the answer for ja in any of the three spellings tried: KE with JA
  // gives true, but FZD with wahr stays true because wahr does not negate.
  const struct {
    std::optional<std::string> typ;
    std::optional<std::string> negiert;
    bool ergebnis;
  } cases[] = {
      {"FZD", std::nullopt, true},      {"FZDoMStB", std::nullopt, true}, {"KEeU", std::nullopt, true},
      {"KE", std::nullopt, false},      {"", std::nullopt, false},        {std::nullopt, std::nullopt, false},
      {"FZD", "ja", false},             {std::nullopt, "ja", true},       {"KE", "JA", true},
      {"KE", "Ja", true},               {"KE", "nein", false},            {"FZD", "wahr", true},
  };
  for (const auto& c : cases) {
    Lage l;
    if (c.typ) l.global["export.dokument.typ"] = *c.typ;
    if (c.negiert) l.parameter["negiert"] = *c.negiert;
    EXPECT_EQ(pruefe<Bedingung_istFZDoderKEeU>(l), c.ergebnis) << c.typ.value_or("-") << " " << c.negiert.value_or("-");
  }
  // The missing store decides before the negation: the answer is false although negiert would turn
  // a false into a true.
  Lage ohne;
  ohne.ohneGlobale = true;
  ohne.parameter["negiert"] = "ja";
  EXPECT_FALSE(pruefe<Bedingung_istFZDoderKEeU>(ohne));
}

TEST_F(BedingungenTest, FieldConditions) {
  // The first three variants differ in the stored Sachbereich: 11 equals the field's 11 and is no
  // change, 10 differs, and with none stored the field counts as a change.
  const Lage kennzahlSb{.letzterSb = "11", .feld = {{kKz, "110"}, {kSb, "11"}}};
  const Lage kennzahlNeuerSb{.letzterSb = "10", .feld = {{kKz, "110"}, {kSb, "11"}}};
  const Lage kennzahlErsterSb{.feld = {{kKz, "110"}, {kSb, "11"}}};
  const Lage ohneKennzahl{.feld = {{kSb, "11"}}};
  const Lage keinFeld{};
  const Lage mzi1{.feld = {{kMzi, "1"}, {kSb, "11"}}};
  const Lage mzi2{.feld = {{kMzi, "2"}}};
  const Lage usb{.feld = {{kUsb, "3"}, {kKz, "81"}}};
  const Lage usbMzi1NeuerSb{.letzterSb = "10", .feld = {{kUsb, "3"}, {kMzi, "1"}, {kSb, "11"}}};
  const Lage usbFzd{.global = {{"export.dokument.typ", "FZD"}}, .feld = {{kUsb, "3"}}};
  const Lage ersterMitKz{.kennzahlZaehler = 1, .feld = {{kKz, "110"}}};
  const Lage zweiterMitKz{.kennzahlZaehler = 2, .feld = {{kKz, "110"}}};
  const Lage hilfsspalte{.lokal = {{"mehrfachangabe.hat.hilfsspalte", "ja"}}};
  // Differs from the next one just in the date variable being present; an empty text in it is
  // enough for the condition to hold.
  const Lage versendet{.global = {{"export.meta.datenuebermittlung.datum", ""}, {"export.steuerfall.istSigniert", "ja"}}};
  const Lage nichtVersendet{.global = {{"export.steuerfall.istSigniert", "ja"}}};

  EXPECT_TRUE(pruefe<Bedingung_hatKennzahl>(kennzahlSb));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl>(ohneKennzahl));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl>(keinFeld));

  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(kennzahlSb));
  EXPECT_TRUE(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(kennzahlNeuerSb));
  EXPECT_TRUE(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(kennzahlErsterSb));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_istSachbereichswechsel>(ohneKennzahl));
  EXPECT_TRUE(pruefe<Bedingung_hatKennzahl_keinSachbereichswechsel>(kennzahlSb));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_keinSachbereichswechsel>(kennzahlNeuerSb));

  EXPECT_TRUE(pruefe<Bedingung_hatKennzahl_istErstesFeld>(ersterMitKz));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_istErstesFeld>(zweiterMitKz));
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl_istErstesFeld>(kennzahlSb));  // no counter

  EXPECT_TRUE(pruefe<Bedingung_hatMZI_1>(mzi1));
  EXPECT_FALSE(pruefe<Bedingung_hatMZI_1>(mzi2));
  // Empties the log, so that the next call to lines returns just what the following evaluation
  // wrote.
  lines();
  EXPECT_FALSE(pruefe<Bedingung_hatMZI_1>(ohneKennzahl));
  EXPECT_EQ(linesAt(lines(), 1), std::vector<std::string>{"kein Mzi"});
  EXPECT_TRUE(pruefe<Bedingung_hatMZI_1_istSachbereichswechsel>(mzi1));  // none stored yet: a change
  EXPECT_FALSE(pruefe<Bedingung_hatMZI_1_istSachbereichswechsel>(Lage{.letzterSb = "11", .feld = {{kMzi, "1"}, {kSb, "11"}}}));

  EXPECT_TRUE(pruefe<Bedingung_hatUSB>(usb));
  EXPECT_FALSE(pruefe<Bedingung_hatUSB>(ohneKennzahl));
  // The field has an Untersachbereich, but the document type FZD overrules it.
  EXPECT_FALSE(pruefe<Bedingung_hatUSB>(usbFzd));
  EXPECT_TRUE(pruefe<Bedingung_hatUSB_hatKennzahl>(usb));
  EXPECT_FALSE(pruefe<Bedingung_hatUSB_hatKennzahl>(usbMzi1NeuerSb));
  // Untersachbereich 3, Mzi 1 and a change from 10 to 11 come together here; the usb field below
  // has no Mzi.
  EXPECT_TRUE(pruefe<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(usbMzi1NeuerSb));
  EXPECT_FALSE(pruefe<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(usb));

  EXPECT_TRUE(pruefe<Bedingung_mitSendAuthVersendet>(versendet));
  EXPECT_FALSE(pruefe<Bedingung_mitSendAuthVersendet>(nichtVersendet));

  EXPECT_TRUE(pruefe<Bedingung_hatHilfsspalte>(hilfsspalte));
  EXPECT_FALSE(pruefe<Bedingung_hatHilfsspalte>(keinFeld));
}

TEST_F(BedingungenTest, UsbConditionsNeedADataItemFieldUnlessTheDocumentTypeDecidesFirst) {
  const Lage ohneItem{.feldOhneDataItem = true};
  // A field of the wrong type and no field at all end the same way, with an exception rather than
  // false.
  EXPECT_THROW(pruefe<Bedingung_hatUSB>(ohneItem), IllegalStateException);
  EXPECT_THROW(pruefe<Bedingung_hatUSB>(Lage{}), IllegalStateException);
  EXPECT_THROW(pruefe<Bedingung_hatUSB_hatKennzahl>(ohneItem), IllegalStateException);
  try {
    pruefe<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(ohneItem);
    ADD_FAILURE();
  } catch (const IllegalStateException& e) {
    EXPECT_EQ(e.getMessage(), "DataField scheint nicht vom Typ DataItemDataField zu sein!");
  }
  // KEeU settles the answer before the field is looked at, so the unsuitable field causes no
  // exception.
  const Lage fzdOhneItem{.global = {{"export.dokument.typ", "KEeU"}}, .feldOhneDataItem = true};
  EXPECT_FALSE(pruefe<Bedingung_hatUSB>(fzdOhneItem));
}

TEST_F(BedingungenTest, MissingServiceOrStoreIsLoggedAndFalse) {
  const Lage ohneService{.feld = {{kKz, "1"}}, .ohneService = true};
  lines();
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl>(ohneService));
  EXPECT_FALSE(pruefe<Bedingung_hatUSB>(ohneService));
  EXPECT_FALSE(pruefe<Bedingung_mitSendAuthVersendet>(ohneService));
  const auto fehler = linesAt(lines(), 4);
  ASSERT_EQ(fehler.size(), 3u);
  EXPECT_EQ(fehler[0], "Kann Service olvadata2 zum Zugriff auf OlvaData nicht auffinden - Bedingung wird ignoriert");
  // Service and Kennzahl are both present, so the false comes from the missing store. The log then
  // holds one line because the earlier call already took the other three.
  const Lage ohneGlobale{.feld = {{kKz, "1"}}, .ohneGlobale = true};
  EXPECT_FALSE(pruefe<Bedingung_hatKennzahl>(ohneGlobale));
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>{
                "Kann auf den Variablenspeciher mit Gueltigkeitsbereich 1 nicht zugreifen - Bedingung wird ignoriert!"});
}

}  // namespace
}  // namespace olva::print2

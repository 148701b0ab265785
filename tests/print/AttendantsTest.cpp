/*
 * Tests the print attendants, whose begin and end hooks write a field's printable values into
 * format state variables, and the key-to-text lookups for legal forms and religions. The fixture
 * supplies fake print data and a format state; druckeBlock drives the hooks in engine order and
 * copies the variables out before each context closes. Values of a single field live in its local
 * context, while the field counter and the last Sachbereich live in the global scope and outlast a
 * block. Tests therefore read both scopes, and the log where a hook reports a problem.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/print/attendants/BasicIteratorAttendant.h"
#include "comp/olvakrv2/print/ustq71/UStQ71GenericIteratorAttendant.h"
#include "host/print/HostNames.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::ustq71 {
namespace {

using namespace print2;
using printtest::FakePrintDaten;
using printtest::LoggedTest;

const std::string kKz = DataItemSetOlvaData2::getPropertyKennzahl();
const std::string kSb = DataItemSetOlvaData2::getPropertySachbereich();
const std::string kWert = DataItemSetOlvaData2::getPropertyWert();
const std::string kKennung = DataItemSetOlvaData2::getPropertyFeldkennung();
const std::string kFormat = DataItemSetOlvaData2::getPropertyFeldformat();
const std::string kRabe = DataItemSetOlvaData2::getPropertyReferenzId();

// Keeps a variable that was never set (nullopt) apart from one set to an empty text; the tests
// rely on the difference.
std::optional<std::string> text(const FormatStateVariables& store, const std::string& name) {
  std::string value;
  return store.getStringVariable(name, value) ? std::optional<std::string>(value) : std::nullopt;
}

// Walks a block of fields as the engine does: block context, then one
// context per field with begin and end hooks.
class AttendantsTest : public LoggedTest {
 protected:
  // The service holds a pointer to daten_, so values a test puts there later are seen by the
  // attendant without registering the service again.
  AttendantsTest() {
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), new DataSetServiceOlvaDataImpl(&daten_));
    state_.getVariables(FormatState::kScopeGlobal)->setStringVariable("export.meta.veranlagungszeitraum", "2022");
  }

  struct Gedruckt {
    std::optional<std::string> platzDavor, wert, kennzahl, kennzahlWert, sachbereich, sbKey, rabe;
    int zaehler = 0;
  };

  // The outputs of each field of one block.
  std::vector<Gedruckt> druckeBlock(const std::vector<BaseIntrusivePtr<DataItemDataField>>& felder) {
    // Opens one context for the block and one inside it for each field, and closes them in
    // reverse. A hook called without its context would find the wrong local store or none.
    std::vector<Gedruckt> gedruckt;
    FormatTemplateInstanceAbstract instanz;
    state_.openBlockContext();
    attendant_.beginBlock(state_, instanz);
    for (const auto& feld : felder) {
      const auto lokal = state_.openContext();
      attendant_.beginFeld(state_, instanz, feld.get());
      // The values are copied between beginFeld and closeContext because they belong to this
      // field's context. Reading through text also shows when a field left a variable unset.
      Gedruckt g;
      g.platzDavor = text(*lokal, "haru.platzDavor");
      g.wert = text(*lokal, getPrintOutput_VAR_FIELD_VALUE());
      g.kennzahl = text(*lokal, getPrintOutput_VAR_FIELD_KZ());
      g.kennzahlWert = text(*lokal, getPrintOutput_VAR_FIELD_KZVALUE());
      g.sachbereich = text(*lokal, getPrintOutput_VAR_FIELD_SB());
      g.sbKey = text(*lokal, getPrintOutput_VAR_FIELD_SBKEY());
      g.rabe = text(*lokal, getPrintOutput_VAR_FIELD_RABEMARKIERUNG());
      // The counter comes from the global scope, so it continues into the next block instead of
      // starting over.
      state_.getVariables(FormatState::kScopeGlobal)->getIntVariable(getContext_KEY_FELDMITKZ_NUMMER(), g.zaehler);
      attendant_.endFeld(state_, instanz, feld.get());
      state_.closeContext();
      gedruckt.push_back(g);
    }
    state_.closeContext();
    return gedruckt;
  }

  // Members are destroyed in reverse order: daten_ is declared before state_ and so outlives the
  // service in state_ that points to it.
  FakePrintDaten daten_;
  FormatState state_;
  UStQ71GenericIteratorAttendant attendant_;
};

// Runs two blocks on the same state. The first has no layout or marking variables, the second has
// both, and the counter must carry on between them.
TEST_F(AttendantsTest, AScriptedBlockGetsSpacingValuesKennzahlenAndTheCounter) {
  const auto betrag = printtest::makeField({{kKennung, "/USt2A/Umsatz/E3003303"}, {kWert, "123456"}, {kKz, "81"},
                                            {kSb, "11"}, {kFormat, "Zahl"}});
  // With two decimal places the raw digits 123456 are printed as 1.234,56, both as the plain value
  // and as the value of the Kennzahl.
  betrag->getDataItem()->setProperty(DataItemSetOlvaData2::getPropertyAnzahlnachkommastellen(), 2);
  const auto name = printtest::makeField({{kKennung, "/USt2A/Allg/Unternehmen/E3000901"}, {kWert, "Muster"},
                                          {kFormat, "String"}, {kRabe, "R1"}});
  const auto zweiterBetrag =
      printtest::makeField({{kKennung, "/USt2A/Umsatz/E3003304"}, {kWert, "7"}, {kKz, "86"}, {kSb, "11"}, {kFormat, "Zahl"}});

  // Only betrag and zweiterBetrag carry a Kennzahl, so the counter reads 1, stays 1 for name, and
  // then reads 2.
  const auto erster = druckeBlock({betrag, name, zweiterBetrag});
  ASSERT_EQ(erster.size(), 3u);
  EXPECT_EQ(erster[0].platzDavor, "5");
  EXPECT_EQ(erster[0].wert, "1.234,56");
  EXPECT_EQ(erster[0].kennzahl, "81");
  EXPECT_EQ(erster[0].kennzahlWert, "1.234,56");
  EXPECT_EQ(erster[0].sachbereich, "11");
  EXPECT_EQ(erster[0].sbKey, "99");
  EXPECT_EQ(erster[0].zaehler, 1);
  EXPECT_EQ(erster[1].platzDavor, std::nullopt);  // only the block's first field
  EXPECT_EQ(erster[1].wert, "Muster");
  EXPECT_EQ(erster[1].kennzahl, std::nullopt);
  EXPECT_EQ(erster[1].kennzahlWert, std::nullopt);
  EXPECT_EQ(erster[1].sachbereich, std::nullopt);
  EXPECT_EQ(erster[1].sbKey, "99");
  EXPECT_EQ(erster[1].rabe, "");  // marked, but the page description defines no marking
  EXPECT_EQ(erster[1].zaehler, 1);
  EXPECT_EQ(erster[2].zaehler, 2);
  EXPECT_EQ(text(*state_.getVariables(FormatState::kScopeGlobal), getContext_KEY_LETZTER_SB()), "11");

  // These variables take effect from the next block on: the spacing changes from 5 to 2, and the
  // marked field now prints the asterisk.
  state_.getVariables(FormatState::kScopeGlobal)->setStringVariable("layout.pdf.zeilenabstand.erstesFeldImBlock", "2");
  state_.getVariables(FormatState::kScopeGlobal)->setStringVariable("k_rabe_markierung", "*");
  const auto zweiter = druckeBlock({name, betrag});
  EXPECT_EQ(zweiter[0].platzDavor, "2");
  EXPECT_EQ(zweiter[0].rabe, "*");
  // The counter stood at 2 after the first block; name leaves it alone and betrag raises it to 3.
  EXPECT_EQ(zweiter[1].zaehler, 3);
  // Just one message for the whole test: the marked field of the first block caused it, and the
  // second block found the definition.
  EXPECT_EQ(linesAt(lines(), 4), std::vector<std::string>{"Keine Definition fuer \"k_rabe_markierung\" gefunden"});
}

TEST_F(AttendantsTest, FormAndAreaNumbersAndTheHelperColumnFlag) {
  // Builds a configuration object from plain attributes, as if they had been read from a template
  // description.
  const auto config = [](const AttributeMap& attribute) {
    BaseIntrusivePtr<XMLConfigObject> c(new XMLConfigObject("vorlage"));
    c->parseInternalParameterMap(attribute);
    return c;
  };
  BaseIntrusivePtr<FormatTemplateGroup> vordruck(new FormatTemplateGroup(config({{"name", "neuerVordruck"}})));
  FormatTemplateInstanceAbstract vordruckInstanz(vordruck);
  // The three begin hooks write to the context open at the time, so one context is enough to read
  // back all their numbers, which are stored as text.
  const auto lokal = state_.openContext();
  attendant_.beginVordruck(state_, vordruckInstanz, 2);
  attendant_.beginUntersachbereich(state_, vordruckInstanz, 3);
  attendant_.beginMziBereich(state_, vordruckInstanz, 4);
  EXPECT_EQ(text(*lokal, "vordrucknr"), "2");
  EXPECT_EQ(text(*lokal, "vordruck.name"), "neuerVordruck");
  EXPECT_EQ(text(*lokal, "untersachbereich.aktuellerUSB"), "3");
  EXPECT_EQ(text(*lokal, "mzibereich.aktuellerMZI"), "4");

  // The flag needs a child at position 1 whose vorlageRef is not angabe_xfeld. The last case shows
  // that children are not judged by the first alone: angabe_xfeld at position 1 does not qualify,
  // but x at the same position does.
  const struct {
    std::vector<AttributeMap> kinder;
    bool hilfsspalte;
  } cases[] = {
      {{{{"position", "1"}, {"vorlageRef", "angabe_text"}}}, true},
      {{{{"position", "1"}, {"vorlageRef", "angabe_xfeld"}}}, false},
      {{{{"position", "2"}, {"vorlageRef", "angabe_text"}}, {{"vorlageRef", "angabe_text"}}}, false},
      {{{{"position", "1"}, {"vorlageRef", "angabe_xfeld"}}, {{"position", "1"}, {"vorlageRef", "x"}}}, true},
  };
  for (const auto& c : cases) {
    BaseIntrusivePtr<FormatTemplateGroup> gruppe(new FormatTemplateGroup(config({})));
    for (const auto& kind : c.kinder) gruppe->addChild(new FormatTemplate(config(kind)));
    FormatTemplateInstanceAbstract instanz(gruppe);
    // Each case gets its own context, so a flag set by one case cannot satisfy the next. The flag
    // is tested by presence: it stays unset where there is no helper column.
    const auto angabe = state_.openContext();
    attendant_.beginMehrfachangabe(state_, instanz);
    EXPECT_EQ(text(*angabe, "mehrfachangabe.hat.hilfsspalte").has_value(), c.hilfsspalte);
    state_.closeContext();
  }
  // A single template instead of a group has no children to examine, so even position 1 sets no
  // flag in the context still open here.
  FormatTemplateInstanceAbstract ohneGruppe(new FormatTemplate(config({{"position", "1"}})));
  attendant_.beginMehrfachangabe(state_, ohneGruppe);
  EXPECT_FALSE(lokal->hasVariable("mehrfachangabe.hat.hilfsspalte"));
}

TEST_F(AttendantsTest, WithoutStoresTheHooksLogAndSetNothing) {
  FormatTemplateInstanceAbstract instanz;
  const auto feld = printtest::makeField({{kKz, "81"}});
  // No context has been opened yet, so each of these three hooks finds no local store, logs the
  // same message and returns.
  attendant_.beginBlock(state_, instanz);
  ErklIteratorAttendant().beginFeld(state_, instanz, feld.get());
  attendant_.beginMehrfachangabe(state_, instanz);
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>(3, "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch"));
  // Now the reverse situation: a local context exists but the global variables are gone, and
  // beginFeld must not write the field value.
  state_.dropGlobalVariables();
  state_.openContext();
  attendant_.beginFeld(state_, instanz, feld.get());
  EXPECT_FALSE(state_.getVariables(FormatState::kScopeLocal)->hasVariable(getPrintOutput_VAR_FIELD_VALUE()));
}

// The key is read as a number, so 021 and +21 find the same text as 21. Blanks and letters are not
// skipped: " 21", "2 1" and "2a" are unknown, as is 17, which has no entry.
TEST(SchluesselTexteTest, LegalForms) {
  const std::pair<std::string, std::string> cases[] = {
      {"21", "Offene Handelsgesellschaft"}, {"021", "Offene Handelsgesellschaft"}, {"+21", "Offene Handelsgesellschaft"},
      {"2 1", kSchluesselUnbekannt},         {"2a", kSchluesselUnbekannt},         {"17", kSchluesselUnbekannt},
      {" 21", kSchluesselUnbekannt},         {"99", "Sonstige ausländische Rechtsform"},
  };
  for (const auto& [schluessel, erwartet] : cases) EXPECT_EQ(rechtsformText(schluessel), erwartet) << schluessel;
}

// Keys are valid for certain tax years. The pairs sit on the boundary: 06 still has a text in 2011
// but not in 2012, and 24 has none in 2005 but one from 2006.
TEST(SchluesselTexteTest, ReligionsByTaxYear) {
  const struct {
    std::string schluessel;
    int jahr;
    std::string text;
  } cases[] = {
      {"06", 2011, "evangelisch-uniert"},        {"06", 2012, kSchluesselUnbekannt},
      {"24", 2005, kSchluesselUnbekannt},        {"24", 2006, "jüdische Gemeinde Hamburg"},
      {"20", 1999, kSchluesselUnbekannt},        {"20", 2000, "evangelisch-reformierte Kirche Bückeburg"},
      {"03", 2022, "Römisch-katholisch"},        {"25", 2011, kSchluesselUnbekannt},
      {"1", 2022, kSchluesselUnbekannt},         {"29", 2022, "Nordrhein-Westfalen: Israelitisch (jüdisch)"},
  };
  for (const auto& c : cases) EXPECT_EQ(religionText(c.schluessel, c.jahr), c.text) << c.schluessel << c.jahr;
  // Key 10 yields a null pointer, neither a text nor the unknown marker, and so stands outside the
  // table, whose std::string cannot hold null. Its text comes from another field, as the next
  // lines and mapReligionSchluessel show.
  EXPECT_EQ(religionText("10", 2022), nullptr);
  // The field holding the free text lies 20 above the field of the key: 0100402 leads to 0100422.
  // Other identifiers, including that of a free-text field itself, give an empty result.
  EXPECT_EQ(freieReligionKennung("0100402"), "0100422");
  EXPECT_EQ(freieReligionKennung("0100415"), "0100435");
  EXPECT_EQ(freieReligionKennung("0101021"), "0101041");
  EXPECT_EQ(freieReligionKennung("0100409"), "");
  EXPECT_EQ(freieReligionKennung("0100422"), "");
}

// For key 10 the mapping takes 0100402 from the end of the path, moves on to 0100422 and returns
// the text stored there. Without such a text, the fallback depends on the year, and differs in its
// first letter.
TEST_F(AttendantsTest, FreeReligionTextForKeyTen) {
  daten_.werte["0100422"] = "Buddhistisch";
  BasicIteratorAttendant attendant;
  const auto mitText = printtest::makeField({{kKennung, "/Person/0100402"}, {kWert, "10"}});
  const auto ohneText = printtest::makeField({{kKennung, "/Person/0101002"}, {kWert, "10"}});
  EXPECT_EQ(attendant.mapReligionSchluessel(state_, *mitText, 2022), "Buddhistisch");
  EXPECT_EQ(attendant.mapReligionSchluessel(state_, *ohneText, 2022), "Sonstige");
  EXPECT_EQ(attendant.mapReligionSchluessel(state_, *ohneText, 2011), "sonstige");
  EXPECT_EQ(attendant.mapReligionSchluessel(state_, *mitText, 2011), "Buddhistisch");
}

}  // namespace
}  // namespace olva::ustq71

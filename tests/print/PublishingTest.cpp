/*
 * Tests two attendants that react to the start of a field. One publishes the properties of a data
 * field as variables in the field's context, the other replaces placeholders in block texts that
 * were handed to it earlier. Both work on the fixture's format state, whose data service answers
 * from the tables of a fake. A test fills the tables, opens contexts, calls the hooks and reads
 * the variables left in the stores, which stay readable through their pointers after the contexts
 * are closed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/print/attendants/BlockVariableAttendant.h"
#include "comp/olvakrv2/print/attendants/PropertyPublisherAttendant.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2 {
namespace {

using printtest::FakePrintDaten;
using printtest::LoggedTest;

// Turns the result flag and out parameter into an optional, so a missing variable does not compare
// equal to an empty text.
std::optional<std::string> text(const FormatStateVariables& store, const std::string& name) {
  std::string value;
  return store.getStringVariable(name, value) ? std::optional<std::string>(value) : std::nullopt;
}

class PublishingTest : public LoggedTest {
 protected:
  PublishingTest() {
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), new DataSetServiceOlvaDataImpl(&daten_));
  }

  // The local store of a field after the publisher's hooks in this mode.
  BaseIntrusivePtr<FormatStateVariables> veroeffentliche(const std::optional<std::string>& modus,
                                                         const BaseIntrusivePtr<DataItemDataField>& feld) {
    PropertyPublisherAttendant publisher;
    // Set before the first hook runs. Without a mode the variable stays unset, which is a case of
    // its own and not the same as an empty text.
    if (modus) publisher.getComponentVariables().setStringVariable("exportModus", *modus);
    publisher.beginDokument(state_, instanz_);
    // The context is opened before beginFeld() so that the properties land in the field's own
    // store. The pointer keeps that store alive for the caller after closeContext().
    const auto lokal = state_.openContext();
    publisher.beginFeld(state_, instanz_, feld.get());
    state_.closeContext();
    return lokal;
  }

  // Declared before state_ and therefore destroyed after it: the service registered in the state
  // points to this object.
  FakePrintDaten daten_;
  FormatState state_;
  FormatTemplateInstanceAbstract instanz_;
};

TEST_F(PublishingTest, PassThroughAndMappingModes) {
  using D = DataItemSetOlvaData2;
  const auto feld = printtest::makeField({{D::getPropertyWert(), "12"},
                                          {D::getPropertyFeldformat(), "Zahl"},
                                          {D::getPropertyReferenzId(), "R"},
                                          {D::getPropertyIndex() + "0", 3},
                                          {D::getPropertyWertlaenge(), 2u}});
  // Mapping needs the word MAPPING in any of the tested spellings; an unset or unknown mode falls
  // back to passing the properties through.
  const struct {
    std::optional<std::string> modus;
    bool mapping;
  } cases[] = {{std::nullopt, false}, {"DURCHREICHEN", false}, {"durchreichen", false}, {"irgendwas", false},
               {"MAPPING", true},     {"Mapping", true}};
  for (const auto& c : cases) {
    // Discards earlier lines, so the check at the end of the round covers this mode alone.
    lines();
    const auto lokal = veroeffentliche(c.modus, feld);
    if (c.mapping) {
      EXPECT_EQ(text(*lokal, "feld.wert"), "12");
      // A mapped property must not appear under its own name as well.
      EXPECT_FALSE(lokal->hasVariable("Wert"));
      EXPECT_FALSE(lokal->hasVariable("Feldformat"));
      EXPECT_FALSE(lokal->hasVariable("ReferenzId"));
      int index = 0;
      EXPECT_TRUE(lokal->getIntVariable("feld.index.0", index));
      EXPECT_EQ(index, 3);
      unsigned laenge = 0;
      // The value types survive the mapping: the index is read as int and the length as unsigned,
      // just as the field holds them.
      EXPECT_TRUE(lokal->getUnsignedVariable("feld.wert.laenge", laenge));
    } else {
      EXPECT_EQ(text(*lokal, "Wert"), "12");
      EXPECT_EQ(text(*lokal, "Feldformat"), "Zahl");
      EXPECT_EQ(text(*lokal, "ReferenzId"), "R");
      EXPECT_TRUE(lokal->hasVariable("Index0"));
    }
    // The fallback for an unknown mode such as "irgendwas" is silent too.
    EXPECT_TRUE(linesAt(lines(), 4).empty()) << c.modus.value_or("-");
  }
}

TEST_F(PublishingTest, UnmappedPropertiesAndFieldsWithoutDataItemAreLogged) {
  // The unknown property stands first, so the test also shows that the ones after it are still
  // published.
  const auto feld = printtest::makeField({{"Unbekannt", "x"}, {DataItemSetOlvaData2::getPropertyWert(), "1"}});
  const auto lokal = veroeffentliche("MAPPING", feld);
  EXPECT_EQ(text(*lokal, "feld.wert"), "1");
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>{
                "Fehlende Information, worunter die Property [Unbekannt] veroeffentlicht werden soll - wird ignoriert"});
  // A null field is tolerated and leaves one error line.
  veroeffentliche("MAPPING", nullptr);
  EXPECT_EQ(linesAt(lines(), 4).size(), 1u);
}

// Takes a block text through both stages, registration and replacement at the next field start,
// and returns what the block's store holds afterwards.
class BlockTextTest : public PublishingTest {
 protected:
  // The block text after the next field's start.
  std::string loese(const std::string& blockText, const std::map<std::string, VariableValue>& feldVariablen = {},
                    const std::string& kontextPfad = "/USt2A/Allg") {
    // The block context encloses the field context, so the two are closed in reverse order below.
    const auto block = state_.openBlockContext();
    block->setStringVariable("block.text", blockText);
    block->setStringVariable("kontext", kontextPfad);
    block->setStringVariable("vordrucknr", "1");
    block->setStringVariable("untersachbereich.aktuellerUSB", "0");
    // This only registers the text. The replacement happens in beginFeld(), so the field's
    // variables have to be set in between.
    attendant_.verarbeiteBlocktext(state_, *block);
    const auto feld = state_.openContext();
    for (const auto& [name, wert] : feldVariablen) feld->setVariable(name, wert);
    attendant_.beginFeld(state_, instanz_, nullptr);
    state_.closeContext();
    state_.closeContext();
    std::string ergebnis;
    block->getStringVariable("block.text", ergebnis);
    return ergebnis;
  }

  // Shared by the loese() calls of one test; gtest builds a new fixture, and with it a new
  // attendant, for each test.
  BlockVariableAttendant attendant_;
};

TEST_F(BlockTextTest, ValuePlaceholdersOnPathAddressedData) {
  daten_.werte["/USt2A/Allg/Name"] = "Muster";
  daten_.werte["/USt2A/Allg/Art"] = "2";
  daten_.enumerationTexte[{"/USt2A/Allg/Art", "2"}] = "Berichtigung";
  daten_.werte["/USt2A/Allg/Beteiligter"] = "B1";
  daten_.werte["/_Beteiligter_/B1"] = "Erika";
  // A relative name is looked up below the context path: $Name.Wert$ reads /USt2A/Allg/Name. Art
  // holds the key "2", for which the enumeration text is printed instead.
  EXPECT_EQ(loese("Erklaerung von $Name.Wert$ ($Art.Wert$)"), "Erklaerung von Muster (Berichtigung)");
  // A name with a leading slash is taken as the full path, without the context in front.
  EXPECT_EQ(loese("Zu $/USt2A/Allg/Name.Wert$"), "Zu Muster");
  // The key B1 stays in its place, while the name found for it is appended in brackets at the end
  // of the text.
  EXPECT_EQ(loese("$Beteiligter.Wert$ beteiligt"), "B1 beteiligt (Erika)");
  // One missing value leaves the whole text as it was, including the placeholder that could be
  // filled.
  EXPECT_EQ(loese("Ohne $Fehlt.Wert$ und $Name.Wert$"), "Ohne $Fehlt.Wert$ und $Name.Wert$");
  EXPECT_EQ(linesAt(lines(), 4).back(), "Kein Wert für Variablenersetzung im Blocktext vorhanden! (/USt2A/Allg/Fehlt)");
}

TEST_F(BlockTextTest, AValueThatHoldsAPlaceholderIsNotSubstitutedAgain) {
  // X holds its own placeholder, so repeated replacement would never end. Y holds an index
  // placeholder that would match the field's path if inserted values were searched again.
  daten_.werte["/USt2A/Allg/X"] = "$X.Wert$";
  daten_.werte["/USt2A/Allg/Y"] = "$#/USt2A$";
  EXPECT_EQ(loese("Wert $X.Wert$!"), "Wert $X.Wert$!");
  EXPECT_EQ(loese("Wert $Y.Wert$", {{"feld.kennung", std::string("/USt2A/Allg/Y")}}), "Wert $#/USt2A$");
}

TEST_F(BlockTextTest, IndexPlaceholders) {
  const std::map<std::string, VariableValue> feld{{"feld.kennung", std::string("/USt2A/Pos/Betrag")},
                                                  {"feld.index.1", 4}};
  // Path levels count from 0, so Pos in /USt2A/Pos is level 1 and takes its number from
  // feld.index.1.
  EXPECT_EQ(loese("Position $#/USt2A/Pos$", feld), "Position 4");
  // Without an index the position counts as the first.
  EXPECT_EQ(loese("Position $#/USt2A/Pos$", {{"feld.kennung", std::string("/USt2A/Pos/Betrag")}}), "Position 1");
  // /FV/Pos does not lead to the field /USt2A/Pos/Betrag, so no index applies and the text stays
  // unchanged.
  EXPECT_EQ(loese("Position $#/FV/Pos$", feld), "Position $#/FV/Pos$");
  EXPECT_EQ(linesAt(lines(), 4).back(), "Indexkontext im Feld passt nicht zum Blockkontext (/FV/Pos)");
}

TEST_F(BlockTextTest, OtherDataUseFormAndUntersachbereichNumbers) {
  // For data not addressed by path the value is found under the bare name X, and index
  // placeholders are left alone.
  daten_.a12dv = false;
  daten_.werte["X"] = "Wert";
  EXPECT_EQ(loese("Wort $X.Wert$"), "Wort Wert");
  EXPECT_EQ(loese("Index $#/A/B$"), "Index $#/A/B$");
  EXPECT_EQ(linesAt(lines(), 4).back(), "Keine Ersetzung von Indexvariablen bei dieser Datenart!");
}

TEST_F(BlockTextTest, TextsWithoutPlaceholdersAreNotKeptAndMissingServiceKeepsThemPending) {
  const auto block = state_.openBlockContext();
  block->setStringVariable("block.text", "Ohne Platzhalter");
  attendant_.verarbeiteBlocktext(state_, *block);
  EXPECT_EQ(attendant_.getAnzahlOffen(), 0u);
  block->setStringVariable("block.text", "Mit $A.Wert$");
  attendant_.verarbeiteBlocktext(state_, *block);
  // Without the data service the text cannot be resolved; it stays pending instead of being
  // dropped.
  state_.removeService(DataSetServiceOlvaDataImpl::getDataSetServiceName());
  attendant_.beginFeld(state_, instanz_, nullptr);
  EXPECT_EQ(attendant_.getAnzahlOffen(), 1u);
}

}  // namespace
}  // namespace olva::print2

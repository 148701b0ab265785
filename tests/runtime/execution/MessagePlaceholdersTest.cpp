/*
 * Starts a ControllerRun over real input and checks what resolveMessagePlaceholders makes of the
 * tokens between "$" signs. Input goes in before start(), and the iteration state passed with a
 * call then picks the row that relative tokens refer to. The tests cover resolved texts, the two
 * kinds of error a bad reference raises, and tokens that read an index field.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

struct PlaceholderRun : ControllerRun {
  PlaceholderRun() {
    eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "Muster")
        .add("/Erkl/Pos/Betrag", {1, 1, 1}, "150")
        .add("/Erkl/Pos/Betrag", {1, 2, 1}, "20");
    start();
  }
};

}  // namespace

TEST(MessagePlaceholders, TokensResolveAgainstTheState) {
  PlaceholderRun run;
  // The expected default comes from the format itself; the check that it is not empty further down
  // keeps this case distinct from the text field's "[]".
  const std::string summeDefault =
      testMeta().getFormatDefinition("Summe")->getDefaultValue(testMeta(), DarstellungsOptionen());
  const struct {
    const char* meldung;
    std::string expected;
  } cases[] = {
      {"100$$ sicher", "100$ sicher"},
      {"endet mit $", "endet mit $"},
      {"$ #Usb $", "0"},
      {"$#1+2$", "3"},
      {"$#1-5$", "0"},
      {"$#0$/$#1$/$#2$", "1/2/1"},
      {"$#LfdNr.AnlageNBez$", "steuerpflichtige Person/Ehemann/Person A"},
      {"Feld $Betrag@-2@1@e@1$.", "Feld $" + run.eingabe.text("/Erkl/Pos/Betrag", {1, 2, 1}) + "$."},
      {"$ Betrag@-2@1@e@1 $", "$" + run.eingabe.text("/Erkl/Pos/Betrag", {1, 2, 1}) + "$"},
      {"$Betrag@-2@1@e@1.Wert$ / $Betrag@-2@1@1@1.Wert$", "20 / 150"},
      {"$Name@-2@1@1@1.Wert$", "Muster"},
      // A field without value shows its format's default, a text field the empty text.
      {"[$Summe@-2@1@1@1.Wert$]", "[" + summeDefault + "]"},
      {"[$Telefon@-2@1@1@1@1.Wert$]", "[]"},
  };
  // With posZeile(2), that is (-2, 1, 2, 1), level tokens skip the leading -2, so "$#0$/$#1$/$#2$"
  // gives 1/2/1. An "e" level takes row 2 from the state and shows 20, while a fixed 1 shows 150.
  for (const auto& c : cases) {
    EXPECT_EQ(run.context->resolveMessagePlaceholders(c.meldung, posZeile(2)), c.expected) << c.meldung;
  }
  EXPECT_FALSE(summeDefault.empty());
  // The first level after -2 selects the person: 2 here gives Person B, while posZeile(2) has 1
  // there and gives Person A.
  EXPECT_EQ(run.context->resolveMessagePlaceholders("$#LfdNr.AnlageNBez$", IterationState({-2, 2, 1, 1}, "")),
            "Ehefrau/Person B");
}

TEST(MessagePlaceholders, AReferenceWithoutInstanceIsARuntimeErrorAnUnreadableOneIsNot) {
  PlaceholderRun run;
  try {
    // The range 3-2 ends before it starts, so the reference names no instance at all.
    run.context->resolveMessagePlaceholders("$Betrag@-2@1@3-2@1$", posZeile(1));
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "NoSuchElement");
  }
  // std::bad_cast does not derive from std::runtime_error, so the first handler catches only the
  // wrong kind of error.
  try {
    run.context->resolveMessagePlaceholders("$Betrag@-2@x@1$", posZeile(1));
    FAIL() << "no exception";
  } catch (const std::runtime_error&) {
    FAIL() << "a cast error must not be a runtime error";
  } catch (const std::bad_cast&) {
  }
}

TEST(MessagePlaceholders, IndexFieldTokensReadTheStatesTextOrTheField) {
  struct Case {
    bool konvertiere;
    IterationState state;
    const char* meldung;
    const char* expected;
  };
  // An empty state text makes the token read the field. A text in the state wins over it: "3"
  // shows "Storno" although the store holds "2".
  const Case cases[] = {
      {false, IterationState({-2, 1, 1}, ""), "[$index(Art).Wert$]", "[2]"},
      {true, IterationState({-2, 1, 1}, ""), "[$index(Art).Wert$]", "[Berichtigung]"},
      {true, IterationState({-2, 1, 1}, "3"), "[$index(Art).Wert$]", "[Storno]"},
      // The field converts: a value that fails its formal check shows as the empty text.
      {false, IterationState({-2, 1, 1}, "9"), "[$index(Art).Wert$]", "[]"},
      {true, IterationState({-2, 1, 1}, "9"), "[$index(Art).Wert$]", "[]"},
      // A category the enumeration does not have gives the empty text.
      {false, IterationState({-2, 1, 1}, ""), "[$index(Art)->Kategorie$]", "[]"},
  };
  for (const auto& c : cases) {
    ControllerRun run;
    // With conversion on, the input carries the display text; the store keeps "2" either way.
    if (c.konvertiere) run.modus.darstellungsOptionen.setOption("KonvertiereEnumerationen", "j");
    run.eingabe.add("/Vorsatz/Art", {1, 1}, c.konvertiere ? "Berichtigung" : "2");
    run.start();
    EXPECT_EQ(run.context->resolveMessagePlaceholders(c.meldung, c.state), c.expected) << c.meldung;
  }
}

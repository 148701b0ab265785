/*
 * Calls the PlaceholderTokens helpers directly, without a controller or any input values.
 * resolveMessage cuts a message into literal pieces and tokens and hands the tokens to a callback;
 * the other helpers interpret a single token. The last test compares parseFixedInstance with
 * InstanceIteration, because both must name the same instance for a reference made of numbers
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/FieldReference.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/execution/PlaceholderTokens.h"

using namespace dravelrules_51_0::PlaceholderTokens;

namespace {

// Marks tokens; the empty token stands for a literal "$" as the context resolves it.
std::string markToken(std::string_view token) { return token.empty() ? "$" : "[" + std::string(token) + "]"; }

}  // namespace

// "$$" holds an empty token and becomes "$", whereas in "$A$$B$" the two middle signs close one
// token and open the next. A token that is never closed still counts, so "ungerade $Rest" gives
// [Rest].
TEST(PlaceholderMessage, LiteralPiecesAndTokensAlternate) {
  struct Case {
    const char* message;
    const char* expected;
  } cases[] = {
      {"ohne Platzhalter", "ohne Platzhalter"},
      {"Feld $F@-2@1$ fehlt.", "Feld [F@-2@1] fehlt."},
      {"100$$ sicher", "100$ sicher"},
      {"endet mit $", "endet mit $"},
      {"$A$$B$", "[A][B]"},
      {"ungerade $Rest", "ungerade [Rest]"},
      {"", ""},
      {"$", "$"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveMessage(c.message, markToken), c.expected) << c.message;
  }
}

// The form is "#", digits, one plus or minus, digits, and nothing after that; a missing part or a
// trailing letter makes the token something else.
TEST(PlaceholderIndexOffset, RecognisedOnlyAsWholeToken) {
  struct Case {
    const char* token;
    bool offset;
  } cases[] = {{"#1+2", true}, {"#12-345", true}, {"#1+", false}, {"#+2", false}, {"1+2", false},
               {"#1+2x", false}, {"#1*2", false}, {"#Usb", false}, {"#1", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(isIndexOffsetToken(c.token), c.offset) << c.token;
  }
}

// The number before the sign plays no part: "#9-1" with innermost 3 gives 2. A negative result
// becomes 0, as in 3 - 5, and a token that is no offset, such as "#0", comes back unchanged. The
// oversized offset is held at 2147483647, and adding 1 gives 2147483648, so the sum must not be
// computed in 32 bits.
TEST(PlaceholderIndexOffset, AddsOrSubtractsFromInnermostIndexNeverBelowZero) {
  struct Case {
    const char* token;
    int innermost;
    const char* expected;
  } cases[] = {
      {"#1+2", 3, "5"},  {"#1-5", 3, "0"}, {"#9-1", 3, "2"},  {"#1-3", 3, "0"},
      {"#1+0", 7, "7"},  {"#0", 7, "#0"},  {"#1+99999999999999999999", 1, "2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveIndexOffset(c.token, c.innermost), c.expected) << c.token;
  }
}

TEST(PlaceholderLevelNumber, ReadsTheStateOneLevelFurther) {
  // Level 0 reads the second entry, 4, because the leading -2 is not counted as a level.
  const std::vector<int> state{-2, 4, 7};
  struct Case {
    const char* rest;
    bool number;
    const char* expected;
  } cases[] = {{"0", true, "4"}, {"1", true, "7"}, {"2", true, ""}, {"99999999999", true, ""},
               {"", false, ""},  {"x", false, ""}, {"-1", false, ""}, {"1a", false, ""}};
  for (const auto& c : cases) {
    std::string text;
    // The return value says whether the rest was a number, not whether the level exists: "2" lies
    // past the end and still returns true, with an empty text.
    EXPECT_EQ(resolveLevelNumber(c.rest, state, text), c.number) << c.rest;
    EXPECT_EQ(text, c.expected) << c.rest;
  }
}

TEST(PlaceholderNames, PersonDesignationsStripAndCategory) {
  EXPECT_EQ(personDesignation(1), "steuerpflichtige Person/Ehemann/Person A");
  EXPECT_EQ(personDesignation(2), "Ehefrau/Person B");
  EXPECT_EQ(personDesignation(3), "");

  // "index(" is cut away together with what follows the closing bracket, and a missing bracket is
  // tolerated. Otherwise the ".Wert" ending is dropped, so ".Wert" alone leaves nothing.
  struct Case {
    const char* token;
    const char* stripped;
  } cases[] = {{"index(Feld)", "Feld"},     {"index(Feld", "Feld"}, {"index(A).Wert", "A"},
               {"Feld@-2@1.Wert", "Feld@-2@1"}, {"Feld@-2@1", "Feld@-2@1"}, {".Wert", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(stripPlaceholderToken(c.token), c.stripped) << c.token;
  }
  // The category follows "->" or a leading "#"; an empty token has none.
  EXPECT_EQ(categoryOf("index(F)->Kat"), "Kat");
  EXPECT_EQ(categoryOf("#Kat"), "Kat");
  EXPECT_EQ(categoryOf(""), "");
}

// A reference text of numbers alone names the instance the reference's
// iteration gives first, whatever the state; any other text is left to it.
TEST(PlaceholderFixedInstance, NamesTheFirstInstanceOfTheReference) {
  using dravelrules_51_0::InstanceIteration;
  using dravelrules_51_0::IterationState;
  using dravelrules_51_0::RtInternalIdentifier;
  // A leading index is required, and -2 or a positive number such as 3 will do, but -4 will not.
  // Levels after it must be positive plain numbers, so 0, -2, "e" and ranges are refused; having
  // no levels, as in "E1@-2", is fine.
  const struct Case {
    const char* text;
    bool fixed;
  } cases[] = {
      {"E3001401@-2@1@1@1@1", true},
      {"Bundesfinanzamtsnummer@-2@1@1", true},
      {"E_1@3@12@1", true},
      {"E1@-2", true},
      {"E1", false},
      {"E1@e@1", false},
      {"E1@-2@e", false},
      {"E1@-2@1-3", false},
      {"E1@-2@0", false},
      {"E1@-2@-2", false},
      {"E1@-4@1", false},
      {"E1@-2@1@", false},
      {"E1@-2@1#key", false},
      {"E1->Kat@-2@1", false},
      {"/Abs/Pfad@-2@1", false},
      {"E1 @-2@1", false},
      {"@-2@1", false},
  };
  // The two states differ in leading index, levels and depth, so a result that depended on the
  // state would fail for one of them.
  const IterationState states[] = {IterationState({-2, 1, 1}, ""), IterationState({4, 2, 3, 1, 1}, "")};
  for (const Case& c : cases) {
    std::string name;
    int first = 0;
    std::vector<int> indices;
    ASSERT_EQ(parseFixedInstance(c.text, name, first, indices), c.fixed) << c.text;
    std::string_view nameView;
    int viewFirst = 0;
    // The six old entries must be gone after a successful parse, or the comparison with the fresh
    // vector below fails.
    std::vector<int> viewIndices{7, 7, 7, 7, 7, 7};  // a kept buffer's old content
    ASSERT_EQ(parseFixedInstance(c.text, nameView, viewFirst, viewIndices), c.fixed) << c.text;
    // After a refusal nothing is expected of the output arguments, so they are not compared.
    if (!c.fixed) continue;
    EXPECT_EQ(nameView, name) << c.text;
    EXPECT_EQ(viewFirst, first) << c.text;
    EXPECT_EQ(viewIndices, indices) << c.text;
    for (const IterationState& state : states) {
      const RtInternalIdentifier expected =
          InstanceIteration(dravelrules_51_0::parseFieldReference(c.text), state).firstIdentifier();
      EXPECT_EQ(RtInternalIdentifier(name, indices, first), expected) << c.text;
      EXPECT_EQ(indices, expected.getIndices()) << c.text;
      EXPECT_EQ(first, expected.getFirstIndex()) << c.text;
    }
  }
}

/*
 * Exercises the value store DatenImpl and its key type RtExternalIdentifier against expected
 * results built by hand or by a simple model. Values go in through addWert and come back by lookup
 * with getWert or in sorted order through an iterator from createIterator, so the ordering of
 * identifiers underlies both the expected walks and the std::map used as reference. A store may be
 * tied to a StoreLayout; the tests run with and without one, and results have to be the same
 * either way. Later tests mix adds, lookups and walks, and create stores after others are gone,
 * because leftover state would show only then.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/data/DatenImpl.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/TestDatenart.h"

using dravelrules_51_0::DatenImpl;
using dravelrules_51_0::IDatenIterator;
using dravelrules_51_0::RtExternalIdentifier;

// The name decides first, by character value: "AA" comes before "AbsName" because 'A' (65) is less
// than 'b' (98), although its index 9 and first index 5 are the larger ones. With equal names the
// first index decides, so -2 precedes 1. The indices come last and compare element by element, a
// shorter list going before its extension: {1}, {1, 1}, {2}.
TEST(RtExternalIdentifierOrder, NamesFirstThenFirstIndexThenIndices) {
  // each row sorts strictly before the next
  const std::vector<RtExternalIdentifier> ascending = {
      RtExternalIdentifier("AA", {9}, 5),  RtExternalIdentifier("AbsName", {1}, -2), RtExternalIdentifier("Kz", {1}, -2),
      RtExternalIdentifier("Kz", {1}, 1),  RtExternalIdentifier("Kz", {1, 1}, 1),    RtExternalIdentifier("Kz", {2}, 1),
      RtExternalIdentifier("Z", {1}, -2),
  };
  // Writing the bound as i + 1 < size() keeps the unsigned arithmetic from wrapping, which size()
  // - 1 would do for an empty list.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_TRUE(ascending[i] < ascending[i + 1]) << i;
    EXPECT_FALSE(ascending[i + 1] < ascending[i]) << i;
    EXPECT_FALSE(ascending[i] == ascending[i + 1]) << i;
  }
  // The form with separate numbers takes the indices first and the first index last: 1 and 2
  // become {1, 2}, and -2 is the first index.
  EXPECT_TRUE(RtExternalIdentifier("Kz", 1, 2, -2) == RtExternalIdentifier("Kz", {1, 2}, -2));
}

TEST(RtExternalIdentifierCopies, CloneAndInterfaceCopyKeepEverything) {
  const RtExternalIdentifier original("USt2A/Feld", {1, 3}, 4);
  // clone() hands over a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  const std::unique_ptr<RtExternalIdentifier> cloned(original.clone());
  EXPECT_EQ(*cloned, original);
  // Copying through the interface has only getName, getIndices and getFirstIndex to draw on, so
  // those three must be enough to rebuild an equal identifier.
  const dravelrules_51_0::IIdentifier& asInterface = original;
  EXPECT_EQ(RtExternalIdentifier(asInterface), original);
  RtExternalIdentifier changed = original;
  // Each setter replaces one part and must leave the other alone, which is why both parts are read
  // back after both calls.
  changed.setFirstIndex(-2);
  changed.setIndices({7});
  EXPECT_EQ(changed.getFirstIndex(), -2);
  EXPECT_EQ(changed.getIndices(), std::vector<int>{7});
}

// Adding under an identifier that is already present changes nothing: "second" is dropped and
// "first" stays. A lookup that finds no entry does not throw; it returns an empty text.
TEST(DatenImplValues, FirstValueWinsAndMissingIsEmpty) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier("B", {1}), "first");
  daten.addWert(RtExternalIdentifier("B", {1}), "second");
  daten.addWert(RtExternalIdentifier("A", {2}), "a2");
  daten.addWert(RtExternalIdentifier("A", {1}), "a1");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("B", {1})), "first");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("B", {2})), "");

  // The iterator belongs to the caller. Values were added as B, A2, A1 but are visited as A1, A2,
  // B, so the walk follows identifier order and not insertion order.
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  std::vector<std::string> seen;
  for (; it->hasNext(); it->next()) seen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
  EXPECT_EQ(seen, (std::vector<std::string>{"A=a1", "A=a2", "B=first"}));
}

// Texts and indices of every length up to past the short copies keep their
// bytes, side by side in the buffer.
TEST(DatenImplValues, TextsAndIndicesOfEveryLengthKeepTheirBytes) {
  DatenImpl daten;
  // The letters depend on the length as well as the position, so texts of neighbouring lengths
  // differ from their first letter on. Length 3 gives the offsets 3, 10 and 17, hence "dkr"; bytes
  // read from a neighbour's place would therefore not match.
  const auto textOf = [](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>('a' + (i * 7 + length) % 26);
    return text;
  };
  // Yields 0 to 11 indices that are unique to the length: 14 leaves 14 % 12 = 2 entries, 1401 and
  // 1402. Multiples of 12 give an empty list, so identifiers without indices are covered too.
  const auto indicesOf = [](int length) {
    std::vector<int> indices;
    for (int i = 0; i < length % 12; ++i) indices.push_back(length * 100 + i + 1);
    return indices;
  };
  for (int length = 0; length <= 40; ++length) {
    daten.addWert(RtExternalIdentifier("V" + std::to_string(length), indicesOf(length)), textOf(length));
  }
  // Reading starts only after the last add. A later entry that overwrote an earlier one, or a
  // buffer that moved while growing, would be noticed here but not in a check made right after
  // each add.
  for (int length = 0; length <= 40; ++length) {
    EXPECT_EQ(daten.getWert(RtExternalIdentifier("V" + std::to_string(length), indicesOf(length))), textOf(length));
  }
}

// An iterator made before more values went in walks the values it was made
// with, also when a repeated identifier among the new ones is dropped.
TEST(DatenImplValues, AnIteratorKeepsItsValuesWhileMoreGoIn) {
  DatenImpl daten;
  daten.addWert(RtExternalIdentifier("A", {1}), "a");
  daten.addWert(RtExternalIdentifier("C", {1}), "c");
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  // "B" sorts between the two values the iterator already covers. An iterator looking at the live
  // data would run into it, or lose its place when the entries are sorted again.
  daten.addWert(RtExternalIdentifier("B", {1}), "b");
  daten.addWert(RtExternalIdentifier("A", {1}), "again");
  daten.addWert(RtExternalIdentifier("B", {1}), "again");
  // Three of the five adds count; the second "A" and the second "B" are repeats. One repeats an
  // entry older than the iterator, the other an entry newer than it.
  EXPECT_EQ(daten.size(), 3u);
  std::vector<std::string> seen;
  for (; it->hasNext(); it->next()) seen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
  EXPECT_EQ(seen, (std::vector<std::string>{"A=a", "C=c"}));
  // The store itself sees the new value at once; only the earlier iterator does not.
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("B", {1})), "b");
}

// An identifier of the caller's own type, as the host hands them in.
class CallerIdentifier : public dravelrules_51_0::IIdentifier {
 public:
  CallerIdentifier(std::string name, std::vector<int> indices, int firstIndex)
      : name_(std::move(name)), indices_(std::move(indices)), firstIndex_(firstIndex) {}
  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  // Narrows the return type to the concrete class, which C++ allows for an override. The caller
  // owns the new object.
  CallerIdentifier* clone() const override { return new CallerIdentifier(*this); }

 private:
  std::string name_;
  std::vector<int> indices_;
  int firstIndex_;
};

// Identity rests on name, indices and first index, not on the C++ type. The second add is
// therefore a repeat of the first although the classes differ, and either class finds the value.
// Changing one part, such as the first index from 3 to -2 or the last index from 2 to 3, makes it
// a different key.
TEST(DatenImplValues, AnyIdentifierTypeFindsAndAddsByNameAndIndices) {
  DatenImpl daten;
  daten.addWert(CallerIdentifier("Kz", {1, 2}, 3), "from caller");
  daten.addWert(RtExternalIdentifier("Kz", {1, 2}, 3), "ignored");
  daten.addWert(CallerIdentifier("Kz", {1}, 3), "shorter");
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("Kz", {1, 2}, 3)), "from caller");
  EXPECT_EQ(daten.getWert(CallerIdentifier("Kz", {1, 2}, 3)), "from caller");
  EXPECT_EQ(daten.getWert(CallerIdentifier("Kz", {1}, 3)), "shorter");
  EXPECT_EQ(daten.getWert(CallerIdentifier("Kz", {1, 2}, -2)), "");
  EXPECT_EQ(daten.getWert(CallerIdentifier("Kz", {1, 3}, 3)), "");
}

// The text opens with the first index in brackets, left blank for -2, followed by the name's
// segments. If there are as many indices as segments, each segment gets its own. Otherwise the
// first segment gets the first index, the last one gets the last index, and those between stay
// blank: three segments with {1, 5} give [1], [] and [5].
TEST(DatenImplText, WritesSegmentsWithTheirIndices) {
  struct Case {
    RtExternalIdentifier identifier;
    std::string expected;
  };
  // A leading, doubled or trailing slash creates an empty segment that takes part in the count and
  // prints as brackets alone. So "/Erkl/Pos/Betrag" has four segments against three indices and
  // falls under the rule for differing counts. The smallest int is written as -2147483647 - 1
  // because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {RtExternalIdentifier("USt2A/Ber/Feld", {1, 2, 3}, -2), "/[]/USt2A[1]/Ber[2]/Feld[3]"},
      {RtExternalIdentifier("USt2A/Ber/Feld", {1, 2, 3}, 4), "/[4]/USt2A[1]/Ber[2]/Feld[3]"},
      {RtExternalIdentifier("E3001401", {1}, -2), "/[]/E3001401[1]"},
      {RtExternalIdentifier("E3001401", {7, 2}, -2), "/[]/E3001401[7]"},  // one segment: the first index
      {RtExternalIdentifier("USt2A/Ber/Feld", {1, 5}, -2), "/[]/USt2A[1]/Ber[]/Feld[5]"},  // counts differ
      {RtExternalIdentifier("USt2A/Feld", {}, -2), "/[]/USt2A[]/Feld[]"},
      {RtExternalIdentifier("/Vorsatz/BuFa", {1, 1}, -2), "/[]/[1]/Vorsatz[]/BuFa[1]"},  // a leading slash
      {RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 2, 3}, -4), "/[-4]/[1]/Erkl[]/Pos[]/Betrag[3]"},
      {RtExternalIdentifier("A//B", {1, 2, 3}, 0), "/[0]/A[1]/[2]/B[3]"},
      {RtExternalIdentifier("A/", {-2147483647 - 1}, 2147483647), "/[2147483647]/A[-2147483648]/[-2147483648]"},
      {RtExternalIdentifier("", {5}, -2), "/[]/[5]"},
  };
  // An empty store is enough, as the text is built from the identifier passed in and not from
  // stored values.
  const DatenImpl daten;
  for (const auto& c : cases) {
    EXPECT_EQ(daten.toText(c.identifier), c.expected);
    // appendText has to keep what the string already holds, hence the prefix put in beforehand.
    std::string appended = "Feld ";
    daten.appendText(appended, c.identifier);
    EXPECT_EQ(appended, "Feld " + c.expected);
  }
}

namespace {

// Flattens a whole walk into comparable strings, in visiting order. Name "Kz", first index 3,
// indices {1, 2} and value "v0" become "Kz@3@1@2=v0". The strings are copies, so the result stays
// usable after the store is gone.
std::vector<std::string> walk(const DatenImpl& daten) {
  std::vector<std::string> seen;
  std::unique_ptr<IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) {
    std::string text = it->getIdentifier().getName() + "@" + std::to_string(it->getIdentifier().getFirstIndex());
    for (int index : it->getIdentifier().getIndices()) text += "@" + std::to_string(index);
    seen.push_back(text + "=" + it->getWert());
  }
  return seen;
}

// Successive calls must return the same object: stores hand back the layout's address from
// getLayout, and a test compares that address with a later call.
const dravelrules_51_0::StoreLayout& testLayout() {
  return krv_test::testDatenart().getMetaDataValidierung().getStoreLayout();
}

}  // namespace

// Names compare as plain text whether or not the layout lists them. '/' sorts before letters, so
// "Betrag" comes last, and a name sorts before its own extensions: "Bet", "Betrag", "Betrag/Tief".
// The identifier with twelve levels checks that a long index list is stored and found as well.
TEST(DatenImplValues, NamesOutsideTheLayoutSortAmongItsNames) {
  DatenImpl daten(&testLayout());
  const std::vector<int> deep(12, 1);
  daten.addWert(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 1, 1}), "a");
  daten.addWert(RtExternalIdentifier("/Erkl/Pos/Bet", {1, 1, 1}), "b");
  daten.addWert(RtExternalIdentifier("/Anhaenge/Erkl/Pos/Betrag", deep), "c");
  daten.addWert(RtExternalIdentifier("Betrag", {1, 1, 1}), "d");
  daten.addWert(RtExternalIdentifier("/Erkl/Pos/Betrag/Tief", {1, 1, 1, 1}), "e");
  std::vector<std::string> names;
  // Cuts each entry at the first '@', which ends the name because none of these names contains
  // that character.
  for (const std::string& entry : walk(daten)) names.push_back(entry.substr(0, entry.find('@')));
  EXPECT_EQ(names, (std::vector<std::string>{"/Anhaenge/Erkl/Pos/Betrag", "/Erkl/Pos/Bet", "/Erkl/Pos/Betrag",
                                             "/Erkl/Pos/Betrag/Tief", "Betrag"}));
  EXPECT_EQ(daten.getWert(RtExternalIdentifier("/Anhaenge/Erkl/Pos/Betrag", deep)), "c");
}

// Repeated identifiers keep their first value however adds, lookups and walks interleave.
TEST(DatenImplValues, IterationFollowsIdentifierOrderForRandomData) {
  const dravelrules_51_0::StoreLayout& layout = testLayout();
  std::vector<std::string> names = {"Betrag", "/Erkl/Pos/Bet", "/Erkl/Pos/Betrag/Tief", "ZZ", "/A"};
  for (std::uint32_t i = 0; i < layout.textCount(); ++i) names.emplace_back(layout.text(i));
  // The fixed seed makes each run produce the same sequence, so a round number in a failure
  // message can be reproduced.
  std::mt19937 random(57);
  for (int round = 0; round < 400; ++round) {
    DatenImpl daten(round % 2 == 0 ? &layout : nullptr);
    // The map serves as the model. emplace leaves an existing entry untouched, which matches the
    // rule that the first value wins, and the map sorts with the identifiers' own operator<.
    std::map<RtExternalIdentifier, std::string> expected;
    std::size_t textSize = 0;
    // Some rounds hold more values than are sorted by comparison.
    const int count = round % 8 == 0 ? 120 + static_cast<int>(random() % 300) : 1 + static_cast<int>(random() % 40);
    // Picks one position from 0 to count - 1, so each round has exactly one add after which the
    // store may be read in the middle of filling.
    const int between = static_cast<int>(random() % static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
      // Up to three levels with values 1 to 3 give few possible identifiers, so repeats occur
      // often, above all in the large rounds.
      std::vector<int> indices(random() % 4);
      for (int& index : indices) index = 1 + static_cast<int>(random() % 3);
      const int first = random() % 2 == 0 ? -2 : 1 + static_cast<int>(random() % 3);
      const RtExternalIdentifier id(names[random() % names.size()], indices, first);
      const std::string value = "v" + std::to_string(i);
      daten.addWert(id, value);
      // Only values that were really taken count towards the text size; a dropped repeat must not
      // leave its bytes in the total.
      if (expected.emplace(id, value).second) textSize += value.size();
      if (i != between) continue;
      // Rounds rotate through three patterns: no reading midway, a full walk, or a single lookup.
      // The adds that follow must still be merged correctly with whatever order the read
      // established.
      if (round % 3 == 1) walk(daten);
      if (round % 3 == 2) {
        // Compares with the model and not with value, since this identifier may be a repeat whose
        // new value was dropped.
        EXPECT_EQ(daten.getWert(id), expected.at(id));
      }
    }
    std::vector<std::string> order;
    for (const auto& [id, value] : expected) {
      std::string text = id.getName() + "@" + std::to_string(id.getFirstIndex());
      for (int index : id.getIndices()) text += "@" + std::to_string(index);
      order.push_back(text + "=" + value);
      // The lookups run before the final walk, so they also meet entries that no walk has put in
      // order yet.
      ASSERT_EQ(daten.getWert(id), value) << round;
    }
    ASSERT_EQ(walk(daten), order) << round;
    EXPECT_EQ(daten.size(), expected.size());
    EXPECT_EQ(daten.textSize(), textSize);
  }
}

// An empty store without a layout takes the one offered and keeps its address. Once a value is in,
// adoptLayout leaves the store as it was: the layout remains null and the value can still be
// found.
TEST(DatenImplValues, ALayoutIsTakenOnlyByDataWithoutLayoutAndValues) {
  DatenImpl empty;
  empty.adoptLayout(testLayout());
  EXPECT_EQ(empty.getLayout(), &testLayout());
  DatenImpl filled;
  filled.addWert(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 1, 1}), "a");
  filled.adoptLayout(testLayout());
  EXPECT_EQ(filled.getLayout(), nullptr);
  EXPECT_EQ(filled.getWert(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 1, 1})), "a");
}

// Data take the room of data gone before on their thread: whatever those held,
// however many lived side by side and however large they grew, new data
// answer as the first data of the thread do.
TEST(DatenImplValues, DataMadeAfterOthersAnswerAsFreshOnes) {
  // Adds from the highest i down, so the input does not arrive sorted. The first two indices
  // encode i: 9 gives {3, 2, 1}. Even i go to the shared name and odd i to the tagged one, so the
  // tagged name with {1, 1, 1}, which would belong to i = 0, is still free and "again" is stored
  // there.
  const auto fill = [](DatenImpl& daten, int count, const std::string& tag) {
    for (int i = count; i-- > 0;) {
      daten.addWert(RtExternalIdentifier(i % 2 == 0 ? "/Erkl/Pos/Betrag" : "Own" + tag, {1 + i % 7, 1 + i / 7, 1}),
                    tag + std::to_string(i));
    }
    daten.addWert(RtExternalIdentifier("Own" + tag, {1, 1, 1}), "again");
  };
  // The comparison store is destroyed on return and only its text survives, so the stores made
  // next can take over its room.
  const auto expected = [&](int count, const std::string& tag) {
    DatenImpl fresh(&testLayout());
    fill(fresh, count, tag);
    return walk(fresh);
  };
  // The sizes jump up and down on purpose: a small store following one with 9000 values would
  // reveal leftovers, and 600 after 1 needs room to grow again.
  const std::vector<int> counts = {3, 9000, 40, 1, 600};
  for (std::size_t round = 0; round < counts.size(); ++round) {
    const std::string tag = "R" + std::to_string(round);
    const std::vector<std::string> wanted = expected(counts[round], tag);
    // Round number n keeps n + 1 stores alive together. Adding one can relocate the earlier ones
    // inside the vector, so their contents have to survive that too.
    std::vector<DatenImpl> together;
    for (std::size_t k = 0; k <= round; ++k) {
      together.emplace_back(&testLayout());
      fill(together.back(), counts[round], tag);
    }
    for (const DatenImpl& daten : together) {
      ASSERT_EQ(walk(daten), wanted) << round;
      EXPECT_EQ(daten.getWert(RtExternalIdentifier("Own" + tag, {1, 1, 1})), "again");
      EXPECT_EQ(daten.getWert(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 1, 1})), tag + "0");
    }
  }
}

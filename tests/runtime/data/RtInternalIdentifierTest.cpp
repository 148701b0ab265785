/*
 * Fixes the order, equality, hashing and copying of identifiers, on which sorted and hashed
 * containers depend. Name, indices, first index and semantic index spec form the key, while the
 * second name is carried along without taking part. Equal identifiers have to hash alike however
 * they came about: built from scratch, given a ready name hash, copied or moved. The spec may hold
 * a nested identifier, so copies are also checked for independence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/data/IdentifierHash.h"
#include "runtime/data/RtInternalIdentifier.h"

using dravelrules_51_0::RtInternalIdentifier;
using dravelrules_51_0::RtInternalIdentifierHash;
using dravelrules_51_0::SemanticIndexSpec;

namespace {

// Fixes the first index at -2 and leaves the second name empty, so that the tests vary only the
// key parts they are about.
RtInternalIdentifier withSpec(std::string name, std::vector<int> indices, SemanticIndexSpec spec) {
  return RtInternalIdentifier(std::move(name), std::move(indices), -2, "", std::move(spec));
}

}  // namespace

// An earlier criterion outweighs all later ones. Z comes before AA because its name is shorter, AB
// with {1, -4} comes after AA with {2} because it has more indices, and it comes before AA with
// {1, 1} because the indices are compared before the name's bytes. Text specs compare as text, so
// 10 sorts before 9.
TEST(RtInternalIdentifierOrder, LengthThenCountThenFirstIndexThenIndicesThenBytesThenSpec) {
  // each row sorts strictly before the next
  const std::vector<RtInternalIdentifier> ascending = {
      RtInternalIdentifier("Z", {1}),
      RtInternalIdentifier("AA", {1}, -2),
      RtInternalIdentifier("AA", {1}, 1),
      RtInternalIdentifier("AA", {2}, 1),
      RtInternalIdentifier("AB", {1, -4}, -2),
      withSpec("AB", {1, -4}, SemanticIndexSpec(RtInternalIdentifier("Kz", {1}))),
      withSpec("AB", {1, -4}, SemanticIndexSpec(RtInternalIdentifier("Kz", {2}))),
      withSpec("AB", {1, -4}, SemanticIndexSpec(std::string("10"))),
      withSpec("AB", {1, -4}, SemanticIndexSpec(std::string("9"))),
      RtInternalIdentifier("AA", {1, 1}, -2),
      RtInternalIdentifier("AB", {1, 1}, -2),
      RtInternalIdentifier("Kz", {9, 9, 9}),
      RtInternalIdentifier("AbsName", {1}),
  };
  // Compares every pair and not just neighbours, so a break in transitivity would show up too.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    for (std::size_t j = i + 1; j < ascending.size(); ++j) {
      EXPECT_TRUE(ascending[i] < ascending[j]) << i << " < " << j;
      EXPECT_FALSE(ascending[j] < ascending[i]) << j << " < " << i;
      EXPECT_FALSE(ascending[i] == ascending[j]) << i << " == " << j;
    }
  }
}

TEST(RtInternalIdentifierOrder, NameBytesCompareUnsigned) {
  // The byte 0xC3 would be negative as a signed char and sort before A; as an unsigned value it is
  // 195 against 65.
  EXPECT_TRUE(RtInternalIdentifier("A", {1}) < RtInternalIdentifier("\xC3", {1}));
}

TEST(RtInternalIdentifierEquality, SecondNameTakesNoPart) {
  // The two differ only in the second name, so a set or map keyed by identifiers treats them as
  // one entry. Hash and order must agree with equality here, or lookups would depend on the kind
  // of container.
  const RtInternalIdentifier plain("E3001401", {1, 2}, -2, "", SemanticIndexSpec());
  const RtInternalIdentifier category("E3001401", {1, 2}, -2, "Kategorie", SemanticIndexSpec());
  EXPECT_TRUE(plain == category);
  EXPECT_FALSE(plain < category);
  EXPECT_FALSE(category < plain);
  EXPECT_EQ(plain.hash(), category.hash());
  EXPECT_EQ(category.getSecondName(), "Kategorie");
}

TEST(RtInternalIdentifierEquality, EveryKeyPartCounts) {
  // Each entry below changes one part of this key. The nested identifier named 7 shows that the
  // kind of spec counts, not just its characters.
  const RtInternalIdentifier base = withSpec("Kz", {1, -4}, SemanticIndexSpec(std::string("7")));
  const std::vector<RtInternalIdentifier> others = {
      withSpec("Kx", {1, -4}, SemanticIndexSpec(std::string("7"))),
      withSpec("Kz", {1, -4, 1}, SemanticIndexSpec(std::string("7"))),
      withSpec("Kz", {2, -4}, SemanticIndexSpec(std::string("7"))),
      withSpec("Kz", {1, -4}, SemanticIndexSpec(std::string("8"))),
      withSpec("Kz", {1, -4}, SemanticIndexSpec()),
      withSpec("Kz", {1, -4}, SemanticIndexSpec(RtInternalIdentifier("7", {1}))),
      RtInternalIdentifier("Kz", {1, -4}, 3, "", SemanticIndexSpec(std::string("7"))),
  };
  std::unordered_set<RtInternalIdentifier, RtInternalIdentifierHash> all = {base};
  for (std::size_t i = 0; i < others.size(); ++i) {
    EXPECT_FALSE(base == others[i]) << i;
    // Unequal identifiers must be ordered one way or the other, otherwise a sorted container would
    // merge them.
    EXPECT_TRUE(base < others[i] || others[i] < base) << i;
    all.insert(others[i]);
  }
  // Seven variants and the base remain eight separate entries.
  EXPECT_EQ(all.size(), others.size() + 1);
  // A newly built equal identifier must find the base, which needs both the hash and the
  // comparison to agree.
  EXPECT_EQ(all.count(withSpec("Kz", {1, -4}, SemanticIndexSpec(std::string("7")))), 1u);
}

TEST(RtInternalIdentifierHashing, CombinesFnvHashesAsDocumented) {
  using namespace dravelrules_51_0::IdentifierHash;
  // With no input the hash is the 32-bit FNV offset basis.
  EXPECT_EQ(fnv1a(std::string_view("")), 2166136261u);
  EXPECT_EQ(fnv1a(std::string_view("a")), 0xE40C292Cu);
  EXPECT_EQ(fnv1a(std::string_view("foobar")), 0xBF9CF968u);  // whole rounds of four bytes and a tail
  EXPECT_EQ(fnv1a(std::string_view("foob")), 0x3F5076EFu);
  // An int is hashed as four bytes, lowest first, so 0x04030201 equals the bytes 1, 2, 3, 4. The
  // explicit length is needed because a string_view built from the literal alone would stop at the
  // first zero byte.
  EXPECT_EQ(fnv1a(0), fnv1a(std::string_view("\0\0\0\0", 4)));
  EXPECT_EQ(fnv1a(0x04030201), fnv1a(std::string_view("\x01\x02\x03\x04", 4)));

  const RtInternalIdentifier id("Kz", {1, 2}, -2);
  // Rebuilds the hash by hand: name, index list, first index, then the hash of 0 for an identifier
  // without a semantic index spec.
  std::uint32_t seed = 0;
  combine(seed, fnv1a(std::string_view("Kz")));
  combine(seed, ofIndices({1, 2}));
  combine(seed, fnv1a(-2));
  combine(seed, fnv1a(0u));
  EXPECT_EQ(id.hash(), seed);
}

TEST(RtInternalIdentifierHashing, KnownNameHashAndMovesKeepTheHashOfTheName) {
  using dravelrules_51_0::IdentifierHash::fnv1a;
  const std::string name = "USt2A/Umsaetze/Kz81";
  const RtInternalIdentifier plain(name, {1, 2}, 3, "", SemanticIndexSpec(std::string("k")));
  // This constructor takes the hash of the name as an argument. It has to be the hash of that very
  // name, or equal identifiers would land in different buckets.
  RtInternalIdentifier known(name, fnv1a(name), {1, 2}, 3, "", SemanticIndexSpec(std::string("k")));
  EXPECT_EQ(known, plain);
  EXPECT_EQ(known.hash(), plain.hash());
  std::unordered_set<RtInternalIdentifier, RtInternalIdentifierHash> set{plain};
  EXPECT_EQ(set.count(known), 1u);

  // a moved-from identifier hashes what it now holds, not the name it gave away
  RtInternalIdentifier moved(std::move(known));
  EXPECT_EQ(moved.hash(), plain.hash());
  // Builds an identifier from whatever the argument holds now, so the checks assume nothing about
  // the content left behind by a move.
  const auto fresh = [](const RtInternalIdentifier& id) {
    return RtInternalIdentifier(id.getName(), id.getIndices(), id.getFirstIndex(), id.getSecondName(),
                                id.getSemanticIndexSpec());
  };
  EXPECT_EQ(known.hash(), fresh(known).hash());  // NOLINT(bugprone-use-after-move)
  RtInternalIdentifier assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.hash(), plain.hash());
  EXPECT_EQ(moved.hash(), fresh(moved).hash());  // NOLINT(bugprone-use-after-move)
  // A moved-from identifier may be assigned again and must then take over the hash belonging to
  // its new name.
  known = assigned;
  EXPECT_EQ(known.hash(), plain.hash());
}

TEST(SemanticIndexSpecCopies, DeepCopyIsIndependent) {
  const RtInternalIdentifier inner("Idx", {1, 1});
  SemanticIndexSpec original(inner);
  const RtInternalIdentifier outer = withSpec("Kz", {-4}, original);
  RtInternalIdentifier copy = outer;
  ASSERT_NE(copy.getSemanticIndexSpec().getIdentifier(), nullptr);
  // Different addresses with equal content show that each copy owns its nested identifier. A
  // shared one would tie the lifetimes of the copies together.
  EXPECT_NE(copy.getSemanticIndexSpec().getIdentifier(), outer.getSemanticIndexSpec().getIdentifier());
  EXPECT_EQ(*copy.getSemanticIndexSpec().getIdentifier(), inner);

  // Replacing the spec in the copy must leave the original's nested identifier in place.
  copy.setSemanticIndexSpec(SemanticIndexSpec(std::string("x")));
  EXPECT_TRUE(outer.getSemanticIndexSpec().isIdentifier());
  EXPECT_TRUE(copy.getSemanticIndexSpec().isText());

  SemanticIndexSpec assigned;
  assigned = original;
  EXPECT_TRUE(assigned == original);
  EXPECT_NE(assigned.getIdentifier(), original.getIdentifier());
  // The caller owns the object that clone returns, so it goes straight into a unique_ptr.
  const std::unique_ptr<RtInternalIdentifier> cloned(outer.clone());
  EXPECT_EQ(*cloned, outer);
}

TEST(RtInternalIdentifierConstruction, DefaultsAndCombinedIndexList) {
  const RtInternalIdentifier empty;
  EXPECT_EQ(empty.getFirstIndex(), -2);
  EXPECT_TRUE(empty.getIndices().empty());
  EXPECT_TRUE(empty.getSemanticIndexSpec().isNone());

  // In this form the first list element becomes the first index and the rest the indices: {3, 1,
  // 2} splits into 3 and {1, 2}. getAllIndices joins them again.
  const RtInternalIdentifier combined("Kz", std::vector<int>{3, 1, 2}, "Kat", SemanticIndexSpec());
  EXPECT_EQ(combined.getFirstIndex(), 3);
  EXPECT_EQ(combined.getIndices(), (std::vector<int>{1, 2}));
  EXPECT_EQ(combined.getAllIndices(), (std::vector<int>{3, 1, 2}));
}

/*
 * Pins down the value semantics of KRVIdentifier, which consists of a name, a list of indices and
 * an optional first index. The tests cover its total order, its text forms, the refusal of empty
 * index lists, and the ways to build, copy, move and pool it. Copies are compared with their
 * source or with the plain values, in part after the source is destroyed, so a copy must not
 * depend on the lifetime of its original.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "comp/olvakrv2/data/KRVIdentifier.h"

namespace olva::krv2 {
namespace {

KRVIdentifier id(const std::string& name, std::vector<int> indices, int first = KRVIdentifier::kNoFirstIndex) {
  return KRVIdentifier(name, std::move(indices), first);
}

TEST(KRVIdentifier, OrderIsNameThenFirstIndexThenIndicesWithPrefixFirst) {
  // Each entry sorts strictly before the next one.
  const KRVIdentifier ordered[] = {
      id("/A", {9, 9}),     id("/A", {1, 2}, 3), id("/B", {1, 2}), id("/B", {1, 2, 1}),
      id("/B", {1, 3}),     id("/B", {1, 1}, 0), id("/B", {1, 1}, 3),
  };
  // Compares every pair in both directions, including each entry with itself, so less has to be
  // irreflexive and asymmetric and has to agree with equals. For example, {1, 3} without a first
  // index comes before {1, 1} with first index 0, because the first index is compared before the
  // list.
  for (std::size_t i = 0; i < std::size(ordered); ++i) {
    for (std::size_t j = 0; j < std::size(ordered); ++j) {
      EXPECT_EQ(ordered[i].less(ordered[j]), i < j) << i << " " << j;
      EXPECT_EQ(ordered[i].equals(ordered[j]), i == j) << i << " " << j;
      // The three-way order agrees, for names in other texts and in the same one.
      const KRVIdentifier copy(ordered[j]);
      const int expected = i < j ? -1 : (i == j ? 0 : 1);
      for (const KRVIdentifier* other : {&ordered[j], &copy}) {
        const int order = IdentifierLess::compare(IdentifierLess::parts(ordered[i]), IdentifierLess::parts(*other));
        // Only the sign of compare counts: a result of 7 becomes 1 - 0 = 1, and -7 becomes 0 - 1 =
        // -1.
        EXPECT_EQ((order > 0) - (order < 0), expected) << i << " " << j;
      }
    }
  }
  EXPECT_TRUE(id("/B", {1, 2}).less(id("/B", {1, 2}, 3)));  // -2 before 3
}

TEST(KRVIdentifier, TextForms) {
  // In the path form the first component takes the first index and the last component the last
  // one; components without an index of their own print [*], so {2, 7} on /A/B/C/D gives A[2] and
  // D[7]. A single component takes the last index, and -5 prints as 0. The short form joins the
  // last component with the first and last index. A name without a leading slash has no path form.
  const struct {
    KRVIdentifier identifier;
    const char* path;
    const char* shortText;
    const char* last;
    const char* first;
  } cases[] = {
      {id("/Vorsatz/StNr", {1, 1}), "/Vorsatz[1]/StNr[1]", "StNr/1.1", "StNr", "Vorsatz"},
      {id("/A/B/C/D", {2, 7}), "/A[2]/B[*]/C[*]/D[7]", "D/2.7", "D", "A"},
      {id("/A", {4, 9}), "/A[9]", "A/4.9", "A", ""},
      {id("/A/B/C", {-5, 2, -5}), "/A[0]/B[2]/C[0]", "C/-5.-5", "C", "A"},
      {id("/A/B", {1, 2}, 3), "/A[1]/B[2]", "B/1.2@3", "B", "A"},
      {id("/A/B", {1, 2}, INT_MIN), "/A[1]/B[2]", "B/1.2@-2", "B", "A"},
      {id("E3001401", {1, 1}), "", "E3001401/1.1", "E3001401", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.identifier.toPathText(), c.path) << c.identifier.getName();
    EXPECT_EQ(c.identifier.toShortText(), c.shortText) << c.identifier.getName();
    EXPECT_EQ(c.identifier.lastPathComponent(), c.last) << c.identifier.getName();
    EXPECT_EQ(c.identifier.firstPathComponent(), c.first) << c.identifier.getName();
  }
}

TEST(KRVIdentifier, EmptyIndexListIsRefused) {
  const std::vector<int> none;
  try {
    KRVIdentifier("/A", none);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Es muss immer mindestens ein Index angegeben werden");
  }
  // fromPath does not go through the check: a name without a slash yields an empty list when true
  // is passed.
  const KRVIdentifier withoutIndices = KRVIdentifier::fromPath("Feld", true);
  EXPECT_TRUE(withoutIndices.getIndices().empty());
  // The cast picks the constructor that takes the interface, which does check the list, instead of
  // the copy constructor.
  EXPECT_THROW(KRVIdentifier{static_cast<const dravelrules_51_0::IIdentifier&>(withoutIndices)}, std::invalid_argument);
  KRVIdentifier target;
  EXPECT_THROW(target.assign(withoutIndices), std::invalid_argument);
  // A refused assign must leave the target as it was, here still equal to a default object.
  EXPECT_TRUE(target.equals(KRVIdentifier()));
}

TEST(KRVIdentifier, ConstructionForms) {
  // With true there is one index per path component, three here; with false there are two, however
  // deep the path is.
  EXPECT_EQ(KRVIdentifier::fromPath("/Vorsatz/Rueckuebermittlung/Bescheid", true).getIndices(),
            (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(KRVIdentifier::fromPath("/Vorsatz/Rueckuebermittlung/Bescheid", false).getIndices(),
            (std::vector<int>{1, 1}));
  const KRVIdentifier defaults;
  EXPECT_EQ(defaults.getName(), "");
  EXPECT_EQ(defaults.getIndices(), (std::vector<int>{1, 1}));
  EXPECT_EQ(defaults.getFirstIndex(), -2);
  // A null interface pointer counts as "no identifier" and gives the default object.
  EXPECT_TRUE(KRVIdentifier(static_cast<const plugin2::iface::IPrintIdentifier*>(nullptr)).equals(defaults));
  const KRVIdentifier original = id("/A/B", {1, 3}, 4);
  EXPECT_TRUE(KRVIdentifier(&static_cast<const plugin2::iface::IPrintIdentifier&>(original)).equals(original));
  const std::unique_ptr<KRVIdentifier> copy(original.clone());
  EXPECT_TRUE(copy->equals(original));
  EXPECT_EQ(original.getArt(), "DEFAULT");
}

TEST(KRVIdentifier, CopiesMovesAndAssignmentsKeepEveryIndexList) {
  const std::vector<int> lists[] = {{1}, {1, 1}, {1, 2}, {2, 1, 1}, std::vector<int>(12, 1), std::vector<int>(13, 1),
                                    {1, 1, 1, -5}};
  for (const std::vector<int>& indices : lists) {
    const KRVIdentifier original = id("/A/B", indices, 3);
    const KRVIdentifier copy(original);
    // The move takes from a separate copy, so original stays intact for the comparisons below.
    KRVIdentifier moveSource(original);
    const KRVIdentifier moved(std::move(moveSource));
    KRVIdentifier assigned = id("/X", {4, 5});
    assigned = original;
    KRVIdentifier moveAssigned = id("/X", {1, 1});
    KRVIdentifier source(original);
    moveAssigned = std::move(source);
    KRVIdentifier self(original);
    // Self-assignment must keep the list; writing *& avoids the compiler warning for a plain self
    // = self.
    self = *&self;
    KRVIdentifier fromInterface;
    fromInterface.assign(original);
    const KRVIdentifier* const results[] = {&copy, &moved, &assigned, &moveAssigned, &self, &fromInterface};
    for (const KRVIdentifier* other : results) {
      EXPECT_TRUE(other->equals(original)) << original.toShortText() << " " << other->toShortText();
      EXPECT_EQ(other->getIndices(), indices);
    }
    // A copy outlives its original.
    std::unique_ptr<KRVIdentifier> heap(original.clone());
    const KRVIdentifier survivor(*heap);
    heap.reset();
    EXPECT_EQ(survivor.getIndices(), indices);
  }
}

TEST(KRVIdentifier, PooledCopiesEqualTheirSourceAndOutliveIt) {
  const std::string names[] = {"", "/A", "/Vorsatz/Rueckuebermittlung/Bescheid", std::string(600, 'n')};
  const std::vector<int> lists[] = {{1, 1}, {1, 2}, {2, 1, 1}, std::vector<int>(13, 1), std::vector<int>(17, 3)};
  for (const std::string& name : names) {
    for (const std::vector<int>& indices : lists) {
      auto source = std::make_unique<KRVIdentifier>(name, indices, 3);
      // Pooling the same source twice must give two equal, usable objects.
      const KRVIdentifier pooled = KRVIdentifier::pooled(*source);
      const KRVIdentifier again = KRVIdentifier::pooled(*source);
      KRVIdentifier assigned = id("/X", {4, 5});
      assigned = pooled;
      KRVIdentifier moveSource(pooled);
      const KRVIdentifier moved(std::move(moveSource));
      // From here on only the loop's name and indices can serve as expected values, since the
      // source is gone.
      source.reset();
      const KRVIdentifier* const copies[] = {&pooled, &again, &assigned, &moved};
      for (const KRVIdentifier* copy : copies) {
        EXPECT_EQ(copy->getName(), name);
        EXPECT_EQ(copy->getIndices(), indices);
        EXPECT_EQ(copy->getFirstIndex(), 3);
      }
    }
  }
  // Pooling also accepts an empty index list, unlike construction through the interface.
  EXPECT_TRUE(KRVIdentifier::pooled(KRVIdentifier::fromPath("Feld", true)).getIndices().empty());
}

}  // namespace
}  // namespace olva::krv2

/*
 * Turns field references and an iteration state into concrete identifiers and compares the whole
 * walk with an expected list. Levels count from the first index as level 0, so the row of Betrag
 * is level 2. Further tests narrow the walk with what a store has recorded, nest several inner
 * references under an outer one, and filter single combinations. The filter test also destroys the
 * original iteration before walking its copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/data/InstanceIteration.h"
#include "tests/runtime/data/StoreFixture.h"

namespace krv = dravelrules_51_0;
using krv::InstanceIteration;
using krv::InstanceListIteration;
using krv::IterationState;
using krv::RtInternalIdentifier;

namespace {

// Each call asks for a new iterator, so one iteration can be walked several times.
std::vector<RtInternalIdentifier> instancesOf(const InstanceIteration& iteration) {
  std::vector<RtInternalIdentifier> identifiers;
  for (auto it = iteration.instances(); it.hasNext();) identifiers.push_back(it.nextIdentifier());
  return identifiers;
}

// The iteration hands its name's hash to its identifiers: they must hash
// like identifiers built from scratch.
std::vector<std::uint32_t> hashesOf(const std::vector<RtInternalIdentifier>& identifiers) {
  std::vector<std::uint32_t> hashes;
  for (const RtInternalIdentifier& id : identifiers) hashes.push_back(id.hash());
  return hashes;
}

}  // namespace

TEST(InstanceIteration, InstancesInRisingOrderOfTheOpenLevel) {
  // The level written as e takes the state's value at the same position, here 4.
  const IterationState state({-2, 4, 4}, "");
  const InstanceIteration single(krv::parseFieldReference("Bundesfinanzamtsnummer@-2@1@1"), state);
  EXPECT_EQ(single.instanceCount(), 1);
  EXPECT_EQ(single.firstIdentifier(), RtInternalIdentifier("Bundesfinanzamtsnummer", {1, 1}, -2));
  EXPECT_FALSE(single.isOpenFirst());

  const InstanceIteration open(krv::parseFieldReference("Betrag@-2@e@1-3@1"), state);
  EXPECT_EQ(open.instanceCount(), 3);
  // Level 2 is the range 1-3. A level beyond the reference answers false instead of failing.
  EXPECT_TRUE(open.isOpenLevel(2));
  EXPECT_FALSE(open.isOpenLevel(1));
  EXPECT_FALSE(open.isOpenLevel(9));
  const std::vector<RtInternalIdentifier> expected = {RtInternalIdentifier("Betrag", {4, 1, 1}, -2),
                                                      RtInternalIdentifier("Betrag", {4, 2, 1}, -2),
                                                      RtInternalIdentifier("Betrag", {4, 3, 1}, -2)};
  EXPECT_EQ(instancesOf(open), expected);
  EXPECT_EQ(hashesOf(instancesOf(open)), hashesOf(expected));
  // The copy must yield the same identifiers and the same hashes as its source.
  const InstanceIteration copy(open);
  EXPECT_EQ(instancesOf(copy), expected);
  EXPECT_EQ(hashesOf(instancesOf(copy)), hashesOf(expected));

  // An identifier fixes every level itself, so the 4s of the state do not show up in the result.
  const InstanceIteration fromIdentifier(RtInternalIdentifier("Kz", {2, 5}, -2), state);
  EXPECT_TRUE(fromIdentifier.isRelative());
  const std::vector<RtInternalIdentifier> itself = {RtInternalIdentifier("Kz", {2, 5}, -2)};
  EXPECT_EQ(instancesOf(fromIdentifier), itself);
  EXPECT_EQ(hashesOf(instancesOf(fromIdentifier)), hashesOf(itself));
}

TEST(InstanceIteration, NoInstanceMeansNoSuchElement) {
  // The range 3-2 has its upper bound below its lower one, so the walk is empty and only
  // firstIdentifier throws.
  const InstanceIteration none(krv::parseFieldReference("Betrag@-2@1@3-2@1"), IterationState({-2, 1}, ""));
  EXPECT_EQ(none.instanceCount(), 0);
  EXPECT_TRUE(instancesOf(none).empty());
  EXPECT_THROW(none.firstIdentifier(), std::runtime_error);
}

TEST(InstanceIteration, MarkerLevelsYieldSemanticIdentifiers) {
  // The marker -6 appears as -4 in the identifier, and the text K1 of the state moves into its
  // semantic index spec.
  const InstanceIteration keyed(krv::parseFieldReference("Betrag@-2@1@-6@1"), IterationState({-2, 1}, "K1"));
  EXPECT_EQ(keyed.firstIdentifier(),
            RtInternalIdentifier("Betrag", {1, -4, 1}, -2, "", krv::SemanticIndexSpec(std::string("K1"))));
}

TEST(InstanceIteration, NarrowingToWhatTheStoreRecorded) {
  krv_test::StoreFixture run;
  // Only rows 1 and 4 are stored; rows 2 and 3 stay missing on purpose.
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "1", "1");
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 4, 1}), "4", "4");

  krv::FieldReferenceBuilder builder;
  builder.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(1).addIndexRange({1, 99}).addIndex(1);
  InstanceIteration rows(builder.build(), IterationState({-2, 1}, ""));
  EXPECT_EQ(rows.instanceCount(), 99);
  // Narrowing lowers the upper bound to the largest recorded row, so 1..99 becomes 1..4. The count
  // is therefore 4 and not 2, since the gaps remain. A second call finds nothing more to cut and
  // returns false.
  EXPECT_TRUE(rows.restrictLevelsFrom(run.store, 1));
  EXPECT_EQ(rows.instanceCount(), 4);
  EXPECT_FALSE(rows.restrictLevelsFrom(run.store, 1));
  EXPECT_FALSE(rows.restrictFirstToStore(run.store));  // the leading level is not open

  // a large domain walks only existing rows after its first
  InstanceIteration large(krv::parseFieldReference("Betrag@-2@1@1-200@1"), IterationState());
  // With the store attached, the walk over 200 candidate rows leaves out 2 and 3 as well, which
  // lowering the upper bound alone would not do.
  large.attachIndexContext(run.store);
  const std::vector<RtInternalIdentifier> expected = {RtInternalIdentifier("Betrag", {1, 1, 1}, -2),
                                                      RtInternalIdentifier("Betrag", {1, 4, 1}, -2)};
  EXPECT_EQ(instancesOf(large), expected);
}

TEST(InstanceListIteration, InnerReferencesInTurnForEachOuterCombination) {
  // The 0 at level 1 of an inner reference is filled with the current value of the outer level.
  const std::vector<krv::FieldReference> inner = {krv::parseFieldReference("A@-2@0@1-2"),
                                                  krv::parseFieldReference("B@-2@0@1-2")};
  InstanceListIteration list(krv::parseFieldReference("G@-2@1-2"), inner, IterationState());
  // Only the outer combinations are counted: 2, although eight identifiers follow.
  EXPECT_EQ(list.instanceCount(), 2);
  std::vector<RtInternalIdentifier> walked;
  // An identifier with an empty name marks the end of the walk, so the loop has to test the name
  // before using the identifier.
  for (RtInternalIdentifier id = list.nextIdentifier(); !id.getName().empty(); id = list.nextIdentifier()) {
    walked.push_back(id);
  }
  const std::vector<RtInternalIdentifier> expected = {
      RtInternalIdentifier("A", {1, 1}), RtInternalIdentifier("A", {1, 2}), RtInternalIdentifier("B", {1, 1}),
      RtInternalIdentifier("B", {1, 2}), RtInternalIdentifier("A", {2, 1}), RtInternalIdentifier("A", {2, 2}),
      RtInternalIdentifier("B", {2, 1}), RtInternalIdentifier("B", {2, 2}),
  };
  EXPECT_EQ(walked, expected);
  // Asking again after the end gives the empty name once more and does not restart the walk.
  EXPECT_TRUE(list.nextIdentifier().getName().empty());
}

TEST(InstanceListIteration, PrepareNarrowsToTheStore) {
  krv_test::StoreFixture run;
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "1", "1");
  const std::vector<krv::FieldReference> inner = {krv::parseFieldReference("Betrag@-2@0@1-9@1")};
  InstanceListIteration list(krv::parseFieldReference("/Erkl@-2@1-5"), inner, IterationState());
  // The stored {1, 2, 1} cuts the outer range 1-5 to 1 and the inner range 1-9 to 1-2. Row 1 is
  // still walked although it was not stored, because the lower bound stays.
  list.prepare(run.store);
  EXPECT_EQ(list.instanceCount(), 1);
  std::vector<RtInternalIdentifier> walked;
  for (RtInternalIdentifier id = list.nextIdentifier(); !id.getName().empty(); id = list.nextIdentifier()) {
    walked.push_back(id);
  }
  const std::vector<RtInternalIdentifier> expected = {RtInternalIdentifier("Betrag", {1, 1, 1}),
                                                      RtInternalIdentifier("Betrag", {1, 2, 1})};
  EXPECT_EQ(walked, expected);
}

namespace {

// Accepts odd rows; remembers the parent it was shown.
class OddRows : public krv::InstanceFilter {
 public:
  bool accepts(const IterationState& state) const override {
    // The indices are copied so that the test can check them after the walk, when the state may no
    // longer exist. A state without parent leaves an empty vector.
    parentIndices = state.getParent() != nullptr ? state.getParent()->getIndices() : std::vector<int>{};
    return state.get(2) % 2 == 1;
  }
  // Mutable because accepts is const but has to record what it saw.
  mutable std::vector<int> parentIndices;
};

}  // namespace

TEST(InstanceIteration, TheFilterSeesEveryCombinationWithTheIterationsState) {
  OddRows filter;
  krv::FieldReferenceBuilder builder;
  // The index -1 takes its value from the state, here 3. The reference gets the filter's address,
  // so the filter is declared first and outlives it.
  builder.setName("Betrag").setRelative(true).setFirstIndex(-2).addIndex(-1).addIndexRange({1, 5}).setInstanceFilter(
      &filter);
  const krv::FieldReference reference = builder.build();
  std::optional<InstanceIteration> iteration;
  // The state passed here is a temporary that dies at the end of the statement, and the source
  // iteration is reset before the walk. The copy can thus rely on neither and needs a state of its
  // own, which the filter then sees as the parent {-2, 3}.
  iteration.emplace(reference, IterationState({-2, 3}, ""));  // the caller's state is gone afterwards
  const InstanceIteration copy(*iteration);
  iteration.reset();
  const std::vector<RtInternalIdentifier> expected = {RtInternalIdentifier("Betrag", {3, 1}, -2),
                                                      RtInternalIdentifier("Betrag", {3, 3}, -2),
                                                      RtInternalIdentifier("Betrag", {3, 5}, -2)};
  EXPECT_EQ(instancesOf(copy), expected);
  EXPECT_EQ(filter.parentIndices, (std::vector<int>{-2, 3}));
}

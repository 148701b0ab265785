/*
 * Compares two routes from an internal identifier to an external one: the data store's own
 * conversion, which gives the expected text, and FindingInstance, which builds the result in
 * buffers it keeps. Both routes are reduced to a string holding either the identifier or the
 * exception's message, so failures have to agree as well. The results of FindingInstance are
 * references, so the instance has to live as long as they are read.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/execution/MainValidatorControllerInstance.h"
#include "tests/runtime/execution/ControllerFixture.h"

using namespace dravelrules_51_0;
using namespace krv_test;

namespace {

// Joins all three parts, as in "/Erkl/Pos/Betrag@-2@1@2@1", so a difference in name, first index
// or any level shows up in the comparison.
std::string describe(const IIdentifier& identifier) {
  std::string text = identifier.getName() + "@" + std::to_string(identifier.getFirstIndex());
  for (int index : identifier.getIndices()) text += "@" + std::to_string(index);
  return text;
}

// The identifier as the data store converts it, or the error it raises.
template <class Convert>
std::string outcome(const Convert& convert) {
  try {
    // The text is made inside the try, so an error in the conversion is turned into a string too,
    // and no reference into an instance leaves this function.
    return describe(convert());
  } catch (const std::exception& e) {
    return std::string("throws ") + e.what();
  }
}

RtExternalIdentifier generalConversion(const DataStore& store, const RtInternalIdentifier& intern, bool keep) {
  RtExternalIdentifier external = store.toExternalIdentifier(intern);
  // The store's conversion may change the first index; without keep the internal one is put back.
  if (!keep) external.setFirstIndex(intern.getFirstIndex());
  return external;
}

struct InstanceRun : ControllerRun {
  // The values are entered before start(), and Name and Betrag lie in different groups, so the
  // conversion has two paths to tell apart.
  InstanceRun() {
    eingabe.add("/Erkl/Allg/Name", {1, 1, 1}, "Muster").add("/Erkl/Pos/Betrag", {1, 2, 1}, "20");
    start();
  }
  const DataStore& store() const { return command->getDataStore(); }
};

}  // namespace

// The kept-buffer form is a fast path of the data store's conversion: every
// state, kept or internal first index, answers the same, also in a row on one
// thread with fewer levels after more.
TEST(FindingInstance, AtAStateAnswersAsTheDataStoresConversion) {
  InstanceRun run;
  // The order counts: states with three levels come before {-2, 1} and {}, and the last one has
  // three levels again, so leftovers of a longer state would show in a shorter one.
  const IterationState states[] = {
      IterationState({-2, 1, 1, 1}, ""), IterationState({-2, 1, 2, 1}, ""), IterationState({1, 1, 1, 1}, ""),
      IterationState({3, 1, 1, 1}, ""),  IterationState({0, 1, 1, 1}, ""),  IterationState({-2, 1}, ""),
      IterationState({}, ""),            IterationState({-2, 1, -6, 1}, "17"),
  };
  // "Unbekannt" has no value in the data and stands for a name that the conversion may not
  // resolve; whatever the store answers for it is the expectation.
  for (const char* name : {"Name", "Betrag", "Unbekannt"}) {
    for (const IterationState& state : states) {
      for (const bool keep : {false, true}) {
        const std::string expected =
            outcome([&] { return generalConversion(run.store(), identifierFromState(name, state), keep); });
        FindingInstance instance;
        EXPECT_EQ(outcome([&]() -> const IIdentifier& { return instance.atState(run.store(), name, state, keep); }),
                  expected)
            << name << " " << describe(RtExternalIdentifier("", state.getIndices())) << " " << keep;
      }
    }
  }
}

TEST(FindingInstance, AFixedInstanceAnswersAsTheDataStoresConversion) {
  InstanceRun run;
  const struct {
    const char* name;
    int first;
    std::vector<int> indices;
  } cases[] = {{"Name", -2, {1, 1, 1}}, {"Betrag", -2, {1, 2, 1}}, {"Betrag", 2, {1, 1, 1}},
               {"Name", 1, {}},         {"Name", -2, {}},          {"Unbekannt", -2, {1}}};
  for (const auto& c : cases) {
    for (const bool keep : {false, true}) {
      const std::string expected = outcome(
          [&] { return generalConversion(run.store(), RtInternalIdentifier(c.name, c.indices, c.first), keep); });
      FindingInstance instance;
      // fixed() takes no index argument: the caller fills the instance's own buffer through
      // indices() before the call.
      instance.indices() = c.indices;
      EXPECT_EQ(
          outcome([&]() -> const IIdentifier& { return instance.fixed(run.store(), c.name, c.first, keep); }),
          expected)
          << c.name << " " << c.first << " " << keep;
    }
  }
}

// Two instances alive at once do not share their buffers.
TEST(FindingInstance, NestedUsesKeepTheirOwnIndices) {
  InstanceRun run;
  FindingInstance outer;
  // The reference is read again at the end of the test, after the inner instance has been used and
  // destroyed.
  const IIdentifier& a = outer.atState(run.store(), "Name", IterationState({-2, 1, 1, 1}, ""), false);
  {
    FindingInstance inner;
    const IIdentifier& b = inner.atState(run.store(), "Betrag", IterationState({-2, 1, 2, 1}, ""), false);
    EXPECT_EQ(describe(b), "/Erkl/Pos/Betrag@-2@1@2@1");
  }
  // With a shared buffer this would show the inner indices, 1@2@1 instead of 1@1@1.
  EXPECT_EQ(describe(a), "/Erkl/Allg/Name@-2@1@1@1");
  // clone() hands over a new object, which the unique_ptr has to free; the copy must carry the
  // same name and indices.
  const std::unique_ptr<IIdentifier> copy(a.clone());
  EXPECT_EQ(describe(*copy), describe(a));
}

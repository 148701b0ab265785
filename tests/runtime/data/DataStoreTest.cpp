/*
 * These tests store field values under an identifier made of a name and an index list, then check
 * what can be read back and what the store derives from them: level maxima, section counts,
 * existing index prefixes, faulty groups and lookup by key. A fixture supplies the store together
 * with its metadata. The semantic index tests first adjust the metadata tables and then build the
 * fixture from them, so a group entry can be found by the value of its index field instead of by
 * its position. In index lists -4 marks a position still to be resolved by key, and -5 is the
 * result when no entry has that key.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/data/DataStore.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/execution/IApplikationsBed.h"
#include "tests/runtime/data/StoreFixture.h"

namespace krv = dravelrules_51_0;
using krv::IterationState;
using krv::RtExternalIdentifier;
using krv::RtInternalIdentifier;
using krv::SemanticIndexSpec;
using krv_test::StoreFixture;

namespace {

// Builds an identifier whose index list holds -4 where the spec has to supply the position. The
// arguments are taken by value and moved on, so callers can pass temporaries without a further
// copy. The -2 and the empty second name are the same for each identifier made here.
RtInternalIdentifier semantic(std::string name, std::vector<int> indices, SemanticIndexSpec spec) {
  return RtInternalIdentifier(std::move(name), std::move(indices), -2, "", std::move(spec));
}

}  // namespace

TEST(DataStore, KeepsTheFirstValueWithItsInputAndInternalText) {
  StoreFixture run;
  const RtInternalIdentifier betrag("Betrag", {1, 2, 1});
  run.store.storeValue(betrag, "1.000", "1000");
  // A second store under the same identifier changes neither text: after "1.000"/"1000", the pair
  // "2.000"/"2000" is dropped. Code that stores twice therefore cannot use the later call to
  // correct the earlier one.
  run.store.storeValue(betrag, "2.000", "2000");
  EXPECT_EQ(run.store.getValue(betrag), "1000");
  EXPECT_EQ(run.store.getInputValue(betrag), "1.000");
  EXPECT_TRUE(run.store.hasValue(betrag));
  // the second name plays no part in finding the value
  EXPECT_TRUE(run.store.hasValue(RtInternalIdentifier("Betrag", {1, 2, 1}, -2, "Kategorie", SemanticIndexSpec())));

  // A value that was not stored reads as an empty text in both forms instead of raising an error;
  // hasValue reports the absence directly.
  const RtInternalIdentifier absent("Betrag", {1, 3, 1});
  EXPECT_EQ(run.store.getValue(absent), "");
  EXPECT_EQ(run.store.getInputValue(absent), "");
  EXPECT_FALSE(run.store.hasValue(absent));
}

TEST(DataStore, AValueReadBackFromTheStoreCanBeStoredAgain) {
  // Each store of views into the store's own buffer grows that buffer.
  StoreFixture run;
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "1.000", "1000");
  // Each row is filled from the one before it, so the texts of row 1 travel through 199 stores and
  // a single damaged copy would carry on into the following rows.
  for (int row = 2; row <= 200; ++row) {
    const RtInternalIdentifier previous("Betrag", {1, row - 1, 1});
    // Owned copies are made before the store call, because the views returned by the getters may
    // no longer be valid once the buffer has grown. The comparison afterwards needs texts that do
    // not depend on it.
    const std::string input(run.store.getInputValue(previous));
    const std::string internal(run.store.getValue(previous));
    krv::FieldKey key;
    // An assertion that ends the test is used here because the key is filled through the reference
    // and the next lines store and read with it.
    ASSERT_TRUE(run.store.keyOf(RtInternalIdentifier("Betrag", {1, row, 1}), key));
    // Both text arguments point into the buffer that this call extends, so the store has to cope
    // with its source moving while it copies.
    run.store.storeValue(key, run.store.getInputValue(previous), run.store.getValue(previous));
    EXPECT_EQ(run.store.getInputValue(key), input);
    EXPECT_EQ(run.store.getValue(key), internal);
  }
}

namespace {

// What a run of stores leaves: keys, level maxima, sections and the texts read back.
std::string storeRun(const std::vector<std::pair<RtInternalIdentifier, std::string>>& values) {
  StoreFixture run;
  // The appended "i" makes the internal text differ from the input text, so a run that mixed the
  // two up would give another summary: "5" is read back as "5/5i".
  for (const auto& [identifier, text] : values) run.store.storeValue(identifier, text, text + "i");
  std::string summary = std::to_string(run.store.getStoredKeys().size());
  // The levels go beyond the three indices used by the callers, so maxima left over at unused
  // levels would show as well.
  for (int level = 0; level <= 8; ++level) summary += " " + std::to_string(run.store.getLevelMaximum(level));
  summary += " " + std::to_string(run.store.getMaxLastIndex()) + " " + std::to_string(run.store.getFirstIndexCount());
  for (const std::string& section : run.store.getLayout().sectionNames()) {
    summary += " " + section + std::to_string(run.store.getSectionOccurrences(section, -2));
  }
  for (const auto& [identifier, text] : values) {
    summary += " " + std::string(run.store.getInputValue(identifier)) + "/" + std::string(run.store.getValue(identifier));
  }
  return summary;
}

}  // namespace

TEST(DataStore, AStoreOnTablesKeptFromEarlierRunsAnswersAsANewOne) {
  // These values reach further than the small run: first index 4, second index 7 and an additional
  // field. If any of that survived into the next run, its maxima, counts or key number would
  // differ from the reference.
  const std::vector<std::pair<RtInternalIdentifier, std::string>> big = {
      {RtInternalIdentifier("Betrag", {3, 7, 1}), "9"}, {RtInternalIdentifier("Betrag", {2, 1, 1}), "8"},
      {RtInternalIdentifier("Art", {4, 1}), "1"}};
  const std::vector<std::pair<RtInternalIdentifier, std::string>> small = {
      {RtInternalIdentifier("Betrag", {1, 2, 1}), "5"}};
  std::string fresh;
  std::string freshEmpty;
  // The reference summaries are computed on a separate thread, apart from whatever earlier tests
  // left behind on this one. The join comes before the strings are read, so the two threads do not
  // touch them at the same time.
  std::thread([&] {
    fresh = storeRun(small);
    freshEmpty = storeRun({});
  }).join();
  // The result is discarded; the run is there to leave larger tables behind. It is repeated before
  // the empty run below, since the small run in between would otherwise be the last one to have
  // used them.
  storeRun(big);
  EXPECT_EQ(storeRun(small), fresh);
  storeRun(big);
  EXPECT_EQ(storeRun({}), freshEmpty);
}

TEST(DataStore, LevelMaximaSectionsAndCounts) {
  StoreFixture run;
  EXPECT_EQ(run.store.getLevelMaximum(1), 1);  // nothing stored yet
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 4, 1}), "5", "5");
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "5", "5");
  run.store.storeValue(RtInternalIdentifier("Betrag", {2, 1, 1}), "5", "5");
  run.store.storeValue(RtInternalIdentifier("Art", {1, 1}), "1", "1");

  struct Case {
    int level, maximum;
  };
  // Level n looks at the nth index, counted from 1. The first indices 1, 1, 2 and 1 give 2; at
  // level 2 the 4 stored first survives the later 2 and 1. Level 0 gives 0, and level 7, which no
  // identifier here reaches, gives 1, as a store without values does for level 1.
  const Case maxima[] = {{0, 0}, {1, 2}, {2, 4}, {3, 1}, {7, 1}};
  for (const Case& c : maxima) EXPECT_EQ(run.store.getLevelMaximum(c.level), c.maximum) << c.level;
  EXPECT_EQ(run.store.getMaxLastIndex(), 1);
  EXPECT_EQ(run.store.getFirstIndexCount(), 0);  // no field with a repetition limit

  EXPECT_TRUE(run.store.hasSection("Erkl"));
  EXPECT_TRUE(run.store.hasSection("Vorsatz"));
  EXPECT_FALSE(run.store.hasSection("UN"));
  // The second argument selects the leading value under which occurrences are counted. The fields
  // were stored under -2 with first indices 1 and 2, which makes two; nothing was stored under 1,
  // so the next count is 0.
  EXPECT_EQ(run.store.getSectionOccurrences("Erkl", -2), 2);
  EXPECT_EQ(run.store.getSectionOccurrences("Erkl", 1), 0);
  EXPECT_EQ(run.store.getSectionOccurrences("UN", -2), 0);
  // Checked with an assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(run.store.findSection("Vorsatz"), nullptr);
  EXPECT_EQ(run.store.findSection("Vorsatz")->count(-2), 1u);
  EXPECT_EQ(run.store.getMaxFirstIndexOfSections({"UN"}), 0);
  // As soon as one of the named sections is present the answer is -2, not the highest first index
  // 2; with none present, as in the line before, it is 0.
  EXPECT_EQ(run.store.getMaxFirstIndexOfSections({"Erkl", "UN"}), -2);

  // every stored prefix exists; -4 stands for any value after the level
  krv::IndexContext& context = run.store.getIndexContext();
  // The lists start with the leading value -2, so {-2, 1, 4} is the prefix of the value stored at
  // {1, 4, 1}. With 0 as second argument a position in the middle may hold any value: 9 passes
  // because 4 was stored under first index 1. The last position is still compared, so {-2, 2} is
  // found and {-2, 3} is not.
  EXPECT_TRUE(context.exists({-2, 1, 4}, -1));
  EXPECT_FALSE(context.exists({-2, 1, 3}, -1));
  EXPECT_TRUE(context.exists({-2, 9, 4}, 0));
  EXPECT_TRUE(context.exists({-2, 2}, 0));
  EXPECT_FALSE(context.exists({-2, 3}, 0));
}

TEST(DataStore, FaultyInstancesMarkTheirEnclosingGroups) {
  StoreFixture run;
  run.store.markFaulty(RtInternalIdentifier("Betrag", {1, 2, 1}));

  struct Case {
    RtInternalIdentifier identifier;
    bool withoutGroups, withGroups;
  };
  // One faulty field at {1, 2, 1} makes /Erkl/Pos {1, 2} and /Erkl {1} count as faulty, but only
  // when groups are asked for. Other instances of these groups stay clear, and so does the
  // neighbouring field "Bez" in the same instance.
  const Case cases[] = {
      {RtInternalIdentifier("Betrag", {1, 2, 1}), true, true},
      {RtInternalIdentifier("Betrag", {1, 3, 1}), false, false},
      {RtInternalIdentifier("/Erkl/Pos", {1, 2}), false, true},
      {RtInternalIdentifier("/Erkl/Pos", {1, 3}), false, false},
      {RtInternalIdentifier("/Erkl", {1}), false, true},
      {RtInternalIdentifier("/Erkl", {2}), false, false},
      {RtInternalIdentifier("Bez", {1, 2, 1}), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run.store.isFaulty(c.identifier, false), c.withoutGroups) << c.identifier.getName();
    EXPECT_EQ(run.store.isFaulty(c.identifier, true), c.withGroups) << c.identifier.getName();
  }

  std::set<const krv::IIdentifier*> faulty;
  run.store.collectFaultyIdentifiers(faulty);
  // The enclosing groups are not collected, only the field that was marked. It was marked by its
  // short name and comes back with its full path.
  ASSERT_EQ(faulty.size(), 1u);
  EXPECT_EQ((*faulty.begin())->getName(), "/Erkl/Pos/Betrag");
  EXPECT_EQ((*faulty.begin())->getIndices(), (std::vector<int>{1, 2, 1}));
}

TEST(DataStore, HostIdentifiersOfFaultyValuesBecomeInternalOnes) {
  StoreFixture run;
  // Adding a host identifier only queues it; isFaulty does not see it until
  // registerFaultyIdentifiers has run. A full path and a short name are both accepted.
  run.store.addExternalIdentifier(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 3, 1}));
  run.store.addExternalIdentifier(RtExternalIdentifier("Name", {1, 1, 1}));
  EXPECT_FALSE(run.store.isFaulty(RtInternalIdentifier("Betrag", {1, 3, 1}), false));
  run.store.registerFaultyIdentifiers();
  EXPECT_TRUE(run.store.isFaulty(RtInternalIdentifier("Betrag", {1, 3, 1}), false));
  EXPECT_TRUE(run.store.isFaulty(RtInternalIdentifier("Name", {1, 1, 1}), false));
  // No fault was reported for this group itself; it counts as faulty through the field "Name"
  // inside it.
  EXPECT_TRUE(run.store.isFaulty(RtInternalIdentifier("/Erkl/Allg", {1, 1}), true));

  StoreFixture unknown;
  // A path the metadata does not know is accepted when it is added and leads to the exception only
  // on registration, so callers must expect the failure there.
  unknown.store.addExternalIdentifier(RtExternalIdentifier("/Erkl/Nirgends", {1, 1}));
  EXPECT_THROW(unknown.store.registerFaultyIdentifiers(), std::invalid_argument);
}

TEST(DataStore, UndeclaredNamesKeepTheirFirstIdentifier) {
  StoreFixture run;
  run.store.addExternalIdentifierByName(RtExternalIdentifier("Fremd", {1, 1}));
  // The same name with other indices does not replace the first entry: {1, 1} stays and {2, 1} is
  // dropped, which leaves two names after three calls.
  run.store.addExternalIdentifierByName(RtExternalIdentifier("Fremd", {2, 1}));
  run.store.addExternalIdentifierByName(RtExternalIdentifier("Anders", {3}));
  const auto& undeclared = run.store.getExternalIdentifiersByName();
  ASSERT_EQ(undeclared.size(), 2u);
  EXPECT_EQ(undeclared.at("Fremd").getIndices(), (std::vector<int>{1, 1}));
}

TEST(DataStore, HostFormNamesTheFieldByItsPath) {
  StoreFixture run;
  const RtExternalIdentifier external = run.store.toExternalIdentifier(RtInternalIdentifier("Betrag", {1, 2, 1}));
  // The short name is expanded to the full path, while the indices and the leading value -2 are
  // carried over unchanged.
  EXPECT_EQ(external, RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 2, 1}, -2));
}

TEST(DataStore, ApplicationConditionsByName) {
  StoreFixture run;
  EXPECT_EQ(run.store.getApplikationsBed("X"), nullptr);
  run.store.setApplikationsBedingungen({{"X", nullptr}});
  // A name registered with a null condition gives the same answer as an unknown name, so the
  // lookup cannot tell the two apart.
  EXPECT_EQ(run.store.getApplikationsBed("X"), nullptr);
  EXPECT_EQ(run.store.getDaten(), nullptr);
}

namespace {

// The test below compares only the addresses of two such objects and does not call evaluate.
struct NoCondition final : dravelrules_51_0::IApplikationsBed {
  bool evaluate(const dravelrules_51_0::IDaten&, const dravelrules_51_0::IIdentifier&,
                std::set<RtExternalIdentifier>&, const std::set<const dravelrules_51_0::IIdentifier*>&,
                dravelrules_51_0::ILogger&) override {
    return false;
  }
};

}  // namespace

// Copied conditions stay with the store; referred ones are read in place
// until forgotten, and none is found after that.
TEST(DataStore, ApplicationConditionsCopiedReferredAndForgotten) {
  StoreFixture run;
  NoCondition a, b;
  run.store.setApplikationsBedingungen({{"A", &a}});
  EXPECT_EQ(run.store.getApplikationsBed("A"), &a);
  dravelrules_51_0::DataStore::Applikationsbedingungen caller = {{"B", &b}};
  // Referring to the caller's map replaces the copied set, which is why "A" is no longer found
  // although it was registered before.
  run.store.referToApplikationsBedingungen(caller);
  EXPECT_EQ(run.store.getApplikationsBed("A"), nullptr);
  // Added after the store was pointed at the map and found at once, which shows that no copy was
  // taken. The map must therefore live until the store is told to forget it.
  caller["A"] = &a;
  EXPECT_EQ(run.store.getApplikationsBed("A"), &a);
  EXPECT_EQ(run.store.getApplikationsBed("B"), &b);
  run.store.forgetApplikationsBedingungen();
  EXPECT_EQ(run.store.getApplikationsBed("A"), nullptr);
  EXPECT_EQ(run.store.getApplikationsBed("B"), nullptr);
}

namespace {

// The test data kind with "Bez" as index field of the repeated group /Erkl/Pos.
struct IndexedTables : krv_test::TestTabellen {
  IndexedTables() {
    // The field is flagged as an index field and the group lists it by name, so both sides of the
    // metadata agree. This has to happen before the fixture is built from the tables.
    feld("/Erkl/Pos/Bez").indexField = true;
    containerAt("/Erkl/Pos").indexFelder = "Bez";
  }
};

}  // namespace

TEST(DataStoreSemanticIndex, EntriesAreFoundByTheValueOfTheirIndexField) {
  IndexedTables tables;
  StoreFixture run(tables);
  krv::DataStore& store = run.store;
  store.storeValue(RtInternalIdentifier("Bez", {1, 1, 1}), "A", "A");
  store.storeValue(RtInternalIdentifier("Bez", {1, 2, 1}), "B", "B");
  store.storeValue(RtInternalIdentifier("Bez", {1, 3, 1}), "A", "A");  // the later entry wins
  store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "20", "20");
  store.storeValue(RtInternalIdentifier("Betrag", {1, 3, 1}), "30", "30");
  store.storeValue(RtInternalIdentifier("Name", {1, 1, 1}), "B", "B");

  struct Case {
    SemanticIndexSpec spec;
    std::vector<int> resolved;
    std::string value;
  };
  // Key "B" leads to entry 2, and "A" to entry 3 because that one was stored after entry 1. A spec
  // can also name a field whose value is the key: "Name" holds "B" and gives entry 2, whereas
  // "Ort" has no value and ends at -5 like the unknown key "Z". Only the position holding -4 is
  // replaced.
  const Case cases[] = {
      {SemanticIndexSpec(std::string("B")), {1, 2, 1}, "20"},
      {SemanticIndexSpec(std::string("A")), {1, 3, 1}, "30"},
      {SemanticIndexSpec(std::string("Z")), {1, -5, 1}, ""},
      {SemanticIndexSpec(RtInternalIdentifier("Name", {1, 1, 1})), {1, 2, 1}, "20"},
      {SemanticIndexSpec(RtInternalIdentifier("Ort", {1, 1, 1})), {1, -5, 1}, ""},
  };
  for (const Case& c : cases) {
    const RtInternalIdentifier betrag = semantic("Betrag", {1, -4, 1}, c.spec);
    const RtInternalIdentifier resolved = store.resolveSemanticIndex(betrag);
    EXPECT_EQ(resolved.getIndices(), c.resolved) << c.value;
    // A resolved identifier no longer carries a spec; its index list alone identifies the value.
    EXPECT_TRUE(resolved.getSemanticIndexSpec().isNone());
    EXPECT_EQ(store.getValue(betrag), c.value);
    EXPECT_EQ(store.hasValue(betrag), !c.value.empty());
    EXPECT_EQ(store.toExternalIdentifier(betrag).getIndices(), c.resolved);
  }

  const RtInternalIdentifier byKey = semantic("Betrag", {1, -4, 1}, SemanticIndexSpec(std::string("B")));
  // The result names the group's index field but keeps the -4 and the spec, so reading it resolves
  // the same entry and returns the key itself.
  const RtInternalIdentifier indexField = store.indexFieldIdentifierFor(byKey);
  EXPECT_EQ(indexField, semantic("Bez", {1, -4, 1}, SemanticIndexSpec(std::string("B"))));
  EXPECT_EQ(store.getValue(indexField), "B");

  // Entries 1 and 3 share the key "A", which is listed once.
  EXPECT_EQ(store.getSemanticKeys({"/Erkl/Pos"}, {-2, 1}), (std::vector<std::string>{"A", "B"}));
  // /Erkl occurs once: its position is taken as 1 whatever the state says
  EXPECT_EQ(store.getSemanticKeys({"/Erkl/Pos"}, {-2, 2}), (std::vector<std::string>{"A", "B"}));

  // Position 2 counts the leading -2 as position 0, so the 9 is replaced by the entry found for
  // "B" and the state's text becomes the key. An unknown key puts -5 there.
  const IterationState keyed = store.stateForKey(IterationState({-2, 1, 9}, ""), "/Erkl/Pos", 2, "B");
  EXPECT_EQ(keyed.getIndices(), (std::vector<int>{-2, 1, 2}));
  EXPECT_EQ(keyed.getText(), "B");
  EXPECT_EQ(store.stateForKey(IterationState({-2, 1, 9}, ""), "/Erkl/Pos", 2, "Q").getIndices(),
            (std::vector<int>{-2, 1, -5}));
}

TEST(DataStoreSemanticIndex, FaultyIndexFieldsAreRememberedPerGroupInstance) {
  IndexedTables tables;
  StoreFixture run(tables);
  run.store.markFaulty(RtInternalIdentifier("Bez", {1, 2, 1}));
  // The group's own index plays no part: a fault at {1, 2, 1} also answers for {1, 7, 1}, because
  // both lie in /Erkl {1}. Under /Erkl {2} nothing was marked.
  EXPECT_TRUE(run.store.isFaultyIndexField(RtInternalIdentifier("Bez", {1, 7, 1})));
  EXPECT_FALSE(run.store.isFaultyIndexField(RtInternalIdentifier("Bez", {2, 7, 1})));
  EXPECT_FALSE(run.store.isFaultyIndexField(RtInternalIdentifier("Betrag", {1, 2, 1})));
}

namespace {

constexpr const char* BEZ_WERTE[] = {"A", "B", nullptr};
constexpr const char* BEZ_SPALTEN[] = {"Gruppe", nullptr};
// Cells follow the order of the values, one for each because there is a single column, so "A"
// belongs to "G1". The null pointer ends each of these arrays.
constexpr const char* BEZ_ZELLEN[] = {"G1", "G2", nullptr};
constexpr krv::FormatParameterEnumeration BEZ_MIT_VORGABE{"", BEZ_WERTE, nullptr, BEZ_SPALTEN, BEZ_ZELLEN, "A"};

// The group /Erkl/Pos addressed by "Bez", an enumeration with the default
// "A" and a category column "Gruppe".
struct DefaultedTables : IndexedTables {
  explicit DefaultedTables(bool mandatory = false) {
    krv::MetaFeldDefinition& bez = feld("/Erkl/Pos/Bez");
    bez.formatTyp = krv::FormatParameterEnumeration::formatTyp;
    // The metadata keeps a pointer, so the parameter object must outlive the tables; as a constant
    // at namespace scope it does.
    bez.formatParameter = &BEZ_MIT_VORGABE;
    bez.explicitlyMandatory = mandatory;
  }
};

}  // namespace

TEST(DataStoreSemanticIndex, AGroupOccurringOnceWithoutKeyGetsTheDefault) {
  DefaultedTables tables;
  StoreFixture run(tables);
  // Storing another field of the group creates an entry without a key, which is the situation the
  // default is meant for.
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "10", "10");
  run.store.addDefaultIndexValues();
  const RtInternalIdentifier bez("Bez", {1, 1, 1});
  EXPECT_EQ(run.store.getValue(bez), "A");
  // The default also enters the lookup tables, so the amount can now be found by key "A" and not
  // just by its position.
  EXPECT_EQ(run.store.getValue(semantic("Betrag", {1, -4, 1}, SemanticIndexSpec(std::string("A")))), "10");
  // read through the category column
  EXPECT_EQ(run.store.getValue(RtInternalIdentifier("Bez", {1, 1, 1}, -2, "Gruppe", SemanticIndexSpec())), "G1");
  // A category name that is not a column of the enumeration gives an empty text rather than the
  // value itself.
  EXPECT_EQ(run.store.getValue(RtInternalIdentifier("Bez", {1, 1, 1}, -2, "Farbe", SemanticIndexSpec())), "");

  // collecting uses the entry table up
  krv::SemanticIndexTables semanticTables(run.meta);
  // A separate table object starts without entries, so the result depends on this one call and not
  // on what the store has already completed.
  semanticTables.onValueStored(RtInternalIdentifier("Betrag", {1, 1, 1}), "10");
  EXPECT_EQ(semanticTables.collectMissingIndexFields(), (std::set<RtInternalIdentifier>{bez}));
  EXPECT_TRUE(semanticTables.collectMissingIndexFields().empty());
}

TEST(DataStoreSemanticIndex, NoDefaultForRepeatedKeyedOrMandatoryGroups) {
  {
    DefaultedTables tables;
    StoreFixture twice(tables);
    twice.store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "10", "10");
    // With two entries lacking a key, neither gets the default; both would otherwise share the key
    // "A" and could not be told apart by it.
    twice.store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "20", "20");
    twice.store.addDefaultIndexValues();
    EXPECT_FALSE(twice.store.hasValue(RtInternalIdentifier("Bez", {1, 1, 1})));
  }
  {
    DefaultedTables tables;
    StoreFixture keyed(tables);
    // A key that was stored explicitly is kept, even though it differs from the default.
    keyed.store.storeValue(RtInternalIdentifier("Bez", {1, 1, 1}), "B", "B");
    keyed.store.addDefaultIndexValues();
    EXPECT_EQ(keyed.store.getValue(RtInternalIdentifier("Bez", {1, 1, 1})), "B");
  }
  {
    // When the index field is explicitly mandatory, its absence stays visible instead of being
    // covered by the default.
    DefaultedTables tables(true);
    StoreFixture mandatory(tables);
    mandatory.store.storeValue(RtInternalIdentifier("Betrag", {1, 1, 1}), "10", "10");
    mandatory.store.addDefaultIndexValues();
    EXPECT_FALSE(mandatory.store.hasValue(RtInternalIdentifier("Bez", {1, 1, 1})));
  }
}

namespace {

// "Betrag", a number field, as the index field of /Erkl/Pos (alone or beside "Bez").
struct NumberKeyedTables : krv_test::TestTabellen {
  // Both fields are flagged whichever list is passed; the comma-separated list decides how many of
  // them key the group.
  explicit NumberKeyedTables(const char* indexFields) {
    feld("/Erkl/Pos/Betrag").indexField = true;
    feld("/Erkl/Pos/Bez").indexField = true;
    containerAt("/Erkl/Pos").indexFelder = indexFields;
  }
};

// The expected texts are written with a comma and converted to the separator of the metadata, so
// the cases hold whichever separator it uses.
std::string withSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == ',') c = separator;
  }
  return text;
}

}  // namespace

TEST(SemanticIndexTables, NumberKeysAreNormalised) {
  NumberKeyedTables tables("Betrag");
  StoreFixture run(tables);
  const char separator = run.meta->getDezimaltrenner();
  const krv::SemanticIndexTables& semanticTables = run.store.getSemanticIndexTables();
  // Leading zeros go, as do trailing zeros after the separator, and then a separator with nothing
  // behind it: "12,500" becomes "12,5" and "12,00" becomes "12". "0,50" loses even its only
  // leading digit and becomes ",5". If no digit is left the result is "0" without a sign, an empty
  // text stays empty, and the zeros of "100" are kept.
  const std::pair<const char*, const char*> cases[] = {
      {"007", "7"}, {"12,500", "12,5"}, {"12,00", "12"}, {"0,50", ",5"}, {"-0,00", "0"},
      {"000", "0"}, {"-3", "-3"},       {"", ""},        {"100", "100"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(semanticTables.normalizeKey("Betrag", withSeparator(text, separator)), withSeparator(expected, separator))
        << text;
  }
  // only number fields normalise
  EXPECT_EQ(semanticTables.normalizeKey("Bez", "007"), "007");

  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "0", withSeparator("0,00", separator));
  // The list names only the enclosing instance, and the result is the entry's own index within the
  // group. The key asked for is normalised too, so "0,0" finds the same entry as "0".
  EXPECT_EQ(semanticTables.lookupEntry("/Erkl/Pos", {1}, "0"), 2);
  EXPECT_EQ(semanticTables.lookupEntry("/Erkl/Pos", {1}, withSeparator("0,0", separator)), 2);
  EXPECT_EQ(semanticTables.lookupEntry("/Erkl/Pos", {2}, "0"), -5);
  EXPECT_EQ(semanticTables.indexFieldNameOf("/Erkl/Pos"), "Betrag");
}

TEST(SemanticIndexTables, TwoIndexFieldsLookUpKeysUnchanged) {
  NumberKeyedTables tables("Bez,Betrag");
  StoreFixture run(tables);
  const char separator = run.meta->getDezimaltrenner();
  run.store.storeValue(RtInternalIdentifier("Betrag", {1, 2, 1}), "0", withSeparator("0,00", separator));
  const krv::SemanticIndexTables& semanticTables = run.store.getSemanticIndexTables();
  // With two index fields there is no single name to return, and a key cannot be assigned to a
  // number field for normalising. The lookup takes it as it stands, so "0" is found and "0,00" is
  // not.
  EXPECT_EQ(semanticTables.indexFieldNameOf("/Erkl/Pos"), "");
  EXPECT_EQ(semanticTables.lookupEntry("/Erkl/Pos", {1}, "0"), 2);  // stored normalised
  EXPECT_EQ(semanticTables.lookupEntry("/Erkl/Pos", {1}, withSeparator("0,00", separator)), -5);
  // Keys are tracked for each enclosing instance: the one stored under {1} does not count for {2}.
  EXPECT_FALSE(semanticTables.hasNoKeys("/Erkl/Pos", {1}));
  EXPECT_TRUE(semanticTables.hasNoKeys("/Erkl/Pos", {2}));
}

TEST(IdentifierConversion, HostIdentifiersAndPatternsAgainstTheMetaData) {
  StoreFixture run;
  const RtInternalIdentifier converted =
      krv::toRtInternalIdentifier(RtExternalIdentifier("/Erkl/Pos/Betrag", {1, 2, 1}, 3), *run.meta);
  EXPECT_EQ(converted, RtInternalIdentifier("Betrag", {1, 2, 1}, 3));
  EXPECT_THROW(krv::toRtInternalIdentifier(RtExternalIdentifier("/Erkl/Nirgends", {1, 1}), *run.meta),
               std::invalid_argument);

  // /Erkl occurs once, /Erkl/Pos up to 99 times
  const RtInternalIdentifier pattern("Betrag", {1, 1, 1});
  // At a level that occurs once, index 0 is accepted for 1. At the repeatable second level 0 is
  // not accepted, and plain matches, which gets no metadata, rejects it at the first level as
  // well.
  EXPECT_TRUE(krv::matchesWithLimits(pattern, RtInternalIdentifier("Betrag", {0, 1, 1}), *run.meta));
  EXPECT_FALSE(krv::matchesWithLimits(pattern, RtInternalIdentifier("Betrag", {1, 0, 1}), *run.meta));
  EXPECT_FALSE(krv::matches(pattern, RtInternalIdentifier("Betrag", {0, 1, 1})));
}

// The data store and the iteration as the rules use them: storing every
// field of the form once, reading values by identifier, walking a large
// domain with the existence test.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/IterationSpec.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

const Meta_olva_q71_2022& meta() { return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()); }

// One instance of every field of the form, each index 1.
const std::vector<RtInternalIdentifier>& instances() {
  static const std::vector<RtInternalIdentifier> all = [] {
    std::vector<RtInternalIdentifier> ids;
    const IMetaDataValidierung& validierung = meta().getMetaDataValidierung();
    // The walk ends at the first number without a field, so it relies on field numbers running
    // from 0 without gaps.
    for (int i = 0; const IMetaFeld* f = meta().getModel().getFeldByNummer(i); ++i) {
      // A field with two index levels gets the indices {1, 1}; one without levels gets an empty
      // list.
      const std::size_t levels = validierung.getMaxIndices(*f).size();
      ids.emplace_back(boost::any_cast<const std::string&>(f->getWert(KEY_UniqueName)), std::vector<int>(levels, 1));
    }
    return ids;
  }();
  return all;
}

struct Run {
  ValidierungsModus mode;
  // The member order matters: display is initialised from mode, and store takes the addresses of
  // both, so each must be declared after what it uses.
  DarstellungsInformation display{',', mode.darstellungsOptionen, 2022};
  DataStore store{&meta().getMetaDataValidierung(), &mode, &display};

  Run() {
    for (const RtInternalIdentifier& id : instances()) store.storeValue(id, "1", "1");
  }
};

void BM_StoreEveryField(benchmark::State& state) {
  for (auto _ : state) {
    // Filling happens in Run's constructor, so an iteration times the set-up, one store per field
    // and the destruction of the whole store.
    Run run;
    benchmark::DoNotOptimize(run.store.getMaxLastIndex());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(instances().size()));
}
BENCHMARK(BM_StoreEveryField);

void BM_GetValue(benchmark::State& state) {
  Run run;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(run.store.getValue(instances()[i]));
    // Wrapping round at the end spreads the lookups over all stored fields instead of repeating
    // one.
    if (++i == instances().size()) i = 0;
  }
}
BENCHMARK(BM_GetValue);

// A field of a repeated group: the first whose limits allow more than one entry at some level.
RtInternalIdentifier repeatedField(std::size_t& level, int& limit) {
  const IMetaDataValidierung& validierung = meta().getMetaDataValidierung();
  for (const RtInternalIdentifier& id : instances()) {
    const MetaIndexListe& limits = validierung.getFeldMaxIndices(id.getName());
    // The level and limit found go back through the reference parameters. If no field qualifies,
    // limit keeps the caller's value and a default identifier is returned.
    for (level = 0; level < limits.size(); ++level) {
      if (limits[level] > 1) {
        limit = static_cast<int>(limits[level]);
        return id;
      }
    }
  }
  return RtInternalIdentifier();
}

void BM_WalkLargeDomainWithExistenceTest(benchmark::State& state) {
  Run run;
  std::size_t level = 0;
  int limit = 1;
  RtInternalIdentifier field = repeatedField(level, limit);
  // Only every seventh entry exists: with a limit of 20, entries 1, 8 and 15 are stored, so the
  // existence test meets mostly gaps.
  for (int entry = 1; entry <= limit; entry += 7) {
    field.indices()[level] = entry;
    run.store.storeValue(field, "1", "1");
  }
  // The bounds have one slot more than the field has indices, so index level n sits in slot n + 1.
  // For two levels, with level 1 repeated up to 20, lower is {-2, 1, 1} and upper is {-2, 1, 20}.
  std::vector<int> lower(field.getIndices().size() + 1, 1);
  lower[0] = -2;
  std::vector<int> upper = lower;
  upper[level + 1] = limit;
  for (auto _ : state) {
    // The spec is built inside the loop, so its construction is timed together with the walk.
    IterationSpec spec(lower, upper, &run.store.getIndexContext(), -1);
    int states = 0;
    for (auto it = spec.iterator(); it.hasNext(); it.next()) ++states;
    benchmark::DoNotOptimize(states);
  }
}
BENCHMARK(BM_WalkLargeDomainWithExistenceTest);

}  // namespace

BENCHMARK_MAIN();

// Field lookups of the form's meta model, as the formal check, the data store
// and the rules ask them for every value.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

// The reference cast throws std::bad_cast if the instance is of another class.
const Meta_olva_q71_2022& meta() { return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()); }

struct Namen {
  std::vector<std::string> ids;
  std::vector<std::string> pfade;
};

// Collects the unique name and the path of each field once, at the first call. Both lists are in
// the order of the field numbers, so the same index means the same field in each.
const Namen& namen() {
  static const Namen n = [] {
    Namen alle;
    // Numbers are asked from 0 upwards until the first null: with fields 0, 1 and 2, the call for
    // 3 ends the loop. A gap in the numbers would cut the lists short there.
    for (int i = 0; const IMetaFeld* f = meta().getModel().getFeldByNummer(i); ++i) {
      alle.ids.push_back(boost::any_cast<const std::string&>(f->getWert(KEY_UniqueName)));
      alle.pfade.push_back(boost::any_cast<const std::string&>(f->getWert(KEY_PfadName)));
    }
    return alle;
  }();
  return n;
}

// Runs `lookup` over every field name in turn.
template <class F>
void ueberAlle(benchmark::State& state, const std::vector<std::string>& texte, F lookup) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(lookup(texte[i]));
    // Wraps around without a division: three names give the indices 0, 1, 2, 0 and so on. The list
    // must not be empty, as texte[0] is read before this check.
    if (++i == texte.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// The lambda calls meta() for each lookup, so its dynamic_cast is part of the time here and in the
// next two benchmarks.
void MetaFeldByPath(benchmark::State& state) {
  ueberAlle(state, namen().pfade, [](const std::string& p) { return meta().getModel().getFeldByPfad(p); });
}

void MetaFeldByUniqueName(benchmark::State& state) {
  ueberAlle(state, namen().ids, [](const std::string& id) { return meta().getModel().getFeldEindeutig(id); });
}

void MetaFeldByKeyWithParameter(benchmark::State& state) {
  ueberAlle(state, namen().ids, [](const std::string& id) {
    // The parameter is built from the name on each call, and the result is unpacked from its any;
    // both count in the time.
    return boost::any_cast<const IMetaFeld*>(meta().getWertParams(KEY_MetaFeld, {MetaWert(id)}));
  });
}

void IsFeld(benchmark::State& state) {
  // Fetched before the loop, so that the query itself is timed without the way to the validation
  // object. The benchmarks below that ask this object do the same.
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  ueberAlle(state, namen().pfade, [&](const std::string& p) { return m.isFeld(p); });
}

void FeldMaxIndices(benchmark::State& state) {
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  ueberAlle(state, namen().ids, [&](const std::string& id) { return m.getFeldMaxIndices(id).size(); });
}

void FeldNummer(benchmark::State& state) {
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  ueberAlle(state, namen().ids, [&](const std::string& id) { return m.getFeldNummer(id); });
}

void FormatDefinition(benchmark::State& state) {
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  ueberAlle(state, namen().ids, [&](const std::string& id) { return m.getFormatDefinition(id); });
}

// Resolves the fields ahead of the loop, so the time covers getWert() on a field already found.
void FeldWertPfadName(benchmark::State& state) {
  std::vector<const IMetaFeld*> felder;
  for (const std::string& id : namen().ids) felder.push_back(meta().getModel().getFeldByUniqueName(id));
  std::size_t i = 0;
  for (auto _ : state) {
    // Takes the address of the value, so no string is copied.
    benchmark::DoNotOptimize(&felder[i]->getWert(KEY_PfadName));
    if (++i == felder.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(MetaFeldByPath);
BENCHMARK(MetaFeldByUniqueName);
BENCHMARK(MetaFeldByKeyWithParameter);
BENCHMARK(IsFeld);
BENCHMARK(FeldMaxIndices);
BENCHMARK(FeldNummer);
BENCHMARK(FormatDefinition);
BENCHMARK(FeldWertPfadName);

}  // namespace

// The library's plain main does not initialise Xerces; a benchmark added here that parses XML
// needs the main from XercesBenchmarkMain.h instead.
BENCHMARK_MAIN();

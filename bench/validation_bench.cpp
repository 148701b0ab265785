// The complete sample return through a validation run: the formal check that
// fills the data store, the store's lookups over every value it holds, and
// the validator's whole run with the form's rules.

#include <benchmark/benchmark.h>

#include "bench/XercesBenchmarkMain.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "testkit/KxmlTargets.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

const Meta_olva_q71_2022& meta() { return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()); }

// The sample's values as the kXML reader hands them to a run.
DatenImpl& beispiel() {
  static DatenImpl daten = [] {
    std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/USt2A_2022_vollstaendig.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    DatenImpl d;
    krv_test::SteuerungsInformation steuerung;
    std::vector<XMLReadError> fehler;
    const auto* reader = boost::any_cast<const IXMLReader*>(meta().getWert(KEY_XMLReader));
    reader->read(text.str(), XMLReadTargets{&steuerung, &d, nullptr, nullptr, nullptr}, nullptr, fehler);
    return d;
  }();
  return daten;
}

// Runs no rules: the formal check alone.
class KeineRegeln : public IValidatorIntern {
 public:
  void initRules(MainValidatorController&) override {}
  void runRulesOfRegelart(MainValidatorController&, const ValidierungsModus&) override {}
};

struct Lauf {
  KeineRegeln regeln;
  LoggerImpl logger;
  ValidierungsModus modus;
  ErgebnisFacade ergebnis;
  std::unique_ptr<ValidationCommand> command;

  Lauf() {
    modus.regelart = 3;
    command = std::make_unique<ValidationCommand>(regeln, modus, meta().getMetaDataValidierung(), logger);
    command->getDataStore().setDaten(&beispiel());
    command->checkFormal(ergebnis);
  }
};

void FormalCheckSample(benchmark::State& state) {
  std::size_t befunde = 0;
  { Lauf ersterLauf; }  // the meta data and the caches of the checks are built once
  for (auto _ : state) {
    Lauf lauf;
    befunde = lauf.ergebnis.getEintraege().size();
    benchmark::DoNotOptimize(lauf.command.get());
  }
  state.counters["findings"] = static_cast<double>(befunde);
}

// Every input value's instance, as the rules read it: present, faulty, value.
void StoreLookupsSample(benchmark::State& state) {
  Lauf lauf;
  const DataStore& store = lauf.command->getDataStore();
  std::vector<RtInternalIdentifier> instanzen;
  std::unique_ptr<IDatenIterator> it(beispiel().createIterator());
  for (; it->hasNext(); it->next()) {
    instanzen.push_back(toRtInternalIdentifier(it->getIdentifier(), meta().getMetaDataValidierung()));
  }
  for (auto _ : state) {
    std::size_t laenge = 0;
    for (const RtInternalIdentifier& id : instanzen) {
      if (store.hasValue(id) && !store.isFaulty(id, true)) laenge += store.getValue(id).size();
    }
    benchmark::DoNotOptimize(laenge);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(instanzen.size()));
}

// checkAll with the rules of one kind (3: Fehler and Hinweis, 0: Fehler only).
void WholeValidationRun(benchmark::State& state) {
  olva_q71_2022::KRValidator_olva_q71_2022 validator;
  LoggerImpl logger;
  ValidierungsModus modus;
  modus.regelart = static_cast<int>(state.range(0));
  modus.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
  {
    ErgebnisFacade ersterLauf;  // the meta data and the rule set are made on first use
    validator.checkAll(&beispiel(), {}, &ersterLauf, &modus, &logger);
  }
  std::size_t befunde = 0;
  for (auto _ : state) {
    ErgebnisFacade ergebnis;
    validator.checkAll(&beispiel(), {}, &ergebnis, &modus, &logger);
    befunde = ergebnis.getEintraege().size();
  }
  state.counters["findings"] = static_cast<double>(befunde);
}

BENCHMARK(FormalCheckSample);
BENCHMARK(StoreLookupsSample);
BENCHMARK(WholeValidationRun)->Arg(3)->Arg(0);

}  // namespace

KRV_XERCES_BENCHMARK_MAIN()

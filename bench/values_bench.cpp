// Number arithmetic and comparisons as the rules run them: amounts read from
// field texts, sums of lines, tax at a rate, rounding, and the comparisons of
// a rule condition.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "runtime/values/KRVRationalNumber.h"
#include "runtime/values/KRVString.h"
#include "runtime/values/RationalNumber.h"

namespace {

using namespace dravelrules_51_0;

// Field texts of a return: whole euros, cents, negatives.
const std::vector<std::string>& betraege() {
  static const std::vector<std::string> texte = {"1250000", "23750,50", "-412,07", "98765432,10", "0",
                                                 "19",      "7,00",     "150,5",   "-3000",       "44444,44"};
  return texte;
}

std::vector<RationalNumber> zahlen() {
  std::vector<RationalNumber> out;
  for (const std::string& t : betraege()) out.emplace_back(t);
  return out;
}

std::vector<KRVRationalNumber> krvZahlen() {
  std::vector<KRVRationalNumber> out;
  for (const std::string& t : betraege()) out.emplace_back(KRVString(t, false, false), nullptr);
  out.push_back(KRVRationalNumber::emptyNumber());
  return out;
}

// Each measured step is a function of its own, so that a profile counts its
// instructions per call.
#define KRV_STEP [[gnu::noinline]] static

KRV_STEP void parseAll() {
  for (const std::string& t : betraege()) benchmark::DoNotOptimize(RationalNumber(t));
}

void ParseAmount(benchmark::State& state) {
  for (auto _ : state) parseAll();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(betraege().size()));
}

KRV_STEP void sumTaxAndRound(const std::vector<RationalNumber>& z, const RationalNumber& satz) {
  RationalNumber summe;
  for (const RationalNumber& x : z) summe += x;
  benchmark::DoNotOptimize((summe * satz).runde(2, 2));
}

// Sum of the lines, tax at 19 %, rounded down to cents.
void SumTaxAndRound(benchmark::State& state) {
  const std::vector<RationalNumber> z = zahlen();
  const RationalNumber satz(19, 100);
  for (auto _ : state) sumTaxAndRound(z, satz);
}

KRV_STEP void compareAllRelations(const std::vector<RationalNumber>& z) {
  int wahr = 0;
  for (const RationalNumber& a : z) {
    for (const RationalNumber& b : z) wahr += (a < b) + (a > b) + (a == b) + (a != b) + (a <= b) + (a >= b);
  }
  benchmark::DoNotOptimize(wahr);
}

// Every ordered pair through the six relations.
void CompareMixedDenominators(benchmark::State& state) {
  const std::vector<RationalNumber> z = zahlen();
  for (auto _ : state) compareAllRelations(z);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(z.size() * z.size() * 6));
}

KRV_STEP void compareIntegers(const std::vector<RationalNumber>& z) {
  int wahr = 0;
  for (const RationalNumber& a : z) {
    for (const RationalNumber& b : z) wahr += (a == b) + (a < b) + (a >= b);
  }
  benchmark::DoNotOptimize(wahr);
}

// Whole euros compared with whole euros, the common case of the rules.
void CompareIntegers(benchmark::State& state) {
  std::vector<RationalNumber> z;
  for (std::int64_t i = -5; i < 5; ++i) z.emplace_back(i * 100003);
  for (auto _ : state) compareIntegers(z);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(z.size() * z.size() * 3));
}

KRV_STEP void krvRuleExpression(const std::vector<KRVRationalNumber>& z, const KRVRationalNumber& satz,
                                const KRVRationalNumber& toleranz, const KRVRationalNumber& angegeben) {
  KRVRationalNumber summe = KRVRationalNumber::emptyNumber();
  for (const KRVRationalNumber& x : z) summe = summe.add(x);
  const KRVRationalNumber steuer = summe.multiply(satz).roundDown(2);
  const KRVRationalNumber abstand = steuer.subtract(angegeben).abs();
  benchmark::DoNotOptimize(abstand > toleranz);
}

// A rule's right side: sum of values, one of them empty, times a rate,
// rounded, then compared with a stated amount within a tolerance of one euro.
void KRVRuleExpression(benchmark::State& state) {
  const std::vector<KRVRationalNumber> z = krvZahlen();
  const KRVRationalNumber satz(RationalNumber(7, 100), false, false, false, false);
  const KRVRationalNumber toleranz(1, false, false, false, false);
  const KRVRationalNumber angegeben(std::string("9237700,00"));
  for (auto _ : state) krvRuleExpression(z, satz, toleranz, angegeben);
}

KRV_STEP void formatAll(const std::vector<RationalNumber>& z) {
  for (const RationalNumber& x : z) benchmark::DoNotOptimize(x.toString(2, 0));
}

void FormatAmount(benchmark::State& state) {
  const std::vector<RationalNumber> z = zahlen();
  for (auto _ : state) formatAll(z);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(z.size()));
}

BENCHMARK(ParseAmount);
BENCHMARK(SumTaxAndRound);
BENCHMARK(CompareMixedDenominators);
BENCHMARK(CompareIntegers);
BENCHMARK(KRVRuleExpression);
BENCHMARK(FormatAmount);

}  // namespace

BENCHMARK_MAIN();

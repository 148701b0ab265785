/*
 * Finds the largest or smallest of given numbers or dates by feeding them one by one to the
 * matching combiner.
 */
#include "runtime/execution/AggregationOf.h"

#include "runtime/execution/Combiners.h"

namespace dravelrules_51_0 {

namespace {

template <class C, class Values>
typename C::ResultType foldAll(const Values& values) {
  // Made anew for each call; without values its initial state alone decides the result.
  C combiner;
  for (const auto& value : values) combiner.add(value, nullptr, false);
  // False, as no instance filter is involved that could mark the result.
  return combiner.getResult(false);
}

}  // namespace

KRVRationalNumber maxWertOf(const std::set<KRVRationalNumber>& values) {
  return foldAll<NumberCombiner::MaxWertCombiner>(values);
}

KRVRationalNumber minWertOf(const std::set<KRVRationalNumber>& values) {
  return foldAll<NumberCombiner::MinWertCombiner>(values);
}

KRVDate maxDatumOf(const std::vector<KRVDate>& values) { return foldAll<DateCombiner::MaxValueCombiner>(values); }

KRVDate minDatumOf(const std::vector<KRVDate>& values) { return foldAll<DateCombiner::MinValueCombiner>(values); }

}  // namespace dravelrules_51_0

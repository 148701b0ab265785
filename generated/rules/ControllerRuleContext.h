/*
 * Offers rule code one set of types and calls for building references, testing and reading fields,
 * and reporting results, and passes nearly all of them on to the controller. Static FieldRef and
 * IndexRange data first become a Reference through buildReference. That reference goes into the
 * tests and reads together with an iteration state, or is resolved with it to an Identifier for
 * the substring and date range calls.
 */
#pragma once
// The rule engine's execution context over the run's MainValidatorController.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "generated/rules/RuleTable.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldReference.h"
#include "runtime/data/IterationSpec.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace olva_q71_2022::rules {

using dravelrules_51_0::KRVDate;
using dravelrules_51_0::KRVRationalNumber;
using dravelrules_51_0::KRVString;

// Its only member is the reference to the controller, so copies are cheap and act on the same run.
// The const on the methods covers just that reference: addErgebnis and others can still change the
// controller's state.
class ControllerRuleContext {
 public:
  using State = dravelrules_51_0::IterationState;
  using Reference = dravelrules_51_0::FieldReference;
  using References = std::vector<Reference>;
  using Identifier = dravelrules_51_0::RtInternalIdentifier;
  using Spec = dravelrules_51_0::IterationSpec;
  using LogicValue = dravelrules_51_0::LogicValue;

  // The controller is not owned and must outlive this object.
  explicit ControllerRuleContext(dravelrules_51_0::MainValidatorController& controller) : c_(controller) {}

  // Levels are added in the order of the span. One with equal bounds becomes a single index, any
  // other an interval: {1,1} followed by {1,99} gives addIndex(1) and then
  // addIndexRange(Interval(1, 99)). An empty span adds no index at all.
  static Reference buildReference(const FieldRef& ref, std::span<const IndexRange> levels) {
    dravelrules_51_0::FieldReferenceBuilder builder;
    builder.setName(ref.name).setRelative(ref.relative).setFirstIndex(ref.firstIndex);
    for (const IndexRange& level : levels) {
      if (level.from == level.to) {
        builder.addIndex(level.from);
      } else {
        builder.addIndexRange(dravelrules_51_0::Interval(level.from, level.to));
      }
    }
    return builder.build();
  }
  Spec makeSpec(const std::vector<int>& lower, std::vector<int> upper) const { return Spec(lower, std::move(upper)); }
  // Unlike makeSpec, this passes a pointer to the index context inside the run's data store, not a
  // copy, so the spec belongs to that store's run.
  Spec makeSpecWithIndexContext(const std::vector<int>& lower, std::vector<int> upper, int fixedLevel) const {
    return Spec(lower, std::move(upper), &c_.getDataStore().getIndexContext(), fixedLevel);
  }

  // The controller receives the address of the by-value parameter kind, which is valid only until
  // this call returns.
  void beginRegel(const char* path, int kind) const { c_.beginRegel(path, &kind, false); }
  void addErgebnis(const char* field, const State& state, const char* number, const char* message) const {
    c_.addErgebnis(field, state, number, message);
  }
  // Accepts std::runtime_error and classes derived from it; a std::logic_error such as
  // std::out_of_range does not fit and has to be handled elsewhere.
  void handleRegelException(const char* field, const State& state, const char* number,
                            const std::runtime_error& error) const {
    c_.handleRegelException(field, state, number, error);
  }

  // This and the following tests hand back the controller's LogicValue as it is, without reducing
  // it to bool.
  LogicValue allFilled(const State& s, const References& r) const { return c_.allFilled(s, r); }
  LogicValue allEmpty(const State& s, const References& r) const { return c_.allEmpty(s, r); }
  LogicValue anyFilled(const State& s, const References& r) const { return c_.anyFilled(s, r); }
  LogicValue anyEmpty(const State& s, const References& r) const { return c_.anyEmpty(s, r); }
  LogicValue partlyFilled(const State& s, const References& r) const { return c_.partlyFilled(s, r); }
  LogicValue moreThanOneFilled(const State& s, const References& r) const { return c_.moreThanOneFilled(s, r); }
  LogicValue existsSectionInState(const char* name, int occurrence, int first, const State& s,
                                  const Reference& r) const {
    return c_.existsSectionInState(name, occurrence, first, s, r);
  }
  LogicValue sectionAbsent(const char* name, int occurrence, int first, const State& s, const Reference& r) const {
    return c_.sectionAbsent(name, occurrence, first, s, r);
  }

  KRVRationalNumber getNumber(const State& s, const Reference& r) const { return c_.getNumber(s, r); }
  KRVString getString(const State& s, const Reference& r) const { return c_.getString(s, r); }
  KRVRationalNumber summe(const State& s, const References& r) const { return c_.summe(s, r); }
  // Calls the free function of the runtime, not the controller. The namespace qualification is
  // needed, since the bare name would find this member instead.
  Identifier resolveIdentifier(const State& s, const Reference& r) const {
    return dravelrules_51_0::resolveIdentifier(s, r);
  }
  KRVString getSubstring(const Identifier& id, int from, int to) const { return c_.getSubstring(id, from, to); }
  KRVRationalNumber getNumberFromSubstring(const Identifier& id, int from, int to) const {
    return c_.getNumberFromSubstring(id, from, to);
  }
  KRVDate today() const { return c_.today(); }
  // Wraps the year as a KRVRationalNumber, the type getNumber and summe return, so rules can
  // calculate with it directly: 2022 becomes the number 2022.
  KRVRationalNumber metaVZ() const { return KRVRationalNumber(c_.getMetaDaten().getVZ()); }
  KRVDate parseDate(const std::string& text, const std::string& pattern) const {
    return c_.parseDate(text, pattern);
  }
  KRVDate getDateRangeStart(const Identifier& id) const { return c_.getDateRangeStart(id); }
  KRVDate getDateRangeEnd(const Identifier& id) const { return c_.getDateRangeEnd(id); }

  LogicValue existsSection(const char* name, int occurrence, int first) const {
    return c_.existsSection(name, occurrence, first);
  }
  int getSectionCount(int position) const { return c_.getSectionCount(position); }
  // Turns the controller's out-parameter into a return value, to be passed to logRuleDuration
  // later. If the controller leaves it untouched, the result is 0.
  std::int64_t startRuleTimer() const {
    std::int64_t start = 0;
    c_.startRuleTimer(start);
    return start;
  }
  void logRuleDuration(const char* key, int index, std::int64_t start) const { c_.logRuleDuration(key, index, start); }

 private:
  dravelrules_51_0::MainValidatorController& c_;
};

}  // namespace olva_q71_2022::rules

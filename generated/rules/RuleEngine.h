#pragma once
// Runs the entries of the rule table by the one rule template: beginRegel,
// the iteration spec over the finding field's default index list, the
// condition evaluated left to right with operands computed only when the
// chain reaches them, one finding per state whose condition holds, and
// runtime errors turned into one finding of the rule. The run lists of the
// table give the order. The table's references are resolved when it is
// generated, so the engine builds nothing. The form's own table runs by its
// steps (RuleStep, one per rule in run order): the leading presence
// predicates of a condition by one loop, a rest that is one comparison of a
// field's number with another's or with a sum by the engine as well, any
// other rest as the C++ that rulegen writes for it (RuleConditions.h); any
// other table, and the form's when asked, is interpreted node by node.
//
// The engine is written against an execution context Ctx that offers:
//   types  State, Identifier, Spec (iterator() with hasNext()/next(),
//          firstStateOrDefault(), restrictTo(std::span<const int>) -> bool)
//   State makeState(std::span<const int> indices)
//   Spec makeSpecWithIndexContext(std::span<const int> lower, std::span<const int> upper, int fixedLevel)
//   beginRegel(path, kind), addErgebnis(field, state, number, message),
//   handleRegelException(field, state, number, const std::runtime_error&)
//   the predicates allFilled, allEmpty, anyFilled, anyEmpty, partlyFilled,
//   moreThanOneFilled (state, RefList), existsSectionInState and
//   sectionAbsent (name, occurrence, first index, state, TableRef),
//   getNumber, getString, resolveIdentifier (state, TableRef), summe (state,
//   RefList), today(), metaVZ(), getSubstring and getNumberFromSubstring
//   (identifier, start, end), parseDate(text, pattern), getDateRangeStart and
//   getDateRangeEnd (identifier), existsSection(name, occurrence, first index),
//   getSectionCount(position), tracing(), startRuleTimer(), logRuleDuration(key,
//   index, start) (the timing hooks only when tracing() answered true).

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include "generated/rules/PresenceMask.h"
#include "generated/rules/RuleTable.h"
#include "generated_rules/RuleConditions.h"
#include "runtime/data/KeyDomain.h"
#include "runtime/execution/ComparisonBuiltins.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/values/LogicValue.h"

namespace olva_q71_2022::rules {

using dravelrules_51_0::KRVDate;
using dravelrules_51_0::KRVRationalNumber;
using dravelrules_51_0::KRVString;
using dravelrules_51_0::LogicValue;

// "Regelart <k> wird nicht unterstuetzt."
[[noreturn]] void refuseRegelart(int regelart);

template <class Ctx>
class RuleEngine {
 public:
  using State = typename Ctx::State;
  using Identifier = typename Ctx::Identifier;

  // How the conditions are evaluated: Interpreted is the reference the
  // written-out conditions are tested against.
  enum class Conditions { Compiled, Interpreted };

  explicit RuleEngine(const RuleTable& table = ruleTable(), Conditions conditions = Conditions::Compiled)
      : table_(table),
        compiled_(conditions == Conditions::Compiled && &table == &ruleTable() &&
                  table.rules.size() == compiled::kConditionCount && table.steps.size() == table.rules.size()) {}

  const RuleTable& table() const { return table_; }
  bool compiled() const { return compiled_; }

  void runRulesOfRegelart(Ctx& ctx, int regelart) const {
    if (std::find(table_.emptyRegelarten.begin(), table_.emptyRegelarten.end(), regelart) !=
        table_.emptyRegelarten.end()) {
      return;
    }
    const RunList* global = findRunList(table_, regelart, nullptr);
    if (global == nullptr) refuseRegelart(regelart);
    static constexpr int kGlobal[] = {0};
    // The trace level holds for the whole run: with tracing off no rule reads the clock.
    const bool timed = ctx.tracing();
    std::optional<DefaultStates> own;
    const DefaultStates& defaults = defaultStates(ctx, own);
    runList(ctx, global, kGlobal, timed, defaults);
    // The lists of a rule kind follow each other, the Global one first, the
    // sections' in their order (rulegen writes one list per kind and section).
    const RunList* next = global + 1;
    for (const char* section : table_.sections) {
      const RunList* list = next != table_.runLists.data() + table_.runLists.size() && next->regelart == regelart &&
                                    next->section == section
                                ? next
                                : findRunList(table_, regelart, section);
      if (list == nullptr) continue;
      next = list + 1;
      runSection(ctx, section, *list, timed, defaults);
    }
  }

  // One rule of the table, called with the index vector of its list.
  void runRule(Ctx& ctx, std::size_t ruleIndex, std::span<const int> indices) const {
    runRule(ctx, ruleIndex, indices, nullptr);
  }

 private:
  // The default index list of a finding field: -2, then 1 per segment of its
  // path; a domain of this one state.
  static constexpr auto kBounds = [] {
    std::array<int, dravelrules_51_0::KeyDomain::kMaxLevels> bounds{};
    bounds.fill(1);
    bounds[0] = -2;
    return bounds;
  }();
  static_assert(kMaxStepLevels + 1u <= kBounds.size(), "the default states cover every step");
  // The default state of each depth: element n has n + 1 levels.
  using DefaultStates = std::array<State, kBounds.size()>;
  template <class Make>
  static DefaultStates makeDefaultStates(Make&& make) {
    DefaultStates states;
    for (std::size_t n = 0; n < states.size(); ++n) states[n] = make(std::span<const int>(kBounds.data(), n + 1));
    return states;
  }
  // The run's default states: made once for all runs where the context
  // makes a state without itself (a static makeState), else into own.
  static const DefaultStates& defaultStates([[maybe_unused]] Ctx& ctx,
                                            [[maybe_unused]] std::optional<DefaultStates>& own) {
    if constexpr (requires(std::span<const int> indices) { Ctx::makeState(indices); }) {
      static const DefaultStates shared = makeDefaultStates([](std::span<const int> i) { return Ctx::makeState(i); });
      return shared;
    } else {
      return own.emplace(makeDefaultStates([&](std::span<const int> i) { return ctx.makeState(i); }));
    }
  }
  // What holds for every step of a run: whether the context's first tests
  // and slots are the steps' (stepTestsApply), and then the bits of the
  // fixed slots holding a value where the context has them, or null.
  struct StepRun {
    bool tests = false;
    const std::uint64_t* stored = nullptr;
  };
  StepRun stepRun(Ctx& ctx) const {
    StepRun run{stepTestsApply(ctx), nullptr};
    if constexpr (requires { ctx.storedSlotBits(); }) {
      if (run.tests) run.stored = ctx.storedSlotBits();
    }
    return run;
  }

  // defaults: the run's default states, or null to make the rule's own.
  void runRule(Ctx& ctx, std::size_t ruleIndex, std::span<const int> indices, const DefaultStates* defaults) const {
    if (compiled_) {
      runStep(ctx, table_.steps[ruleIndex], indices, defaults, stepRun(ctx));
      return;
    }
    const RuleEntry& rule = table_.rules[ruleIndex];
    ctx.beginRegel(rule.path, static_cast<int>(rule.kind));
    if (rule.ownIteration) {
      runOwnIteration(ctx, rule, indices);
      return;
    }
    if (rule.findingLevels + 1u > kBounds.size()) throw std::logic_error("Regeltabelle: zu tiefes Feld");
    // A context that knows the condition to fail on its data spares the evaluation.
    if constexpr (requires { ctx.conditionFails(table_, ruleIndex); }) {
      if (ctx.conditionFails(table_, ruleIndex)) return;
    }
    if (defaults != nullptr) {
      evaluateOnce(ctx, rule, (*defaults)[rule.findingLevels]);
      return;
    }
    evaluateOnce(ctx, rule, ctx.makeState(std::span<const int>(kBounds.data(), rule.findingLevels + 1u)));
  }

  // Whether a context's first tests by step (firstTestFails) are those the steps hold.
  bool stepTestsApply(const Ctx& ctx) const {
    if constexpr (requires { ctx.stepTestsApply(table_); }) {
      return ctx.stepTestsApply(table_);
    } else {
      return false;
    }
  }
  // The same by the rule's step (the compiled conditions): the entry is read
  // only for a finding or an error.
  void runStep(Ctx& ctx, const RuleStep& step, std::span<const int> indices, const DefaultStates* defaults,
               const StepRun& run) const {
    ctx.beginRegel(step.path, static_cast<int>(step.kind));
    if (!firstTestFails(ctx, step, run.tests)) runBegun(ctx, step, indices, defaults, run);
  }
  // The steps of a list. A rule whose first test fails is not begun: its
  // beginRegel would only set what the next rule's overwrites, as the test
  // reads the store and nothing else; the last rule of the list is begun
  // when it was left so.
  void runSteps(Ctx& ctx, std::span<const RuleStep> steps, std::span<const int> indices,
                const DefaultStates& defaults, const StepRun& run) const {
    bool begun = true;
    for (const RuleStep& step : steps) {
      begun = !firstTestFails(ctx, step, run.tests);
      if (begun) beginAndRun(ctx, step, indices, &defaults, run);
    }
    if (!begun) ctx.beginRegel(steps.back().path, static_cast<int>(steps.back().kind));
  }
  // A rule with its own iteration has no first test.
  [[gnu::always_inline]] bool firstTestFails(const Ctx& ctx, const RuleStep& step, bool stepTests) const {
    if ((step.flags & kStepOwnIteration) != 0) return false;
    if constexpr (requires { ctx.firstTestFails(table_, step, stepTests); }) {
      return ctx.firstTestFails(table_, step, stepTests);
    } else if constexpr (requires { ctx.conditionFails(table_, step.rule); }) {
      return ctx.conditionFails(table_, step.rule);
    } else {
      return false;
    }
  }
  [[gnu::always_inline]] void beginAndRun(Ctx& ctx, const RuleStep& step, std::span<const int> indices,
                                          const DefaultStates* defaults, const StepRun& run) const {
    ctx.beginRegel(step.path, static_cast<int>(step.kind));
    runBegun(ctx, step, indices, defaults, run);
  }
  // rulegen writes no step of a deeper finding field (kMaxStepLevels).
  [[gnu::always_inline]] void runBegun(Ctx& ctx, const RuleStep& step, std::span<const int> indices,
                                       const DefaultStates* defaults, const StepRun& run) const {
    if ((step.flags & kStepOwnIteration) != 0) {
      runOwnIteration(ctx, table_.rules[step.rule], indices);
      return;
    }
    if (defaults != nullptr) {
      evaluateStep(ctx, step, (*defaults)[step.findingLevels], run);
      return;
    }
    evaluateStep(ctx, step, ctx.makeState(std::span<const int>(kBounds.data(), step.findingLevels + 1u)), run);
  }
  [[gnu::always_inline]] void evaluateStep(Ctx& ctx, const RuleStep& step, const State& state,
                                           const StepRun& run) const {
    try {
      const Evaluation eval{*this, ctx, state, run.tests, run.stored};
      if (eval.condition(step) != dravelrules_51_0::LOGIC_FALSE) report(ctx, table_.rules[step.rule], state);
    } catch (const std::runtime_error& error) {
      ctx.handleRegelException(table_.rules[step.rule].findingField, state, table_.rules[step.rule].number, error);
    }
  }

  void evaluateOnce(Ctx& ctx, const RuleEntry& rule, const State& state) const {
    try {
      evaluate(ctx, rule, state);
    } catch (const std::runtime_error& error) {
      ctx.handleRegelException(rule.findingField, state, rule.number, error);
    }
  }

  void evaluate(Ctx& ctx, const RuleEntry& rule, const State& state) const {
    const Evaluation eval{*this, ctx, state};
    const LogicValue holds = compiled_ ? eval.condition(table_.steps[static_cast<std::size_t>(&rule - table_.rules.data())])
                                       : eval.logic(rule.condition);
    if (holds != dravelrules_51_0::LOGIC_FALSE) report(ctx, rule, state);
  }
  // Out of line: most rules report nothing, and their evaluation keeps a small frame.
  [[gnu::noinline]] static void report(Ctx& ctx, const RuleEntry& rule, const State& state) {
    ctx.addErgebnis(rule.findingField, state, rule.number, rule.message);
  }

  void runOwnIteration(Ctx& ctx, const RuleEntry& rule, std::span<const int> indices) const {
    auto spec = occurrenceSpec(ctx, rule);
    if (!spec.restrictTo(indices)) return;
    auto it = spec.iterator();
    try {
      while (it.hasNext()) evaluate(ctx, rule, it.next());
    } catch (const std::runtime_error& error) {
      ctx.handleRegelException(rule.findingField, spec.firstStateOrDefault(), rule.number, error);
    }
  }

  // The rule's repeated group, occurrence by occurrence where the data hold
  // it, at most its limit; every other level at its first occurrence.
  static auto occurrenceSpec(Ctx& ctx, const RuleEntry& rule) {
    using dravelrules_51_0::KeyDomain;
    const std::size_t size = rule.findingLevels + 1u;
    if (size > KeyDomain::kMaxLevels || rule.iteratedLevel + 1u >= size) {
      throw std::logic_error("Regeltabelle: Iteration passt nicht zum Feld");
    }
    std::array<int, KeyDomain::kMaxLevels> lower{};
    lower.fill(1);
    lower[0] = -2;
    std::array<int, KeyDomain::kMaxLevels> upper = lower;
    upper[rule.iteratedLevel + 1u] = std::min(ctx.getSectionCount(rule.iteratedLevel), int{rule.iterationLimit});
    return ctx.makeSpecWithIndexContext(std::span<const int>(lower.data(), size),
                                        std::span<const int>(upper.data(), size), -1);
  }


  void runSection(Ctx& ctx, const char* section, const RunList& list, bool timed, const DefaultStates& defaults) const {
    using dravelrules_51_0::LOGIC_FALSE;
    // The section's first occurrence, when the data hold one.
    if constexpr (requires { ctx.holdsFirstOccurrence(section); }) {
      if (!ctx.holdsFirstOccurrence(section)) return;
    } else {
      if (ctx.existsSection(section, 0, 0) == LOGIC_FALSE) return;
      if (ctx.getSectionCount(0) < 1 || ctx.existsSection(section, 1, 0) == LOGIC_FALSE) return;
    }
    static constexpr int kFirst[] = {1};
    runList(ctx, &list, kFirst, timed, defaults);
  }

  void runList(Ctx& ctx, const RunList* list, std::span<const int> indices, bool timed,
               const DefaultStates& defaults) const {
    if (list == nullptr) return;
    if (compiled_ && list->steps.size() == list->rules.size()) {
      const StepRun run = stepRun(ctx);
      if (!timed) {
        if (!list->steps.empty()) runSteps(ctx, list->steps, indices, defaults, run);
        return;
      }
      for (const RuleStep& step : list->steps) {
        const std::int64_t start = ctx.startRuleTimer();
        runStep(ctx, step, indices, &defaults, run);
        ctx.logRuleDuration(table_.rules[step.rule].timingKey, indices[0], start);
      }
      return;
    }
    for (std::uint16_t ruleIndex : list->rules) {
      if (!timed) {
        runRule(ctx, ruleIndex, indices, &defaults);
        continue;
      }
      const std::int64_t start = ctx.startRuleTimer();
      runRule(ctx, ruleIndex, indices, &defaults);
      ctx.logRuleDuration(table_.rules[ruleIndex].timingKey, indices[0], start);
    }
  }

  // The condition of one rule at one state.
  struct Evaluation {
    const RuleEngine& engine;
    Ctx& ctx;
    const State& state;
    bool stepSlots = false;  // a step's predicates are read over its slots (overFixedSlots)
    const std::uint64_t* stored = nullptr;  // with stepSlots: StepRun::stored

    const Node& node(std::uint16_t index) const { return engine.table_.nodes[index]; }
    std::uint16_t child(const Node& n, int i) const { return static_cast<std::uint16_t>(n.firstChild + i); }

    TableRef ref(const Node& n) const {
      return {&engine.table_, &engine.table_.refs[engine.table_.refLists[n.refListBegin]]};
    }
    RefList refVector(const Node& n) const { return RefList(engine.table_, n); }
    // The same for the node at a position of the table (the written-out conditions).
    TableRef refAt(std::uint16_t index) const { return ref(node(index)); }
    RefList refsAt(std::uint16_t index) const { return refVector(node(index)); }

    // A presence predicate or sum of the written-out conditions, by its node's
    // position in the form's own table: a context that answers for a node
    // position (atNode<K>) is asked so, any other over the node's references.
    template <NodeKind K>
    auto at(std::uint16_t index) const {
      if constexpr (requires { ctx.template atNode<K>(state, index); }) {
        return ctx.template atNode<K>(state, index);
      } else {
        return overRefs<K>(refsAt(index));
      }
    }
    // The same by the fixed slots rulegen gave the node's references,
    // compiled::kRestSlots[begin ... begin + count), which are the context's
    // with stepSlots.
    template <NodeKind K>
    auto at(std::uint16_t index, std::uint16_t begin, unsigned count) const {
      return bySlots<K>(index, std::data(compiled::kRestSlots) + begin, count);
    }
    template <NodeKind K>
    auto bySlots(std::uint16_t index, const std::int16_t* slots, unsigned count) const {
      if constexpr (requires { ctx.template overFixedSlots<K>(std::span<const std::int16_t>()); }) {
        if (stepSlots) return ctx.template overFixedSlots<K>(std::span<const std::int16_t>(slots, count));
      }
      return at<K>(index);
    }
    // A GetNumber of the written-out conditions by the fixed slot of its reference.
    KRVRationalNumber numberAt(std::uint16_t index, std::int16_t slot) const {
      if constexpr (requires { ctx.numberOfFixedSlot(slot); }) {
        if (stepSlots) return ctx.numberOfFixedSlot(slot);
      }
      return ctx.getNumber(state, refAt(index));
    }
    template <NodeKind K>
    auto overRefs(const RefList& refs) const {
      if constexpr (K == NodeKind::AllFilled) return ctx.allFilled(state, refs);
      else if constexpr (K == NodeKind::AllEmpty) return ctx.allEmpty(state, refs);
      else if constexpr (K == NodeKind::AnyFilled) return ctx.anyFilled(state, refs);
      else if constexpr (K == NodeKind::AnyEmpty) return ctx.anyEmpty(state, refs);
      else if constexpr (K == NodeKind::PartlyFilled) return ctx.partlyFilled(state, refs);
      else if constexpr (K == NodeKind::MoreThanOneFilled) return ctx.moreThanOneFilled(state, refs);
      else {
        static_assert(K == NodeKind::Summe, "a node over a list of references");
        return ctx.summe(state, refs);
      }
    }

    // The presence predicates of the steps, by NodeKind: each asks at<K>.
    using Presence = LogicValue (*)(const Evaluation&, std::uint16_t);
    template <NodeKind K>
    static LogicValue presenceOf(const Evaluation& e, std::uint16_t index) {
      return e.at<K>(index);
    }
    static LogicValue noPresence(const Evaluation&, std::uint16_t) {
      throw std::logic_error("Regeltabelle: kein Vorhandenseinstest");
    }
    static_assert(static_cast<int>(NodeKind::AllFilled) == 3 && static_cast<int>(NodeKind::MoreThanOneFilled) == 8,
                  "kPresence holds the presence predicates at their NodeKind");
    static constexpr Presence kPresence[16] = {
        &noPresence, &noPresence, &noPresence, &presenceOf<NodeKind::AllFilled>, &presenceOf<NodeKind::AllEmpty>,
        &presenceOf<NodeKind::AnyFilled>, &presenceOf<NodeKind::AnyEmpty>, &presenceOf<NodeKind::PartlyFilled>,
        &presenceOf<NodeKind::MoreThanOneFilled>, &noPresence, &noPresence, &noPresence, &noPresence, &noPresence,
        &noPresence, &noPresence};
    LogicValue presence(NodeKind kind, std::uint16_t index) const {
      return kPresence[static_cast<unsigned>(kind) & 0xFu](*this, index);
    }
    // The same over the fixed slots of its references.
    using PresenceOverSlots = LogicValue (*)(const Evaluation&, const std::int16_t*, unsigned);
    template <NodeKind K>
    static LogicValue presenceOverSlots(const Evaluation& e, const std::int16_t* slots, unsigned count) {
      if constexpr (requires { e.ctx.template overFixedSlots<K>(std::span<const std::int16_t>(slots, count)); }) {
        return e.ctx.template overFixedSlots<K>(std::span<const std::int16_t>(slots, count));
      } else {
        throw std::logic_error("Regeltabelle: keine Plaetze");
      }
    }
    static LogicValue noPresenceOverSlots(const Evaluation&, const std::int16_t*, unsigned) {
      throw std::logic_error("Regeltabelle: kein Vorhandenseinstest");
    }
    static constexpr PresenceOverSlots kPresenceOverSlots[16] = {
        &noPresenceOverSlots, &noPresenceOverSlots, &noPresenceOverSlots,
        &presenceOverSlots<NodeKind::AllFilled>, &presenceOverSlots<NodeKind::AllEmpty>,
        &presenceOverSlots<NodeKind::AnyFilled>, &presenceOverSlots<NodeKind::AnyEmpty>,
        &presenceOverSlots<NodeKind::PartlyFilled>, &presenceOverSlots<NodeKind::MoreThanOneFilled>,
        &noPresenceOverSlots, &noPresenceOverSlots, &noPresenceOverSlots, &noPresenceOverSlots,
        &noPresenceOverSlots, &noPresenceOverSlots, &noPresenceOverSlots};
    // Predicate i of a step; slots: its first slot in RuleTable::stepSlots.
    // A predicate with a mask is answered by the bits of the slots holding a
    // value, where the context has them; any other out of line.
    [[gnu::always_inline]] LogicValue presence(const RuleStep& step, unsigned i, const std::int16_t* slots) const {
      if (stored != nullptr && step.slotCount(i) != 0) {
        const std::uint64_t mask = engine.table_.stepSlotMasks[step.maskBegin + i];
        if (mask != 0) return presenceByMask(static_cast<unsigned>(step.presenceKind(i)), stored[step.maskWord(i)], mask);
      }
      return presenceUnmasked(step, i, slots);
    }
    [[gnu::noinline]] LogicValue presenceUnmasked(const RuleStep& step, unsigned i, const std::int16_t* slots) const {
      const unsigned kind = static_cast<unsigned>(step.presenceKind(i));
      const unsigned count = step.slotCount(i);
      if (stepSlots && count != 0) return kPresenceOverSlots[kind](*this, slots, count);
      return kPresence[kind](*this, static_cast<std::uint16_t>(step.presenceNode + i));
    }
    // The condition of a rule of the form's own table, as its written-out
    // form runs it: the step's presence predicates joined by And, then the rest.
    [[gnu::always_inline]] LogicValue condition(const RuleStep& step) const {
      using namespace dravelrules_51_0;
      const std::int16_t* slots = engine.table_.stepSlots.data() + step.slotBegin;
      if ((step.flags & kStepPredicateRoot) != 0) return presence(step, 0, slots);
      LogicValue result = LOGIC_TRUE;
      for (unsigned i = 0; i < step.presenceCount; ++i) {
        result = logicAnd(result, presence(step, i, slots));
        if (result == LOGIC_FALSE) return result;
        slots += step.slotCount(i);
      }
      if ((step.flags & kStepRestCompare) != 0) return logicAnd(result, compare(step, slots));
      return step.rest == kNoRest ? result : compiled::kRests<Evaluation>[step.rest](*this, result);
    }
    // The comparison a step's rest is, as its written-out form runs it;
    // slots: its operands' with kStepCompareSlots.
    LogicValue compare(const RuleStep& step, const std::int16_t* slots) const {
      if ((step.flags & kStepCompareSlots) == 0) slots = nullptr;
      const KRVRationalNumber left = operand(step.rest, slots, 0);
      const auto right = static_cast<std::uint16_t>(step.rest + 1);
      if ((step.flags & kStepCompareSum) != 0) {
        const KRVRationalNumber sum = slots != nullptr ? bySlots<NodeKind::Summe>(right, slots + 2, static_cast<unsigned>(slots[1]))
                                                       : at<NodeKind::Summe>(right);
        return compareNumbers(step.compareCode, left, sum);
      }
      const KRVRationalNumber number = operand(right, slots, 1);
      return compareNumbers(step.compareCode, left, number);
    }
    // Operand i of a comparison; slots: the operands' slots, or null.
    KRVRationalNumber operand(std::uint16_t index, const std::int16_t* slots, unsigned i) const {
      return slots != nullptr ? numberAt(index, slots[i]) : ctx.getNumber(state, refAt(index));
    }

    LogicValue logic(std::uint16_t index) const {
      using namespace dravelrules_51_0;
      const Node& n = node(index);
      switch (n.kind) {
        case NodeKind::And: {
          LogicValue result = LOGIC_TRUE;
          for (int i = 0; i < n.childCount; ++i) {
            result = logicAnd(result, logic(child(n, i)));
            if (result == LOGIC_FALSE) break;
          }
          return result;
        }
        case NodeKind::Or: {
          LogicValue result = LOGIC_FALSE;
          for (int i = 0; i < n.childCount && result == LOGIC_FALSE; ++i) result = logic(child(n, i));
          return result;
        }
        case NodeKind::Not:
          return logic(n.firstChild) == LOGIC_FALSE ? LOGIC_TRUE : LOGIC_FALSE;
        case NodeKind::AllFilled:
          return overRefs<NodeKind::AllFilled>(refVector(n));
        case NodeKind::AllEmpty:
          return overRefs<NodeKind::AllEmpty>(refVector(n));
        case NodeKind::AnyFilled:
          return overRefs<NodeKind::AnyFilled>(refVector(n));
        case NodeKind::AnyEmpty:
          return overRefs<NodeKind::AnyEmpty>(refVector(n));
        case NodeKind::PartlyFilled:
          return overRefs<NodeKind::PartlyFilled>(refVector(n));
        case NodeKind::MoreThanOneFilled:
          return overRefs<NodeKind::MoreThanOneFilled>(refVector(n));
        case NodeKind::ExistsSectionInState:
          return ctx.existsSectionInState(n.text, n.argA, n.argB, state, ref(n));
        case NodeKind::SectionAbsent:
          return ctx.sectionAbsent(n.text, n.argA, n.argB, state, ref(n));
        case NodeKind::CompareNumbers: {
          const KRVRationalNumber left = number(n.firstChild);
          const KRVRationalNumber right = number(child(n, 1));
          return compareNumbers(n.code, left, right);
        }
        case NodeKind::CompareString: {
          const KRVString left = string(n.firstChild);
          return compareString(n.code, left, std::string(node(child(n, 1)).text));
        }
        case NodeKind::CompareDates: {
          const KRVDate left = date(n.firstChild);
          const KRVDate right = date(child(n, 1));
          return compareDates(n.code, left, right);
        }
        default:
          throw std::logic_error("Regeltabelle: kein Wahrheitswert: " + std::string(nodeKindName(n.kind)));
      }
    }

    KRVRationalNumber number(std::uint16_t index) const {
      const Node& n = node(index);
      switch (n.kind) {
        case NodeKind::GetNumber:
          return ctx.getNumber(state, ref(n));
        case NodeKind::Summe:
          return overRefs<NodeKind::Summe>(refVector(n));
        case NodeKind::NumberLiteral:
          return KRVRationalNumber(n.text);
        case NodeKind::Multiply: {
          const KRVRationalNumber left = number(n.firstChild);
          return left.multiply(number(child(n, 1)));
        }
        case NodeKind::Subtract: {
          const KRVRationalNumber left = number(n.firstChild);
          return left.subtract(number(child(n, 1)));
        }
        case NodeKind::GetYear:
          return dravelrules_51_0::getYear(date(n.firstChild));
        case NodeKind::MetaVZ:
          return ctx.metaVZ();
        case NodeKind::GetNumberFromSubstring:
          return ctx.getNumberFromSubstring(identifier(n.firstChild), n.argA, n.argB);
        default:
          throw std::logic_error("Regeltabelle: keine Zahl: " + std::string(nodeKindName(n.kind)));
      }
    }

    KRVString string(std::uint16_t index) const {
      const Node& n = node(index);
      switch (n.kind) {
        case NodeKind::GetString:
          return ctx.getString(state, ref(n));
        case NodeKind::GetSubstring:
          return ctx.getSubstring(identifier(n.firstChild), n.argA, n.argB);
        case NodeKind::TextLiteral:
          return KRVString(n.text, false, false);
        default:
          throw std::logic_error("Regeltabelle: kein Text: " + std::string(nodeKindName(n.kind)));
      }
    }

    KRVDate date(std::uint16_t index) const {
      const Node& n = node(index);
      switch (n.kind) {
        case NodeKind::Today:
          return ctx.today();
        case NodeKind::ParseDate:
          return ctx.parseDate(std::string(node(n.firstChild).text), std::string(node(child(n, 1)).text));
        case NodeKind::GetDateRangeStart:
          return ctx.getDateRangeStart(identifier(n.firstChild));
        case NodeKind::GetDateRangeEnd:
          return ctx.getDateRangeEnd(identifier(n.firstChild));
        default:
          throw std::logic_error("Regeltabelle: kein Datum: " + std::string(nodeKindName(n.kind)));
      }
    }

    Identifier identifier(std::uint16_t index) const {
      const Node& n = node(index);
      if (n.kind != NodeKind::ResolveIdentifier) {
        throw std::logic_error("Regeltabelle: kein Bezeichner: " + std::string(nodeKindName(n.kind)));
      }
      return ctx.resolveIdentifier(state, ref(n));
    }
  };

  const RuleTable& table_;
  bool compiled_;
};

}  // namespace olva_q71_2022::rules

#pragma once
// Runs the entries of the rule table by the one rule template: beginRegel,
// the iteration spec over the finding field's default index list, the
// references in the rule's order, the condition evaluated left to right with
// operands computed only when the chain reaches them, one finding per state
// whose condition holds, and runtime errors turned into one finding of the
// rule. The run lists of the table give the order.
//
// The engine is written against an execution context Ctx that offers:
//   types  State, Reference, Identifier, Spec (iterator() with hasNext()/next(),
//          firstStateOrDefault(), restrictTo(const std::vector<int>&) -> bool)
//   static Reference buildReference(const FieldRef&, std::span<const IndexRange> levels)
//   Spec makeSpec(const std::vector<int>& lower, std::vector<int> upper)
//   Spec makeSpecWithIndexContext(const std::vector<int>& lower, std::vector<int> upper, int fixedLevel)
//   beginRegel(path, kind), addErgebnis(field, state, number, message),
//   handleRegelException(field, state, number, const std::runtime_error&)
//   the predicates allFilled, allEmpty, anyFilled, anyEmpty, partlyFilled,
//   moreThanOneFilled (state, vector of references), existsSectionInState and
//   sectionAbsent (name, occurrence, first index, state, reference),
//   getNumber, getString, resolveIdentifier (state, reference), summe (state,
//   references), today(), metaVZ(), getSubstring and getNumberFromSubstring
//   (identifier, start, end), parseDate(text, pattern), getDateRangeStart and
//   getDateRangeEnd (identifier), existsSection(name, occurrence, first index),
//   getSectionCount(position), startRuleTimer(), logRuleDuration(key, index, start).

#include <cstdint>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generated/rules/FieldPaths.h"
#include "generated/rules/RuleTable.h"
#include "runtime/execution/ComparisonBuiltins.h"
#include "runtime/execution/DateBuiltins.h"
#include "runtime/values/LogicValue.h"

namespace olva_q71_2022::rules {

using dravelrules_51_0::KRVDate;
using dravelrules_51_0::KRVRationalNumber;
using dravelrules_51_0::KRVString;
using dravelrules_51_0::LogicValue;

// Index lists of one rule, resolved once from the field table.
struct ResolvedRule {
  std::vector<int> bounds;                      // default index list of the finding field
  std::vector<std::vector<IndexRange>> levels;  // per reference of the rule, in build order
};

// Resolves the default index lists of every rule of the table; throws
// std::logic_error for a field the form does not have.
std::vector<ResolvedRule> resolveRules(const RuleTable& table);

// "Regelart <k> wird nicht unterstuetzt."
[[noreturn]] void refuseRegelart(int regelart);

template <class Ctx>
class RuleEngine {
 public:
  using State = typename Ctx::State;
  using Reference = typename Ctx::Reference;
  using Identifier = typename Ctx::Identifier;

  // References are constants of the table: they are built once here, and
  // every predicate gets its prepared list.
  explicit RuleEngine(const RuleTable& table = ruleTable()) : table_(table), resolved_(resolveRules(table)) {
    refs_.resize(table_.rules.size());
    lists_.resize(table_.nodes.size());
    for (std::size_t r = 0; r < table_.rules.size(); ++r) {
      const RuleEntry& rule = table_.rules[r];
      refs_[r].reserve(rule.refCount);
      for (std::uint16_t i = 0; i < rule.refCount; ++i) {
        refs_[r].push_back(Ctx::buildReference(table_.refs[rule.refBegin + i], resolved_[r].levels[i]));
      }
    }
    for (std::size_t n = 0; n < table_.nodes.size(); ++n) {
      const Node& node = table_.nodes[n];
      if (!takesReferenceList(node.kind)) continue;
      for (int i = 0; i < node.refListCount; ++i) lists_[n].push_back(referenceAt(table_.refLists[node.refListBegin + i]));
    }
  }

  const RuleTable& table() const { return table_; }

  void runRulesOfRegelart(Ctx& ctx, int regelart) const {
    static constexpr const char* kSections[] = {"USt2A", "UN", "FV", "Vorsatz"};
    if (regelart == 2) return;
    if (regelart != 0 && regelart != 1 && regelart != 3) refuseRegelart(regelart);
    static constexpr int kGlobal[] = {0};
    runList(ctx, findRunList(regelart, nullptr), kGlobal);
    for (const char* section : kSections) {
      if (const RunList* list = findRunList(regelart, section)) runSection(ctx, section, *list);
    }
  }

  // One rule of the table, called with the index vector of its list.
  void runRule(Ctx& ctx, std::size_t ruleIndex, std::span<const int> indices) const {
    const RuleEntry& rule = table_.rules[ruleIndex];
    const ResolvedRule& resolved = resolved_[ruleIndex];
    ctx.beginRegel(rule.path, static_cast<int>(rule.kind));
    auto spec = rule.ownIteration ? occurrenceSpec(ctx) : ctx.makeSpec(resolved.bounds, resolved.bounds);
    if (rule.ownIteration && !spec.restrictTo(std::vector<int>(indices.begin(), indices.end()))) return;
    const std::vector<Reference>& refs = refs_[ruleIndex];
    auto it = spec.iterator();
    try {
      while (it.hasNext()) {
        const State state = it.next();
        const Evaluation eval{*this, ctx, state, rule, refs};
        if (eval.logic(rule.condition) != dravelrules_51_0::LOGIC_FALSE) {
          ctx.addErgebnis(rule.findingField, state, rule.number, rule.message);
        }
      }
    } catch (const std::runtime_error& error) {
      ctx.handleRegelException(rule.findingField, spec.firstStateOrDefault(), rule.number, error);
    }
  }

 private:
  static bool takesReferenceList(NodeKind kind) {
    switch (kind) {
      case NodeKind::AllFilled:
      case NodeKind::AllEmpty:
      case NodeKind::AnyFilled:
      case NodeKind::AnyEmpty:
      case NodeKind::PartlyFilled:
      case NodeKind::MoreThanOneFilled:
      case NodeKind::Summe:
        return true;
      default:
        return false;
    }
  }

  // The prepared reference of a table reference index.
  const Reference& referenceAt(std::uint16_t tableRef) const {
    for (std::size_t r = 0; r < table_.rules.size(); ++r) {
      const RuleEntry& rule = table_.rules[r];
      if (tableRef >= rule.refBegin && tableRef < rule.refBegin + rule.refCount) {
        return refs_[r][tableRef - rule.refBegin];
      }
    }
    throw std::logic_error("Regeltabelle: Referenz ohne Regel");
  }

  // The repeated group of annex FV, occurrence by occurrence where the data
  // hold it, at most 99.
  static auto occurrenceSpec(Ctx& ctx) {
    int n = ctx.getSectionCount(2);
    n = n >= 99 ? 99 : ctx.getSectionCount(2);
    std::vector<int> lower{-2, 1, 1, 1, 1};
    std::vector<int> upper{-2, 1, 1, n, 1};
    return ctx.makeSpecWithIndexContext(lower, std::move(upper), -1);
  }

  void runSection(Ctx& ctx, const char* section, const RunList& list) const {
    using dravelrules_51_0::LOGIC_FALSE;
    if (ctx.existsSection(section, 0, 0) == LOGIC_FALSE) return;
    const int bound = std::min(ctx.getSectionCount(0), 1);
    for (int c = 1; c <= bound; ++c) {
      if (ctx.existsSection(section, c, 0) == LOGIC_FALSE) continue;
      const int indices[] = {c};
      runList(ctx, &list, indices);
    }
  }

  void runList(Ctx& ctx, const RunList* list, std::span<const int> indices) const {
    if (list == nullptr) return;
    for (std::uint16_t ruleIndex : list->rules) {
      const std::int64_t start = ctx.startRuleTimer();
      runRule(ctx, ruleIndex, indices);
      ctx.logRuleDuration(table_.rules[ruleIndex].timingKey, indices[0], start);
    }
  }

  // The condition of one rule at one state.
  struct Evaluation {
    const RuleEngine& engine;
    Ctx& ctx;
    const State& state;
    const RuleEntry& rule;
    const std::vector<Reference>& refs;

    const Node& node(std::uint16_t index) const { return engine.table_.nodes[index]; }
    std::uint16_t child(const Node& n, int i) const { return static_cast<std::uint16_t>(n.firstChild + i); }

    const Reference& ref(const Node& n, int i = 0) const {
      return refs[engine.table_.refLists[n.refListBegin + i] - rule.refBegin];
    }

    const std::vector<Reference>& refVector(const Node& n) const {
      return engine.lists_[static_cast<std::size_t>(&n - engine.table_.nodes.data())];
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
          return ctx.allFilled(state, refVector(n));
        case NodeKind::AllEmpty:
          return ctx.allEmpty(state, refVector(n));
        case NodeKind::AnyFilled:
          return ctx.anyFilled(state, refVector(n));
        case NodeKind::AnyEmpty:
          return ctx.anyEmpty(state, refVector(n));
        case NodeKind::PartlyFilled:
          return ctx.partlyFilled(state, refVector(n));
        case NodeKind::MoreThanOneFilled:
          return ctx.moreThanOneFilled(state, refVector(n));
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
          return ctx.summe(state, refVector(n));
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
  std::vector<ResolvedRule> resolved_;
  std::vector<std::vector<Reference>> refs_;   // per rule, in build order
  std::vector<std::vector<Reference>> lists_;  // per node that takes a list
};

}  // namespace olva_q71_2022::rules

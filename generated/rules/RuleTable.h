#pragma once
// The plausibility rules of the form as constant data: one entry per rule, its
// field references, its condition as a tree of built-in calls in evaluation
// order, and the run lists. The data come from generated/rules/*.rules, turned
// into C++ by tools/rulegen.py at build time.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/data/KeyReference.h"

namespace olva_q71_2022::rules {

// Kind a rule reports with (the "Regelart" of its findings).
enum class RuleKind : std::uint8_t { Fehler = 0, Hinweis = 1 };

// One level of a field reference: every occurrence from..to. -1 takes the
// level's index from the iteration state.
using IndexRange = dravelrules_51_0::KeyLevel;

// A field reference resolved when the table is generated: its node in the
// data kind's store layout and one level per segment of its path (the
// default index list of a field is one level 1..1 per segment).
struct FieldRef {
  const char* name;  // field id, element name, or absolute section path
  bool relative;     // false for an absolute section path
  std::int16_t firstIndex;
  std::uint16_t levelBegin;  // into RuleTable::levels
  std::uint16_t levelCount;
  std::int32_t node;  // StoreLayout node of the name
};

// Built-ins of the execution context that a condition calls. Logic nodes
// (And, Or, Not, predicates, comparisons) yield a logic result; the others
// yield the operand type named in the comment.
enum class NodeKind : std::uint8_t {
  And,  // children in order; the first LOGIC_FALSE ends it
  Or,   // children in order; the first child that is not LOGIC_FALSE ends it
  Not,  // one child; holds when the child is LOGIC_FALSE
  AllFilled,  // predicates: refs = the argument vector
  AllEmpty,
  AnyFilled,
  AnyEmpty,
  PartlyFilled,
  MoreThanOneFilled,
  ExistsSectionInState,  // text = section name, argA = occurrence, argB = first index, refs = section
  SectionAbsent,         // as ExistsSectionInState
  CompareNumbers,        // code, children: left and right number
  CompareString,         // code, children: left string, right TextLiteral
  CompareDates,          // code, children: left and right date
  GetNumber,             // number; refs = one reference
  GetString,             // string; refs = one reference
  Summe,                 // number; refs = the vector
  NumberLiteral,         // number; text = decimal text
  TextLiteral,           // string; text
  Multiply,              // number; children: left (called on), right
  Subtract,              // number; children: left (called on), right
  Today,                 // date
  GetYear,               // number; child: date
  MetaVZ,                // number; the meta data's "VZ" text as a number
  ResolveIdentifier,     // identifier; refs = one reference
  GetSubstring,          // string; child: identifier, argA = start, argB = end
  GetNumberFromSubstring,  // number; as GetSubstring
  ParseDate,             // date; children: value text, pattern text
  GetDateRangeStart,     // date; child: identifier
  GetDateRangeEnd,       // date; child: identifier
};
inline constexpr int kNodeKindCount = static_cast<int>(NodeKind::GetDateRangeEnd) + 1;

std::string_view nodeKindName(NodeKind kind);

struct Node {
  NodeKind kind;
  std::int8_t code;  // operator code of a comparison
  std::uint8_t childCount;
  std::uint16_t firstChild;  // children are contiguous in RuleTable::nodes
  std::uint16_t refListBegin;  // into RuleTable::refLists (indices into RuleTable::refs)
  std::uint16_t refListCount;
  std::int16_t argA;
  std::int16_t argB;
  const char* text;  // literal text or section name, else nullptr
};

struct RuleEntry {
  const char* name;       // method name and last path segment
  const char* timingKey;  // "mvk_" + name
  const char* number;     // reported with every finding
  RuleKind kind;
  const char* path;
  const char* findingField;
  std::uint16_t findingLevels;  // segments of the finding field's path
  std::uint16_t refBegin;  // the rule's references in build order, into RuleTable::refs
  std::uint16_t refCount;
  std::uint16_t condition;  // root node
  // Evaluated for each occurrence of the repeated group at this level (a
  // position among the finding field's levels), at most limit of them.
  bool ownIteration;
  std::uint16_t iteratedLevel;
  std::uint16_t iterationLimit;
  const char* message;
};

// One rule as a run reads it, so that a run list's steps lie one after the
// other in run order: the rule's path and kind, the first test of its
// condition, and the condition's leading presence predicates (the root
// itself, or the first children of a root And, at most four), which the
// engine evaluates by one loop; the rest of the condition is written out
// (RuleConditions.h, kRests), or, where it is one comparison of a field's
// number with another's or with a sum (kStepRestCompare), evaluated by the
// engine too.
struct RuleStep {
  const char* path;
  std::uint16_t rule;  // into RuleTable::rules
  RuleKind kind;
  std::uint8_t flags;  // kStep...
  std::uint8_t findingLevels;
  std::uint8_t presenceCount;
  std::uint16_t presenceKinds;  // NodeKind of predicate i in bits 4i ... 4i + 3
  std::uint16_t presenceNode;   // position of the first in RuleTable::nodes; the others follow it
  // Into kRests, or kNoRest; with kStepRestCompare the position of the
  // comparison's left operand (a GetNumber) in RuleTable::nodes, the right
  // one following it.
  std::uint16_t rest;
  // The first test (RefPlans::FirstTest of the form's own plans) over the
  // bits of the store's nodes holding values (NodeBits):
  // the masks of its nodes in words testWord ... testWord + testCount - 1,
  // into RuleTable::stepTestMasks; count 0 for none.
  std::uint16_t testBegin;
  std::uint8_t testCount;
  std::int8_t compareCode;  // the operator code with kStepRestCompare
  // The fixed slots (RefPlans of the form's own plans) of the presence
  // predicates' references, predicate after predicate, into
  // RuleTable::stepSlots; in bits 4i ... 4i + 3 the count of predicate i, 0
  // when some reference of it has no fixed slot.
  std::uint16_t slotBegin;
  std::uint16_t slotCounts;
  std::uint8_t testWord;
  // The presence predicates as masks of their slots (presenceByMask): in
  // bits 2i ... 2i + 1 the word of predicate i's slots, 64 slots a word;
  // its mask at RuleTable::stepSlotMasks[maskBegin + i], 0 when its slots
  // lie in more than one word or a MoreThanOneFilled names one twice.
  std::uint8_t maskWords;
  std::uint16_t maskBegin;

  NodeKind presenceKind(unsigned i) const { return static_cast<NodeKind>(presenceKinds >> (4 * i) & 0xFu); }
  unsigned slotCount(unsigned i) const { return slotCounts >> (4 * i) & 0xFu; }
  unsigned maskWord(unsigned i) const { return maskWords >> (2 * i) & 0x3u; }
};
static_assert(sizeof(RuleStep) == 32, "a step fills half a cache line");
// The deepest finding field of a step: a state of kMaxStepLevels + 1 levels.
inline constexpr std::uint8_t kMaxStepLevels = 8;
inline constexpr std::uint8_t kStepOwnIteration = 1;
inline constexpr std::uint8_t kStepPredicateRoot = 2;  // the condition is its one presence predicate
inline constexpr std::uint8_t kStepTestAll = 4;        // the first test is an AllFilled
inline constexpr std::uint8_t kStepRestCompare = 8;    // the rest is one CompareNumbers of a GetNumber ...
inline constexpr std::uint8_t kStepCompareSum = 16;    // ... with a Summe (else with a GetNumber)
// The references of the comparison's operands have fixed slots: they follow
// the predicates' in stepSlots, the left one's, then the right one's, or for a
// sum their count and theirs.
inline constexpr std::uint8_t kStepCompareSlots = 32;
inline constexpr std::uint16_t kNoRest = 0xFFFF;

// Rule kind of a run list: 0 Fehler, 1 Hinweis, 3 all.
struct RunList {
  int regelart;
  const char* section;  // top-level section name, nullptr for the Global list
  std::span<const std::uint16_t> rules;  // into RuleTable::rules, in run order
  std::span<const RuleStep> steps;       // of those rules, or none
};

struct RuleTable {
  std::span<const RuleEntry> rules;
  std::span<const RunList> runLists;
  std::span<const Node> nodes;
  std::span<const FieldRef> refs;
  std::span<const std::uint16_t> refLists;
  std::span<const IndexRange> levels;
  // The sections whose lists run after the Global list, in this order.
  std::span<const char* const> sections;
  // Rule kinds that are accepted and run no rule.
  std::span<const int> emptyRegelarten;
  // A step per rule in table order (or none), and the node masks of the steps' first tests.
  std::span<const RuleStep> steps;
  std::span<const std::uint64_t> stepTestMasks;
  std::span<const std::int16_t> stepSlots;
  // The words of node bits the first tests read: those of nodes below 64 times this.
  std::size_t stepTestWords = 0;
  std::span<const std::uint64_t> stepSlotMasks;

  dravelrules_51_0::KeyReference keyReference(const FieldRef& ref) const {
    return {ref.node, ref.relative, ref.firstIndex, levels.subspan(ref.levelBegin, ref.levelCount)};
  }
};

// A reference with the table that holds its levels.
struct TableRef {
  const RuleTable* table;
  const FieldRef* field;
  dravelrules_51_0::KeyReference key() const { return table->keyReference(*field); }
  std::size_t position() const { return static_cast<std::size_t>(field - table->refs.data()); }
};

// The references a node takes, as the built-ins over keys read them.
class RefList {
 public:
  RefList(const RuleTable& table, const Node& node)
      : table_(&table),
        positions_(table.refLists.subspan(node.refListBegin, node.refListCount)),
        node_(static_cast<std::size_t>(&node - table.nodes.data())) {}
  std::size_t size() const { return positions_.size(); }
  const FieldRef& field(std::size_t i) const { return table_->refs[positions_[i]]; }
  std::size_t position(std::size_t i) const { return positions_[i]; }
  // The node's position in RuleTable::nodes.
  std::size_t node() const { return node_; }
  const RuleTable& table() const { return *table_; }
  TableRef at(std::size_t i) const { return {table_, &field(i)}; }
  dravelrules_51_0::KeyReference operator[](std::size_t i) const { return table_->keyReference(field(i)); }

 private:
  const RuleTable* table_;
  std::span<const std::uint16_t> positions_;
  std::size_t node_;
};

const RuleTable& ruleTable();

// The entry named so, or nullptr.
const RuleEntry* findRule(std::string_view name);

// The run list of that rule kind and section (nullptr section: Global), or nullptr.
const RunList* findRunList(int regelart, const char* section);
const RunList* findRunList(const RuleTable& table, int regelart, const char* section);

}  // namespace olva_q71_2022::rules

// The built-ins over field keys that the rule engine runs give, for every
// reference list of the rule table, the answers of the controller's
// identifier-based built-ins, on data with gaps, faulty values and groups.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "generated/rules/RuleTable.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/FieldReference.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/execution/ErgebnisFacade.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/KeyBuiltins.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/RecordingLogger.h"

namespace {

using namespace dravelrules_51_0;
using namespace olva_q71_2022::rules;

class NoRules : public IValidatorIntern {
 public:
  void initRules(MainValidatorController&) override {}
  void runRulesOfRegelart(MainValidatorController&, const ValidierungsModus&) override {}
};

const IMetaDataValidierung& meta() {
  return dynamic_cast<const olva_q71_2022::Meta_olva_q71_2022&>(*olva_q71_2022::Meta_olva_q71_2022::getInstance())
      .getMetaDataValidierung();
}

// A value stored under a unique name (or a group path), all its indices 1
// but the occurrence of annex FV's businesses (0: none); "!" marks it faulty.
struct Wert {
  const char* name;
  int occurrence;
  const char* text;
};

std::vector<int> indicesOf(const Wert& w) {
  const std::string name(w.name);
  std::vector<int> indices(
      name[0] == '/' ? meta().getContainerMaxIndices(name).size() : meta().getFeldMaxIndices(name).size(), 1);
  if (w.occurrence != 0) indices[2] = w.occurrence;
  return indices;
}

struct Lauf {
  explicit Lauf(const std::vector<Wert>& werte)
      : command(noRules, mode, meta(), logger),
        controller(result, command.getDataStore(), command.getValidationLogger(), command.getModus(), meta(), command) {
    DataStore& store = command.getDataStore();
    store.setDaten(&noInput);
    for (const Wert& w : werte) {
      const RtInternalIdentifier id(w.name, indicesOf(w), -2);
      if (std::string(w.text) == "!") {
        store.markFaulty(id);
      } else {
        store.storeValue(id, w.text, w.text);
      }
    }
  }

  NoRules noRules;
  ValidierungsModus mode;
  krv_test::RecordingLogger logger{false};
  ValidationCommand command;
  DatenImpl noInput;
  ErgebnisFacade result;
  MainValidatorController controller;
};

FieldReference referenceOf(const FieldRef& ref) {
  FieldReferenceBuilder builder;
  builder.setName(ref.name).setRelative(ref.relative).setFirstIndex(ref.firstIndex);
  for (const IndexRange& level : ruleTable().keyReference(ref).levels) {
    if (level.from == level.to) {
      builder.addIndex(level.from);
    } else {
      builder.addIndexRange(Interval(level.from, level.to));
    }
  }
  return builder.build();
}

std::string text(const KRVRationalNumber& n) {
  std::ostringstream out;
  out << n.getRationalNumber().toFractionString() << (n.isAbsent() ? " absent" : "") << (n.emptyAbove() ? " above" : "")
      << (n.emptyBelow() ? " below" : "") << (n.hasValue() ? "" : " none");
  return out.str();
}

// The built-ins of one node and the nodes below it.
void expectSameAnswers(const KeyBuiltins& keys, const RuntimeController& c, const IterationState& state,
                       const KeyState& keyState, std::uint16_t index) {
  const Node& node = ruleTable().nodes[index];
  for (int i = 0; i < node.childCount; ++i) expectSameAnswers(keys, c, state, keyState, node.firstChild + i);
  if (node.refListCount == 0) return;
  const RefList list(ruleTable(), node);
  std::vector<FieldReference> old;
  for (std::size_t i = 0; i < list.size(); ++i) old.push_back(referenceOf(list.field(i)));
  SCOPED_TRACE("node " + std::to_string(index) + " " + std::string(nodeKindName(node.kind)));
  switch (node.kind) {
    case NodeKind::AllFilled:
      EXPECT_EQ(keys.allFilled(keyState, list), c.allFilled(state, old));
      break;
    case NodeKind::AllEmpty:
      EXPECT_EQ(keys.allEmpty(keyState, list), c.allEmpty(state, old));
      break;
    case NodeKind::AnyFilled:
      EXPECT_EQ(keys.anyFilled(keyState, list), c.anyFilled(state, old));
      break;
    case NodeKind::AnyEmpty:
      EXPECT_EQ(keys.anyEmpty(keyState, list), c.anyEmpty(state, old));
      break;
    case NodeKind::PartlyFilled:
      EXPECT_EQ(keys.partlyFilled(keyState, list), c.partlyFilled(state, old));
      break;
    case NodeKind::MoreThanOneFilled:
      EXPECT_EQ(keys.moreThanOneFilled(keyState, list), c.moreThanOneFilled(state, old));
      break;
    case NodeKind::Summe:
      EXPECT_EQ(text(keys.summe(keyState, list)), text(c.summe(state, old)));
      break;
    case NodeKind::GetNumber:
      EXPECT_EQ(text(c.getNumber(keys.resolve(keyState, list[0]))), text(c.getNumber(state, old[0])));
      break;
    case NodeKind::GetString:
      EXPECT_EQ(c.getString(keys.resolve(keyState, list[0])).getText(), c.getString(state, old[0]).getText());
      break;
    default:
      break;
  }
}

// Every rule at the states it sees: the finding field's default list, and
// for annex FV's own iteration the occurrences 1 to lastOccurrence.
void expectSameAnswers(Lauf& lauf, int lastOccurrence = 4) {
  const KeyBuiltins keys(lauf.controller);
  for (const RuleEntry& rule : ruleTable().rules) {
    SCOPED_TRACE(rule.name);
    std::vector<std::vector<int>> states{std::vector<int>(rule.findingLevels + 1u, 1)};
    states[0][0] = -2;
    if (rule.ownIteration) {
      for (int k = 2; k <= lastOccurrence; ++k) states.push_back({-2, 1, 1, k, 1});
    }
    for (const std::vector<int>& indices : states) {
      KeyState keyState;
      keyState.levels = indices.size();
      std::copy(indices.begin(), indices.end(), keyState.index.begin());
      expectSameAnswers(keys, lauf.controller, IterationState(indices, ""), keyState, rule.condition);
    }
  }
}

TEST(KeyBuiltinsEquivalence, TheGeneratorNumbersNodesAsTheStoreLayout) {
  const StoreLayout& layout = meta().getStoreLayout();
  for (const FieldRef& ref : ruleTable().refs) EXPECT_EQ(ref.node, layout.storeNode(ref.name)) << ref.name;
}

TEST(KeyBuiltinsEquivalence, EmptyStore) {
  Lauf lauf({});
  expectSameAnswers(lauf);
}

TEST(KeyBuiltinsEquivalence, AnnexFVWithGapsAndFaultyValues) {
  Lauf lauf({
      {"E3300201", 1, "A"},
      {"E3300204", 1, "100"},
      {"E3300201", 3, "B"},
      {"E3300202", 3, "Ort"},
      {"E3300204", 3, "-5"},
      {"E3300204", 4, "!"},
      {"E3300301", 0, "95"},
      {"E3006001", 0, "12.50"},
      {"E3009201", 0, "!"},
      {"/UN", 0, "X"},
  });
  expectSameAnswers(lauf);
}

TEST(KeyBuiltinsEquivalence, MainFormValuesAndAFaultyGroup) {
  Lauf lauf({
      {"E3006001", 0, "1000"},
      {"E3009201", 0, "190"},
      {"E3003303", 0, "400"},
      {"E3003304", 0, "!"},
      {"E3300204", 2, "7"},
  });
  expectSameAnswers(lauf);
}

TEST(KeyBuiltinsEquivalence, FaultyInstancesBeyondTheRecordedOccurrences) {
  // The walks bounded to the stored occurrences do not see the faulty ones.
  Lauf lauf({
      {"E3300201", 2, "A"},
      {"E3300204", 3, "!"},
      {"E3300202", 5, "!"},
      {"E3300301", 0, "!"},
  });
  expectSameAnswers(lauf);
}

TEST(KeyBuiltinsEquivalence, SumsOfSingleInstancesAbsentFaultyAndBeyondTheRecordedOccurrences) {
  // Sums over fixed instances with a part absent or faulty, and the relative
  // instances of annex FV at occurrences past the last one stored.
  Lauf lauf({
      {"E3005101", 0, "3000"},
      {"E3005801", 0, "!"},
      {"E3003303", 0, "100"},
      {"E3105101", 0, "500"},
      {"E3300301", 0, "40"},
      {"E3300204", 1, "40"},
      {"E3300201", 2, "!"},
  });
  expectSameAnswers(lauf, 7);
}

}  // namespace

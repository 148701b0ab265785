// The built-ins over field keys that the rule engine runs give, for every
// reference list of the rule table, the answers written down in
// data/key_builtins_answers.tsv, on data with gaps, faulty values and groups.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "generated/rules/RefPlans.h"
#include "generated/rules/RuleTable.h"
#include "generated/rules/StoreRuleContext.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/execution/IValidatorIntern.h"
#include "runtime/execution/KeyBuiltins.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/SourceFile.h"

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

std::string text(const KRVRationalNumber& n) {
  std::ostringstream out;
  out << n.getRationalNumber().toFractionString() << (n.isAbsent() ? " absent" : "") << (n.emptyAbove() ? " above" : "")
      << (n.emptyBelow() ? " below" : "") << (n.hasValue() ? "" : " none");
  return out.str();
}

// The answers of the built-ins of one node and the nodes below it, children first.
void answersOf(const KeyBuiltins& keys, const RuntimeController& c, const KeyState& keyState, std::uint16_t index,
               std::vector<std::string>& answers) {
  const Node& node = ruleTable().nodes[index];
  for (int i = 0; i < node.childCount; ++i) answersOf(keys, c, keyState, node.firstChild + i, answers);
  if (node.refListCount == 0) return;
  const RefList list(ruleTable(), node);
  switch (node.kind) {
    case NodeKind::AllFilled:
      answers.push_back(std::to_string(keys.allFilled(keyState, list)));
      break;
    case NodeKind::AllEmpty:
      answers.push_back(std::to_string(keys.allEmpty(keyState, list)));
      break;
    case NodeKind::AnyFilled:
      answers.push_back(std::to_string(keys.anyFilled(keyState, list)));
      break;
    case NodeKind::AnyEmpty:
      answers.push_back(std::to_string(keys.anyEmpty(keyState, list)));
      break;
    case NodeKind::PartlyFilled:
      answers.push_back(std::to_string(keys.partlyFilled(keyState, list)));
      break;
    case NodeKind::MoreThanOneFilled:
      answers.push_back(std::to_string(keys.moreThanOneFilled(keyState, list)));
      break;
    case NodeKind::Summe:
      answers.push_back(text(keys.summe(keyState, list)));
      break;
    case NodeKind::GetNumber:
      answers.push_back(text(c.getNumber(keys.resolve(keyState, list[0]))));
      break;
    case NodeKind::GetString:
      answers.push_back("'" + c.getString(keys.resolve(keyState, list[0])).getText() + "'");
      break;
    default:
      break;
  }
}

std::string joined(const std::vector<int>& values, char separator) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : std::string(1, separator)) + std::to_string(values[i]);
  return out;
}

// Lines "case, rule, state, answers of its condition's nodes", tab-separated.
std::map<std::string, std::string> expectedAnswers(const std::string& caseName) {
  std::istringstream in(sourceFile("tests/generated/data/key_builtins_answers.tsv"));
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.compare(0, caseName.size() + 1, caseName + "\t") != 0) continue;
    const std::size_t rule = caseName.size() + 1;
    const std::size_t answers = line.find('\t', line.find('\t', rule) + 1);
    expected.emplace(line.substr(rule, answers - rule), line.substr(answers + 1));
  }
  return expected;
}

// Every rule at the states it sees: the finding field's default list, and
// for annex FV's own iteration the occurrences 1 to lastOccurrence; each
// answer as the table of the case says.
void expectAnswersOfTable(Lauf& lauf, const std::string& caseName, int lastOccurrence = 4) {
  const KeyBuiltins keys(lauf.controller);
  const std::map<std::string, std::string> expected = expectedAnswers(caseName);
  std::size_t compared = 0;
  for (const RuleEntry& rule : ruleTable().rules) {
    std::vector<std::vector<int>> states{std::vector<int>(rule.findingLevels + 1u, 1)};
    states[0][0] = -2;
    if (rule.ownIteration) {
      for (int k = 2; k <= lastOccurrence; ++k) states.push_back({-2, 1, 1, k, 1});
    }
    for (const std::vector<int>& indices : states) {
      KeyState keyState;
      keyState.levels = indices.size();
      std::copy(indices.begin(), indices.end(), keyState.index.begin());
      std::vector<std::string> answers;
      answersOf(keys, lauf.controller, keyState, rule.condition, answers);
      if (answers.empty()) continue;
      std::string line;
      for (const std::string& answer : answers) line += (line.empty() ? "" : "\t") + answer;
      const std::string where = std::string(rule.name) + "\t" + joined(indices, ' ');
      const auto found = expected.find(where);
      if (found == expected.end()) {
        ADD_FAILURE() << "no expected answers for " << where;
        continue;
      }
      EXPECT_EQ(line, found->second) << where;
      ++compared;
    }
  }
  EXPECT_EQ(compared, expected.size()) << caseName;
}

TEST(KeyBuiltinsEquivalence, TheGeneratorNumbersNodesAsTheStoreLayout) {
  const StoreLayout& layout = meta().getStoreLayout();
  for (const FieldRef& ref : ruleTable().refs) EXPECT_EQ(ref.node, layout.storeNode(ref.name)) << ref.name;
}

TEST(KeyBuiltinsEquivalence, EmptyStore) {
  Lauf lauf({});
  expectAnswersOfTable(lauf, "empty");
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
  expectAnswersOfTable(lauf, "annex_fv_gaps");
}

TEST(KeyBuiltinsEquivalence, MainFormValuesAndAFaultyGroup) {
  Lauf lauf({
      {"E3006001", 0, "1000"},
      {"E3009201", 0, "190"},
      {"E3003303", 0, "400"},
      {"E3003304", 0, "!"},
      {"E3300204", 2, "7"},
  });
  expectAnswersOfTable(lauf, "main_form_faulty_group");
}

TEST(KeyBuiltinsEquivalence, FaultyInstancesBeyondTheRecordedOccurrences) {
  // The walks bounded to the stored occurrences do not see the faulty ones.
  Lauf lauf({
      {"E3300201", 2, "A"},
      {"E3300204", 3, "!"},
      {"E3300202", 5, "!"},
      {"E3300301", 0, "!"},
  });
  expectAnswersOfTable(lauf, "faulty_beyond_recorded");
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
  expectAnswersOfTable(lauf, "sums_single_instances", 7);
}

// The context's answers over every occurrence of annex FV's businesses (the
// references with a range slot, read from one scan of the store per run) are
// those of the general walk (the context without plans), for every predicate
// and the sum, on stores with gaps, empty texts, occurrences beyond the
// recorded ones, all 99 occurrences, and a faulty value (the general walk).
TEST(KeyBuiltinsEquivalence, ReferencesOverAllOccurrencesAnswerAsTheGeneralWalk) {
  std::vector<std::string> texts;
  for (int k = 1; k <= 99; ++k) texts.push_back(std::to_string(k) + ".25");
  std::vector<Wert> all99;
  for (int k = 1; k <= 99; ++k) {
    all99.push_back({"E3300201", k, "Name"});
    all99.push_back({"E3300202", k, k == 50 ? "" : "Ort"});
    all99.push_back({"E3300204", k, texts[static_cast<std::size_t>(k - 1)].c_str()});
  }
  const std::vector<std::vector<Wert>> stores = {
      {},
      {{"E3006001", 0, "12"}},
      {{"E3300201", 1, "A"}},
      {{"E3300204", 1, "100"}, {"E3300204", 3, "-2.5"}, {"E3300301", 0, "97.5"}},
      {{"E3300201", 2, ""}, {"E3300202", 2, "B"}, {"E3300204", 2, ""}},
      {{"E3300201", 1, "A"}, {"E3300202", 1, "B"}, {"E3300204", 1, "1"}, {"E3300201", 2, "C"},
       {"E3300202", 2, "D"}, {"E3300204", 2, "2"}},
      {{"E3300202", 4, "D"}, {"E3300204", 7, "0"}},
      {{"E3300201", 1, "A"}, {"E3300202", 1, "!"}, {"E3300204", 1, "5"}},
      all99,
  };
  const RefPlans& plans = RefPlans::ofRuleTable();
  std::vector<std::uint16_t> nodes;
  for (std::size_t n = 0; n < ruleTable().nodes.size(); ++n) {
    if (plans.nodeSlots(n).allRange) nodes.push_back(static_cast<std::uint16_t>(n));
  }
  ASSERT_GE(nodes.size(), 5u);  // the predicates and the sum of the annex's rules
  const int indices[] = {-2, 1, 1};
  const KeyState state = StoreRuleContext::makeState(indices);
  for (std::size_t at = 0; at < stores.size(); ++at) {
    Lauf lauf(stores[at]);
    const StoreRuleContext planned(lauf.controller);
    for (const std::uint16_t n : nodes) {
      // A fresh general context per node: the planned one keeps its scan over all nodes.
      const StoreRuleContext general(lauf.controller, nullptr);
      const std::string where = "store " + std::to_string(at) + ", node " + std::to_string(n);
      EXPECT_EQ(planned.atNode<NodeKind::AllFilled>(state, n), general.atNode<NodeKind::AllFilled>(state, n)) << where;
      EXPECT_EQ(planned.atNode<NodeKind::AllEmpty>(state, n), general.atNode<NodeKind::AllEmpty>(state, n)) << where;
      EXPECT_EQ(planned.atNode<NodeKind::AnyFilled>(state, n), general.atNode<NodeKind::AnyFilled>(state, n)) << where;
      EXPECT_EQ(planned.atNode<NodeKind::AnyEmpty>(state, n), general.atNode<NodeKind::AnyEmpty>(state, n)) << where;
      EXPECT_EQ(planned.atNode<NodeKind::PartlyFilled>(state, n), general.atNode<NodeKind::PartlyFilled>(state, n))
          << where;
      EXPECT_EQ(planned.atNode<NodeKind::MoreThanOneFilled>(state, n),
                general.atNode<NodeKind::MoreThanOneFilled>(state, n))
          << where;
      EXPECT_EQ(text(planned.atNode<NodeKind::Summe>(state, n)), text(general.atNode<NodeKind::Summe>(state, n)))
          << where;
    }
  }
}

}  // namespace

// Content of the generated rule table: counts, run lists, and entries held
// against what their rule blocks say.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "generated/rules/RuleTable.h"

namespace {

using namespace olva_q71_2022::rules;

// Reads the generated rule table back and compares it with values written out in the tests.
// Helpers turn indices into text: rules point to a root node, nodes to child nodes and to slices
// of refLists, whose entries index refs. The tests first hold totals and run lists, which store
// indices into rules, then numbers, messages, conditions and reference levels of named rules.
// Nothing here changes the table, so the tests need no particular order. Regenerating the table
// with other content means changing the expected values here too.
const RuleTable& table() { return ruleTable(); }

std::string refName(std::uint16_t ref) { return table().refs[ref].name; }

// Resolves in two steps: the node owns a run of refListCount entries in refLists starting at
// refListBegin, and each entry is an index into refs. A count of zero gives an empty string.
std::string refList(const Node& node) {
  std::string out;
  for (std::uint16_t i = 0; i < node.refListCount; ++i) {
    if (i) out += ", ";
    out += refName(table().refLists[node.refListBegin + i]);
  }
  return out;
}

// Writes a condition back in the notation of the rule blocks; a reference
// passed as an identifier is written as the bare field name.
std::string notation(std::uint16_t index, bool top = true) {
  const Node& node = table().nodes[index];
  // Children lie next to each other in nodes, so child i is firstChild + i. Passing false marks
  // the child as nested, which makes an Or put brackets around itself.
  auto child = [&](int i) { return notation(node.firstChild + i, false); };
  const std::string name(nodeKindName(node.kind));
  switch (node.kind) {
    case NodeKind::And:
    case NodeKind::Or: {
      std::string out;
      for (int i = 0; i < node.childCount; ++i) {
        if (i) out += node.kind == NodeKind::And ? " and " : " or ";
        out += child(i);
      }
      // "and" binds tighter than "or", so an And is never bracketed, while an Or is bracketed
      // unless it is the outermost expression. An Or of a and b below an And with c therefore
      // prints as "(a or b) and c".
      return top || node.kind == NodeKind::And ? out : "(" + out + ")";
    }
    case NodeKind::Not:
      // Leaves top at true because the brackets of not( ) already enclose the operand; a nested Or
      // would otherwise get a second pair.
      return "not(" + notation(node.firstChild) + ")";
    case NodeKind::ExistsSectionInState:
    case NodeKind::SectionAbsent:
      return name + "(\"" + node.text + "\", " + std::to_string(node.argA) + ", " + std::to_string(node.argB) +
             ", " + refList(node) + ")";
    case NodeKind::CompareNumbers:
    case NodeKind::CompareString:
    case NodeKind::CompareDates:
      // The comparison operator stays the bare number from the table and is written between its
      // two operands, as in compareNumbers(x, 11, y).
      return name + "(" + child(0) + ", " + std::to_string(node.code) + ", " + child(1) + ")";
    case NodeKind::NumberLiteral:
    case NodeKind::TextLiteral:
      // Number literals are quoted like text because both kinds keep their value as characters in
      // node.text. The factor 0.19 thus appears as "0.19" with its exact digits and no rounding.
      return "\"" + std::string(node.text) + "\"";
    case NodeKind::ResolveIdentifier:
      return refList(node);
    case NodeKind::Today:
    case NodeKind::MetaVZ:
      return name + "()";
    case NodeKind::GetSubstring:
    case NodeKind::GetNumberFromSubstring:
      return name + "(" + child(0) + ", " + std::to_string(node.argA) + ", " + std::to_string(node.argB) + ")";
    default:
      break;
  }
  // Without children the arguments are field references, as in allFilled(E3003304). With children,
  // the references of this node itself are not printed, only what the children return.
  if (node.childCount == 0) return name + "(" + refList(node) + ")";
  std::string out = name + "(";
  for (int i = 0; i < node.childCount; ++i) out += (i ? ", " : "") + child(i);
  return out + ")";
}

// Throws for an unknown name instead of returning null, so callers can use the reference at once
// and a mistyped name fails the test with that name in the message.
const RuleEntry& rule(std::string_view name) {
  const RuleEntry* found = findRule(name);
  if (!found) throw std::runtime_error("no rule " + std::string(name));
  return *found;
}

TEST(RuleTableContent, HoldsAllRulesByKind) {
  int fehler = 0;
  int hinweis = 0;
  // Any kind other than Fehler lands in the second counter, so the two counts always add up to the
  // number of rules: 173 + 31 = 204.
  for (const RuleEntry& entry : table().rules) (entry.kind == RuleKind::Fehler ? fehler : hinweis)++;
  EXPECT_EQ(table().rules.size(), 204u);
  EXPECT_EQ(fehler, 173);
  EXPECT_EQ(hinweis, 31);
}

TEST(RuleTableContent, RunListLengthsPerKindAndSection) {
  struct Case {
    int regelart;
    const char* section;
    std::size_t length;
  };
  // A null section stands for the global list. The lengths add up to the totals by kind: 27 + 122
  // + 14 + 4 + 6 = 173 for regelart 0, 1 + 29 + 1 = 31 for regelart 1, and 204 for regelart 3.
  const Case cases[] = {
      {0, nullptr, 27}, {0, "USt2A", 122}, {0, "UN", 14}, {0, "FV", 4},  {0, "Vorsatz", 6},
      {1, nullptr, 1},  {1, "USt2A", 29},  {1, "UN", 1},  {3, nullptr, 28}, {3, "USt2A", 151},
      {3, "UN", 15},    {3, "FV", 4},      {3, "Vorsatz", 6},
  };
  // Looking up the cases alone would not notice an additional list; the size check does. A new
  // list in the table therefore needs a new row above.
  EXPECT_EQ(table().runLists.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.regelart) + " " + (c.section ? c.section : "Global"));
    const RunList* list = findRunList(c.regelart, c.section);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rules.size(), c.length);
  }
  // A combination without rules has no list at all: the lookup gives null, not an empty list, and
  // callers have to test for that.
  EXPECT_EQ(findRunList(1, "FV"), nullptr);
  EXPECT_EQ(findRunList(1, "Vorsatz"), nullptr);
  EXPECT_EQ(findRunList(2, nullptr), nullptr);
}

TEST(RuleTableContent, ListsOfAllRulesAreFehlerThenHinweis) {
  // The cast gives the null entry the type const char*. With a plain nullptr the braced list would
  // have no common element type and would not compile.
  for (const char* section : {static_cast<const char*>(nullptr), "USt2A", "UN", "FV", "Vorsatz"}) {
    SCOPED_TRACE(section ? section : "Global");
    std::vector<std::uint16_t> expected;
    for (int regelart : {0, 1}) {
      // FV and Vorsatz have no list for regelart 1, so the null result is skipped and the expected
      // list is the regelart 0 part alone.
      if (const RunList* part = findRunList(regelart, section)) {
        expected.insert(expected.end(), part->rules.begin(), part->rules.end());
      }
    }
    const RunList* all = findRunList(3, section);
    ASSERT_NE(all, nullptr);
    // Comparing whole vectors checks order as well as membership: a Hinweis index placed among the
    // Fehler indices fails even when the set of rules is right.
    EXPECT_EQ(std::vector<std::uint16_t>(all->rules.begin(), all->rules.end()), expected);
  }
}

// The orders follow no visible rule: a few positions pin them.
TEST(RuleTableContent, RunListsKeepTheirOrder) {
  struct Case {
    int regelart;
    const char* section;
    std::size_t position;
    const char* name;
  };
  // Positions count from zero, so 26 is the last of the 27 global entries. In the regelart 3
  // lists, 27 and 122 are the first places after the Fehler part; USt_30089 appears there and at
  // position 0 of the global regelart 1 list.
  const Case cases[] = {
      {0, nullptr, 0, "USt_30096"},
      {0, nullptr, 16, "USt_2020_31001_FV"},
      {0, nullptr, 26, "Rueckuebermittlung_Bescheid_Pflichtfeld"},
      {0, "USt2A", 0, "USt_30675"},
      {0, "USt2A", 37, "USt_30314"},
      {0, "USt2A", 121, "USt_30911"},
      {0, "UN", 13, "USt_30950_UN"},
      {0, "FV", 3, "USt_2020_31000_FV"},
      {0, "Vorsatz", 5, "Rueckuebermittlung_Bescheid_nicht_gewuenscht"},
      {1, nullptr, 0, "USt_30089"},
      {1, "USt2A", 23, "USt_30932"},
      {1, "USt2A", 24, "USt_30931"},
      {1, "UN", 0, "USt_30684_UN"},
      {3, nullptr, 27, "USt_30089"},
      {3, "USt2A", 122, "USt_2024_30002"},
  };
  for (const Case& c : cases) {
    const RunList* list = findRunList(c.regelart, c.section);
    ASSERT_NE(list, nullptr);
    // Stops before the indexing below, since a shortened list would otherwise be read past its
    // end.
    ASSERT_LT(c.position, list->rules.size());
    EXPECT_STREQ(table().rules[list->rules[c.position]].name, c.name) << c.position;
  }
}

TEST(RuleTableContent, ReportedNumberDropsTheYearTag) {
  // The year group needs exactly four digits and an underscore, so USt_2021_30940 captures 30940,
  // and USt_30612_UN captures 30612 without its suffix. regex_match has to cover the whole name,
  // which leaves out names such as Vorsatzdaten_Zeitraum_Pflichtfeld.
  const std::regex numbered("USt_(?:\\d{4}_)?(\\d+)(?:_UN|_FV)?");
  int numberedRules = 0;
  for (const RuleEntry& entry : table().rules) {
    std::cmatch m;
    if (std::regex_match(entry.name, m, numbered)) {
      ++numberedRules;
      EXPECT_EQ(m[1].str(), entry.number) << entry.name;
    }
  }
  // Sixteen names do not fit the pattern and pass through the loop unchecked. Fixing the remainder
  // at 188 keeps a changed naming scheme from silently emptying the check.
  EXPECT_EQ(numberedRules, 204 - 16);
  EXPECT_STREQ(rule("USt_2021_30940").number, "30940");
  EXPECT_STREQ(rule("USt_2021_30940").path, "/USt2A/Erg_Ang_Ums/USt_2021_30940");
  EXPECT_STREQ(rule("Vorsatzdaten_Zeitraum_Pflichtfeld").number, "109000004");
}

// Placeholders are "$", a field id, "@" and an index per level, "$".
TEST(RuleTableContent, MessagePlaceholdersAreWellFormed) {
  const std::regex placeholder("[A-Za-z][A-Za-z0-9]*(@-?\\d+)+");
  int withPlaceholder = 0;
  for (const RuleEntry& entry : table().rules) {
    const std::string message = entry.message;
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Cuts the message at each "$", so text and placeholders alternate: "a $X@1$ b" becomes "a ",
    // "X@1" and " b". Pieces at odd positions are the placeholders.
    for (std::size_t at; (at = message.find('$', start)) != std::string::npos; start = at + 1) {
      pieces.push_back(message.substr(start, at - start));
    }
    pieces.push_back(message.substr(start));
    // An odd number of pieces means an even number of "$" signs. With an unpaired sign, ordinary
    // text would be taken for a placeholder, so the test stops here.
    ASSERT_EQ(pieces.size() % 2, 1u) << entry.name;
    for (std::size_t i = 1; i < pieces.size(); i += 2) {
      EXPECT_TRUE(std::regex_match(pieces[i], placeholder)) << entry.name << ": " << pieces[i];
    }
    // Adds one per message, however many placeholders it holds.
    withPlaceholder += pieces.size() > 1;
  }
  EXPECT_EQ(withPlaceholder, 18);
}

TEST(RuleTableContent, EntriesHoldWhatTheirBlocksSay) {
  struct Case {
    const char* name;
    const char* findingField;
    const char* condition;
  };
  // Conditions are compared as text, so operand order, operator numbers and brackets all count.
  // USt_30612_UN shows the bracket rule: its root Or and the And parts below stay bare, and only
  // the Or inside the second And is enclosed.
  const Case cases[] = {
      {"USt_30639", "E3003304",
       "allFilled(E3003304) and allFilled(E3003303) and "
       "compareNumbers(getNumber(E3003304), 11, multiply(\"0.19\", getNumber(E3003303)))"},
      {"USt_2022_30618", "E3005102",
       "allFilled(E3005102) and allFilled(E3005101) and "
       "compareNumbers(getNumber(E3005102), 11, multiply(\"0.095\", getNumber(E3005101)))"},
      {"USt_30636", "E3011101",
       "allFilled(E3011101) and anyFilled(E3010601, E3010602) and "
       "compareNumbers(getNumber(E3011101), 8, subtract(getNumber(E3010601), getNumber(E3010602)))"},
      {"USt_30632", "E3010201",
       "allFilled(E3010201) and anyFilled(E3009801, E3009901, E3010001) and compareNumbers(getNumber(E3010201), 1, "
       "subtract(subtract(getNumber(E3009801), getNumber(E3009901)), getNumber(E3010001)))"},
      {"USt_30314", "E3006001",
       "allFilled(E3006001) and anyFilled(E3003304, E3003406, E3003506, E3004402, E3003704, E3003804, E3005002, "
       "E3005302, E3005102, E3005702, E3102901, E3005901) and compareNumbers(getNumber(E3006001), 1, "
       "summe(E3003304, E3003406, E3003506, E3004402, E3003704, E3003804, E3005002, E3005302, E3005102, E3005702, "
       "E3102901, E3005901))"},
      {"USt_2019_30946", "E3005801",
       "anyFilled(E3005101, E3005701, E3005801) and compareNumbers(summe(E3005101, E3005701, E3005801), 5, \"4000\")"},
      {"USt_30612_UN", "E3201001",
       "allEmpty(E3201001) and allFilled(E3201002) or allFilled(E3201001) and "
       "(compareString(getSubstring(E3201001, 0, 2), 3, \"CH\") or compareString(getSubstring(E3201001, 0, 2), 3, "
       "\"SM\") or compareString(getSubstring(E3201001, 0, 2), 3, \"MC\")) and allEmpty(E3201002)"},
      {"USt_2021_30943", "E3007001",
       "allEmpty(E3007001) and anyFilled(E3006201, E3006501, E3006601, E3006701) and "
       "(allFilled(E3006201) and compareNumbers(getNumber(E3006201), 2, \"0\") or "
       "allFilled(E3006501) and compareNumbers(getNumber(E3006501), 2, \"0\") or "
       "allFilled(E3006601) and compareNumbers(getNumber(E3006601), 2, \"0\") or "
       "allFilled(E3006701) and compareNumbers(getNumber(E3006701), 2, \"0\"))"},
      {"USt_30089", "E3001401",
       "existsSectionInState(\"USt2A\", 1, -2, /USt2A) and compareNumbers(getYear(today()), 5, metaVZ()) and "
       "allEmpty(E3001401, E3001501)"},
      {"USt_30081", "E3001501",
       "allFilled(E3001501, E3001401) and "
       "compareDates(getDateRangeStart(E3001501), 2, getDateRangeEnd(E3001401))"},
      {"USt_30676", "E3001401",
       "allFilled(E3001401) and compareDates(getDateRangeStart(E3001401), 3, parseDate(\"01.01.\", \"dd.MM.\")) and "
       "compareDates(getDateRangeEnd(E3001401), 3, parseDate(\"31.12.\", \"dd.MM.\"))"},
      {"USt_2020_30938", "E3001801", "allFilled(E3001801) and sectionAbsent(\"FV\", 1, -2, /FV)"},
      {"USt_30615_UN", "E3200904", "moreThanOneFilled(E3200904, E3200905)"},
      {"USt_2021_30944", "E3002501", "anyFilled(E3002506) and anyEmpty(E3002501, E3002503, E3002504)"},
      {"Vorsatzdaten_Zeitraum_VZ", "Zeitraum",
       "allFilled(Zeitraum) and compareNumbers(getNumberFromSubstring(Zeitraum, 0, 4), 1, metaVZ())"},
      {"Vorsatzdaten_OrdNrArt_Steuernummer", "StNr",
       "allFilled(OrdNrArt) and compareString(getString(OrdNrArt), 3, \"S\") and allEmpty(StNr)"},
      {"Bundesfinanzamtsnummer_Pflicht", "Bundesfinanzamtsnummer", "allEmpty(Bundesfinanzamtsnummer)"},
      {"USt_2020_31001_FV", "E3300201",
       "existsSectionInState(\"FV\", 1, -2, /FV) and allEmpty(E3300201, E3300202, E3300204)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RuleEntry& entry = rule(c.name);
    EXPECT_STREQ(entry.findingField, c.findingField);
    EXPECT_EQ(notation(entry.condition), c.condition);
  }
}

TEST(RuleTableContent, CompletenessRuleStartsWithItsAlternative) {
  const RuleEntry& entry = rule("USt_30449");
  const Node& root = table().nodes[entry.condition];
  // The kind and the child count have to hold before the children are addressed as firstChild, + 1
  // and + 2.
  ASSERT_EQ(root.kind, NodeKind::And);
  ASSERT_EQ(root.childCount, 3);
  // Printing this child on its own makes it the outermost expression, so its Or carries no
  // brackets; printed from the root it would have them.
  EXPECT_EQ(notation(root.firstChild),
            "allFilled(E3011101) and compareNumbers(getNumber(E3011101), 1, \"0\") or "
            "allFilled(E3011401) and compareNumbers(getNumber(E3011401), 1, \"0\") or "
            "allEmpty(E3011101) or allEmpty(E3011401)");
  EXPECT_EQ(table().nodes[root.firstChild + 1].refListCount, 10);
  EXPECT_EQ(table().nodes[root.firstChild + 2].refListCount, 78);
}

TEST(RuleTableContent, IntervalReferencesOfAnnexFV) {
  // Writes the first index, then one entry per level. A level whose bounds are equal appears as a
  // single number, otherwise as a range, so 1 to 99 becomes "1..99".
  auto levels = [](const FieldRef& ref) {
    std::string out = std::to_string(ref.firstIndex);
    for (std::uint16_t i = 0; i < ref.levelCount; ++i) {
      const IndexRange& level = table().levels[ref.levelBegin + i];
      out += "," + std::to_string(level.from) + (level.from == level.to ? "" : ".." + std::to_string(level.to));
    }
    return out;
  };
  const RuleEntry& own = rule("USt_2020_31000_FV");
  // Counting the levels after the first index from zero, level 2 is the place that holds -1 in
  // "-2,1,1,-1,1". The same place holds 1..99 in the second reference of USt_2020_31002_FV.
  EXPECT_TRUE(own.ownIteration);
  // The businesses of annex FV: the level of Einz, at most the 99 the form allows.
  EXPECT_EQ(own.iteratedLevel, 2);
  EXPECT_EQ(own.iterationLimit, 99);
  ASSERT_EQ(own.refCount, 3);
  for (std::uint16_t i = 0; i < own.refCount; ++i) EXPECT_EQ(levels(table().refs[own.refBegin + i]), "-2,1,1,-1,1");

  const RuleEntry& total = rule("USt_2020_31002_FV");
  ASSERT_EQ(total.refCount, 2);
  EXPECT_EQ(levels(table().refs[total.refBegin]), "-2,1,1,1,1");  // E3300301: the default list, one level per segment
  EXPECT_EQ(levels(table().refs[total.refBegin + 1]), "-2,1,1,1..99,1");

  // A section reference is an absolute path with one level per segment: "/FV" has a single level,
  // after the first index -2.
  const FieldRef& annex = table().refs[rule("USt_2020_31001_FV").refBegin];
  EXPECT_STREQ(annex.name, "/FV");
  EXPECT_FALSE(annex.relative);
  EXPECT_EQ(levels(annex), "-2,1");

  int ownIteration = 0;
  // The flag adds as 0 or 1. With USt_2020_31000_FV already shown to have it, a sum of 1 means no
  // other rule does.
  for (const RuleEntry& entry : table().rules) ownIteration += entry.ownIteration;
  EXPECT_EQ(ownIteration, 1);
}

TEST(RuleTableContent, MessagesKeepTheirExactText) {
  const std::string bzst = rule("USt_30809").message;
  const std::string tail = "erhalten Sie beim BZSt (www.bzst.de).";
  // Without this the subtraction below would wrap around for a shorter message, and substr would
  // throw.
  ASSERT_GE(bzst.size(), tail.size());
  EXPECT_EQ(bzst.substr(bzst.size() - tail.size()), tail);
  // The comparison is byte by byte, so the umlauts must be encoded here as they are in the table.
  EXPECT_STREQ(rule("USt_30917").message,
               "Es wurde im Feld $E3002201@-2@1@1@1@1$ angegeben, dass noch weitere oder abweichende Angaben oder "
               "Sachverhalte zu berücksichtigen sind. Im Feld $E3002202@-2@1@1@1@1$ wurden jedoch keine Angaben "
               "gemacht, oder umgekehrt.");
  EXPECT_NE(std::string(rule("USt_2024_30815").message).find("mit dem Wert \"0\" vorgenommen"), std::string::npos);
  EXPECT_STREQ(rule("USt_30620").message,
               "Die Abschlusszahlung / der Erstattungsanspruch ist in jedem Fall auszufüllen.");
}

}  // namespace

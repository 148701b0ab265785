// The validator object: its properties, the exports, the failure handling of
// checkAll, the rule timing and whole runs over the sample returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/foundation/IErgebnis.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/RecordingLogger.h"
#include "tests/fixtures/XercesEnvironment.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::KRValidator_olva_q71_2022;

// One reported finding, copied into plain values so that a test can inspect it after the run, when
// the identifier passed in may be gone.
struct Finding {
  std::string kind;
  std::string path;
  std::string number;
  std::string field;
  std::string message;
  // The occurrence numbers of the field, one for each level above and including it; annex FV tells
  // its businesses apart by the third.
  std::vector<int> indices;
};

// The three add methods differ in the kind they pass on and share one list. The list keeps the
// order of arrival, which the test of the formally faulty fields uses to check that rule findings
// follow the formal ones.
class RecordingResult : public IErgebnis {
 public:
  void addInfo(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    add("Info", p, n, id, m);
  }
  void addHinweis(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    add("Hinweis", p, n, id, m);
  }
  void addFehler(const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) override {
    add("Fehler", p, n, id, m);
  }
  int getAnzahl() const override {
    int count = 0;
    // Hints and infos do not raise the count, so a run that yields nothing else returns 0.
    for (const Finding& f : findings) count += f.kind == "Fehler" ? 1 : 0;
    return count;
  }
  // Findings of the rules, without those of the formal check.
  std::vector<Finding> ruleFindings() const {
    std::vector<Finding> out;
    for (const Finding& f : findings) {
      // Findings of the formal check are recognised by this fixed path. The others are copied in
      // their original order.
      if (f.path != "formalePruefung") out.push_back(f);
    }
    return out;
  }

  std::vector<Finding> findings;

 private:
  void add(const char* kind, const std::string& p, const std::string& n, const IIdentifier& id, const std::string& m) {
    findings.push_back({kind, p, n, id.getName(), m, id.getIndices()});
  }
};

// Data whose reading fails with something that is no std::exception.
class ThrowingDaten : public IDaten {
 public:
  // An int bypasses every handler for std::exception, so it reaches the branch for unknown
  // exceptions. The test checks for this very type.
  std::string getWert(const IIdentifier&) const override { throw 42; }
  std::string toText(const IIdentifier&) const override { return ""; }
  IDatenIterator* createIterator() const override { throw 42; }
  void addWert(const IIdentifier&, const std::string&) override {}
};

// The reference time is fixed, so the outcome does not depend on the day the tests run.
ValidierungsModus modeOf(int regelart) {
  ValidierungsModus mode;
  mode.regelart = regelart;
  mode.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
  return mode;
}

// Binary mode hands the bytes to the reader unchanged. A file that cannot be opened gives an empty
// string here, not an error.
std::string beispiel(const std::string& name) {
  std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads a sample through the reader registered in the metadata, as the any_cast needs exactly the
// stored pointer type. The function must return void because of ASSERT_TRUE, and a failed
// assertion leaves this function but not the calling test.
void read(const std::string& name, krv_test::ListDaten& daten) {
  const auto* reader = boost::any_cast<const IXMLReader*>(
      olva_q71_2022::Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
  krv_test::SteuerungsInformation steuerung;
  std::vector<XMLReadError> fehler;
  // Two targets are supplied, the control information and the field data; the remaining ones are
  // passed as null.
  reader->read(beispiel(name), XMLReadTargets{&steuerung, &daten, nullptr, nullptr, nullptr}, nullptr, fehler);
  ASSERT_TRUE(fehler.empty()) << name;
}

// Turns the outcome of a call into text: the message of a std::exception, "?" for anything else
// thrown and "" when nothing was thrown. Comparing with an expected message thus also fails if the
// call returns normally.
std::string errorOf(auto call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "?";
  }
  return "";
}

}  // namespace

// The any_cast checks the stored type along with the value: a property held as another type throws
// instead of comparing. The decimal separator, for instance, is a char and not a string.
TEST(KRValidatorProperties, FixedValuesOfTheDataKind) {
  const KRValidator_olva_q71_2022 validator;
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("Datenart")), "Q71");
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("AppVersion")), "2022");
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("Version")), "15.0");
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("Anwendung")), "Olva");
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("BranchUrsprung")), "");
  EXPECT_EQ(boost::any_cast<char>(validator.getProperty("Dezimaltrenner")), ',');
  EXPECT_TRUE(boost::any_cast<bool>(validator.getProperty("VZbasiert")));
  EXPECT_TRUE(boost::any_cast<bool>(validator.getProperty("A12DV")));
  EXPECT_EQ(boost::any_cast<std::string>(validator.getProperty("VZ")), "2022");
  // Near misses: wrong case, no name and a trailing blank. Names must match exactly, without
  // trimming or folding.
  for (const char* key : {"datenart", "", "VZ "}) {
    EXPECT_EQ(errorOf([&] { validator.getProperty(key); }), "Der Schlüssel wird nicht unterstützt!") << key;
  }
}

TEST(KRValidatorExports, CreateAndReleaseNullIsIgnored) {
  const KRValidator_olva_q71_2022* validator = olva_q71_2022::ErzeugeKRValidator_olva_q71_2022();
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_NE(validator, nullptr);
  EXPECT_EQ(boost::any_cast<std::string>(validator->getProperty("Datenart")), "Q71");
  olva_q71_2022::ReleaseKRValidator_olva_q71_2022(validator);
  olva_q71_2022::ReleaseKRValidator_olva_q71_2022(nullptr);
}

// The exception must reach the caller with its message whether or not warnings are on; the flag
// decides about the log line alone. Although gated by the warning flag, the line is logged as an
// error.
TEST(KRValidatorCheckAll, UnknownRuleKindIsLoggedWhenWantedAndRethrown) {
  for (bool warning : {true, false}) {
    KRValidator_olva_q71_2022 validator;
    krv_test::RecordingLogger logger;
    logger.warning = warning;
    krv_test::ListDaten daten;
    RecordingResult result;
    ValidierungsModus mode = modeOf(4);
    EXPECT_EQ(errorOf([&] { validator.checkAll(&daten, {}, &result, &mode, &logger); }),
              "Regelart 4 wird nicht unterstuetzt.");
    const std::string line =
        "error: Unerwarteter Fehler in Validator_olva_q71_2022::checkAll(): Regelart 4 wird nicht unterstuetzt.";
    // Counting whole lines also catches a message that is logged twice.
    EXPECT_EQ(std::count(logger.lines.begin(), logger.lines.end(), line), warning ? 1 : 0);
  }
}

TEST(KRValidatorCheckAll, OtherExceptionsAreLoggedAsUnknownAndRethrown) {
  KRValidator_olva_q71_2022 validator;
  krv_test::RecordingLogger logger;
  ThrowingDaten daten;
  RecordingResult result;
  ValidierungsModus mode = modeOf(0);
  // Expecting int shows that the original exception is passed on, not wrapped in another type.
  EXPECT_THROW(validator.checkAll(&daten, {}, &result, &mode, &logger), int);
  EXPECT_EQ(std::count(logger.lines.begin(), logger.lines.end(),
                       "error: Unbekannte exception in Validator_olva_q71_2022::checkAll()."),
            1);
}

// Each call leaves out one pointer and keeps the others valid, so a refusal can be traced to that
// one argument.
TEST(KRValidatorCheckAll, MissingArgumentsAreRefused) {
  KRValidator_olva_q71_2022 validator;
  krv_test::RecordingLogger logger;
  krv_test::ListDaten daten;
  RecordingResult result;
  ValidierungsModus mode = modeOf(0);
  EXPECT_THROW(validator.checkAll(&daten, {}, &result, &mode, nullptr), std::invalid_argument);
  EXPECT_THROW(validator.checkAll(nullptr, {}, &result, &mode, &logger), std::invalid_argument);
  EXPECT_THROW(validator.checkAll(&daten, {}, nullptr, &mode, &logger), std::invalid_argument);
  EXPECT_THROW(validator.checkAll(&daten, {}, &result, nullptr, &logger), std::invalid_argument);
}

TEST(KRValidatorCheckAll, TimingLinesOnlyWithTrace) {
  for (bool trace : {true, false}) {
    KRValidator_olva_q71_2022 validator;
    krv_test::RecordingLogger logger;
    logger.trace = trace;
    krv_test::ListDaten daten;
    RecordingResult result;
    ValidierungsModus mode = modeOf(0);
    validator.checkAll(&daten, {}, &result, &mode, &logger);
    std::vector<std::string> timings;
    for (const std::string& line : logger.lines) {
      // rfind with position 0 tests for a prefix. Other trace lines may occur and are not counted
      // as timings.
      if (line.rfind("trace: mvk_", 0) == 0) timings.push_back(line);
    }
    if (!trace) {
      EXPECT_TRUE(timings.empty());
      // Without trace the list is empty, and the checks below read its first element.
      continue;
    }
    // No section has data: only the 27 rules of the Global list run, with the index 0.
    ASSERT_EQ(timings.size(), 27u);
    EXPECT_EQ(timings.front().rfind("trace: mvk_USt_30096(0): ", 0), 0u) << timings.front();
    // The measured time varies from run to run, so the text before it and the nine characters
    // after it are compared, not the number.
    EXPECT_EQ(timings.front().substr(timings.front().size() - 9), " microsec");
  }
}

TEST(KRValidatorCheckAll, HeaderDataAloneGetTheGlobalAndHeaderRules) {
  KRValidator_olva_q71_2022 validator;
  krv_test::RecordingLogger logger(false);
  krv_test::ListDaten daten;
  // This one value is enough to make the header count as a section with data. Its rules then run
  // in addition to the Global list, which is all that runs on empty data.
  daten.addWert(RtExternalIdentifier("AbsName", std::vector<int>{1, 1}), "Muster GmbH");
  RecordingResult result;
  ValidierungsModus mode = modeOf(0);
  validator.checkAll(&daten, {}, &result, &mode, &logger);
  std::vector<std::string> numbers;
  for (const Finding& f : result.ruleFindings()) numbers.push_back(f.number);
  // The mandatory header fields but AbsName, and the tax computation lines of the Global list.
  for (const char* n : {"10436", "10438", "10110", "10130", "10425", "10427", "109000004", "10435", "10423",
                        "30070", "30915", "30620"}) {
    // Exactly one finding per number: a rule that ran twice, once per list for example, would fail
    // here.
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), n), 1) << n;
  }
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "10100"), 0);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "30096"), 0);  // no main form
}

// The rule kinds 0 and 3 find the missing tax office number, an error. Kind 1 runs the hint rules
// only, so the same return draws no finding at all.
TEST(KRValidatorCheckAll, CompleteSampleReturnOnlyLacksTheTaxOfficeNumber) {
  for (int regelart : {0, 1, 3}) {
    KRValidator_olva_q71_2022 validator;
    krv_test::RecordingLogger logger(false);
    krv_test::ListDaten daten;
    read("USt2A_2022_vollstaendig.xml", daten);
    RecordingResult result;
    ValidierungsModus mode = modeOf(regelart);
    validator.checkAll(&daten, {}, &result, &mode, &logger);
    const auto findings = result.ruleFindings();
    std::string all;
    // Collects the findings as text for the failure message; the checks themselves do not use it.
    for (const Finding& f : findings) all += f.number + " " + f.field + ": " + f.message + "\n";
    if (regelart == 1) {
      EXPECT_TRUE(findings.empty()) << all;
      continue;
    }
    // Must be an assertion, since the lines below read the first element. When it fails, the
    // remaining rule kinds are not tried either.
    ASSERT_EQ(findings.size(), 1u) << all;
    EXPECT_EQ(findings[0].number, "10436");
    EXPECT_EQ(findings[0].kind, "Fehler");
    EXPECT_EQ(findings[0].path, "/Vorsatz/Bundesfinanzamtsnummer_Pflicht");
    EXPECT_EQ(findings[0].field, "/Vorsatz/Bundesfinanzamtsnummer");
  }
}

// Each run gets its own result object, so state left in the validator by the first run would show
// as a different number of findings in the second.
TEST(KRValidatorCheckAll, TwoRunsOnOneValidatorAreIndependent) {
  KRValidator_olva_q71_2022 validator;
  krv_test::RecordingLogger logger(false);
  krv_test::ListDaten daten;
  RecordingResult first;
  RecordingResult second;
  ValidierungsModus mode = modeOf(0);
  validator.checkAll(&daten, {}, &first, &mode, &logger);
  validator.checkAll(&daten, {}, &second, &mode, &logger);
  EXPECT_EQ(first.ruleFindings().size(), second.ruleFindings().size());
  // Without this check two runs that report nothing would also count as equal.
  EXPECT_FALSE(first.ruleFindings().empty());
  EXPECT_EQ(validator.getMetaDatenartVZApp(), olva_q71_2022::Meta_olva_q71_2022::getInstance());
}

TEST(KRValidatorInit, ConcurrentFirstCallersShareOneInitialisation) {
  KRValidator_olva_q71_2022 validator;
  // The vector has its full size before any thread starts, so the threads write to separate
  // elements and nothing is reallocated under them.
  std::vector<const IMetaDatenartVZApp*> seen(8, nullptr);
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is captured by value because the loop changes it while threads are running; a
    // reference could make two threads write to the same slot.
    callers.emplace_back([&, i] { seen[i] = validator.getMetaDatenartVZApp(); });
  }
  // The results may be read only after all threads are joined, which also makes their writes
  // visible here.
  for (std::thread& t : callers) t.join();
  for (const IMetaDatenartVZApp* meta : seen) EXPECT_EQ(meta, olva_q71_2022::Meta_olva_q71_2022::getInstance());
}

TEST(KRValidatorCheckAll, FormallyFaultyFieldsAreNeitherFilledNorEmptyForTheRules) {
  // Each faulty value would draw rule findings if it counted as given or as
  // missing: the rules over it stay quiet, the formal check reports it.
  for (int regelart : {0, 1, 3}) {
    KRValidator_olva_q71_2022 validator;
    krv_test::RecordingLogger logger(false);
    krv_test::ListDaten daten;
    read("USt2A_2022_formale_fehler.xml", daten);
    RecordingResult result;
    ValidierungsModus mode = modeOf(regelart);
    validator.checkAll(&daten, {}, &result, &mode, &logger);
    // A run of the hint rules only reports no formal error.
    ASSERT_EQ(result.findings.size() - result.ruleFindings().size(), regelart == 1 ? 0u : 10u) << regelart;
    const auto findings = result.ruleFindings();
    std::string all;
    for (const Finding& f : findings) all += f.number + " " + f.field + ": " + f.message + "\n";
    ASSERT_EQ(findings.size(), regelart == 1 ? 0u : 1u) << all;
    if (regelart != 1) {
      EXPECT_EQ(findings[0].number, "10436");
      // The rule finding comes last in the full list, which shows that the formal check reports
      // before the rules run.
      EXPECT_EQ(result.findings.back().number, "10436");  // after the formal findings
    }
  }
}

// A business counts as incomplete here when it has name and address but no amount. The finding
// must carry the occurrence of that business in its indices, not that of the first one.
TEST(KRValidatorCheckAll, AnnexFVReportsEachIncompleteBusinessAtItsOccurrence) {
  struct Case {
    int occurrences;
    int incomplete;  // 0: none
  };
  // The cases cover a single business, a gap in the middle, the gap at the 99th occurrence and 99
  // complete businesses.
  const Case cases[] = {{1, 1}, {3, 2}, {99, 99}, {99, 0}};
  for (const Case& c : cases) {
    KRValidator_olva_q71_2022 validator;
    krv_test::RecordingLogger logger(false);
    krv_test::ListDaten daten;
    long total = 0;
    for (int k = 1; k <= c.occurrences; ++k) {
      // The third index is the occurrence of the business; the other levels exist once and stay 1.
      daten.addWert(RtExternalIdentifier("E3300201", std::vector<int>{1, 1, k, 1}), "Unternehmen");
      daten.addWert(RtExternalIdentifier("E3300202", std::vector<int>{1, 1, k, 1}), "Anschrift");
      if (k != c.incomplete) {
        daten.addWert(RtExternalIdentifier("E3300204", std::vector<int>{1, 1, k, 1}), "100");
        total += 100;
      }
    }
    // The sum has to match the amounts, or a rule on the total would add a finding of its own.
    // With {3, 2} the first and third business give 200; with {1, 1} there is no amount and no sum
    // is stored.
    if (total > 0) daten.addWert(RtExternalIdentifier("E3300301", std::vector<int>{1, 1, 1, 1}), std::to_string(total));
    RecordingResult result;
    ValidierungsModus mode = modeOf(0);
    validator.checkAll(&daten, {}, &result, &mode, &logger);
    std::vector<Finding> fv;
    for (const Finding& f : result.ruleFindings()) {
      // The return holds nothing but annex FV, so rules of the Global list may report missing main
      // form values. Those are set aside by their path.
      if (f.path.rfind("/FV/", 0) == 0) fv.push_back(f);
    }
    std::string all;
    for (const Finding& f : fv) all += f.number + " " + f.field + ": " + f.message + "\n";
    if (c.incomplete == 0) {
      EXPECT_TRUE(fv.empty()) << c.occurrences << "\n" << all;
      continue;
    }
    ASSERT_EQ(fv.size(), 1u) << c.occurrences << "\n" << all;
    EXPECT_EQ(fv[0].number, "31000");
    EXPECT_EQ(fv[0].field, "/FV/Aufst_aller_vertr_Unt/Einz/E3300201");
    // For {3, 2} this expects 1, 1, 2, 1. Comparing the whole list also catches an occurrence
    // placed at the wrong level.
    EXPECT_EQ(fv[0].indices, (std::vector<int>{1, 1, c.incomplete, 1}));
  }
}

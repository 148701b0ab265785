/*
 * Runs single enrichment steps on one declaration block and checks the values, log lines and
 * collected results they leave behind. The fixture puts a list with the block T1 into the transfer
 * before each test, and the run overloads pass a step either that block or the whole transfer,
 * depending on the interface it implements. Steps and tests share context_ and collector_, so a
 * test that goes through several cases has to reset whatever would carry over. The order key tests
 * need receiver, name, period and tele number in the block before the step runs, which is what
 * neuaufnahme provides.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "comp/olvakrv2/enrich/Enrichments.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/UStQ71Ordnungsmerkmal.h"
#include "host/api/SteuernummerDefinitionen.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/SourceFile.h"

namespace olva::krv2 {
namespace {

const KRVIdentifier kNameField("/USt2A/Unternehmer/E3000901", {1, 1, 1});
const KRVIdentifier kOrdnungsbegriff("/Vorsatz/Ordnungsbegriff", {1, 1});

class EnrichmentsTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    // The pointer is borrowed from the list behind the transfer. The last test swaps in an empty
    // list and from then on uses just the run overload that does not touch this pointer.
    erklaerung_ = dynamic_cast<KRVKErklDaten*>(&giveBlocks({"T1"}).getNutzdatenblock(0));
  }
  // The overload is picked at compile time from the step's base interface, so the tests can write
  // run(step) for each kind of step.
  std::int32_t run(INutzdatenProcessingStep& step) { return step.process(control(), *erklaerung_, context_, collector_); }
  std::int32_t run(IErklProcessingStep& step) { return step.process(control(), *erklaerung_, context_, collector_); }
  std::int32_t run(IProcessingStep& step) { return step.process(transfer_, context_, collector_); }
  // A new registration with everything the order key needs.
  void neuaufnahme(const std::string& empfaenger, const std::string& name) {
    // Kind O marks the new registration; with S the order key step succeeds without building a
    // key.
    erklaerung_->setOrdNrArt("O");
    erklaerung_->setEmpfaenger(empfaenger);
    erklaerung_->addWert(kNameField, name);
    // The key takes the last two digits of these four, so 2022 becomes 22.
    erklaerung_->setZeitraum("2022");
    // A fixed number instead of a drawn one keeps the expected key predictable.
    erklaerung_->setTeleNummer("AB7");
  }
  // With writeIntoData the key goes to /Vorsatz/Ordnungsbegriff, without it to /Vorsatz/StNr.
  AnreichernErklOrdnungsbegriff ordnungsbegriffStep(bool writeIntoData = true) {
    return AnreichernErklOrdnungsbegriff(std::make_unique<ustq71::UStQ71Ordnungsmerkmal>(kNameField), writeIntoData);
  }

  KRVKErklDaten* erklaerung_ = nullptr;
};

TEST_F(EnrichmentsTest, ContentAndFixedContentStoreOnlyNonEmptyValues) {
  const KRVIdentifier bufa("/Vorsatz/Bundesfinanzamtsnummer", {1, 1});
  AnreichernContent content(&KRVDaten::getEmpfaenger, bufa);
  // An empty receiver is no error: the step returns kOk and leaves the field absent rather than
  // storing an empty text.
  EXPECT_EQ(run(content), kOk);
  EXPECT_FALSE(erklaerung_->hasWert(bufa));
  // The blank and the tab must be gone from the stored value, so the step trims before it stores.
  erklaerung_->setEmpfaenger(" 9181\t");
  EXPECT_EQ(run(content), kOk);
  EXPECT_EQ(erklaerung_->getWert(bufa), "9181");

  const KRVIdentifier info("/USt2A/Informationsteil", {1, 1});
  AnreichernFixedContent none("", info);
  EXPECT_EQ(run(none), kOk);
  EXPECT_FALSE(erklaerung_->hasWert(info));
  AnreichernFixedContent fixed("X", info);
  EXPECT_EQ(run(fixed), kOk);
  EXPECT_EQ(erklaerung_->getWert(info), "X");
}

TEST_F(EnrichmentsTest, MappingTextIsTheTenthZusatzInfoAtMost) {
  EXPECT_EQ(mappingText("Q71", "2022", "15.0", ""), "#!Q71_2022_15.0");
  // A non-empty last argument only switches the suffix on: its own text "b" does not appear in the
  // result.
  EXPECT_EQ(mappingText("Q71", "2022", "15.0", "b"), "#!Q71_2022_15.0_branch");
  AnreichernMappingInfos step(mappingText("Q71", "2022", "15.0", ""));
  // Nine entries are the most the step accepts beforehand. Its own text becomes the tenth, so the
  // second run finds ten and refuses without adding anything.
  for (int i = 0; i < 9; ++i) erklaerung_->addZusatzInfo("i");
  EXPECT_EQ(run(step), kOk);
  ASSERT_EQ(erklaerung_->getZusatzInfos().size(), 10u);
  EXPECT_EQ(erklaerung_->getZusatzInfos().back(), "#!Q71_2022_15.0");
  EXPECT_EQ(run(step), kTooManyZusatzInfos);
  EXPECT_EQ(erklaerung_->getZusatzInfos().size(), 10u);
  EXPECT_TRUE(logged(kLogError, "Fuer diese Datenartversion sind hoechstens 9 Elemente im Zusatz-Info-Element erlaubt"));
}

TEST_F(EnrichmentsTest, TeleNummerAvoidsTheExcludedTexts) {
  AnreichernTeleNummer step(true);
  // The numbers are drawn at random, so one run proves little; 200 runs give a forbidden text many
  // chances to show up.
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(run(step), kOk);
    const std::string t = erklaerung_->getTeleNummer();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.find_first_of("0O"), std::string::npos) << t;
    for (const std::string& excluded : host().definitionen().getTeleNummerSperrliste()) {
      // An excluded text may not occur at any position, not just as the whole number.
      EXPECT_EQ(t.find(excluded), std::string::npos) << t;
    }
    // The field already holds the number of the round before, so this also shows that the step
    // replaces an existing value.
    EXPECT_EQ(erklaerung_->getWert(KRVIdentifier("/Vorsatz/TeleNummer", {1, 1})), t);
    EXPECT_EQ(collector_.teleNummern().at("T1"), t);
  }
  // With false the step leaves the field in the data alone, and the old text must survive the run.
  AnreichernTeleNummer notWritten(false);
  erklaerung_->addWert(KRVIdentifier("/Vorsatz/TeleNummer", {1, 1}), "alt");
  EXPECT_EQ(run(notWritten), kOk);
  EXPECT_EQ(erklaerung_->getWert(KRVIdentifier("/Vorsatz/TeleNummer", {1, 1})), "alt");
}

// A forked process draws numbers of its own, not the ones its parent draws next.
TEST_F(EnrichmentsTest, AForkedProcessDrawsOtherTeleNummernThanItsParent) {
  AnreichernTeleNummer step(false);
  // One draw before the fork makes sure the parent's generator is already in use, so the child
  // starts with a copy of its state.
  ASSERT_EQ(run(step), kOk);
  // Joins eight numbers of three characters into 24. A failed step yields an empty string, because
  // ASSERT macros cannot be used in a function that returns a value; the size check further down
  // catches it.
  const auto draws = [&] {
    std::string drawn;
    for (int i = 0; i < 8; ++i) {
      if (run(step) != kOk) return std::string();
      drawn += erklaerung_->getTeleNummer();
    }
    return drawn;
  };
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string drawn = draws();
    // The child reports through its exit code and leaves with _exit, so that it does not run on
    // into the rest of the test program or its exit handlers.
    const bool sent = ::write(channel[1], drawn.data(), drawn.size()) == static_cast<ssize_t>(drawn.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(channel[1]);
  // The parent has closed its writing end by now; otherwise the read below would block for good if
  // the child ended without writing.
  const std::string parent = draws();
  // One byte more than expected, so that a longer text from the child shows up as a count of 25
  // instead of being cut to a matching 24.
  std::string childDrawn(parent.size() + 1, '\0');
  const ssize_t got = ::read(channel[0], childDrawn.data(), childDrawn.size());
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(parent.size(), 24u);
  ASSERT_EQ(got, 24);
  // Drops the spare byte; with it the two strings would differ in length and the comparison would
  // prove nothing.
  childDrawn.resize(24);
  EXPECT_NE(childDrawn, parent);
}

TEST_F(EnrichmentsTest, TeleNummerWithAnExclusionOfEverySymbolEndsWithAnError) {
  const std::string json = sourceFile("data/steuernummer-definitionen.json");
  std::string everySymbol;
  // Builds one entry with a leading comma for each of the 34 symbols, to be appended behind "SS".
  // That makes the 35 entries asserted below.
  for (const char c : std::string("123456789ABCDEFGHIJKLMNPQRSTUVWXYZ")) everySymbol += std::string(",\"") + c + "\"";
  // The bracket expression stops at the first closing bracket, so just this one array is replaced
  // and the rest of the definitions stays usable.
  const std::string text = std::regex_replace(json, std::regex(R"("telenummerSperrliste": \[[^\]]*\])"),
                                              "\"telenummerSperrliste\": [\"SS\"" + everySymbol + "]");
  const subhost::SteuernummerDefinitionen definitionen(text, "bufa,land,name\n");
  ASSERT_EQ(definitionen.getTeleNummerSperrliste().size(), 35u);
  const ProcessingContext usual = context_;
  // The context holds a pointer to the local definitions, which therefore have to outlive the runs
  // made with it.
  context_ = ProcessingContext(&host_, &definitionen);
  AnreichernTeleNummer step(true);
  // With each symbol excluded no number can pass, so the step has to give up with an error instead
  // of drawing for ever, and it leaves neither a number nor a collector entry.
  EXPECT_EQ(run(step), kInternalError);
  EXPECT_TRUE(erklaerung_->getTeleNummer().empty());
  EXPECT_TRUE(collector_.teleNummern().empty());
  // The same step follows the list the host has at each call.
  context_ = usual;
  EXPECT_EQ(run(step), kOk);
  EXPECT_EQ(erklaerung_->getTeleNummer().size(), 3u);
  context_ = ProcessingContext(&host_, &definitionen);
  EXPECT_EQ(run(step), kInternalError);
}

TEST(NameCode, CompanyNames) {
  // The codes take consonants first, then vowels from the back, then X as filler. Bau gives B,
  // then U and A, then X. Hagen loses its "ag", and the remaining Hen gives H, N, E, X. A leading
  // Sch counts as Y, and titles and company forms drop out.
  const struct {
    const char* name;
    const char* code;
  } cases[] = {
      {"Müller & Söhne GmbH", "MLLR"}, {"Schulz AG", "YLZU"}, {"Ae", "EAXX"}, {"", "XXXX"},
      {"Hagen", "HNEX"},  // "AG" goes inside the word too
      {"Dr. Maier-Lüdenscheidt", "MRLD"}, {"GmbH & Co KG Bau", "BUAX"}, {"123", "XXXX"},
  };
  for (const auto& c : cases) EXPECT_EQ(ustq71::nameCode(c.name, 4), c.code) << c.name;
}

TEST_F(EnrichmentsTest, OrderKeyOfANewRegistration) {
  neuaufnahme("9181", "Müller & Söhne GmbH");
  auto step = ordnungsbegriffStep();
  EXPECT_EQ(run(step), kOk);
  // Made of receiver 9181, name code MLLR, year 22 and tele number AB7, 13 characters together.
  EXPECT_EQ(erklaerung_->getWert(kOrdnungsbegriff), "9181MLLR22AB7");
  EXPECT_EQ(collector_.ordnungsbegriffe().at("T1"), "9181MLLR22AB7");
  EXPECT_TRUE(logged(kLogProgress, "Neuaufnahme einer Erklaerungssteuer"));

  // A receiver with blanks around it gives the same key.
  neuaufnahme(" 9181 ", "Müller & Söhne GmbH");
  auto asStNr = ordnungsbegriffStep(false);
  EXPECT_EQ(run(asStNr), kOk);
  EXPECT_EQ(erklaerung_->getWert(KRVIdentifier("/Vorsatz/StNr", {1, 1})), "9181MLLR22AB7");
}

TEST_F(EnrichmentsTest, NoOrderKeyWithoutNewRegistrationFullRunOrWithErrors) {
  // Each row breaks exactly one of the three conditions for a key: kind O, a full run, and no
  // error so far.
  const struct {
    const char* ordNrArt;
    bool fullRun;
    bool earlierError;
  } cases[] = {{"S", true, false}, {"O", false, false}, {"O", true, true}};
  for (const auto& c : cases) {
    collector_ = {};
    neuaufnahme("9181", "Schulz AG");
    erklaerung_->setOrdNrArt(c.ordNrArt);
    options().fullRun = c.fullRun;
    // The error belongs to another block, T0, and still stops the key for T1.
    if (c.earlierError) collector_.addHostError("T0", 10010);
    auto step = ordnungsbegriffStep();
    EXPECT_EQ(run(step), kOk);
    // at() throws for a missing entry, so the step must have recorded an empty key for the block,
    // not skipped it.
    EXPECT_EQ(collector_.ordnungsbegriffe().at("T1"), "") << c.ordNrArt;
    EXPECT_FALSE(erklaerung_->hasWert(kOrdnungsbegriff));
  }
}

TEST_F(EnrichmentsTest, OrderKeyMissingPartsAreAllReported) {
  // Receiver, name and tele number stay unset and the period has two characters, so each of the
  // four parts is wrong at once.
  erklaerung_->setOrdNrArt("O");
  erklaerung_->setZeitraum("22");
  auto step = ordnungsbegriffStep();
  // The step goes through the parts to the end before it fails, so that a user sees each problem
  // in one run.
  EXPECT_EQ(run(step), kInternalError);
  std::vector<std::string> errors;
  for (const auto& line : lines()) {
    if (line.level == kLogError) errors.push_back(line.text);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"Ordnungsmerkmal: Kein Empfaenger angegeben",
                                              "Ordnungsmerkmal: Name des Unternehmers nicht angegeben",
                                              "Ordnungsmerkmal: Zeitraum ist nicht 4 Zeichen lang",
                                              "Ordnungsmerkmal: Telenummer wurde nicht generiert",
                                              "Ordnungsmerkmal wurde nicht generiert"}));
  // A failure leaves no entry, unlike a key that is not needed, which is recorded as empty.
  EXPECT_TRUE(collector_.ordnungsbegriffe().empty());

  neuaufnahme("91810", "Schulz AG");  // a key of 14 characters
  // Each part is present now, but 5 + 4 + 2 + 3 characters exceed the 13 of a regular key, so the
  // length alone makes it fail.
  EXPECT_EQ(run(step), kInternalError);
}

TEST_F(EnrichmentsTest, TransferReceiverFromTheFirstBlock) {
  const struct {
    const char* id;
    const char* empfaenger;
    // With id F the office number is turned into its state, 9181 into BY; an unknown one gives an
    // empty receiver and still kOk. With id L the text is taken over as it is.
    const char* expected;
  } cases[] = {{"F", "9181", "BY"}, {"F", " 9181", "BY"}, {"F", "x", ""}, {"L", "NW", "NW"}};
  AnreichernEmpfaenger step;
  for (const auto& c : cases) {
    erklaerung_->setEmpfaengerId(c.id);
    erklaerung_->setEmpfaenger(c.empfaenger);
    EXPECT_EQ(run(step), kOk);
    EXPECT_EQ(control().getTransferHeader()->getEmpfaenger(), c.expected) << c.empfaenger;
    // The header names a state after the step, so its id is L even where the block had F.
    EXPECT_EQ(control().getTransferHeader()->getEmpfaengerId(), "L");
  }
  giveBlocks({});
  EXPECT_EQ(run(step), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Es liegen keine Nutzdaten vor"));
}

}  // namespace
}  // namespace olva::krv2

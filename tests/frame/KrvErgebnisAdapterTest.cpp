/*
 * Checks how the adapter turns a rule's errors, hints and infos into findings in the collector
 * while keeping its own counts of errors and hints. The fixture supplies a block with a ticket, a
 * description of the repeated group with its index fields, and a collector. A test adjusts block
 * and description, builds an adapter over them, reports through addFehler, addHinweis, addInfo or
 * addFinding, and then compares the collected findings with the counters. Some tests pass null for
 * the description, which leaves the context of a finding empty.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/adapters/KrvErgebnisAdapter.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "host/api/ResultCollector.h"
#include "host/api/TransferData.h"

namespace olva::krv2 {
namespace {

using subhost::Finding;

class KrvErgebnisAdapterTest : public ::testing::Test {
 protected:
  KrvErgebnisAdapterTest() {
    block_.setNutzdatenTicket("T-1");
    // A line number of "0" counts as none: the index test below expects "12" for E1 but an empty
    // text for E2.
    meta_.vordruckZeilennummern = {{"/USt2A/Umsatz/E1", "12"}, {"/USt2A/Umsatz/E2", "0"}};
    // /USt2A holds the repeated group Umsatz with its index field.
    ErgebnisMeta::Container umsatz{"Umsatz", {{"/USt2A/Umsatz/Lfd", "Lfd", std::nullopt},
                                              {"/USt2A/Umsatz/Art", "Art", std::string("A")}}, {}};
    meta_.container = {{"USt2A", {}, {umsatz}}};
  }
  subhost::RequestOptions options(bool testCase) {
    subhost::RequestOptions o;
    o.testCase = testCase;
    return o;
  }

  KRVKErklDaten block_;
  ErgebnisMeta meta_;
  subhost::ResultCollector collector_;
};

TEST_F(KrvErgebnisAdapterTest, EntriesAreFilledFromTheFinding) {
  // With a12 set, the field text is the whole path with an index after each step; the next test
  // leaves it unset and gets only the last name, "E1".
  meta_.a12 = true;
  // Two entries of Umsatz differ in their second index. The finding has the indices {1, 2, 3}, so
  // its context must take "7" from entry 2 and not "6" from entry 1.
  block_.addWert(KRVIdentifier("/USt2A/Umsatz/Lfd", {1, 2, 1}), "7");
  block_.addWert(KRVIdentifier("/USt2A/Umsatz/Lfd", {1, 1, 1}), "6");
  block_.addPrivateKennnummer(KRVIdentifier("/USt2A/Umsatz/E1", {1, 2, 3}), "K-9");
  subhost::ControlData control(options(false));
  KrvErgebnisAdapter adapter(control, block_, &meta_, collector_);
  adapter.addFehler("/USt2A/Umsatz/USt_2022_30011", "30011", KRVIdentifier("/USt2A/Umsatz/E1", {1, 2, 3}),
                    "Meldung");
  ASSERT_EQ(collector_.findings().size(), 1u);
  const Finding& f = collector_.findings()[0];
  EXPECT_EQ(f.kind, Finding::Kind::kError);
  EXPECT_EQ(f.ticket, "T-1");
  // The indices {1, 2, 3} pair with the three path steps in order. The first and the last of them
  // also appear alone, as ersterIndex and letzterIndex.
  EXPECT_EQ(f.feld, "/USt2A[1]/Umsatz[2]/E1[3]");
  EXPECT_EQ(f.letzterIndex, "3");
  EXPECT_EQ(f.ersterIndex, "1");
  EXPECT_EQ(f.startIndex, "");
  EXPECT_EQ(f.privateKennnummer, "K-9");
  EXPECT_EQ(f.vordruckZeilennummer, "12");
  // The index fields of entry 2 of Umsatz: Lfd has a value, Art falls back to its SValue.
  EXPECT_EQ(f.kontext, (plugin2::iface::KontextPaare{{"Lfd", "7"}, {"Art", "A"}}));
  EXPECT_EQ(f.regelPfad, "/USt2A/Umsatz/USt_2022_30011");
  EXPECT_EQ(f.regelNummer, "30011");
  EXPECT_EQ(f.text, "Meldung");
  EXPECT_EQ(adapter.getAnzahl(), 1);
}

// The first row has no start index and gives an empty start text. In the second, the negative
// first index gives "0", while the last index -5 passes unchanged and the start 4 appears as "4".
// In the third, a start of INT_MIN gives "-2", and the single index 2 is both first and last.
TEST_F(KrvErgebnisAdapterTest, IndexTextsAndFieldFormWithoutA12) {
  const struct {
    KRVIdentifier identifier;
    const char* feld;
    const char* erster;
    const char* letzter;
    const char* start;
    const char* zeile;
  } cases[] = {
      {KRVIdentifier("/USt2A/Umsatz/E1", {1, 2, 3}), "E1", "1", "3", "", "12"},
      {KRVIdentifier("/USt2A/Umsatz/E2", {-5, 2, -5}, 4), "E2", "0", "-5", "4", ""},
      {KRVIdentifier("/X", {2}, INT_MIN), "X", "2", "2", "-2", ""},
  };
  subhost::ControlData control(options(false));
  KrvErgebnisAdapter adapter(control, block_, &meta_, collector_);
  for (const auto& c : cases) adapter.addHinweis("p", "n", c.identifier, "m");
  // The loop below pairs findings with cases by position, so there must be one finding per case,
  // in the order of the calls.
  ASSERT_EQ(collector_.findings().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Finding& f = collector_.findings()[i];
    EXPECT_EQ(f.kind, Finding::Kind::kHint);
    EXPECT_EQ(f.feld, cases[i].feld) << i;
    EXPECT_EQ(f.ersterIndex, cases[i].erster) << i;
    EXPECT_EQ(f.letzterIndex, cases[i].letzter) << i;
    EXPECT_EQ(f.startIndex, cases[i].start) << i;
    EXPECT_EQ(f.vordruckZeilennummer, cases[i].zeile) << i;
  }
  EXPECT_EQ(adapter.getAnzahlHinweise(), 3);
  EXPECT_EQ(adapter.getAnzahl(), 0);
}

// A finding with the number testIDNummer is dropped only if it is an error and the request is a
// test case; it then neither counts nor reaches the collector. The same error in a real case and a
// hint in a test case both arrive.
TEST_F(KrvErgebnisAdapterTest, TestIdNummerErrorsAreDroppedInTestCasesOnly) {
  const KRVIdentifier field("/Vorsatz/ID", {1, 1});
  const struct {
    bool testCase;
    bool asError;
    int errors;
    int hints;
  } cases[] = {{true, true, 0, 0}, {false, true, 1, 0}, {true, false, 0, 1}};
  for (const auto& c : cases) {
    // Each case gets its own collector, because the size compared below is that of one case and
    // not a running sum.
    subhost::ResultCollector collector;
    subhost::ControlData control(options(c.testCase));
    KrvErgebnisAdapter adapter(control, block_, nullptr, collector);
    if (c.asError)
      adapter.addFehler("p", "testIDNummer", field, "x", "m");
    else
      adapter.addHinweis("p", "testIDNummer", field, "x", "m");
    EXPECT_EQ(adapter.getAnzahl(), c.errors);
    EXPECT_EQ(adapter.getAnzahlHinweise(), c.hints);
    EXPECT_EQ(collector.findings().size(), static_cast<std::size_t>(c.errors + c.hints));
  }
}

TEST_F(KrvErgebnisAdapterTest, InfosNeverReachTheHostAndEqualFindingsAreNotMerged) {
  subhost::ControlData control(options(false));
  KrvErgebnisAdapter adapter(control, block_, nullptr, collector_);
  const KRVIdentifier field("/A/B", {1, 1});
  adapter.addInfo("p", "1", field, "info");
  adapter.addFehler("p", "2", field, "m");
  adapter.addFehler("p", "2", field, "m");
  EXPECT_EQ(collector_.findings().size(), 2u);
  // Two equal errors count as 2, and the info before them adds nothing.
  EXPECT_EQ(adapter.getAnzahl(), 2);
  EXPECT_TRUE(collector_.findings()[0].kontext.empty());
  EXPECT_EQ(collector_.findings()[0].feld, "B");
}

// addFinding goes the way of addFehler, addHinweis and addInfo; its kept rule
// path and number buffers hold each finding's own, also a shorter after a longer.
TEST_F(KrvErgebnisAdapterTest, FindingsByKindGoTheWayOfTheirEntryPoints) {
  subhost::ControlData control(options(true));
  KrvErgebnisAdapter adapter(control, block_, nullptr, collector_);
  const KRVIdentifier field("/A/B", {1, 2});
  adapter.addFinding(0, "/A/B_Regel_mit_langem_Pfad", "30001", field, "fehler");
  adapter.addFinding(1, "/A/h", "2", field, "hinweis");
  adapter.addFinding(2, "/A/i", "3", field, "info");
  adapter.addFinding(7, "/A/i", "4", field, "info");
  // Kind 0 is an error and 1 a hint, while 2 and the unlisted 7 leave no trace in collector or
  // counters. This last call is an error too, but its number is testIDNummer and the request is a
  // test case, so one error and one hint remain.
  adapter.addFinding(0, "/A/t", "testIDNummer", field, "dropped");
  ASSERT_EQ(collector_.findings().size(), 2u);
  EXPECT_EQ(adapter.getAnzahl(), 1);
  EXPECT_EQ(adapter.getAnzahlHinweise(), 1);
  const Finding fehler = collector_.findings()[0];
  const Finding hinweis = collector_.findings()[1];
  EXPECT_EQ(fehler.kind, Finding::Kind::kError);
  EXPECT_EQ(fehler.regelPfad, "/A/B_Regel_mit_langem_Pfad");
  EXPECT_EQ(fehler.regelNummer, "30001");
  EXPECT_EQ(fehler.text, "fehler");
  EXPECT_EQ(hinweis.kind, Finding::Kind::kHint);
  EXPECT_EQ(hinweis.regelPfad, "/A/h");
  EXPECT_EQ(hinweis.regelNummer, "2");
  EXPECT_EQ(hinweis.text, "hinweis");
}

}  // namespace
}  // namespace olva::krv2

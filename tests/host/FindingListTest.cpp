// The collector's packed findings: every text reads back byte for byte.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/api/ResultCollector.h"

namespace {

using olva::subhost::Finding;
using olva::subhost::FindingList;

// Uses EXPECT throughout so that one run reports each text that differs. A new member of Finding
// must be compared here too, or these tests would not notice its loss.
void expectSame(const Finding& a, const Finding& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.ticket, b.ticket);
  EXPECT_EQ(a.feld, b.feld);
  EXPECT_EQ(a.feldName, b.feldName);
  EXPECT_EQ(a.letzterIndex, b.letzterIndex);
  EXPECT_EQ(a.ersterIndex, b.ersterIndex);
  EXPECT_EQ(a.startIndex, b.startIndex);
  EXPECT_EQ(a.privateKennnummer, b.privateKennnummer);
  EXPECT_EQ(a.vordruckZeilennummer, b.vordruckZeilennummer);
  EXPECT_EQ(a.kontext, b.kontext);
  EXPECT_EQ(a.regelPfad, b.regelPfad);
  EXPECT_EQ(a.regelNummer, b.regelNummer);
  EXPECT_EQ(a.pruefung, b.pruefung);
  EXPECT_EQ(a.fehlerart, b.fehlerart);
  EXPECT_EQ(a.text, b.text);
}

// The texts are shifted from member to member, so each one passes through several members. For i =
// 0 feld is empty, feldName is "0", privateKennnummer is "007" and regelNummer is the 18-digit
// number; for i = 11 the remainder wraps feldName round to the empty text.
TEST(FindingList, EveryTextReadsBackAsItWas) {
  // Numbers of every kind: plain, zero, leading zeros, 18 and 19 digits, signs
  // and separators around them; the byte that marks a number place in a
  // shape; NUL, invalid UTF-8 and a text larger than a block of the store.
  const std::string texts[] = {"",
                               "0",
                               "007",
                               "Einz[100]/E3300201[1]",
                               "999999999999999999",
                               "1000000000000000000",
                               "12345678901234567890123",
                               "-12,50 und 1.000,00",
                               "a\x01" "5b",
                               std::string("x\0y9", 4),
                               "Gr\xC3\xB6\xC3\x9F" "e \xFF 3",
                               std::string(70000, '7') + "x" + std::string(100000, 'a')};
  FindingList list;
  // Plain copies of what was added, in the same order, to compare the packed list with.
  std::vector<Finding> kept;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    Finding f;
    // The remainder runs through 0, 1 and 2, so neighbouring findings differ in kind.
    f.kind = static_cast<Finding::Kind>(i % 3);
    f.ticket = "USt-2022-000" + std::to_string(i);
    f.feld = texts[i];
    f.feldName = texts[(i + 1) % std::size(texts)];
    f.letzterIndex = std::to_string(i);
    f.ersterIndex = "1";
    f.privateKennnummer = texts[(i + 2) % std::size(texts)];
    f.vordruckZeilennummer = "12" + std::to_string(i);
    f.kontext = {{texts[i], texts[(i + 3) % std::size(texts)]}, {"Einz", std::to_string(i * 1000)}};
    // Odd findings get a plain word, even ones a path ending in the varied text, so the rule path
    // is tested both with and without numbers.
    f.regelPfad = i % 2 ? "formalePruefung" : "/FV/USt_2020_31002_FV" + texts[i];
    f.regelNummer = texts[(i + 4) % std::size(texts)];
    f.pruefung = "formalePruefung";
    f.fehlerart = "zuGrosseKontextnummer";
    // The number in the message grows by one per finding, from 100 to 111, while the words around
    // it stay the same.
    f.text = "Feld '$/FV[1]/Einz[" + std::to_string(i + 100) + "]$': " + texts[(i + 5) % std::size(texts)];
    list.add(f, f.kind);
    kept.push_back(f);
  }
  ASSERT_EQ(list.size(), kept.size());
  // Used for all reads in turn, so read() must also clear what the next finding leaves empty.
  // Finding 10 fills feldName with 170001 characters, and finding 11 has to bring it back to the
  // empty text.
  Finding reused;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    expectSame(list[i], kept[i]);
    list.read(i, reused);  // into a finding that holds the texts of another
    expectSame(reused, kept[i]);
    EXPECT_EQ(list.ticketOf(i), kept[i].ticket);
    // Kind and rule path alone, skipping the texts before them.
    Finding head = reused;
    // The copy already holds the right path, so it is overwritten first; only a path written by
    // readKind() can then match.
    head.regelPfad = "vorher";
    list.readKind(i, head);
    EXPECT_EQ(head.kind, kept[i].kind);
    EXPECT_EQ(head.regelPfad, kept[i].regelPfad);
  }
  std::size_t n = 0;
  for (const Finding& f : list) expectSame(f, kept[n++]);
  // Catches an iteration that stops early, which the comparisons inside the loop would not show.
  EXPECT_EQ(n, kept.size());
}

TEST(FindingList, TheCollectorCountsByKind) {
  olva::subhost::ResultCollector collector;
  EXPECT_EQ(collector.getErrorState(), 0);
  // createEntry() returns a bare pointer that the caller owns, hence the unique_ptr.
  std::unique_ptr<olva::plugin2::iface::IHostResultEntry> entry(collector.createEntry());
  entry->setText("Hinweis");
  collector.addHint(*entry);
  EXPECT_EQ(collector.getErrorState(), 0);
  collector.addFormalFinding("T", "/A[1]", "A", "1", "1", {}, "", "", "formalePruefung", "feldLeer", "leer");
  // The entry added as a hint above is added again as an error: the kind comes from the method
  // called, not from the entry. The findings keep the order of the calls, with the hint at 0, the
  // formal finding at 1 and the error at 2.
  collector.addError(*entry);
  EXPECT_EQ(collector.countOf(Finding::Kind::kHint), 1);
  EXPECT_EQ(collector.countOf(Finding::Kind::kFormal), 1);
  EXPECT_EQ(collector.countOf(Finding::Kind::kError), 1);
  EXPECT_EQ(collector.getErrorState(), 1);
  EXPECT_EQ(collector.findings()[1].fehlerart, "feldLeer");
  EXPECT_EQ(collector.findings()[2].kind, Finding::Kind::kError);
}

// An entry and a formal finding pack as the finding of the same texts: every
// setter reaches its own text, the last value set counts, texts longer than
// the entry's first room and texts never set read back as they are.
TEST(FindingList, EntriesAndFormalFindingsPackTheirTexts) {
  // 301 characters, ending in the dollar sign that also delimits references in messages.
  const std::string lang = std::string(300, 'x') + "$";
  olva::subhost::ResultCollector collector;
  std::unique_ptr<olva::plugin2::iface::IHostResultEntry> entry(collector.createEntry());
  // Replaced by the second setText() below; this value must not turn up in the finding.
  entry->setText("vorher");
  entry->setTicket("T1");
  entry->setFeld(lang);
  entry->setLetzterIndex("3");
  entry->setErsterIndex("2");
  entry->setStartIndex("1");
  entry->setPrivateKennnummer("PK");
  entry->setVordruckZeilennummer("17");
  entry->setKontext({{"Einz", "5"}});
  entry->setRegelPfad("/FV/R");
  entry->setRegelNummer("31002");
  entry->setText("Feld " + lang);
  collector.addError(*entry);
  // No setter is called on this entry, so its finding must equal a default Finding apart from the
  // kind.
  std::unique_ptr<olva::plugin2::iface::IHostResultEntry> leer(collector.createEntry());
  collector.addHint(*leer);
  // The two index arguments differ here, with the first index "1" before the last index "4", so
  // that a mix-up of the two would show.
  collector.addFormalFinding("T2", "/A[1]", "A", "1", "4", {{"K", "w"}}, "P", "9", "formalePruefung", "feldLeer",
                             lang);

  // Members not assigned here, such as feldName and pruefung, keep their defaults, which is what
  // an entry without setters for them must produce.
  Finding error;
  error.kind = Finding::Kind::kError;
  error.ticket = "T1";
  error.feld = lang;
  error.letzterIndex = "3";
  error.ersterIndex = "2";
  error.startIndex = "1";
  error.privateKennnummer = "PK";
  error.vordruckZeilennummer = "17";
  error.kontext = {{"Einz", "5"}};
  error.regelPfad = "/FV/R";
  error.regelNummer = "31002";
  error.text = "Feld " + lang;
  Finding hint;
  hint.kind = Finding::Kind::kHint;
  Finding formal;
  formal.kind = Finding::Kind::kFormal;
  formal.ticket = "T2";
  formal.feld = "/A[1]";
  formal.feldName = "A";
  formal.ersterIndex = "1";
  formal.letzterIndex = "4";
  formal.kontext = {{"K", "w"}};
  formal.privateKennnummer = "P";
  formal.vordruckZeilennummer = "9";
  formal.pruefung = "formalePruefung";
  formal.fehlerart = "feldLeer";
  formal.text = lang;
  const Finding expected[] = {error, hint, formal};
  // Must be an ASSERT, since the loop below indexes the collector's findings by the expected
  // count.
  ASSERT_EQ(collector.findings().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    expectSame(collector.findings()[i], expected[i]);
  }
}

}  // namespace

// The findings of each ticket keep their order, also where the tickets take turns.
TEST(FindingList, PositionsByTicketKeepTheOrderOfEachTicket) {
  FindingList list;
  // B stands at 0, 2 and 7, A at 1, 4 and 5, so neither ticket is in one run. The empty ticket at
  // 3 gets a group of its own instead of being dropped.
  const std::string tickets[] = {"B", "A", "B", "", "A", "A", "C", "B"};
  for (const std::string& ticket : tickets) {
    Finding f;
    f.ticket = ticket;
    list.add(f, Finding::Kind::kFormal);
  }
  const auto positions = list.positionsByTicket();
  const std::map<std::string, std::vector<std::size_t>> expected = {
      {"", {3}}, {"A", {1, 4, 5}}, {"B", {0, 2, 7}}, {"C", {6}}};
  EXPECT_EQ(positions, expected);
  // A list without findings yields no groups at all, not one for the empty ticket.
  EXPECT_TRUE(FindingList().positionsByTicket().empty());
}

/*
 * Checks how PrintDaten prepares a data block for printing and how it answers questions about the
 * block's fields. A test describes its fields in a fake metadata object, fills the block and then
 * constructs PrintDaten. Construction alone renumbers the repetitions in place, so metadata and
 * values the renumbering needs have to be set up before it. Results are read back from the same
 * block, from the PrintDaten object or from the collected log lines.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/print/PrintDaten.h"
#include "tests/print/FakeMeta.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::krv2 {
namespace {

using namespace dravelrules_51_0;
using printtest::FakeDatenart;
using printtest::LoggedTest;

// A repeated group /E/Pos with the index field /E/Pos/Nr and an amount per
// repetition.
class PrintDatenTest : public LoggedTest {
 protected:
  PrintDatenTest() {
    meta_.container("/E");
    meta_.container("/E/Pos", "/E");
    meta_.feld("/E/Pos/Betrag", "Zahl");
    meta_.feld("/E/Name");
  }

  // Declaring the field is not enough: only the link made by setIndexFeld causes renumbering, as
  // ABlockWithoutIndexFieldsIsLeftUnchanged shows.
  void indexFeld(const std::string& feldtyp) {
    meta_.feld("/E/Pos/Nr", feldtyp);
    meta_.setIndexFeld("/E/Pos", "/E/Pos/Nr");
  }

  // The index list has one entry per path level, so "/E/Pos/Betrag" in repetition 2 is {1, 2, 1},
  // while "/E/Name" needs just {1, 1}.
  static KRVIdentifier pos(const std::string& feld, int wiederholung, int erster = KRVIdentifier::kNoFirstIndex) {
    return KRVIdentifier("/E/Pos/" + feld, {1, wiederholung, 1}, erster);
  }

  // Repetition r gets the index value nr[r-1] (none when empty) and the
  // amount "b" + r.
  void wiederholungen(const std::vector<std::string>& nr) {
    for (std::size_t i = 0; i < nr.size(); ++i) {
      const int r = static_cast<int>(i + 1);
      if (!nr[i].empty()) block_->addWert(pos("Nr", r), nr[i]);
      block_->addWert(pos("Betrag", r), "b" + std::to_string(r));
    }
  }

  // The amounts in the order of the repetitions after printing prepared the block.
  std::vector<std::string> betraegeNachUmordnung() {
    // Constructing the object does the whole renumbering; the variable itself is not read
    // afterwards.
    PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "out.pdf", nullptr);
    std::vector<std::string> betraege;
    // Five is more than the largest repetition count passed in by the callers. Unoccupied
    // repetitions read as empty and are skipped, so the result shows the order but not the gaps; a
    // test that cares about a gap has to read the exact repetition.
    for (int r = 1; r <= 5; ++r) {
      const std::string b = block_->getWert(pos("Betrag", r));
      if (!b.empty()) betraege.push_back(b);
    }
    return betraege;
  }

  FakeDatenart meta_;
  // Held by pointer so that a test can swap in an empty block between cases.
  std::unique_ptr<KRVDaten> block_ = std::make_unique<KRVDaten>();
};

// A repetition moves to the rank of its index value. With "3", "1", "2" the first amount goes to
// repetition 3, the second to 1 and the third to 2, which reads b2, b3, b1. The field type selects
// the comparison: as "Zahl" 9 comes before 10, as "String" it does not.
TEST_F(PrintDatenTest, RepetitionsAreRenumberedByTheRankOfTheirIndexValue) {
  const struct {
    std::string feldtyp;
    std::vector<std::string> nr;
    std::vector<std::string> betraege;
  } cases[] = {
      {"Zahl", {"3", "1", "2"}, {"b2", "b3", "b1"}},
      {"Zahl", {"10", "9"}, {"b2", "b1"}},
      {"String", {"10", "9"}, {"b1", "b2"}},  // byte order: "10" first
      {"Zahl", {"x", "2", "1"}, {"b3", "b2", "b1"}},  // no integer: after the integers
  };
  for (const auto& c : cases) {
    // Each case needs a new block because the previous one was filled and renumbered in place.
    block_ = std::make_unique<KRVDaten>();
    indexFeld(c.feldtyp);
    wiederholungen(c.nr);
    EXPECT_EQ(betraegeNachUmordnung(), c.betraege) << c.feldtyp << " " << c.nr.front();
  }
}

// The position in the value list decides, not the alphabet: B is listed first and A second, so the
// repetition holding B moves from 2 to 1 and its amount b2 leads.
TEST_F(PrintDatenTest, EnumerationIndexFieldsRankByTheOrderOfTheirValues) {
  indexFeld("Enumeration");
  meta_.feld("/E/Pos/Nr", "Enumeration").werte[KEY_EnumerationWerte] = TextListe{"B", "A", "C"};
  wiederholungen({"A", "B"});
  EXPECT_EQ(betraegeNachUmordnung(), (std::vector<std::string>{"b2", "b1"}));
  EXPECT_EQ(block_->getWert(pos("Nr", 1)), "B");
}

TEST_F(PrintDatenTest, AValueWithoutRankKeepsItsRepetition) {
  indexFeld("Enumeration");
  meta_.feld("/E/Pos/Nr", "Enumeration").werte[KEY_EnumerationWerte] = TextListe{"A", "B"};
  wiederholungen({"Z", "B", "A"});
  // Z has no rank and keeps repetition 1, B keeps its rank 2; A, rank 1, collides with Z.
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_EQ(block_->getWert(pos("Nr", 2)), "B");
  EXPECT_EQ(block_->getWert(pos("Betrag", 2)), "b2");
}

// The first 5 takes index 1 and the second 5 would need the same one, so its amount b2 is missing
// from the result. Duplicates still use up a rank, which is why 7 lands on 3 and leaves repetition
// 2 without an amount.
TEST_F(PrintDatenTest, EqualIndexValuesShareTheirIndexAndTheLaterRepetitionIsReported) {
  indexFeld("Zahl");
  wiederholungen({"5", "5", "7"});
  EXPECT_EQ(betraegeNachUmordnung(), (std::vector<std::string>{"b1", "b3"}));
  EXPECT_EQ(block_->getWert(pos("Betrag", 3)), "b3");  // 7 has rank 3
  EXPECT_FALSE(linesAt(lines(), 3).empty());
}

// Repetition 2 has no index value and is given the default "A". That value is listed before B, so
// the filled repetition moves to the front and takes b2 with it.
TEST_F(PrintDatenTest, MissingIndexValuesGetTheDefaultBeforeRenumbering) {
  indexFeld("Enumeration");
  auto& nr = meta_.feld("/E/Pos/Nr", "Enumeration");
  nr.werte[KEY_EnumerationWerte] = TextListe{"A", "B"};
  nr.werte[KEY_SValue] = std::string("A");
  wiederholungen({"B", ""});
  EXPECT_EQ(betraegeNachUmordnung(), (std::vector<std::string>{"b2", "b1"}));
  EXPECT_EQ(block_->getWert(pos("Nr", 1)), "A");
}

// Ranks come from the values the repetitions brought along, here only "2" with rank 1. The default
// "0" is filled in but was not ranked; if it had been, it would sort before 2 and the amounts
// would change places.
TEST_F(PrintDatenTest, ADefaultThatNoRepetitionCarriesHasNoRankAndKeepsItsRepetition) {
  indexFeld("Zahl");
  meta_.feld("/E/Pos/Nr", "Zahl").werte[KEY_SValue] = std::string("0");
  wiederholungen({"2", ""});
  EXPECT_EQ(betraegeNachUmordnung(), (std::vector<std::string>{"b1", "b2"}));
  EXPECT_EQ(block_->getWert(pos("Nr", 2)), "0");
}

TEST_F(PrintDatenTest, WithoutDefaultMissingIndexValuesAreNotFilled) {
  indexFeld("Zahl");
  wiederholungen({"2", ""});
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_FALSE(block_->hasWert(pos("Nr", 1)) && block_->getWert(pos("Nr", 1)).empty());
  // One index value and two amounts: a filled-in index value would make it four.
  EXPECT_EQ(block_->getAnzahlWerte(), 3u);
}

// The values 3 and 1 are out of order on purpose, so a renumbering would be noticed in the
// comparison with the copy taken beforehand.
TEST_F(PrintDatenTest, ABlockWithoutIndexFieldsIsLeftUnchanged) {
  meta_.feld("/E/Pos/Nr", "Zahl");
  wiederholungen({"3", "1"});
  block_->getRabeDaten().setReferenzId(pos("Betrag", 1), "R1");
  const KRVDaten vorher(*block_);
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_TRUE(*block_ == vorher);
  EXPECT_EQ(block_->getRabeDaten().getReferenzId(pos("Betrag", 1)), "R1");
}

// Repetition 1 holds index value 2 and therefore moves to repetition 2. Its reference id has to
// follow the amount to the new identifier; the count of one shows that no entry stays behind under
// the old one.
TEST_F(PrintDatenTest, RenumberingCarriesReferenzIdsAndSetsTheFirstIndexFromTheUsbLevel) {
  indexFeld("Zahl");
  meta_.feld("/E/Pos/Betrag", "Zahl").werte[KEY_HierarchyLevel4UsbMapping] = 1;
  wiederholungen({"2", "1"});
  block_->getRabeDaten().setRabeId("RABE");
  block_->getRabeDaten().setReferenzId(pos("Betrag", 1), "R1");
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  // The index value read last is the first index of the renumbered field.
  EXPECT_EQ(block_->getWert(pos("Betrag", 2, 2)), "b1");
  EXPECT_EQ(block_->getRabeDaten().getReferenzId(pos("Betrag", 2, 2)), "R1");
  EXPECT_EQ(block_->getRabeDaten().getRabeId(), "RABE");
  EXPECT_EQ(block_->getRabeDaten().getAnzahlReferenzIds(), 1u);
}

// A known field without the entry and an unknown field are answered differently: the decimal
// places are -1 for the first and 0 for the second. Text queries answer an empty string in both
// cases.
TEST_F(PrintDatenTest, MetaQueriesAnswerTheNeutralValueForUnknownFields) {
  auto& betrag = meta_.feld("/E/Pos/Betrag", "Zahl");
  betrag.werte[KEY_Nachkommastellen] = 2;
  betrag.werte[KEY_Format] = std::string("ha/a/m");
  betrag.werte[KEY_Sonderdruck] = std::string("S");
  wiederholungen({""});
  PrintDaten daten(*block_, 1, 3, &meta_, nullptr, "out_T1.pdf", nullptr);
  const KRVIdentifier name("/E/Name", {1, 1});
  const KRVIdentifier unbekannt("/E/Unbekannt", {1, 1});
  EXPECT_EQ(daten.getNachkommastellen(pos("Betrag", 1)), 2);
  EXPECT_EQ(daten.getNachkommastellen(name), -1);
  EXPECT_EQ(daten.getNachkommastellen(unbekannt), 0);
  EXPECT_EQ(daten.getFormat(pos("Betrag", 1)), "ha/a/m");
  EXPECT_EQ(daten.getFormat(name), "");
  EXPECT_EQ(daten.getSonderdruck(pos("Betrag", 1)), "S");
  EXPECT_EQ(daten.getFeldtyp(pos("Betrag", 1)), "Zahl");
  EXPECT_EQ(daten.getFeldtyp(unbekannt), "");
  // One line for each of the two queries on the unknown field. Reading the lines also clears them,
  // so the next check sees only what is logged after this point.
  EXPECT_EQ(linesAt(lines(), 3),
            (std::vector<std::string>{"Meta-Informationen zum Feld /E/Unbekannt nicht gefunden",
                                      "Meta-Informationen zum Feld /E/Unbekannt nicht gefunden"}));
  daten.getFeldtyp(KRVIdentifier("/_Beteiligter_/X", {1, 1}));
  EXPECT_TRUE(linesAt(lines(), 3).empty());
  EXPECT_EQ(daten.getNutzdatenblockIndex(), 1);
  EXPECT_EQ(daten.getAnzahlNutzdatenbloecke(), 3);
  EXPECT_EQ(daten.getAusgabedateiname(), "out_T1.pdf");
  EXPECT_FALSE(daten.getFlagA() || daten.getFlagB());
  EXPECT_TRUE(daten.istA12DV());
  EXPECT_EQ(daten.getNutzdatenblock(), block_.get());
}

// The lookup reads "/E/Pos/Art" in the same repetition as the amount and uses it together with the
// indices as key. Repetition 2 holds "K" and finds 11 and 120; repetition 1 has no such value and
// gets an empty string. After setStatus(1) the same queries stay empty although the data is
// unchanged.
TEST_F(PrintDatenTest, KennzahlAndSachbereichFollowTheSelectingIndexFieldAndFallSilentWithAStatus) {
  meta_.feld("/E/Pos/Art");
  auto& betrag = meta_.feld("/E/Pos/Betrag", "Zahl");
  betrag.werte[KEY_IndexFieldRequired4SbKzQuery] =
      static_cast<const IMetaFeld*>(&meta_.feld("/E/Pos/Art"));
  betrag.sbKz[{{1, 2, 1}, "K"}] = {"11", "120"};
  block_->addWert(pos("Art", 2), "K");
  block_->addWert(pos("Betrag", 2), "5");
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_EQ(daten.getKennzahl(pos("Betrag", 2)), "120");
  EXPECT_EQ(daten.getSachbereich(pos("Betrag", 2)), "11");
  EXPECT_EQ(daten.getKennzahl(pos("Betrag", 1)), "");
  daten.setStatus(1);
  EXPECT_EQ(daten.getKennzahl(pos("Betrag", 2)), "");
  EXPECT_EQ(daten.getSachbereich(pos("Betrag", 2)), "");
}

// Lookups that fail return false and leave the output argument alone, so callers can preset a
// fallback. Only getEindeutigenWert has no such way out and throws.
TEST_F(PrintDatenTest, FieldsByNameAndTheUniqueValue) {
  block_->addWert(KRVIdentifier("/E/Name", {1, 1}), "Muster");
  block_->addWert(pos("Betrag", 1), "7");
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_TRUE(daten.hatFeld("/E/Name"));
  EXPECT_FALSE(daten.hatFeld("/E/Fehlt"));
  EXPECT_FALSE(daten.hatFeld("ohneSchraegstrich"));
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> it;
  ASSERT_TRUE(daten.getDatenIteratorAb("/E/Name", it));
  ASSERT_TRUE(it && it->hasNext());
  EXPECT_EQ(it->getWert(), "Muster");
  EXPECT_FALSE(daten.getDatenIteratorAb("/E/Fehlt", it));
  EXPECT_EQ(it->getWert(), "Muster");  // untouched
  std::string pfad = "unveraendert";
  EXPECT_TRUE(daten.getPfadName("Name", pfad));
  EXPECT_EQ(pfad, "/E/Name");
  pfad = "unveraendert";
  EXPECT_FALSE(daten.getPfadName("Fehlt", pfad));
  EXPECT_EQ(pfad, "unveraendert");
  EXPECT_EQ(daten.getEindeutigenWert("Name"), "Muster");
  try {
    daten.getEindeutigenWert("Fehlt");
    FAIL() << "no exception";
  } catch (const print2::AbortPrintException& e) {
    EXPECT_STREQ(e.what(), "Feld \"Fehlt\" ist nicht in Daten vorhanden oder ist nicht eindeutig.");
  }
}

// The key's position in the value list selects the text at the same position of the second list,
// so "2" gives "Berichtigung". When no text is found the key itself comes back, so the printout
// still shows something.
TEST_F(PrintDatenTest, EnumerationTextsOfKeys) {
  auto& art = meta_.feld("/E/Art", "Enumeration");
  art.werte[KEY_EnumerationWerte] = TextListe{"1", "2"};
  art.werte[KEY_EnumerationOberflaechenwerte] = TextListe{"Erstmeldung", "Berichtigung"};
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  // Discards the lines logged so far, so that the next comparison matches exactly.
  lines();
  EXPECT_EQ(daten.getEnumerationText("/E/Art", "2"), "Berichtigung");
  EXPECT_EQ(daten.getEnumerationText("/E/Art", "9"), "9");
  EXPECT_EQ(linesAt(lines(), 3), std::vector<std::string>{"Schluesselwert '9' ist fuer /E/Art nicht definiert"});
  EXPECT_EQ(daten.getEnumerationText("/E/Name", "x"), "x");
  EXPECT_EQ(linesAt(lines(), 2),
            std::vector<std::string>{"Oberflaechenwert konnte nicht bestimmt werden, Feldname: /E/Name"});
  EXPECT_EQ(daten.getEnumerationText("/E/Fehlt", "y"), "y");
}

// A null entry in the container list must not stop the construction; it is reported with its
// position in the list.
TEST_F(PrintDatenTest, MissingContainersAreLoggedAndSkipped) {
  meta_.werte[KEY_ContainerListe] = MetaContainerListe{nullptr};
  PrintDaten daten(*block_, 0, 1, &meta_, nullptr, "", nullptr);
  EXPECT_EQ(linesAt(lines(), 4), std::vector<std::string>{"Unerwarteter Fehler: MetaContainer[0] ist NULL."});
}

}  // namespace
}  // namespace olva::krv2

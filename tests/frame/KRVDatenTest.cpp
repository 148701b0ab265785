/*
 * Tests the store for field values: blocks, the list that owns them, their iterators, their
 * reference ids and the storing by name memos. The larger tests mirror each store in an ordered
 * FieldMap and then compare a walk over the block with it, so they check content and order
 * together. Iterators made by createIterator belong to the caller and are therefore held in unique
 * pointers. Lookups that find nothing give an empty text, while reads past the end and unusable
 * identifiers throw.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/data/KRVMemoData.h"
#include "host/api/SubstituteHost.h"
#include "runtime/data/StoreLayout.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/SubstituteHostTest.h"

namespace olva::krv2 {
namespace {

using subhost::SubstituteHost;

using KRVDatenTest = SubstituteHostTest;

// The frame's own list and declaration blocks are told by their types alone.
TEST_F(KRVDatenTest, OwnListsAndDeclarationBlocksAreToldApartFromOthers) {
  // Has the same interface as the real list but is another type, so of() must answer null instead
  // of casting blindly.
  struct OtherList : plugin2::iface::INutzdaten {};
  KRVNutzdatenListe list;
  OtherList other;
  EXPECT_EQ(KRVNutzdatenListe::of(&list), &list);
  EXPECT_EQ(KRVNutzdatenListe::of(&other), nullptr);
  EXPECT_EQ(KRVNutzdatenListe::of(nullptr), nullptr);

  KRVDaten plain;
  KRVErklDaten erklaerung;
  KRVKErklDaten kErklaerung;
  EXPECT_EQ(plain.erklaerung(), nullptr);
  // as_const picks the const overload, which has to give the same answer as the other one.
  EXPECT_EQ(std::as_const(plain).erklaerung(), nullptr);
  EXPECT_EQ(erklaerung.erklaerung(), &erklaerung);
  EXPECT_EQ(std::as_const(erklaerung).erklaerung(), &erklaerung);
  // Called through the base class, so the answer has to come from the object's real type.
  KRVDaten& asBlock = kErklaerung;
  EXPECT_EQ(asBlock.erklaerung(), &kErklaerung);
}

TEST_F(KRVDatenTest, ValuesAreFoundByNameIndicesAndFirstIndex) {
  KRVDaten block;
  block.addWert(KRVIdentifier("/A/B", {1, 2}), "x");
  EXPECT_EQ(block.getWert(KRVIdentifier("/A/B", {1, 2})), "x");
  // The first index belongs to the key just like the index list, so this is another field and
  // gives an empty text.
  EXPECT_EQ(block.getWert(KRVIdentifier("/A/B", {1, 2}, 3)), "");
  // A longer index list does not match either, although it begins with the same two indices.
  EXPECT_EQ(block.getWert(KRVIdentifier("/A/B", {1, 2, 1})), "");
  EXPECT_TRUE(block.hasWert(KRVIdentifier("/A/B", {1, 2})));
  EXPECT_FALSE(block.hasWert(KRVIdentifier("/A/C", {1, 2})));
  // An identifier made this way cannot address a value; reading and storing both refuse it instead
  // of treating it as not found.
  EXPECT_THROW(block.getWert(KRVIdentifier::fromPath("B", true)), std::invalid_argument);
  EXPECT_THROW(block.addWert(KRVIdentifier::fromPath("B", true), "y"), std::invalid_argument);
}

TEST_F(KRVDatenTest, AddWertReplacesAndInsertWertNeverOverwrites) {
  const KRVIdentifier field("/A/B", {1, 1});
  KRVDaten block;
  EXPECT_TRUE(block.insertWert(field, "erster"));
  EXPECT_FALSE(block.insertWert(field, "zweiter"));
  EXPECT_EQ(block.getWert(field), "erster");
  block.addWert(field, "dritter");
  block.addWert(field, "vierter");
  EXPECT_EQ(block.getWert(field), "vierter");
  // insertWert also refuses to touch a value that addWert has stored, not just one of its own.
  EXPECT_FALSE(block.insertWert(field, "fuenfter"));
  EXPECT_EQ(block.getWert(field), "vierter");
  // Five stores to one field still count as a single value.
  EXPECT_EQ(block.getAnzahlWerte(), 1u);
}

TEST_F(KRVDatenTest, IteratorWalksInMapOrderAndRefusesReadsPastTheEnd) {
  KRVDaten empty;
  const std::unique_ptr<KRVDatenIterator> none(empty.createIterator());
  EXPECT_FALSE(none->hasNext());
  EXPECT_THROW(none->getIdentifier(), std::out_of_range);
  EXPECT_THROW(none->getWert(), std::out_of_range);

  KRVDaten block;
  // Stored in reverse order, so that the walk can only give /A first if it goes by identifier.
  block.addWert(KRVIdentifier("/B", {1, 1}), "2");
  block.addWert(KRVIdentifier("/A", {1, 3}), "1");
  std::vector<std::string> seen;
  const std::unique_ptr<plugin2::iface::IPrintDatenIterator> it(block.createPrintIterator());
  for (; it->hasNext(); it->next()) seen.push_back(it->getIdentifier().getName() + "=" + it->getWert());
  EXPECT_EQ(seen, (std::vector<std::string>{"/A=1", "/B=2"}));
}

TEST_F(KRVDatenTest, ManyValuesInAnyOrderWalkAsTheOrderedMapAndFindTheirValues) {
  // More values than the first room, stored out of order, some twice.
  FieldMap expected;
  KRVDaten block;
  for (int i = 0; i < 60; ++i) {
    // 37 and 60 share no factor, so step takes each value from 0 to 59 once, in scattered order:
    // 0, 37, 14 and so on.
    const int step = (i * 37) % 60;
    // The remainders by 7, 5 and 3 together repeat only after 105 steps, so the 60 fields differ.
    // Step 37 gives /G2 with indices 1, 3 and first index 1.
    const KRVIdentifier field("/G" + std::to_string(step % 7) + "/Feld_mit_langem_Namen", {1, step % 5 + 1},
                              step % 3 == 0 ? KRVIdentifier::kNoFirstIndex : step % 3);
    const std::string value = "Wert " + std::to_string(i);
    block.addWert(field, value);
    expected.insert_or_assign(field, value);
  }
  // Replaces the field that comes first in the order, which must change neither the count nor its
  // place.
  block.addWert(expected.begin()->first, "neu");
  expected.begin()->second = "neu";
  ASSERT_EQ(block.getAnzahlWerte(), expected.size());

  const KRVDaten copy(block);
  const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
  auto want = expected.begin();
  for (; it->hasNext(); it->next(), ++want) {
    // ASSERT, since the next lines read through the map iterator and a surplus value in the block
    // would take it past the end.
    ASSERT_NE(want, expected.end());
    EXPECT_TRUE(it->getIdentifier().equals(want->first)) << want->first.toShortText();
    EXPECT_EQ(it->getWert(), want->second);
    // The walk's own identifiers, and equal ones of another block.
    EXPECT_EQ(block.getWert(it->getIdentifier()), want->second);
    // The identifier comes from one block and is looked up in another, so a lookup may not depend
    // on where the identifier is kept.
    EXPECT_EQ(copy.getWert(it->getIdentifier()), want->second);
    EXPECT_TRUE(block.hasWert(it->getIdentifier()));
    // The fields have first index 1, 2 or none, so 7 must miss although name and indices match.
    EXPECT_EQ(block.getWert(KRVIdentifier(want->first.getName(), want->first.getIndices(), 7)), "");
  }
  // The map has to be used up as well, otherwise the walk ended too early.
  EXPECT_EQ(want, expected.end());
  EXPECT_TRUE(copy == block);

  KRVDaten replaced;
  // Fills an empty block from the map in one go; the result has to equal the block filled value by
  // value.
  replaced.replaceWerte(expected);
  EXPECT_TRUE(replaced == block);
  EXPECT_EQ(replaced.getWert(std::prev(expected.end())->first), std::prev(expected.end())->second);
}

// Values stored between walks, before and behind those already walked over
// and replacing some: every walk sees the identifier order of all so far.
TEST_F(KRVDatenTest, WalksBetweenStoresSeeEveryValueInOrder) {
  FieldMap expected;
  KRVDaten block;
  const auto walk = [&] {
    std::vector<std::string> seen;
    const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
    for (; it->hasNext(); it->next()) seen.push_back(it->getIdentifier().toShortText() + "=" + it->getWert());
    return seen;
  };
  const auto wanted = [&] {
    std::vector<std::string> seen;
    for (const auto& [identifier, value] : expected) seen.push_back(identifier.toShortText() + "=" + value);
    return seen;
  };
  // Businesses of annex FV come field after field, each business after the
  // last: every field's new instance goes between those of other fields.
  for (int round = 0; round < 4; ++round) {
    for (int business = round * 50; business < round * 50 + 50; ++business) {
      for (const char* field : {"/FV/Einz/E3300101", "/FV/Einz/E3300201", "/FV/Einz/E3300204"}) {
        // In even rounds the index is 199 - business, in odd ones it is business itself. Round 0
        // runs from 199 down to 150 and round 1 from 50 up to 99; round 2 then goes over 99 to 50
        // and round 3 over 150 to 199 again, so the later two replace values of the earlier ones.
        const KRVIdentifier identifier(field, {1, 1, 199 - business + round % 2 * (2 * business - 199), 1});
        const std::string value = std::to_string(round) + ":" + std::to_string(business);
        // Each seventh business is stored twice in a row, so a replacement also happens before any
        // walk has put the new values in order.
        if (business % 7 == 0) block.addWert(identifier, "vorher");
        block.addWert(identifier, value);
        expected.insert_or_assign(identifier, value);
      }
    }
    // /A sorts before /FV, so this value lands ahead of everything walked over so far.
    block.insertWert(KRVIdentifier("/A", {round + 1}), "a");
    expected.try_emplace(KRVIdentifier("/A", {round + 1}), "a");
    SCOPED_TRACE(round);
    // A walk after each round makes the stores of the next round meet a block that is already in
    // order.
    ASSERT_EQ(walk(), wanted());
    EXPECT_EQ(block.getAnzahlWerte(), expected.size());
  }
  for (const auto& [identifier, value] : expected) EXPECT_EQ(block.getWert(identifier), value);
}

// Values replaced by longer, shorter and empty ones, often enough that the
// text the old ones took is given back: every value stays the last stored.
TEST_F(KRVDatenTest, ReplacedValuesOfEveryLengthStayTheLastStored) {
  FieldMap expected;
  KRVDaten block;
  for (int round = 0; round < 300; ++round) {
    for (int field = 0; field < 5; ++field) {
      const KRVIdentifier identifier("/R/F" + std::to_string(field), {1, 1});
      // Lengths run from 0 to 89 and jump about: field 0 gets 0, 31, 62 and then 3 characters.
      // Longer texts need new room, shorter ones leave some behind.
      const std::size_t length = static_cast<std::size_t>((round * 31 + field * 17) % 90);
      // The letter changes with each round, so a leftover of an older text would be noticed.
      const std::string value(length, static_cast<char>('a' + (round + field) % 26));
      block.addWert(identifier, value);
      expected.insert_or_assign(identifier, value);
    }
    // Comparing after each fiftieth round, six times in all, is enough and leaves long runs of
    // replacements in between.
    if (round % 50 != 49) continue;
    // The walk goes over the copy and the lookups go to the block itself, so both have to hold the
    // last values.
    const KRVDaten copy(block);
    const std::unique_ptr<KRVDatenIterator> it(copy.createIterator());
    auto want = expected.begin();
    for (; it->hasNext(); it->next(), ++want) {
      ASSERT_NE(want, expected.end());
      EXPECT_EQ(it->getWert(), want->second) << round << " " << want->first.getName();
      EXPECT_EQ(block.getWert(want->first), want->second);
    }
    EXPECT_EQ(want, expected.end());
  }
}

TEST_F(KRVDatenTest, DumpLogsIdentifiersButNeverValues) {
  // Level 0 lets the detail lines through, where field values would show up if the dump wrote
  // them.
  SubstituteHost::instance().log().setMinimumLevel(0);
  KRVNutzdatenListe list;
  auto block = std::make_unique<KRVDaten>();
  block->addWert(KRVIdentifier("/USt2A/E3001401", {1, 1, 3}), "geheim");
  list.add(std::move(block));
  list.dump();
  const auto logged = lines();
  std::vector<std::string> texts;
  for (const auto& l : logged) {
    texts.push_back(std::to_string(l.level) + " " + l.text);
    // The value must appear in no line, whatever its wording; the exact texts follow below.
    EXPECT_EQ(l.text.find("geheim"), std::string::npos) << l.text;
  }
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "2 KRVNutzdatenListe  Nutzdatenliste mit 1 Nutzdatensaetzen",
                       "1 KRVNutzdatenListe  - 1. Nutzdatensatz:",
                       "1 KRVDaten  Nutzdaten mit 1 Feldern.",
                       "1 KRVDaten  /USt2A/E3001401 (1, 1, 3), Usb: -2, Index Lieferung: DEFAULT",
                   }));
}

TEST_F(KRVDatenTest, DumpWithAFilterRefusingDetailsLogsTheListLineOnly) {
  // The block lines have level 1 and fall away, while the list line has level 2 and stays.
  SubstituteHost::instance().log().setMinimumLevel(2);
  KRVNutzdatenListe list;
  list.add(std::make_unique<KRVDaten>());
  list.dump();
  const auto logged = lines();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].text, "KRVNutzdatenListe  Nutzdatenliste mit 1 Nutzdatensaetzen");
}

TEST_F(KRVDatenTest, ListRefusesIndicesOutsideIt) {
  KRVNutzdatenListe list;
  // In an empty list index 0 is already outside.
  EXPECT_THROW(list.getNutzdatenblock(0), std::out_of_range);
  list.add(std::make_unique<KRVDaten>("B"));
  EXPECT_EQ(list.getNutzdatenblock(0).getBlockName(), "B");
  EXPECT_THROW(list.getNutzdatenblock(1), std::out_of_range);
  // A null block is refused before it is stored, as the size below shows.
  EXPECT_THROW(list.add(nullptr), std::invalid_argument);
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(KRVDatenTest, EqualityComparesFieldsAndHeaderTextsOnly) {
  KRVDaten a("N");
  a.setNutzdatenTicket("T");
  a.addWert(KRVIdentifier("/A", {1, 1}), "1");
  KRVDaten b(a);
  // The additional info, the attachment version and the data set by getRabeDaten differ from here
  // on, yet the blocks still count as equal.
  b.addZusatzInfo("info");
  b.setAnhaengeVersion("2");
  b.getRabeDaten().setRabeId("r");
  EXPECT_TRUE(a == b);
  // The receiver is one of the compared header texts, so this single change makes them unequal.
  b.setEmpfaenger("9198");
  EXPECT_FALSE(a == b);
  KRVDaten c(a);
  // Same field with another value: equality looks at the values, not just at which fields exist.
  c.addWert(KRVIdentifier("/A", {1, 1}), "2");
  EXPECT_FALSE(a == c);
  // The block name comes first, then each path element with its own index, so 2 belongs to A and 3
  // to B.
  EXPECT_EQ(a.toText(KRVIdentifier("/A/B", {2, 3})), "N/A[2]/B[3]");
}

TEST_F(KRVDatenTest, RabeDatenKeepReferenzIdsPerField) {
  KRVRabeDaten rabe;
  EXPECT_TRUE(rabe.isEmpty());
  rabe.setReferenzId(KRVIdentifier("/A", {1, 1}), "id-1");
  // A second id for the same field replaces the first; the count stays at 1.
  rabe.setReferenzId(KRVIdentifier("/A", {1, 1}), "id-2");
  EXPECT_FALSE(rabe.isEmpty());
  EXPECT_EQ(rabe.getAnzahlReferenzIds(), 1u);
  EXPECT_EQ(rabe.getReferenzId(KRVIdentifier("/A", {1, 1})), "id-2");
  // As with values, the first index is part of the key.
  EXPECT_EQ(rabe.getReferenzId(KRVIdentifier("/A", {1, 1}, 1)), "");
  const std::unique_ptr<KRVRabeDatenIterator> it(rabe.createIterator());
  ASSERT_TRUE(it->hasNext());
  EXPECT_EQ(it->getReferenzId(), "id-2");
  it->next();
  EXPECT_FALSE(it->hasNext());
  EXPECT_THROW(it->getReferenzId(), std::out_of_range);
  rabe.clearReferenzIds();
  EXPECT_TRUE(rabe.isEmpty());
  // The ids are gone at this point, so this text alone makes the data count as not empty.
  rabe.setVerifikationsId("v");
  EXPECT_FALSE(rabe.isEmpty());
}

// Through the memos of its names a block stores what addWert stores; a memo
// keeps only the pool's entry of its name, and one of another kind of data
// is taken over.
TEST_F(KRVDatenTest, ValuesByMemosOfTheirNamesAreStoredAsByAddWert) {
  // Too long for the pool to keep, so this name has to take the path without a pooled entry.
  const std::string unpooled = "/Memo/" + std::string(600, 'x');
  const struct {
    std::string name;
    std::vector<int> indices;
    // Eight rows but seven fields, since /Memo/A with index 1 comes twice and ends up as "neu".
    std::string value;
  } values[] = {{"/Memo/A", {1}, "1"},        {"/Memo/A", {2}, "2"},     {unpooled, {1}, "lang"},
                {"/Memo/B/C", {1, 3}, "x"},   {"/Memo/A", {1}, "neu"},   {unpooled, {2}, "noch"},
                {"/Memo/Fremd", {1}, "f"},    {"/Memo/Fremd", {2}, "g"}};
  // Just its address matters: it serves as a kind mark that the block cannot know.
  const char otherKind = 0;
  std::map<std::string, dravelrules_51_0::KXMLNameMemo> memos;
  memos["/Memo/Fremd"] = {&otherKind, &otherKind};
  KRVDaten plain;
  KRVDaten byMemos;
  KRVMemoData memoData(byMemos);
  for (const auto& v : values) {
    plain.addWert(KRVIdentifier(v.name, v.indices), v.value);
    // The map creates an empty memo at the first use of a name and hands out the same one later,
    // so repeated names also test the reuse of a filled memo.
    memoData.addNamedWert(KRVIdentifier(v.name, v.indices), v.value, memos[v.name]);
  }
  const auto stored = [](const KRVDaten& block) {
    std::vector<std::string> lines;
    for (KRVDatenIterator it = block.ownValues(); it.hasNext(); it.next()) {
      const KRVIdentifier& id = it.getIdentifier();
      // Whether the name is pooled is made part of the text, so both ways of storing have to agree
      // on that too.
      lines.push_back(block.toText(id) + "=" + it.getWert() + (id.pooledName() != nullptr ? " pooled" : ""));
    }
    return lines;
  };
  EXPECT_EQ(stored(byMemos), stored(plain));
  EXPECT_EQ(stored(byMemos).size(), 7u);
  for (const char* name : {"/Memo/A", "/Memo/B/C", "/Memo/Fremd"}) {
    // The foreign mark must be gone, otherwise the foreign pointer beside it would have been taken
    // for a pool entry.
    EXPECT_NE(memos[name].kind, &otherKind);
    EXPECT_EQ(memos[name].found, IdentifierPool::pooledName(name)) << name;
  }
  // A name outside the pool leaves nothing to remember, yet its two values are stored like the
  // others.
  EXPECT_EQ(memos[unpooled].found, nullptr);
  EXPECT_THROW(memoData.addNamedWert(KRVIdentifier::fromPath("B", true), "y", memos["B"]), std::invalid_argument);
}

}  // namespace
}  // namespace olva::krv2

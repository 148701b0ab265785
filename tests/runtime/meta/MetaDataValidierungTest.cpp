/*
 * Checks the typed query interface of the data kind's metadata, then the code point trie and the
 * byte tables derived from the allowed characters. Tests that only read share the object behind
 * meta(). Tests that need another header, field flag or character set fill a TestTabellen, call
 * build() and query the object that comes back, so the shared one stays unchanged. Changes to the
 * tables have to come before build(), while allowed characters and sequences are set on the built
 * object afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaDataValidierungIntern.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "tests/checks/ErrorOf.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using krv_test::TestTabellen;

const IMetaDataValidierung& meta() { return krv_test::testDatenart().getMetaDataValidierung(); }

TEST(MetaDataValidierung, AnswersTheDataKindsHeader) {
  const IMetaDataValidierung& m = meta();
  EXPECT_EQ(m.getAnwendung(), "Olva");
  EXPECT_EQ(m.getDatenart(), "T01");
  EXPECT_TRUE(m.isVZbasiert());
  EXPECT_EQ(m.getVZ(), "2022");
  EXPECT_EQ(m.getVZJahr(), 2022);
  EXPECT_EQ(m.getAppVersion(), "2022");
  EXPECT_EQ(m.getVersion(), "1.0");
  EXPECT_EQ(m.getDezimaltrenner(), ',');
  EXPECT_EQ(m.getReferenzDatum(), boost::gregorian::date(2022, 1, 1));
  EXPECT_FALSE(m.isNichtA12DV());
  EXPECT_FALSE(m.hasIndexFelder());
  EXPECT_TRUE(m.getUsbIndexFeldNamen().empty());
}

TEST(MetaDataValidierung, ReferenceDateIsJanuaryFirstOfTheLow16BitsOfTheYear) {
  TestTabellen t;
  // The sum is 67555, which does not fit into 16 bits. Cutting off the higher bits leaves 2019,
  // and that is the year expected below.
  t.kopf.referenzJahr = 0x10000 + 2019;
  EXPECT_EQ(t.build().getMetaDataValidierung().getReferenzDatum(), boost::gregorian::date(2019, 1, 1));
  // 10000 does fit into 16 bits but lies above 9999, the last year a boost gregorian date accepts.
  // The date is made during build(), so the error appears there and not at the first query.
  t.kopf.referenzJahr = 10000;
  EXPECT_THROW(t.build(), std::out_of_range);
}

TEST(MetaDataValidierung, NotVzBasedDataKindsUseTheYear2000) {
  TestTabellen t;
  // Only the flag changes. The header keeps its other year values, so the 2000 below comes from
  // the flag alone.
  t.kopf.vzBasiert = false;
  EXPECT_EQ(t.build().getMetaDataValidierung().getVZJahr(), 2000);
}

TEST(MetaDataValidierung, FindsFieldsAndContainersByNameAndPath) {
  const IMetaDataValidierung& m = meta();
  // An empty pfadName or feldName means that the call is left out for this row, because it would
  // throw. A field path, for instance, has a field name but is no argument for getPfadName. "Erkl"
  // matches nothing because containers are known by their full path with the leading slash.
  const struct {
    const char* text;
    bool feld;
    bool container;
    bool uniqueName;
    const char* pfadName;
    const char* feldName;
  } faelle[] = {
      {"Summe", true, false, true, "/Erkl/Allg/Summe", "Summe"},
      {"/Erkl/Allg/Summe", true, false, false, "", "Summe"},
      {"/Erkl/Allg", false, true, false, "/Erkl/Allg", "/Erkl/Allg"},
      {"Erkl", false, false, false, "", ""},
      {"", false, false, false, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(m.isFeld(f.text), f.feld);
    EXPECT_EQ(m.isContainer(f.text), f.container);
    EXPECT_EQ(m.isUniqueName(f.text), f.uniqueName);
    if (*f.pfadName != '\0') {
      EXPECT_EQ(m.getPfadName(f.text), f.pfadName);
    }
    if (*f.feldName != '\0') {
      EXPECT_EQ(m.getFeldName(f.text), f.feldName);
    }
  }
  EXPECT_EQ(&m.getMetaFeld("/Erkl/Pos/Betrag"), &m.getMetaFeld("Betrag"));
  EXPECT_EQ(m.getFeldNummer("Betrag"), 10);
  // An unknown name gives 0 here, whereas getFeldNummer throws for it. Callers can't tell a
  // missing field by an exception from this method.
  EXPECT_EQ(m.getMaxZeile("Betrag"), 1);
  EXPECT_EQ(m.getMaxZeile("Fehlt"), 0);
  // The answer is -2 even though /Erkl/Pos repeats up to TEST_MAX_POS, so this value is not the
  // repetition limit. That limit stands in the index list checked next.
  EXPECT_EQ(m.getMaxIndex("Betrag"), -2);
  // A field's list has one limit for each path level and ends with the field's own: Erkl 1, Pos
  // TEST_MAX_POS, Betrag 1. The list of a container stops at the container itself.
  EXPECT_EQ(m.getFeldMaxIndices("Betrag"), (MetaIndexListe{1, krv_test::TEST_MAX_POS, 1}));
  // Comparing addresses shows that both ways lead to the same stored list and not to two equal
  // ones.
  EXPECT_EQ(&m.getMaxIndices(m.getMetaFeld("Betrag")), &m.getFeldMaxIndices("Betrag"));
  EXPECT_EQ(m.getContainerMaxIndices("/Erkl/Pos"), (MetaIndexListe{1, krv_test::TEST_MAX_POS}));
  EXPECT_FALSE(m.isIndexFeld("Betrag"));
  EXPECT_FALSE(m.isIndexFeld("Fehlt"));
  EXPECT_FALSE(m.isExplicitlyMandatory("Summe"));
  EXPECT_TRUE(m.isExplicitlyMandatory("/Erkl/Allg/Name"));
  EXPECT_EQ(m.getFormatDefinition("Fehlt"), nullptr);
  EXPECT_TRUE(m.getIndexFelder("/Erkl/Pos").empty());
}

TEST(MetaDataValidierung, NamesThatMatchNothingRaiseInvalidArgument) {
  const IMetaDataValidierung& m = meta();
  const std::string feld = "Feld <Fehlt> in Regelmenge nicht definiert";
  const std::string container = "Container <Fehlt> in Regelmenge nicht definiert";
  // Field and container lookups word their errors differently, so the text tells which kind of
  // name was expected. getFeldNummer takes the unique name only and rejects the path of an
  // existing field, while getFeldName accepts that path.
  const struct {
    std::function<void()> call;
    std::string meldung;
  } faelle[] = {
      {[&] { m.getFeldName("Fehlt"); }, feld},
      {[&] { m.getFeldMaxIndices("Fehlt"); }, feld},
      {[&] { m.getFeldNummer("Fehlt"); }, feld},
      {[&] { m.getFeldNummer("/Erkl/Allg/Summe"); }, "Feld </Erkl/Allg/Summe> in Regelmenge nicht definiert"},
      {[&] { m.getPfadName("Fehlt"); }, container},
      {[&] { m.getPfadName("/Erkl/Allg/Summe"); }, "Container </Erkl/Allg/Summe> in Regelmenge nicht definiert"},
      {[&] { m.getContainerMaxIndices("Fehlt"); }, container},
      {[&] { m.getIndexFelder("Fehlt"); }, container},
      {[&] { m.getMetaFeld("Fehlt"); }, "The set of fields does not contain <Fehlt>."},
  };
  for (const auto& f : faelle) EXPECT_EQ(errorOf<std::invalid_argument>(f.call), f.meldung);
}

TEST(MetaDataValidierung, ChildNamesJoinFieldNamesAndContainerPathsSorted) {
  const IMetaDataValidierung& m = meta();
  // Fields appear under their unique name and containers under their path. The slash sorts before
  // the letters, which puts the Kontakt path first.
  EXPECT_EQ(m.getKindNamen("/Erkl/Allg"),
            (std::set<std::string>{"/Erkl/Allg/Kontakt", "Bestaetigt", "Kleinunt", "Name", "Ort", "Summe"}));
  EXPECT_EQ(m.getKindContainer("/Erkl"), (std::set<std::string>{"/Erkl/Allg", "/Erkl/Pos"}));
  EXPECT_EQ(m.getKindFelder("/Erkl"), std::set<std::string>{});
  // An unknown path gives an empty set, unlike getContainerMaxIndices, which throws for a name it
  // does not know.
  EXPECT_TRUE(m.getKindNamen("/Fehlt").empty());
}

TEST(MetaDataValidierung, MessageForAMissingRequiredValue) {
  const IMetaDataValidierung& m = meta();
  const std::string katalog = getFormalErrorText(RuntimeFormalErrorEnum::MANDATORY_FIELD);
  EXPECT_FALSE(katalog.empty());
  EXPECT_EQ(m.getPflichtfeldFehlertext("Name"), katalog);
  EXPECT_EQ(m.getPflichtfeldFehlertext("/Erkl/Allg/Ort"), "Bitte geben Sie den Ort an.");
  // Summe is neither mandatory nor an index field, so no message is stored for it and the cast of
  // the empty value throws.
  EXPECT_THROW(m.getPflichtfeldFehlertext("Summe"), boost::bad_any_cast);

  // An index field that is not explicitly mandatory gets the catalogue text.
  TestTabellen t;
  t.feld("/Erkl/Pos/Bez").indexField = true;
  MetaDatenartVZApp app = t.build();
  EXPECT_TRUE(app.getMetaDataValidierung().isIndexFeld("Bez"));
  EXPECT_EQ(app.getMetaDataValidierung().getPflichtfeldFehlertext("Bez"), katalog);
}

TEST(MetaDataValidierung, HoldsTheAllowedCharactersHandedIn) {
  const ZulaessigeZeichen& zeichen = meta().getZulaessigeZeichen();
  EXPECT_EQ(zeichen.size(), krv_test::testZulaessigeZeichen().size());
  // The set holds code points, not bytes: 0x20AC would not fit into one byte. The count is
  // compared with 1u because count() is unsigned.
  for (int c : {0x0A, 0x20, 0x7E, 0xDF, 0x20AC}) EXPECT_EQ(zeichen.count(c), 1u) << c;
  for (int c : {0x09, 0x7F, 0xA0, 0xE9}) EXPECT_EQ(zeichen.count(c), 0u) << c;
  EXPECT_FALSE(meta().getZulaessigeZeichenfolgen().hasChildren());
}

TEST(TrieNode, InsertMarksTheEndOfEverySequence) {
  TrieNode wurzel;
  wurzel.insert({0x4A, 0x30C});
  // This sequence ends on a node that already exists as the start of the longer one. The insert
  // must mark that node and keep its child.
  wurzel.insert({0x4A});
  // An empty sequence must leave the root unmarked. Otherwise, every position in a text would
  // count as the end of a match.
  wurzel.insert({});
  ASSERT_NE(wurzel.getChild(0x4A), nullptr);
  // getChild looks one level down only. 0x30C hangs below 0x4A and is therefore not found from the
  // root.
  EXPECT_EQ(wurzel.getChild(0x30C), nullptr);
  EXPECT_FALSE(wurzel.isEnde());
  const TrieNode& j = *wurzel.getChild(0x4A);
  EXPECT_TRUE(j.isEnde());
  ASSERT_NE(j.getChild(0x30C), nullptr);
  EXPECT_TRUE(j.getChild(0x30C)->isEnde());
  EXPECT_FALSE(j.getChild(0x30C)->hasChildren());

  // The end flag once set stays set when a longer sequence passes through.
  TrieNode umgekehrt;
  umgekehrt.insert({0x4A});
  umgekehrt.insert({0x4A, 0x30C});
  EXPECT_TRUE(umgekehrt.getChild(0x4A)->isEnde());
}

TEST(ByteKlassen, FollowTheCharactersAndSequencesSet) {
  TestTabellen t;
  MetaDatenartVZApp app = t.build();
  IMetaDataValidierung& meta = app.getMetaDataValidierung();
  meta.setZulaessigeZeichen({'a', 'b', '\r', '\n'});
  ASSERT_NE(meta.getByteKlassen(), nullptr);
  // The reference is taken before the sequences are set and read again afterwards. This works
  // because the setter updates the same table in place.
  const ByteKlassen& klassen = *meta.getByteKlassen();
  EXPECT_EQ(klassen['a'], ByteKlasse::kErlaubt);
  // Line ends, which the checks look for: decided by the whole test.
  EXPECT_EQ(klassen['\r'], ByteKlasse::kFolgeMoeglich);
  EXPECT_EQ(klassen['\n'], ByteKlasse::kFolgeMoeglich);
  EXPECT_EQ(klassen['c'], ByteKlasse::kVerboten);
  // 0xC3 starts a two-byte character in UTF-8, so this byte alone can't decide whether the
  // character is allowed.
  EXPECT_EQ(klassen[0xC3], ByteKlasse::kFolgeMoeglich);
  TrieNode wurzel;
  wurzel.insert({'b', 0x308});
  meta.setZulaessigeZeichenfolgen(wurzel);
  // 'b' is now the start of a sequence, so the byte alone no longer settles it. 'a' starts none
  // and keeps its class.
  EXPECT_EQ(klassen['b'], ByteKlasse::kFolgeMoeglich);
  EXPECT_EQ(klassen['a'], ByteKlasse::kErlaubt);
}

TEST(ByteKlassen, TwoByteCharactersPassAloneWhenNoSequenceStartsWithThem) {
  TestTabellen t;
  MetaDatenartVZApp app = t.build();
  IMetaDataValidierung& meta = app.getMetaDataValidierung();
  meta.setZulaessigeZeichen({'a', 0xE4, 0xF6, 0x20AC});
  ASSERT_NE(meta.getZeichenKurzwege(), nullptr);
  // The table is indexed by code point, not by byte. 0xE4 and 0xF6 take two bytes in UTF-8, while
  // 0x20AC takes three and has no place in these checks.
  const ZweiByteZeichen& zweiByte = meta.getZeichenKurzwege()->zweiByte;
  EXPECT_TRUE(zweiByte[0xE4]);
  EXPECT_FALSE(zweiByte[0xFC]);
  TrieNode wurzel;
  wurzel.insert({0xF6, 0x308});
  meta.setZulaessigeZeichenfolgen(wurzel);
  EXPECT_TRUE(zweiByte[0xE4]);
  // 0xF6 is still an allowed character, but it now starts a sequence. It loses the short way so
  // that the following code point gets looked at.
  EXPECT_FALSE(zweiByte[0xF6]);
}

TEST(TrieNode, TheMetaDataKeepsADeepCopy) {
  TestTabellen t;
  MetaDatenartVZApp app = t.build();
  TrieNode wurzel;
  wurzel.insert({0x41, 0x308});
  app.getMetaDataValidierung().setZulaessigeZeichenfolgen(wurzel);
  // Inserted after the handover, so it must show up in the caller's trie only.
  wurzel.insert({0x42});
  const TrieNode& kopie = app.getMetaDataValidierung().getZulaessigeZeichenfolgen();
  ASSERT_NE(kopie.getChild(0x41), nullptr);
  EXPECT_TRUE(kopie.getChild(0x41)->getChild(0x308)->isEnde());
  EXPECT_EQ(kopie.getChild(0x42), nullptr);
}

}  // namespace

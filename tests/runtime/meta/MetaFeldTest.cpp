/*
 * Checks what a single field answers: the values of its record, the limits along its path, its
 * messages and annotations, the Sachbereich and Kennzahl for a set of indices, and the values
 * taken from its format. Plain reads go to the shared data kind, while special records are put
 * into a TestTabellen and built anew. Some values are computed at the first query and then kept,
 * which is tested by comparing addresses, also across threads. The last test covers the two
 * functions that split paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "tests/checks/ErrorOf.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using krv_test::testDatenart;
using krv_test::TestTabellen;

// Throws with the name in the text if there is no such field, so that a mistyped name does not end
// in a null dereference. The field belongs to app, which must live as long as the reference is
// used.
const IMetaFeld& feld(const MetaDatenartVZApp& app, const std::string& nameOderPfad) {
  const IMetaFeld* f = app.getFeldByNameOderPfad(nameOderPfad);
  if (f == nullptr) throw std::out_of_range(nameOderPfad);
  return *f;
}

const IMetaFeld& feld(const std::string& nameOderPfad) { return feld(testDatenart(), nameOderPfad); }

// Fails with boost::bad_any_cast for an empty value, so comparing a text also proves that one is
// present.
const std::string& text(const MetaWert& wert) { return boost::any_cast<const std::string&>(wert); }

TEST(MetaFeld, AnswersTheRecordUnderItsKeys) {
  const IMetaFeld& summe = feld("/Erkl/Allg/Summe");
  const struct {
    const std::string& key;
    std::string wert;
  } texte[] = {
      {KEY_Name, "Summe"},
      {KEY_PfadName, "/Erkl/Allg/Summe"},
      {KEY_UniqueName, "Summe"},
      {KEY_VordruckZeilennummer, "8"},
      {KEY_FormatKennzeichen, ""},
      {KEY_Sonderdruck, ""},
      {KEY_EingefuegtKennzeichen, ""},
  };
  for (const auto& t : texte) EXPECT_EQ(text(summe.getWert(t.key)), t.wert) << t.key;
  EXPECT_EQ(summe.getName(), "Summe");
  // The line limit is stored as long, but the number as int. A cast to the other integer type
  // would throw, even though the value would fit.
  EXPECT_EQ(boost::any_cast<long>(summe.getWert(KEY_MaxZeile)), 1);
  EXPECT_EQ(boost::any_cast<int>(summe.getWert(KEY_Validierung)), 8);
  EXPECT_EQ(boost::any_cast<int>(summe.getWert(KEY_HierarchyLevel4UsbMapping)), -1);
  EXPECT_FALSE(boost::any_cast<bool>(summe.getWert(KEY_TransientField)));
  EXPECT_FALSE(boost::any_cast<bool>(summe.getWert(KEY_ExplicitlyMandatory)));
  EXPECT_FALSE(boost::any_cast<bool>(summe.getWert(KEY_IndexField)));
  // The key has a value, a null pointer, which says that no index field is needed. It is not the
  // same as an empty value.
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(summe.getWert(KEY_IndexFieldRequired4SbKzQuery)), nullptr);
  EXPECT_EQ(boost::any_cast<char>(summe.getWert(KEY_DezimalTrenner)), ',');
  // The attributes are the keys a field accepts, not those for which it has a value. Several of
  // them answer an empty value below.
  EXPECT_EQ(summe.getAttributes(), MetaFeld::acceptedKeys());
  EXPECT_EQ(summe.getAttributes().size(), 34u);

  // Accepted keys without value.
  for (const std::string& key : {KEY_InterneNr, KEY_EnumerationFreitextBezeichnung, KEY_SbKzRepetition1, KEY_Annotation,
                                 KEY_CustomErrorMessageForRequired}) {
    EXPECT_TRUE(summe.getWert(key).empty()) << key;
  }
  // An unknown key throws, so an empty answer always means that the key is accepted but has no
  // value here.
  EXPECT_EQ(errorOf<SchluesselNichtDefiniertException>([&] { summe.getWert("MaxIndex"); }),
            "Unbekannter Schluessel 'MaxIndex' beim Zugriff auf die Metadatenschnittstelle.");

  EXPECT_TRUE(boost::any_cast<bool>(feld("Bez").getWert(KEY_TransientField)));
  EXPECT_EQ(text(feld("Bestaetigt").getWert(KEY_EingefuegtKennzeichen)), "E");
  // 0 is an ordinary field number and does not stand for a missing one.
  EXPECT_EQ(boost::any_cast<int>(feld("Art").getWert(KEY_Validierung)), 0);
}

TEST(MetaFeld, ParameterisedKeysWithoutOwnMeaningAnswerThePlainValue) {
  const IMetaFeld& summe = feld("Summe");
  const MetaParameter zwei{MetaWert(1), MetaWert(std::string("x"))};
  EXPECT_EQ(text(summe.getWertParams(KEY_PfadName, zwei)), "/Erkl/Allg/Summe");
  // An empty parameter list is accepted as well and gives the same answer as getWert.
  EXPECT_EQ(boost::any_cast<int>(summe.getWertParams(KEY_HierarchyLevel4UsbMapping, {})), -1);
}

TEST(MetaFeld, MaxIndicesHoldTheLimitsAlongThePath) {
  // Each list has one entry per path level, with the field's own limit last. Telefon lies four
  // levels deep and has four entries, while Betrag has TEST_MAX_POS at the place of its repeated
  // container.
  const struct {
    const char* pfad;
    MetaIndexListe maxIndices;
  } faelle[] = {
      {"/Vorsatz/Art", {1, 1}},
      {"/Erkl/Allg/Summe", {1, 1, 1}},
      {"/Erkl/Allg/Kontakt/Telefon", {1, 1, 1, 1}},
      {"/Erkl/Pos/Betrag", {1, krv_test::TEST_MAX_POS, 1}},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(feld(f.pfad).getWert(KEY_MaxIndices)), f.maxIndices) << f.pfad;
  }
}

TEST(MetaFeld, MandatoryFieldsCarryTheirMessageForAMissingValue) {
  // Name has no text of its own and falls back to the catalogue, while Ort brings its own text,
  // which takes precedence.
  EXPECT_EQ(text(feld("Name").getWert(KEY_CustomErrorMessageForRequired)),
            getFormalErrorText(RuntimeFormalErrorEnum::MANDATORY_FIELD));
  EXPECT_EQ(text(feld("Ort").getWert(KEY_CustomErrorMessageForRequired)), "Bitte geben Sie den Ort an.");
  EXPECT_TRUE(boost::any_cast<bool>(feld("Ort").getWert(KEY_ExplicitlyMandatory)));
}

TEST(MetaFeld, AnnotationWithAKeyAnswersOneAnnotation) {
  const MetaParameter unfillable{MetaWert(std::string("A12_TDG_UNFILLABLE_OK"))};
  const MetaWert id = feld("/Vorsatz/ID").getWertParams(KEY_Annotation, unfillable);
  // The annotation exists but has no text. Checking for a value first keeps this apart from a
  // missing annotation, which gives an empty MetaWert in the next lines.
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(text(id), "");
  EXPECT_TRUE(feld("/Vorsatz/ID").getWertParams(KEY_Annotation, {MetaWert(std::string("Andere"))}).empty());
  EXPECT_TRUE(feld("Summe").getWertParams(KEY_Annotation, unfillable).empty());
  EXPECT_EQ(boost::any_cast<const AnnotationMap&>(feld("ID").getWert(KEY_Annotation)),
            (AnnotationMap{{"A12_TDG_UNFILLABLE_OK", ""}}));
  // Plain getWert returns the whole map for this key, but getWertParams demands the one parameter
  // that selects an entry.
  EXPECT_EQ(errorOf([&] { feld("ID").getWertParams(KEY_Annotation, {}); }),
            "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein");
}

TEST(MetaFeld, SbKzOfAnUnrepeatedFieldIsFoundUnderIndicesOne) {
  const IMetaFeld& summe = feld("Summe");
  // The map key is a full index list with one position per level, so a field that never repeats is
  // stored under 1, 1, 1. The pair holds the Sachbereich first and the Kennzahl second.
  EXPECT_EQ(boost::any_cast<const SbKzMap&>(summe.getWert(KEY_SbKz)),
            (SbKzMap{{MetaIndexListe{1, 1, 1}, SbKzPaar("11", "110")}}));
  EXPECT_EQ(summe.getSachbereich({1, 1, 1}, ""), "11");
  EXPECT_EQ(summe.getKennzahl({1, 1, 1}, ""), "110");

  // None of these raises an error. Indices that don't fit the field give an empty text, just like
  // a field without entries.
  const struct {
    std::vector<int> indices;
    const char* indexFeldWert;
  } unpassend[] = {
      {{1, 1}, ""},        // too few levels
      {{1, 1, 1, 1}, ""},  // too many levels
      {{1, 0, 1}, ""},     // below the first index
      {{1, 2, 1}, ""},     // above the limit
      {{1, 1, 1}, "1"},    // index-field value without index field
  };
  for (const auto& u : unpassend) {
    SCOPED_TRACE(::testing::PrintToString(u.indices) + " '" + u.indexFeldWert + "'");
    EXPECT_EQ(summe.getKennzahl(u.indices, u.indexFeldWert), "");
    EXPECT_EQ(summe.getSachbereich(u.indices, u.indexFeldWert), "");
  }
  EXPECT_TRUE(boost::any_cast<const SbKzMap&>(feld("Name").getWert(KEY_SbKz)).empty());
  EXPECT_EQ(feld("Name").getKennzahl({1, 1, 1}, ""), "");
}

TEST(MetaFeld, SbKzOfARepeatedFieldTakesThePositionOfItsRepeatedLevel) {
  TestTabellen t;
  // An entry names only the position on the repeated level, and the unused places are -1. For
  // Betrag, 3 becomes the index list 1, 3, 1, since the other levels don't repeat.
  static constexpr SbKzDefinition eintraege[] = {
      {{3, -1, -1, -1, -1}, "11", "121"},
      {{4, -1, -1, -1, -1}, "12", "122"},
      {{4, -1, -1, -1, -1}, "13", "123"},  // same key: the later entry wins
  };
  t.feld("/Erkl/Pos/Betrag").sbKz = eintraege;
  // The array has no end mark, so the count must match its length.
  t.feld("/Erkl/Pos/Betrag").sbKzAnzahl = 3;
  MetaDatenartVZApp app = t.build();

  const IMetaFeld& betrag = feld(app, "Betrag");
  EXPECT_EQ(
      boost::any_cast<const SbKzMap&>(betrag.getWert(KEY_SbKz)),
      (SbKzMap{{MetaIndexListe{1, 3, 1}, SbKzPaar("11", "121")}, {MetaIndexListe{1, 4, 1}, SbKzPaar("13", "123")}}));
  EXPECT_EQ(betrag.getKennzahl({1, 3, 1}, ""), "121");
  EXPECT_EQ(betrag.getSachbereich({1, 4, 1}, ""), "13");
  // Position 5 is within the limit but has no entry, so the answer is empty.
  EXPECT_EQ(betrag.getKennzahl({1, 5, 1}, ""), "");
}

TEST(MetaFeld, SbKzRepetitionLevelsMapEveryInstanceToTheFirst) {
  TestTabellen t;
  static constexpr SbKzDefinition erste[] = {{{1, -1, -1, -1, -1}, "11", "130"}};
  // Levels count from zero, so 1 means Pos, the second place in the index list.
  static constexpr int zweiteEbene[] = {1};
  MetaFeldDefinition& bez = t.feld("/Erkl/Pos/Bez");
  bez.sbKz = erste;
  bez.sbKzAnzahl = 1;
  bez.sbKzRepetition1 = zweiteEbene;
  bez.sbKzRepetition1Anzahl = 1;
  MetaDatenartVZApp app = t.build();
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(feld(app, "Bez").getWert(KEY_SbKzRepetition1)), MetaIndexListe{1});
  // The position on this level is replaced by 1 before the search. The indices 1, 99, 1 are looked
  // up as 1, 1, 1 and find the only entry.
  for (int pos : {1, 2, 99}) EXPECT_EQ(feld(app, "Bez").getKennzahl({1, pos, 1}, ""), "130") << pos;
  // 100 exceeds the limit of Pos. The range is checked against the position handed in, so mapping
  // it to the first instance does not make it valid.
  EXPECT_EQ(feld(app, "Bez").getKennzahl({1, 100, 1}, ""), "");
}

TEST(MetaFeld, FormatKeysComeFromTheFieldsFormat) {
  const struct {
    const char* feld;
    const char* feldtyp;
    int minLaenge;
    int maxLaenge;
  } faelle[] = {
      {"Art", "Enumeration", 1, 1},           {"Datum", "Datum", 10, 10}, {"Name", "String", 1, 25},
      {"Kleinunt", "JaNein", 1, 1},           {"Bestaetigt", "Ja", 1, 1}, {"Summe", "GeldBetragMitCent", 4, 16},
      {"Betrag", "GeldBetragOhneCent", 1, 5},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.feld);
    const IMetaFeld& meta = feld(f.feld);
    EXPECT_EQ(text(meta.getWert(KEY_Feldtyp)), f.feldtyp);
    EXPECT_EQ(boost::any_cast<int>(meta.getWert(KEY_MinLaenge)), f.minLaenge);
    EXPECT_EQ(boost::any_cast<int>(meta.getWert(KEY_MaxLaenge)), f.maxLaenge);
  }
  EXPECT_EQ(boost::any_cast<const TextListe&>(feld("Art").getWert(KEY_EnumerationWerte)), (TextListe{"1", "2", "3"}));
  EXPECT_EQ(text(feld("Art").getWert(KEY_Fehlertext)), "Im Feld $Feld$ sind nur die Werte 1, 2 oder 3 zulaessig.");
  EXPECT_EQ(text(feld("Kleinunt").getWert(KEY_WertWahr)), "1");
  // The categories are an empty map both for an enumeration without columns and for a field that
  // is no enumeration. The list of values, in contrast, is missing altogether for Name.
  EXPECT_TRUE(
      boost::any_cast<const EnumerationKategorien&>(feld("Art").getWert(KEY_EnumerationCategoryValues)).empty());
  EXPECT_TRUE(
      boost::any_cast<const EnumerationKategorien&>(feld("Name").getWert(KEY_EnumerationCategoryValues)).empty());
  EXPECT_TRUE(feld("Name").getWert(KEY_EnumerationWerte).empty());
  // The lazily computed values are kept.
  EXPECT_EQ(&feld("Art").getWert(KEY_MaxLaenge), &feld("Art").getWert(KEY_MaxLaenge));
  EXPECT_EQ(&feld("Name").getWert(KEY_MinLaenge), &feld("Name").getWert(KEY_MinLaenge));
}

TEST(MetaFeld, EnumerationLengthsAndMessageFromItsValues) {
  // The lengths are 3, 1 and 2 characters. "Äö" takes four bytes in UTF-8, so the expected maximum
  // of 3 shows that characters are counted and not bytes. The null pointer ends the list.
  static constexpr const char* werte[] = {"ABC", "A", "Äö", nullptr};
  static constexpr FormatParameterEnumeration ohneMeldung{"", werte, nullptr, nullptr, nullptr, ""};
  static constexpr const char* spalten[] = {"Farbe", nullptr};
  // The cells follow the order of the values: "ABC" gets "rot", "A" gets "gelb" and "Äö" gets
  // "blau".
  static constexpr const char* zellen[] = {"rot", "gelb", "blau", nullptr};
  static constexpr FormatParameterEnumeration mitSpalten{"", werte, nullptr, spalten, zellen, ""};
  TestTabellen t;
  t.feld("/Vorsatz/Art").formatParameter = &ohneMeldung;
  t.feld("/Vorsatz/ID").formatParameter = &mitSpalten;
  // The format code is set together with the record so that it matches the record's type.
  t.feld("/Vorsatz/ID").formatTyp = FormatParameterEnumeration::formatTyp;
  MetaDatenartVZApp app = t.build();
  const IMetaFeld& art = feld(app, "Art");
  EXPECT_EQ(boost::any_cast<int>(art.getWert(KEY_MinLaenge)), 1);
  EXPECT_EQ(boost::any_cast<int>(art.getWert(KEY_MaxLaenge)), 3);
  // This record leads to catalogue text 88, while the shared Art field answers with its own
  // message.
  EXPECT_EQ(text(art.getWert(KEY_Fehlertext)), getFormalErrorText(88));
  EXPECT_EQ(
      boost::any_cast<const EnumerationKategorien&>(feld(app, "ID").getWert(KEY_EnumerationCategoryValues)),
      (EnumerationKategorien{{"ABC", {{"Farbe", "rot"}}}, {"A", {{"Farbe", "gelb"}}}, {"Äö", {{"Farbe", "blau"}}}}));
}

TEST(MetaFeld, SbKzWithAnIndexFieldTakesThePositionOfItsValue) {
  static constexpr SbKzDefinition eintrag[] = {{{2, -1, -1, -1, -1}, "11", "140"}};
  TestTabellen t;
  MetaFeldDefinition& betrag = t.feld("/Erkl/Pos/Betrag");
  betrag.sbKz = eintrag;
  betrag.sbKzAnzahl = 1;
  betrag.indexFieldRequired4SbKzQuery = "/Vorsatz/Art";  // level 0, values "1", "2", "3"
  MetaDatenartVZApp app = t.build();
  const IMetaFeld& b = feld(app, "Betrag");
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(b.getWert(KEY_IndexFieldRequired4SbKzQuery)),
            app.getFeldByUniqueName("Art"));
  // The value's position among those of the index field takes the place of the index on level 0.
  // With "1" the indices stay 1, 2, 1 and match the entry, with "2" they become 2, 2, 1 and match
  // nothing. "9" and the empty text are no values of Art and have no position.
  const struct {
    std::vector<int> indices;
    const char* wert;
    const char* kennzahl;
  } faelle[] = {
      {{1, 2, 1}, "1", "140"}, {{1, 2, 1}, "2", ""}, {{1, 2, 1}, "", ""}, {{1, 2, 1}, "9", ""}, {{1, 3, 1}, "1", ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(b.getKennzahl(f.indices, f.wert), f.kennzahl) << ::testing::PrintToString(f.indices) << " " << f.wert;
  }
}

TEST(MetaFeld, AnUnknownFormatCodeIsAFaultOfTheGeneratedCode) {
  TestTabellen t;
  t.feld("/Erkl/Allg/Name").formatTyp = 10;
  // The code is checked during build(), so a field with an unknown format never becomes available
  // for queries.
  EXPECT_EQ(errorOf([&] { t.build(); }),
            "Fehlerhafte Codeerzeugung: Feld </Erkl/Allg/Name> hat den unbekannten Formattyp 10");
}

TEST(MetaFeld, SectionContainerIsTheContainerOfTheFirstLevel) {
  // Telefon lies directly in Kontakt, but the answer is the outermost container on its path. The
  // reference cast throws if the field is no MetaFeld.
  const IMetaContainer* section = dynamic_cast<const MetaFeld&>(feld("Telefon")).getSectionContainer();
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->getName(), "Erkl");
}

TEST(MetaFeld, LazyValuesAreComputedOnceForConcurrentReaders) {
  TestTabellen t;
  // Built afresh, because in the shared data kind another test may already have triggered the
  // computation.
  MetaDatenartVZApp app = t.build();
  const IMetaFeld& summe = feld(app, "Summe");
  std::vector<const MetaWert*> namen(8);
  std::vector<const MetaWert*> indexFelder(8);
  std::vector<std::thread> leser;
  for (std::size_t i = 0; i < namen.size(); ++i) {
    // The index is captured by value because the loop changes it while the threads run. Each
    // thread writes only to its own slots, and the vectors have their full size beforehand, so the
    // test adds no data race.
    leser.emplace_back([&, i] {
      namen[i] = &summe.getWert(KEY_Name);
      indexFelder[i] = &summe.getWert(KEY_IndexFieldRequired4SbKzQuery);
    });
  }
  // The slots may be read only after all threads have ended.
  for (std::thread& l : leser) l.join();
  for (std::size_t i = 0; i < namen.size(); ++i) {
    // Equal addresses mean that all the threads got the one stored value, even if several asked
    // for it at the same time.
    EXPECT_EQ(namen[i], namen[0]);
    EXPECT_EQ(indexFelder[i], indexFelder[0]);
  }
  EXPECT_EQ(text(*namen[0]), "Summe");
}

TEST(MetaPfad, SplitsPathsAtTheLastSlash) {
  // Without a slash, both functions return the whole text, so parentPath gives "E3000601" for
  // itself. With only the leading slash the parent is empty. A result that is not empty therefore
  // does not prove that the path has a parent.
  const struct {
    const char* pfad;
    const char* letzter;
    const char* eltern;
  } faelle[] = {
      {"/USt2A/Ber_Erkl/E3000601", "E3000601", "/USt2A/Ber_Erkl"},
      {"/USt2A", "USt2A", ""},
      {"E3000601", "E3000601", "E3000601"},
      {"", "", ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(lastPathComponent(f.pfad), f.letzter) << f.pfad;
    EXPECT_EQ(parentPath(f.pfad), f.eltern) << f.pfad;
  }
}

}  // namespace

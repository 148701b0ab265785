/*
 * Checks the object that represents a whole data kind: its name, the header values under their
 * keys, and the lookup of fields and containers by path, unique name or number. Keyed answers
 * arrive as a MetaWert, which the helpers below cast to the exact stored type, and lookups that
 * need an argument go through getWertParams. The typed getters must agree with the keyed answers.
 * Tests on duplicate names, missing containers or other headers alter a TestTabellen before
 * build(), which also refuses inconsistent tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/checks/ErrorOf.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using krv_test::testDatenart;
using krv_test::TestTabellen;

// The cast throws boost::bad_any_cast if the value is empty or no string. The result points into
// the argument, so with a temporary it may be used only within the same expression.
const std::string& text(const MetaWert& wert) { return boost::any_cast<const std::string&>(wert); }

// The value holds a pointer even when nothing is found. An unknown name therefore gives nullptr
// here and no failed cast.
const IMetaFeld* feld(const IMetaDatenartVZApp& app, const std::string& nameOderPfad) {
  return boost::any_cast<const IMetaFeld*>(app.getWertParams(KEY_MetaFeld, {MetaWert(nameOderPfad)}));
}

// Takes the full path only. A container's bare name gives nullptr, as does the path of a field.
const IMetaContainer* container(const IMetaDatenartVZApp& app, const std::string& pfad) {
  return boost::any_cast<const IMetaContainer*>(app.getWertParams(KEY_MetaContainer, {MetaWert(pfad)}));
}

TEST(MetaDatenartVZApp, NameJoinsApplicationDataKindYearAndRuntimeVersion) {
  EXPECT_EQ(testDatenart().getName(), "Olva_T01_2022_51.0.0");

  // In the shared header, the year and the application version are both "2022", so its name can't
  // show which one was used. With "7.1" and the flag off, it is plain that the version takes the
  // year's place.
  TestTabellen nichtVzBasiert;
  nichtVzBasiert.kopf.vzBasiert = false;
  nichtVzBasiert.kopf.appVersion = "7.1";
  EXPECT_EQ(nichtVzBasiert.build().getName(), "Olva_T01_7.1_51.0.0");
}

TEST(MetaDatenartVZApp, AnswersTheHeaderUnderItsKeys) {
  const MetaDatenartVZApp& app = testDatenart();
  const struct {
    const std::string& key;
    std::string wert;
  } texte[] = {
      {KEY_Datenart, "T01"},
      {KEY_VZ, "2022"},
      {KEY_AppVersion, "2022"},
      {KEY_Anwendung, "Olva"},
      {KEY_Version, "1.0"},
      {KEY_BranchUrsprung, ""},
      {KEY_kXMLRootElementName, "T01"},
      {KEY_kXMLSchemaSpecificationVersion, "2.0"},
      {KEY_DVLNamespace, "urn:olva:test:t01"},
      {KEY_AnhaengeVersion, "1"},
      {KEY_AnhaengeNamespace, "urn:olva:test:t01:anhaenge"},
  };
  for (const auto& t : texte) EXPECT_EQ(text(app.getWert(t.key)), t.wert) << t.key;
  // A cast succeeds only for the exact stored type, so the types named here are part of what
  // callers rely on: char for the separator, bool for the flags.
  EXPECT_EQ(boost::any_cast<char>(app.getWert(KEY_Dezimaltrenner)), ',');
  EXPECT_TRUE(boost::any_cast<bool>(app.getWert(KEY_VZbasiert)));
  EXPECT_TRUE(boost::any_cast<bool>(app.getWert(KEY_A12DV)));
  EXPECT_FALSE(boost::any_cast<bool>(app.getWert(KEY_kXMLRootGroupLevelAsRoot)));
  EXPECT_FALSE(boost::any_cast<bool>(app.getWert(KEY_IndexFields)));
  // Reader and writer keys have a value, which is a null pointer. The annotation keys below have
  // no value at all. Callers have to test these two cases differently.
  EXPECT_EQ(boost::any_cast<const IXMLReader*>(app.getWert(KEY_XMLReader)), nullptr);
  EXPECT_EQ(boost::any_cast<const IXMLWriter*>(app.getWert(KEY_XMLWriter)), nullptr);
  EXPECT_TRUE(app.getWert(KEY_Annotation).empty());
  EXPECT_TRUE(app.getWert(KEY_ALL_AnnotatedEntities).empty());
  EXPECT_EQ(app.getAttributes().size(), 23u);
  // This key is answered only through getWertParams and is not listed among the attributes.
  EXPECT_EQ(app.getAttributes().count(KEY_MetaFeldUnique), 0u);

  std::vector<std::string> sections;
  // The list holds the containers of the first level only. Allg and Pos, which lie below Erkl,
  // must not turn up.
  for (const IMetaContainer* c : boost::any_cast<const MetaContainerListe&>(app.getWert(KEY_ContainerListe))) {
    sections.push_back(c->getName());
  }
  EXPECT_EQ(sections, (std::vector<std::string>{"Erkl", "Vorsatz"}));
}

TEST(MetaDatenartVZApp, LeavesOutVzAndAppVersionWhenTheHeaderHasNone) {
  TestTabellen t;
  // A year of 0 and a null version both mean that the header has none. Their keys then answer an
  // empty value and not "0" or an empty text.
  t.kopf.vz = 0;
  t.kopf.appVersion = nullptr;
  t.kopf.vzBasiert = false;
  t.kopf.annotationen = nullptr;
  MetaDatenartVZApp app = t.build();
  EXPECT_TRUE(app.getWert(KEY_VZ).empty());
  EXPECT_TRUE(app.getWert(KEY_AppVersion).empty());
  // The version's place in the name stays but is empty, which gives two underscores in a row.
  EXPECT_EQ(app.getName(), "Olva_T01__51.0.0");
  EXPECT_EQ(app.getMetaDataValidierung().getVZJahr(), 2000);
  // The keyed access reports the missing value as empty, but the typed getter has to return a text
  // and fails on the cast.
  EXPECT_THROW(app.getMetaDataValidierung().getVZ(), boost::bad_any_cast);
  EXPECT_THROW(app.getMetaDataValidierung().getAppVersion(), boost::bad_any_cast);
}

TEST(MetaDatenartVZApp, RefusesLookupKeysWithoutParameterAndUnknownKeys) {
  const MetaDatenartVZApp& app = testDatenart();
  for (const auto& [key, name] :
       {std::pair{KEY_MetaContainer, "KEY_MetaContainer"}, std::pair{KEY_MetaFeld, "KEY_MetaFeld"},
        std::pair{KEY_MetaFeldUnique, "KEY_MetaFeldUnique"}}) {
    // The message spells out the name of the constant, so each key is paired with that name as
    // text.
    EXPECT_EQ(errorOf<std::runtime_error>([&] { app.getWert(key); }),
              std::string("Fuer den Schluessel '") + name +
                  "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
  }
  EXPECT_EQ(errorOf<SchluesselNichtDefiniertException>([&] { app.getWert("Feldtyp"); }),
            "Unbekannter Schluessel 'Feldtyp' beim Zugriff auf die Metadatenschnittstelle.");
  // Other keys with parameters answer their plain value.
  EXPECT_EQ(text(app.getWertParams(KEY_Datenart, {MetaWert(1), MetaWert(2)})), "T01");
}

TEST(MetaDatenartVZApp, FindsFieldsByPathAndUniqueNameAndContainersByPath) {
  const MetaDatenartVZApp& app = testDatenart();
  const IMetaFeld* byPfad = feld(app, "/Erkl/Allg/Summe");
  ASSERT_NE(byPfad, nullptr);
  EXPECT_EQ(feld(app, "Summe"), byPfad);
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(app.getWertParams(KEY_MetaFeldUnique, {MetaWert(std::string("Summe"))})),
            byPfad);
  // The number is a third way to the same object, next to the path and the unique name.
  EXPECT_EQ(app.getFeldByNummer(8), byPfad);
  // Names that match nothing give nullptr here, while getMetaFeld of the validation interface
  // throws for them. An empty name and a container path are treated the same way.
  EXPECT_EQ(feld(app, ""), nullptr);
  EXPECT_EQ(feld(app, "/Erkl/Allg"), nullptr);
  EXPECT_EQ(feld(app, "Unbekannt"), nullptr);

  const IMetaContainer* allg = container(app, "/Erkl/Allg");
  ASSERT_NE(allg, nullptr);
  EXPECT_EQ(allg->getName(), "Allg");
  EXPECT_EQ(container(app, "Erkl"), nullptr);
  EXPECT_EQ(container(app, "/Erkl/Allg/Summe"), nullptr);
}

TEST(MetaDatenartVZApp, LookupParametersAreCheckedInCountAndType) {
  const MetaDatenartVZApp& app = testDatenart();
  const std::string anzahl = "Anzahl der Parameter muss 1 sein";
  const std::string anzahlZusaetzlich = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";
  const MetaParameter keiner;
  const MetaParameter zwei{MetaWert(std::string("a")), MetaWert(std::string("b"))};
  const MetaParameter keinText{MetaWert(5)};
  // The count and then the type are checked, each with its own text. The annotation keys use a
  // longer text for the count. They answer an empty value through plain getWert, yet getWertParams
  // insists on exactly one parameter for them.
  const struct {
    const std::string& key;
    const MetaParameter& parameter;
    std::string meldung;
  } faelle[] = {
      {KEY_MetaFeld, keiner, anzahl},
      {KEY_MetaFeld, zwei, anzahl},
      {KEY_MetaFeld, keinText, "Falscher Datentyp fuer Parameter (erwartet: std::string als Feldpfad)."},
      {KEY_MetaContainer, zwei, anzahl},
      {KEY_MetaContainer, keinText, "Falscher Datentyp fuer Parameter (erwartet: std::string als Pfadname)."},
      {KEY_MetaFeldUnique, keiner, anzahl},
      {KEY_MetaFeldUnique, keinText, "Falscher Datentyp fuer Parameter (erwartet: std::string als UniqueName)."},
      {KEY_ALL_AnnotatedEntities, zwei, anzahlZusaetzlich},
      {KEY_ALL_AnnotatedEntities, keinText,
       "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key)."},
      {KEY_Annotation, keiner, anzahlZusaetzlich},
      {KEY_Annotation, keinText, "Falscher Datentyp fuer Parameter (erwartet: std::string als Annotation key)."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.key + ": " + f.meldung);
    EXPECT_EQ(errorOf<std::runtime_error>([&] { app.getWertParams(f.key, f.parameter); }), f.meldung);
  }
}

TEST(MetaDatenartVZApp, CollectsAnnotatedEntitiesByAnnotationKey) {
  const MetaDatenartVZApp& app = testDatenart();
  auto annotiert = [&](const std::string& key) {
    return app.getWertParams(KEY_ALL_AnnotatedEntities, {MetaWert(key)});
  };
  // The result maps the path of each annotated entity to the annotation's value. An annotation
  // without text is still an entry, with an empty string.
  EXPECT_EQ(boost::any_cast<AnnotiertePfade>(annotiert("A12_TDG_UNFILLABLE_OK")),
            (AnnotiertePfade{{"/Vorsatz/ID", ""}}));
  EXPECT_EQ(boost::any_cast<AnnotiertePfade>(annotiert("Wiederholt")), (AnnotiertePfade{{"/Erkl/Pos", "ja"}}));
  // If nothing carries the annotation, the answer is an empty value and not an empty map, so it
  // must be tested before a cast.
  EXPECT_TRUE(annotiert("Unbekannt").empty());

  TestTabellen t;
  // The pair of null pointers ends the list. A null value next to a key, as for "Wiederholt",
  // means an annotation without text and is read as an empty string. The array is static because
  // the header keeps only a pointer to it.
  static constexpr AnnotationDefinition kopfAnnotationen[] = {
      {"_Cpp_point_colon_instead_substitute", "1"}, {"Wiederholt", nullptr}, {nullptr, nullptr}};
  t.kopf.annotationen = kopfAnnotationen;
  MetaDatenartVZApp mitKopf = t.build();
  EXPECT_EQ(text(mitKopf.getWertParams(KEY_Annotation, {MetaWert(std::string("_Cpp_point_colon_instead_substitute"))})),
            "1");
  // The data kind itself is listed under the empty path, next to the container that carries the
  // same annotation.
  EXPECT_EQ(boost::any_cast<AnnotiertePfade>(
                mitKopf.getWertParams(KEY_ALL_AnnotatedEntities, {MetaWert(std::string("Wiederholt"))})),
            (AnnotiertePfade{{"", ""}, {"/Erkl/Pos", "ja"}}));
  // KEY_Annotation looks at the data kind's own annotations only. /Erkl/Pos carries "Wiederholt"
  // in the shared data too, but this does not count here.
  EXPECT_TRUE(testDatenart().getWertParams(KEY_Annotation, {MetaWert(std::string("Wiederholt"))}).empty());
}

TEST(MetaDatenartVZApp, AliasesKeepTheFirstPathOfAUniqueNameWhenNotA12DV) {
  TestTabellen t;
  t.kopf.a12dv = false;
  // A copy, so changing its path leaves the original record as it is and the table ends up with
  // two fields named "Name".
  dravelrules_51_0::MetaFeldDefinition doppelt = t.feld("/Erkl/Allg/Name");
  doppelt.pfadName = "/Vorsatz/Name";
  t.felder.push_back(doppelt);
  MetaDatenartVZApp app = t.build();

  auto eindeutig = [&](const char* name) {
    return boost::any_cast<const IMetaFeld*>(app.getWertParams(KEY_MetaFeldUnique, {MetaWert(std::string(name))}));
  };
  // The two keys settle the duplicate in opposite ways: KEY_MetaFeldUnique gives the first record,
  // while KEY_MetaFeld with a bare name gives the last one. A full path is never ambiguous.
  EXPECT_EQ(text(eindeutig("Name")->getWert(KEY_PfadName)), "/Erkl/Allg/Name");
  EXPECT_EQ(text(feld(app, "Name")->getWert(KEY_PfadName)), "/Vorsatz/Name");
  EXPECT_EQ(feld(app, "/Erkl/Allg/Name"), eindeutig("Name"));
  EXPECT_TRUE(app.getMetaDataValidierung().isNichtA12DV());
  EXPECT_EQ(app.getMetaDataValidierung().getPfadName("Name"), "/Erkl/Allg/Name");
}

TEST(MetaDatenartVZApp, TypedAnswersAgreeWithTheKeyedOnes) {
  const MetaDatenartVZApp& app = testDatenart();
  // Stops the test if the count differs, since with no fields the loop below would pass without
  // checking anything.
  ASSERT_EQ(app.getFeldAnzahl(), static_cast<std::size_t>(krv_test::TEST_ANZAHL_FELDER));
  for (std::size_t i = 0; i < app.getFeldAnzahl(); ++i) {
    const MetaFeld& f = app.getFeld(i);
    SCOPED_TRACE(std::string(f.getPfad()));
    EXPECT_EQ(boost::any_cast<int>(f.getWert(KEY_Validierung)), f.getNummer());
    EXPECT_EQ(text(f.getWert(KEY_PfadName)), f.getPfad());
    const MetaIndexListe& maxIndices = boost::any_cast<const MetaIndexListe&>(f.getWert(KEY_MaxIndices));
    // The form with both ends also compares the lengths, so a list that is merely the beginning of
    // the other does not pass.
    EXPECT_TRUE(std::equal(maxIndices.begin(), maxIndices.end(), f.getMaxIndices().begin(), f.getMaxIndices().end()));
    // This holds for each field only because the numbers in the shared table are distinct.
    EXPECT_EQ(app.getFeldByNummer(f.getNummer()), &f);
    EXPECT_EQ(app.getFeldByPfad(f.getPfad()), &f);
  }
}

TEST(MetaDatenartVZApp, FieldsWithTheSameFormatParametersShareOneFormat) {
  const IMetaDataValidierung& meta = testDatenart().getMetaDataValidierung();
  // The pointers are compared, so this is about one shared object and not about equal content.
  EXPECT_EQ(meta.getFormatDefinition("Name"), meta.getFormatDefinition("Ort"));
  EXPECT_NE(meta.getFormatDefinition("Name"), meta.getFormatDefinition("ID"));

  // The same record under another format code is another format.
  TestTabellen t;
  // ID now points to the very record that Art uses, and only the format code differs. The code
  // must be part of what decides on sharing, or ID would be handled as Art's format.
  t.feld("/Vorsatz/ID").formatParameter = t.feld("/Vorsatz/Art").formatParameter;
  t.feld("/Vorsatz/ID").formatTyp = FormatParameterOffeneEnumeration::formatTyp;
  MetaDatenartVZApp app = t.build();
  EXPECT_NE(app.getFormatByUniqueName("ID"), app.getFormatByUniqueName("Art"));
}

TEST(MetaDatenartVZApp, ARepeatedUniqueNameIsFoundAsItsLastFieldAndLimitedByItsFirst) {
  TestTabellen t;
  MetaFeldDefinition zweites = t.feld("/Erkl/Allg/Summe");
  zweites.pfadName = "/Vorsatz/Summe";
  // The first Summe has a limit of 1, so the value shows below which of the two records was used.
  zweites.maxZeile = 3;
  t.felder.push_back(zweites);
  // Set on the container of the first Summe. getMaxIndex("Summe") gives this 4, while /Vorsatz,
  // where the second one lies, gives -2.
  t.containerAt("/Erkl").maxUsb = 4;
  MetaDatenartVZApp app = t.build();
  const IMetaDataValidierung& meta = app.getMetaDataValidierung();
  EXPECT_EQ(text(app.getFeldByUniqueName("Summe")->getWert(KEY_PfadName)), "/Vorsatz/Summe");
  EXPECT_EQ(meta.getMaxZeile("Summe"), 1);
  EXPECT_EQ(meta.getMaxIndex("Summe"), 4);
  EXPECT_EQ(meta.getMaxIndex("/Vorsatz"), -2);
  // The second field keeps its own limits, 1 for Vorsatz and 3 for itself. Only the queries by
  // name take those of the first.
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(app.getFeldByPfad("/Vorsatz/Summe")->getWert(KEY_MaxIndices)),
            (MetaIndexListe{1, 3}));
}

TEST(MetaDatenartVZApp, TableCacheIsRequiredOnlyWhenAsked) {
  // The shared data kind has no table cache. It can be built and queried without one, and the
  // error comes only with this call.
  EXPECT_EQ(errorOf<std::runtime_error>([] { testDatenart().getTableCache(); }),
            "MetaDatenartVZApp::getTableCache() has been called although the generated code has not provided any "
            "ITableCache. This should not happen.");
}

TEST(MetaDatenartVZApp, RefusesRecordsWhoseContainerIsMissing) {
  TestTabellen ohneKontakt;
  // Telefon lies in this container, so the field is left without a parent and build() names both
  // paths.
  ohneKontakt.container.erase(ohneKontakt.container.begin() + 2);  // "/Erkl/Allg/Kontakt"
  EXPECT_EQ(errorOf<std::invalid_argument>([&] { ohneKontakt.build(); }),
            "Feld </Erkl/Allg/Kontakt/Telefon>: Container </Erkl/Allg/Kontakt> fehlt in der Containertabelle");

  TestTabellen kindVorEltern;
  // Allg now stands before Erkl. The message calls the parent missing although it follows later in
  // the table, because a container's parent must come first.
  std::swap(kindVorEltern.container[0], kindVorEltern.container[1]);
  EXPECT_EQ(errorOf<std::invalid_argument>([&] { kindVorEltern.build(); }),
            "Container </Erkl/Allg>: uebergeordneter Container </Erkl> fehlt in der Containertabelle");
}

}  // namespace

// The value services of a meta field: single-value check, display lengths and
// conversion, over the fixture data kind with a few extra fields.

#include <gtest/gtest.h>

#include <string>

#include "generated/TableBuilders.h"
#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/meta/FormalUngueltigException.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/ValidType.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/verifiers/FakeDefdatenSteuernummer.h"
#include "tests/fixtures/TestTabellen.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;

// Types that are tested only with the tax-number definition data.
constexpr FormatParameterVordefiniert LAENDERKUERZEL{2, 2, "Laenderkuerzel"};
// Shortest and longest length are both 13, the length of the sample number "2893081508152" below.
constexpr FormatParameterVordefiniert STEUERNUMMER{13, 13, "Steuernummer"};
constexpr FormatParameterVordefiniert IDNR{11, 11, "IDNr"};
// Pattern and lengths that "ohne Pruefung" never applies.
constexpr FormatParameterString UNGEPRUEFT{-1, 4, 1, 4, "[0-9]+", "", false, true};

// The fixture data kind with a country code, a tax number, an identification
// number and an unchecked text in "/Vorsatz".
class Wertdienste : public ::testing::Test {
 protected:
  // The helper adds the extra fields to the tables before build() runs, so app_ already knows
  // them. Only "DE" and "FR" count as country codes here, which is why "FR" passes and "XY" fails
  // in the tests with definition data.
  Wertdienste() : app_(mitZusatzfeldern(tabellen_).build()) { definition_.laenderkuerzel = {"DE", "FR"}; }

  // Static because it runs in the initializer list, before app_ exists. It changes the fixture's
  // own tables and hands back the same object, so build() can be chained to it.
  static krv_test::TestTabellen& mitZusatzfeldern(krv_test::TestTabellen& t) {
    t.felder.push_back(olva_q71_2022::table_builders::feld("/Vorsatz/Land", LAENDERKUERZEL));
    t.felder.push_back(olva_q71_2022::table_builders::feld("/Vorsatz/StNr", STEUERNUMMER));
    t.felder.push_back(olva_q71_2022::table_builders::feld("/Vorsatz/IdNr", IDNR));
    t.felder.push_back(olva_q71_2022::table_builders::feld("/Vorsatz/Frei", UNGEPRUEFT));
    return t;
  }

  // Looks a field up by the short name, such as "Land" for "/Vorsatz/Land". The result is
  // dereferenced at once, so the name must be one the tables hold.
  const IMetaFeld& feld(const std::string& name) const { return *app_.getFeldByUniqueName(name); }

  // Must stay declared before app_: members are initialised in declaration order, and app_ is
  // built from these tables.
  krv_test::TestTabellen tabellen_;
  MetaDatenartVZApp app_;
  krv_test::FakeDefdatenSteuernummer definition_;
};

// An empty list leaves the options as default constructed, which the tests use as the standard
// display.
DarstellungsOptionen optionen(std::initializer_list<std::pair<const char*, const char*>> werte) {
  DarstellungsOptionen o;
  for (const auto& [name, wert] : werte) o.setOption(name, wert);
  return o;
}

// The separator and the year are the same for every caller, so two results differ only in their
// options.
DarstellungsInformation darstellung(std::initializer_list<std::pair<const char*, const char*>> werte) {
  return DarstellungsInformation(',', optionen(werte), 2022);
}

// The check has no false answer: a valid value gives a bool true, an invalid one gives an
// exception whose text names value and field.
TEST_F(Wertdienste, SingleValueCheckAnswersTrueOrThrows) {
  // Several rows pair a value with a close neighbour that fails: 22000 is still allowed for
  // "Betrag" and 22001 is not, and 31.02.2022 has the right form but is no day of the calendar.
  const struct {
    const char* feld;
    const char* wert;
    bool gueltig;
  } faelle[] = {
      {"Art", "2", true},
      {"Art", "4", false},
      {"Betrag", "22000", true},
      {"Betrag", "22001", false},
      {"Summe", "-12,50", true},
      {"Summe", "12.50", false},
      {"Datum", "31.12.2022", true},
      {"Datum", "31.02.2022", false},
      {"Kleinunt", "2", true},
      {"Kleinunt", "3", false},
      {"Bestaetigt", "X", true},
      {"Bestaetigt", "1", false},
      {"Telefon", "030 12345", true},
      {"Telefon", "030-12345", false},
      {"IdNr", "00123456785", true},  // its only error is the test identification number
      {"IdNr", "86095742718", false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.feld) + " '" + f.wert + "'");
    const IMetaFeld& meta = feld(f.feld);
    // The value is wrapped as a std::string because the check casts the parameter to one exact
    // type; an int in its place throws, as a later test shows.
    const MetaParameter parameter{MetaWert(std::string(f.wert))};
    if (f.gueltig) {
      EXPECT_TRUE(boost::any_cast<bool>(meta.getWertParams(KEY_Validierung, parameter)));
    } else {
      // The message names the full path, not the short name used for the lookup, so the path is
      // read from the field itself.
      const std::string pfad = boost::any_cast<const std::string&>(meta.getWert(KEY_PfadName));
      EXPECT_EQ(errorOf([&] { meta.getWertParams(KEY_Validierung, parameter); }),
                "Der Wert '" + std::string(f.wert) + "' ist fuer das Feld '" + pfad + "' nicht gueltig.");
    }
  }
}

// Without definition data the answer is a ValidType instead of a bool, and it is the same for good
// and bad values. A caller must therefore tell the two result types apart before casting.
TEST_F(Wertdienste, TypesNeedingDefinitionDataAreCheckedOnlyWithThem) {
  // Held as a pointer to the const interface because boost::any_cast matches exact types; a
  // pointer to the fake class would not be recognised as this one.
  const IDefdatenSteuernummer* definition = &definition_;
  // A typed null pointer counts as no definition data and gives the same answer as leaving the
  // parameter out.
  const MetaWert ohne(static_cast<const IDefdatenSteuernummer*>(nullptr));
  const struct {
    const char* feld;
    const char* gueltig;
    const char* ungueltig;
  } faelle[] = {
      {"Land", "FR", "XY"},
      {"StNr", "2893081508152", "2893081508153"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.feld);
    const IMetaFeld& meta = feld(f.feld);
    // Puts the value first and the further parameters after it, the order in which the check reads
    // them.
    auto pruefe = [&](const char* wert, const MetaParameter& weitere) {
      MetaParameter parameter{MetaWert(std::string(wert))};
      parameter.insert(parameter.end(), weitere.begin(), weitere.end());
      return meta.getWertParams(KEY_Validierung, parameter);
    };
    for (const char* wert : {f.gueltig, f.ungueltig}) {
      EXPECT_EQ(boost::any_cast<ValidType>(pruefe(wert, {})), VALID_TYPE_NICHT_GEPRUEFT) << wert;
      EXPECT_EQ(boost::any_cast<ValidType>(pruefe(wert, {ohne})), VALID_TYPE_NICHT_GEPRUEFT) << wert;
    }
    // The same value that was "not checked" above is now answered with a plain true.
    EXPECT_TRUE(boost::any_cast<bool>(pruefe(f.gueltig, {MetaWert(definition)})));
    EXPECT_EQ(errorOf([&] { pruefe(f.ungueltig, {MetaWert(definition)}); }),
              "Der Wert '" + std::string(f.ungueltig) + "' ist fuer das Feld '/Vorsatz/" + f.feld + "' nicht gueltig.");
  }
}

// An empty parameter list has its own message, while a parameter of the wrong type surfaces as the
// cast error of boost.
TEST_F(Wertdienste, SingleValueCheckRefusesMissingOrMistypedParameters) {
  const IMetaFeld& art = feld("Art");
  EXPECT_EQ(errorOf([&] { art.getWertParams(KEY_Validierung, {}); }),
            "Unerwarteter Fehler beim Aufruf des internen Schluessels MetaFeld::KEY_Validierung.");
  EXPECT_THROW(art.getWertParams(KEY_Validierung, {MetaWert(2)}), boost::bad_any_cast);
  // The second place is reserved for the definition data, so a string there is refused even though
  // "Art" can be checked without such data.
  EXPECT_THROW(art.getWertParams(KEY_Validierung, {MetaWert(std::string("2")), MetaWert(std::string("x"))}),
               boost::bad_any_cast);
  // Without parameters the key is the field number.
  EXPECT_EQ(boost::any_cast<int>(art.getWert(KEY_Validierung)), 0);
}

// The lengths follow the texts shown. With "Ja" and "Nein" a yes/no box takes 2 to 4 characters,
// while "Bestaetigt" uses only the true text and stays at 2. Name and Summe keep their own limits
// whatever the options say.
TEST_F(Wertdienste, DisplayLengthsOfBoxesAndDates) {
  const DarstellungsInformation jaNein = darstellung({{"WertWahr", "Ja"}, {"WertFalsch", "Nein"}});
  const DarstellungsInformation standard = darstellung({});
  // With optional zeros the shortest date is like 1/1/2022 with 8 characters, and the longest like
  // 31/12/2022 with 10.
  const DarstellungsInformation ohneNullen = darstellung(
      {{"DatumTrenner", "/"}, {"DatumBereichTrenner", "-"}, {"DatumReihenfolge", "TMJ"}, {"DatumNullenOptional", "j"}});
  const struct {
    const char* feld;
    // A reference, so the settings above must stay alive while the table is in use.
    const DarstellungsInformation& darstellung;
    int min;
    int max;
  } faelle[] = {
      {"Kleinunt", jaNein, 2, 4},     {"Kleinunt", standard, 1, 1}, {"Bestaetigt", jaNein, 2, 2},
      {"Bestaetigt", standard, 1, 1}, {"Datum", standard, 10, 10},  {"Datum", ohneNullen, 8, 10},
      {"Name", jaNein, 1, 25},        {"Summe", jaNein, 4, 16},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.feld);
    const MetaParameter parameter{MetaWert(f.darstellung)};
    EXPECT_EQ(boost::any_cast<int>(feld(f.feld).getWertParams(KEY_MinLaenge, parameter)), f.min);
    EXPECT_EQ(boost::any_cast<int>(feld(f.feld).getWertParams(KEY_MaxLaenge, parameter)), f.max);
  }
  // Without display settings the plain value.
  EXPECT_EQ(boost::any_cast<int>(feld("Name").getWertParams(KEY_MaxLaenge, {})), 25);
}

// The count is tested even for a text field, which otherwise ignores the parameter; hence one
// field of each kind.
TEST_F(Wertdienste, DisplayLengthsRefuseMoreThanOneOrAMistypedParameter) {
  const MetaParameter zwei{MetaWert(darstellung({})), MetaWert(darstellung({}))};
  for (const char* name : {"Name", "Datum"}) {
    EXPECT_EQ(errorOf([&] { feld(name).getWertParams(KEY_MaxLaenge, zwei); }),
              "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein")
        << name;
  }
  EXPECT_EQ(errorOf([&] { feld("Datum").getWertParams(KEY_MinLaenge, {MetaWert(std::string("dd.MM"))}); }),
            "Falscher Datentyp fuer Parameter (erwartet: DarstellungsInformation).");
  // A text field does not read the parameter.
  EXPECT_EQ(boost::any_cast<int>(feld("Name").getWertParams(KEY_MinLaenge, {MetaWert(3)})), 1);
}

// With toDisplay true the stored value is turned into the shown one, with false the way back.
// Without options "2" stays "2" and is not replaced by its text "Berichtigung".
TEST_F(Wertdienste, ConvertsBetweenStoredAndDisplayForm) {
  const DarstellungsOptionen enumerationen = optionen({{"KonvertiereEnumerationen", "j"}});
  const DarstellungsOptionen punkt = optionen({{"DezimalTrenner", "."}});
  const DarstellungsOptionen jaNein = optionen({{"WertWahr", "Ja"}, {"WertFalsch", "Nein"}});
  const struct {
    const char* feld;
    const DarstellungsOptionen* optionen;
    bool toDisplay;
    const char* wert;
    const char* ergebnis;
  } faelle[] = {
      {"Art", &enumerationen, true, "2", "Berichtigung"},
      {"Art", &enumerationen, false, "Storno", "3"},
      {"Art", nullptr, true, "2", "2"},
      {"Summe", &punkt, true, "1234,50", "1234.50"},
      {"Summe", &punkt, false, "-1234.50", "-1234,50"},
      {"Kleinunt", &jaNein, true, "1", "Ja"},
      {"Kleinunt", &jaNein, false, "Nein", "2"},
      {"Frei", nullptr, true, "kein Muster", "kein Muster"},  // unchecked: never tested
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.feld) + " '" + f.wert + "'");
    EXPECT_EQ(feld(f.feld).convert(f.wert, f.optionen, f.toDisplay, nullptr), f.ergebnis);
  }
}

// Which form is tested depends on the direction: "1234.50" fails on the way to the display
// although the point is the chosen separator there, and "1234,50" fails on the way back.
TEST_F(Wertdienste, ConversionOfAFormallyInvalidValueThrows) {
  const DarstellungsOptionen punkt = optionen({{"DezimalTrenner", "."}});
  const std::string prefix = "' ist mit der gegebenen Darstellungsinformation formal ungueltig: ";
  // To display form the value is tested in stored form, with the default settings.
  const std::string fehler =
      errorOf<FormalUngueltigException>([&] { feld("Summe").convert("1234.50", &punkt, true, nullptr); });
  // rfind with position 0 can only match at the start, so a result of 0 means that the text begins
  // with the prefix.
  EXPECT_EQ(fehler.rfind("Der Wert '1234.50" + prefix, 0), 0u) << fehler;
  // Some reason must follow the prefix; its wording is left open here.
  EXPECT_GT(fehler.size(), ("Der Wert '1234.50" + prefix).size());
  // From display form the value is tested in display form.
  EXPECT_EQ(errorOf<FormalUngueltigException>([&] {
              feld("Summe").convert("1234,50", &punkt, false, nullptr);
            }).rfind("Der Wert '1234,50" + prefix, 0),
            0u);
  // The test also runs without options, and the reason after the prefix is the field's own message
  // on its allowed values.
  const std::string art = errorOf<FormalUngueltigException>([&] { feld("Art").convert("4", nullptr, true, nullptr); });
  EXPECT_EQ(art, "Der Wert '4" + prefix + "Im Feld $/[]/Art[1]$ sind nur die Werte 1, 2 oder 3 zulaessig.");
}

}  // namespace

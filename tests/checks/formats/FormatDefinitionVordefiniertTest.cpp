/*
 * Checks formats whose rules come from a named verifier, such as EMail, IBAN, IDNr or
 * Steuernummer. A full check through FormatPruefer first converts the value if the display options
 * ask for it, then runs the verifier and, for e-mail addresses, tests the length last; checkValue
 * runs the verifier alone and answers with just a code. Tax numbers additionally need definition
 * data, which the tests supply through a fake keyed by the number's leading digits. That fake is
 * handed over as a plain pointer and has to live as long as the checks that use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/checks/formats/FormatDefinitionVordefiniert.h"
#include "tests/checks/ErrorOf.h"
#include "tests/checks/formats/FormatPruefung.h"
#include "tests/checks/verifiers/FakeDefdatenSteuernummer.h"

namespace krv_test {
namespace {

// Pads the local part so that the whole address has the wanted length: the domain takes 11
// characters, so 290 gives 279 times "a". The length must be more than 11; below that the unsigned
// subtraction wraps round and the string cannot be built.
std::string adresseMitLaenge(std::size_t laenge) {
  const std::string domain = "@example.de";
  return std::string(laenge - domain.size(), 'a') + domain;
}

TEST(VordefiniertCheck, EMailVerifierThenLength) {
  const FormatDefinitionVordefiniert email(FormatParameterVordefiniert{1, 290, "EMail"});
  const FormatDefinitionVordefiniert kurz(FormatParameterVordefiniert{20, -1, "EMail"});
  // Catalogue texts found by key carry a <fieldName> placeholder, which the expected text fills
  // with "Feld", the name the checker reports for the field.
  const std::string ungueltig = getFormalErrorTextByKey("ungueltigeEmail", 501);
  const struct {
    const char* name;
    const FormatDefinitionVordefiniert* format;
    // The 300 letters are also longer than 290, but only the verifier's error is expected, so the
    // length is not looked at once the verifier refuses. The made-up top-level domain shows that a
    // well-formed address alone is not enough.
    std::string wert;
    const char* key;  // empty: valid
    std::string text;
  } faelle[] = {
      {"accepted", &email, "name@example.de", "", ""},
      {"at the maximum", &email, adresseMitLaenge(290), "", ""},
      {"above the maximum", &email, adresseMitLaenge(291), "stringZuLang", katalogtext(47, {{"<maxLength>", "290"}})},
      {"below the minimum", &kurz, "a@example.de", "stringZuKurz", katalogtext(46, {{"<minLength>", "20"}})},
      {"rejected before the length test", &email, std::string(300, 'a'), "ungueltigeEmail",
       RtStringUtil::replaceAll(ungueltig, "<fieldName>", "Feld")},
      {"unknown top-level domain", &email, "name@example.invalidtld", "ungueltigeEmail",
       RtStringUtil::replaceAll(ungueltig, "<fieldName>", "Feld")},
  };
  for (const auto& f : faelle) {
    FormatPruefer pruefer;
    const Pruefung p = pruefer.check(*f.format, f.wert);
    EXPECT_EQ(p.key(), f.key) << f.name;
    EXPECT_EQ(p.text(), f.text) << f.name;
    EXPECT_EQ(p.code, std::string(f.key).empty() ? 0 : 1) << f.name;
  }
}

// The valid IBAN has 22 characters, fewer than the record's minimum of 30, and still passes. The
// second number differs only in its check digits, 88 instead of 89.
TEST(VordefiniertCheck, OtherTypesHaveNoLengthTest) {
  const FormatDefinitionVordefiniert iban(FormatParameterVordefiniert{30, 34, "IBAN"});
  FormatPruefer pruefer;
  EXPECT_EQ(pruefer.check(iban, "DE89370400440532013000").code, 0);
  const Pruefung falsch = pruefer.check(iban, "DE88370400440532013000");
  EXPECT_EQ(falsch.key(), "ungueltigeIBAN");
  EXPECT_EQ(falsch.text(), RtStringUtil::replaceAll(getFormalErrorTextByKey("ungueltigeIBAN", 604), "<fieldName>", "Feld"));
}

TEST(VordefiniertCheck, SilentCheckAndCheckValueReportNothing) {
  const FormatDefinitionVordefiniert iban(FormatParameterVordefiniert{-1, -1, "IBAN"});
  FormatPruefer pruefer;
  // The third argument makes the check silent: the code stays the same, but no error entry is
  // written.
  const Pruefung p = pruefer.check(iban, "DE00", true);
  EXPECT_EQ(p.code, 1);
  EXPECT_TRUE(p.fehler.empty());
  EXPECT_EQ(iban.checkValue("DE00", nullptr), 1);
  EXPECT_EQ(iban.checkValue("DE89370400440532013000", nullptr), 0);
  // The address has 15 characters against a maximum of 5, yet checkValue accepts it because the
  // length test belongs to the full check only.
  const FormatDefinitionVordefiniert email(FormatParameterVordefiniert{1, 5, "EMail"});
  EXPECT_EQ(email.checkValue("name@example.de", nullptr), 0);
}

// The constructor takes an unknown type name without complaint; the exception comes from both ways
// of checking a value, so a bad record goes unnoticed until then.
TEST(VordefiniertCheck, UnknownTypeFailsWhereItIsUsed) {
  const FormatDefinitionVordefiniert unbekannt(FormatParameterVordefiniert{-1, -1, "Schuhgroesse"});
  FormatPruefer pruefer;
  EXPECT_THROW(pruefer.check(unbekannt, "42"), std::runtime_error);
  EXPECT_THROW(unbekannt.checkValue("42", nullptr), std::runtime_error);
}

// Code 2 is a third outcome next to valid and invalid: the number is recognised as a test number
// and gets an error entry of its own. Callers must tell 2 from 1, and the silent check keeps that
// difference.
TEST(VordefiniertCheck, TestIdentificationNumberAnswersTwo) {
  const FormatDefinitionVordefiniert idnr(FormatParameterVordefiniert{-1, -1, "IDNr"});
  FormatPruefer pruefer;
  const Pruefung p = pruefer.check(idnr, "00123456785");
  EXPECT_EQ(p.code, 2);
  EXPECT_EQ(p.key(), "testIDNummer");
  EXPECT_EQ(p.text(), RtStringUtil::replaceAll(getFormalErrorTextByKey("testIDNummer", 705), "<fieldName>", "Feld"));
  EXPECT_EQ(pruefer.check(idnr, "00123456785", true).code, 2);
  EXPECT_EQ(pruefer.check(idnr, "86095742718").code, 1);
}

TEST(VordefiniertCheck, TaxNumberInDisplayFormWithConversion) {
  FakeDefdatenSteuernummer defs;
  // The number after "@" selects the layout and procedure, here entry 28. The display form
  // 93/815/08153@28 becomes 28 + 93 + 0 + 815 + 08153 = 2893081508153, so the key moves to the
  // front and a zero goes in after the first group.
  defs.layouts[28] = FakeFormatierung("", 2, "/", 3, "/", 4);
  defs.verfahren[28] = {"11er-Verfahren", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  const FormatDefinitionVordefiniert steuernummer(FormatParameterVordefiniert{-1, -1, "Steuernummer"});
  DarstellungsOptionen konvertieren;
  konvertieren.setOption("KonvertiereSteuernummer", "j");
  FormatPruefer pruefer(konvertieren);
  pruefer.definitionen = &defs;
  EXPECT_EQ(pruefer.check(steuernummer, "93/815/08153@28").code, 0);
  EXPECT_EQ(pruefer.toDisplay(steuernummer, "2893081508153"), "93/815/08153@28");
  EXPECT_EQ(pruefer.fromDisplay(steuernummer, "93/815/08153@28"), "2893081508153");
  // A failed conversion is reported with the conversion's text and not verified further.
  const Pruefung p = pruefer.check(steuernummer, "93-815-08153@28");
  EXPECT_EQ(p.code, 1);
  // Exactly one entry proves that the verifier did not add a second error after the failed
  // conversion.
  ASSERT_EQ(p.fehler.size(), 1u);
  EXPECT_EQ(p.key(), "ungueltigeSteuernummer");
  EXPECT_EQ(p.text(), RtStringUtil::replaceAll(getFormalErrorTextByKey("ungueltigeSteuernummer", 1001), "<fieldName>", "Feld"));
  // A conversion error of the display conversion is dropped: the value part stays.
  EXPECT_EQ(pruefer.fromDisplay(steuernummer, "93-815-08153@28"), "93-815-08153@28");
  // Without the option the stored form is verified as it is.
  FormatPruefer ohne;
  ohne.definitionen = &defs;
  EXPECT_EQ(ohne.check(steuernummer, "2893081508153").code, 0);
  EXPECT_EQ(ohne.check(steuernummer, "93/815/08153@28").key(), "ungueltigeSteuernummer");
}

// A negative pattern of the host's definition data that hits the match limits
// does not match; the check logs it as the other pattern tests do.
TEST(VordefiniertCheck, APatternLimitInAVerifierIsLoggedAndCountsAsNoMatch) {
  const std::string warnung =
      "warning: Musterpruefung abgebrochen: Grenze der Rechenschritte erreicht; der Wert gilt als unpassend.";
  const FormatDefinitionVordefiniert steuernummer(FormatParameterVordefiniert{-1, -1, "Steuernummer"});
  // The value has 13 digits and no letter. The nested repetition runs into the limit: no match,
  // one warning. The second pattern wants 99 at the sixth and seventh digit, where the value has
  // 81, so it simply does not match. The third matches, and a matching negative pattern rejects
  // the value.
  const struct {
    const char* negativmuster;
    int code;
    std::size_t warnungen;
  } faelle[] = {{"((\\d*)*)*[a-z]", 0, 1}, {"[0-9]{5}99[89][0-9]{5}", 0, 0}, {"28.*", 1, 0}};
  for (const auto& f : faelle) {
    FakeDefdatenSteuernummer defs;
    defs.verfahren[28] = {"11er-Verfahren", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    defs.negativmuster[28] = {{f.negativmuster, "Muster"}};
    FormatPruefer pruefer;
    pruefer.logger.setAll(true);
    pruefer.definitionen = &defs;
    EXPECT_EQ(pruefer.check(steuernummer, "2893081508153").code, f.code) << f.negativmuster;
    EXPECT_EQ(std::count(pruefer.logger.lines.begin(), pruefer.logger.lines.end(), warnung), f.warnungen)
        << f.negativmuster;
    // The rule built-ins judge through checkValue, with the run's logger.
    pruefer.logger.lines.clear();
    EXPECT_EQ(steuernummer.checkValue("2893081508153", &defs, &pruefer.validationLogger), f.code) << f.negativmuster;
    EXPECT_EQ(std::count(pruefer.logger.lines.begin(), pruefer.logger.lines.end(), warnung), f.warnungen)
        << f.negativmuster;
  }
}

// The limits come back as they were given, so a minimum of -1 stays -1, and the comparison ignores
// case. The tax number option leaves a BIC unchanged in both directions.
TEST(VordefiniertFormat, AttributesCompareAndConvert) {
  const FormatDefinitionVordefiniert bic(-1, 11, "BIC");
  EXPECT_EQ(attribut<std::string>(bic, "Feldtyp"), "BIC");
  EXPECT_EQ(attribut<int>(bic, "MinLaenge"), -1);
  EXPECT_EQ(attribut<int>(bic, "MaxLaenge"), 11);
  EXPECT_TRUE(attributLeer(bic, "Format"));
  EXPECT_EQ(bic.getVordefinierterTyp(), "BIC");
  EXPECT_EQ(bic.getFormatTyp(), 6);
  EXPECT_EQ(bic.getDefaultValue(TestMeta(',', 2022), {}), "");
  EXPECT_EQ(bic.compare("deutdeff", "DEUTDEFF"), 0);
  EXPECT_EQ(bic.compare("A", "b"), -1);
  DarstellungsOptionen konvertieren;
  konvertieren.setOption("KonvertiereSteuernummer", "j");
  const FormatPruefer pruefer(konvertieren);
  EXPECT_EQ(pruefer.toDisplay(bic, "DEUTDEFF"), "DEUTDEFF");
  EXPECT_EQ(pruefer.fromDisplay(bic, "DEUTDEFF"), "DEUTDEFF");
}

TEST(VordefiniertFormat, FactoryBuildsIt) {
  // The accessor throws when called, which proves that the factory does not ask for tables for
  // this kind of format. The explicit return type is needed because the body returns nothing it
  // could be deduced from.
  const TableCacheZugriff keinCache = []() -> const ITableCache& { throw std::logic_error("not asked"); };
  const FormatParameterVordefiniert record{-1, 34, "IBAN"};
  const auto format = createFormatDefinition(FORMAT_VORDEFINIERT, &record, keinCache);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->getFormatTyp(), 6);
  EXPECT_EQ(attribut<std::string>(*format, "Feldtyp"), "IBAN");
}

}  // namespace
}  // namespace krv_test

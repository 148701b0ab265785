/*
 * Checks the VAT number validators against a table of national parts, then the registry that hands
 * them out and the arithmetic helpers. A table row goes through the registry by its country code,
 * and the validator found there judges the part without its prefix. The registry is one shared
 * object whose validators the tests borrow as pointers or references. One test replaces the
 * process-wide clock and has to put it back before it ends, because Czech birth numbers are judged
 * against the current year.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/checks/ustidnr/UstIdNrHilfen.h"
#include "runtime/checks/ustidnr/UstIdNrValidatorRegistry.h"
#include "runtime/values/GermanTime.h"

namespace dravelrules_51_0 {
namespace {

// One row of the table. The row {"AT", "U10223006", true, ...} looks up the validator for "AT" and
// expects it to accept "U10223006".
struct Fall {
  // Key for the registry, which is case-sensitive and knows Greece as "EL", not "GR".
  const char* code;
  const char* teil;  // national part after the prefix
  bool gueltig;
  // Shown in failure output only; it takes no part in the check.
  const char* warum;
};

// GoogleTest finds this operator through the namespace of Fall and uses it to print a failing row,
// such as "ATU10223006 (public sample)". Without it the row would appear as a dump of raw bytes.
std::ostream& operator<<(std::ostream& os, const Fall& f) {
  return os << f.code << f.teil << " (" << f.warum << ")";
}

// Valid numbers are public sample numbers or were computed from each
// country's check-digit rule; the invalid ones change one thing of a valid one.
const Fall kFaelle[] = {
    {"AT", "U10223006", true, "public sample"},
    {"AT", "U10223007", false, "check digit"},
    {"AT", "u10223006", false, "lower-case u"},
    {"AT", "U1022300", false, "length"},
    {"AT", "U1022300A", false, "letter"},

    {"BE", "0776091951", true, "computed"},
    {"BE", "0403019063", true, "computed"},
    {"BE", "0776091952", false, "check digits"},
    {"BE", "2776091951", false, "first digit 2"},
    {"BE", "077609195", false, "length"},
    {"BE", "07760919A1", false, "letter"},

    {"BG", "175074752", true, "nine digits"},
    {"BG", "175074753", false, "nine digits, check digit"},
    {"BG", "100000086", true, "nine digits, second weights"},
    {"BG", "7501010010", true, "birth date 1975-01-01"},
    {"BG", "0541010000", true, "birth date 2005-01-01, month + 40"},
    {"BG", "0042290000", true, "birth date 2000-02-29"},
    {"BG", "0142290004", false, "no 29 February 2001"},
    {"BG", "9999999999", true, "foreigner weights"},
    {"BG", "1000000007", true, "other weights"},
    {"BG", "1000000008", false, "ten digits, no rule"},
    {"BG", "17507475", false, "length"},
    {"BG", "17507475A", false, "letter"},

    {"CY", "10259033P", true, "computed"},
    {"CY", "10259033Q", false, "check letter"},
    {"CY", "70000000U", false, "first digit 7"},
    {"CY", "12000000F", false, "starts with 12"},
    {"CY", "30000000K", true, "first digit 3"},
    {"CY", "1025903P", false, "length"},
    {"CY", "102590331", false, "digit as check letter"},

    {"CZ", "25123891", true, "legal person"},
    {"CZ", "25123892", false, "legal person, check digit"},
    {"CZ", "95123891", false, "legal person starting with 9"},
    {"CZ", "450115123", true, "nine digits, birth date"},
    {"CZ", "455115123", true, "nine digits, birth date, month + 50"},
    {"CZ", "450230123", false, "nine digits, 30 February"},
    {"CZ", "540115123", false, "nine digits, year above 53"},
    {"CZ", "610000006", true, "special nine digits"},
    {"CZ", "610000007", false, "special nine digits, check digit"},
    {"CZ", "8501150009", true, "ten digits"},
    {"CZ", "8551150003", true, "ten digits, month + 50"},
    {"CZ", "0503150010", true, "ten digits, 2005"},
    {"CZ", "5401150007", true, "ten digits, 1954"},
    {"CZ", "8501150008", false, "ten digits, modulus"},
    {"CZ", "8513150008", false, "ten digits, month 13"},
    {"CZ", "2512389", false, "length 7"},
    {"CZ", "85011500091", false, "length 11"},
    {"CZ", "2512389A", false, "letter"},

    {"DE", "136695976", true, "public sample"},
    {"DE", "123456788", true, "computed"},
    {"DE", "136695977", false, "check digit"},
    {"DE", "012345679", false, "leading zero"},
    {"DE", "13669597", false, "length 8"},
    {"DE", "1366959760", false, "length 10"},
    {"DE", "13669597A", false, "letter"},

    {"DK", "13585628", true, "public sample"},
    {"DK", "13585629", false, "check"},
    {"DK", "03585628", false, "leading zero"},
    {"DK", "1358562", false, "length"},
    {"DK", "1358562A", false, "letter"},

    {"EE", "100931558", true, "computed"},
    {"EE", "100931559", false, "check digit"},
    {"EE", "200931558", false, "must begin with 10"},
    {"EE", "10093155", false, "length"},
    {"EE", "10093155A", false, "letter"},

    {"EL", "094259216", true, "computed"},
    {"EL", "094259217", false, "check digit"},
    {"EL", "09425921", false, "length"},
    {"EL", "09425921A", false, "letter"},

    {"ES", "A28015865", true, "legal entity, digit check"},
    {"ES", "A2801586E", true, "legal entity, letter check"},
    {"ES", "A28015866", false, "legal entity, check digit"},
    {"ES", "A2801586F", false, "legal entity, check letter"},
    {"ES", "B58378431", true, "letter B, digit check"},
    {"ES", "N58378431", false, "letter N only with a check letter"},
    {"ES", "12345678Z", true, "national, check letter"},
    {"ES", "X2482300W", true, "foreigner X"},
    {"ES", "Y1234567X", true, "foreigner Y"},
    {"ES", "X2482300A", false, "foreigner, check letter"},
    {"ES", "T1234567A", false, "unknown first letter"},
    {"ES", "A2801586", false, "length"},
    {"ES", "A2801A865", false, "letter inside"},

    {"FI", "20774740", true, "public sample"},
    {"FI", "20774741", false, "check digit"},
    {"FI", "10000080", false, "remainder 1"},
    {"FI", "2077474", false, "length"},
    {"FI", "2077474A", false, "letter"},

    {"FR", "40303265045", true, "numeric key"},
    {"FR", "41303265045", false, "numeric key wrong"},
    {"FR", "0G123456789", true, "digit and letter key"},
    {"FR", "A8123456789", true, "letter and digit key"},
    {"FR", "0H123456789", false, "alphanumeric key wrong"},
    {"FR", "0I123456789", false, "letter I has no code"},
    {"FR", "4030326504", false, "length"},
    {"FR", "40303265A45", false, "letter in the number"},
    // A sign in a slice read as an integer makes the part invalid, whatever the arithmetic gives.
    {"FR", "Q0000000001", true, "letter and digit key"},
    {"FR", "Q0-86711294", false, "minus sign in the number"},
    {"FR", "Q0+10000002", false, "plus sign in the number"},

    {"HR", "33392005961", true, "computed"},
    {"HR", "33392005962", false, "check digit"},
    {"HR", "3339200596", false, "length"},
    {"HR", "3339200596A", false, "letter"},

    {"HU", "12892312", true, "public sample"},
    {"HU", "12892313", false, "check digit"},
    {"HU", "1289231", false, "length"},
    {"HU", "1289231A", false, "letter"},

    {"IE", "6433435F", true, "eight characters"},
    {"IE", "6433435G", false, "check letter"},
    {"IE", "6433435OA", true, "nine characters"},
    {"IE", "6433435OW", false, "ninth character W"},
    {"IE", "8Z49289F", true, "old form, letter second"},
    {"IE", "8Z49289G", false, "old form, check letter"},
    {"IE", "8+49289F", false, "plus in the old form"},
    {"IE", "6433435", false, "length"},

    {"IT", "00743110157", true, "public sample"},
    {"IT", "00743110158", false, "check digit"},
    {"IT", "12345671205", true, "office 120"},
    {"IT", "12345679992", true, "office 999"},
    {"IT", "12345671015", false, "office 101"},
    {"IT", "12345670009", false, "office 0"},
    {"IT", "0074311015", false, "length"},
    {"IT", "0074311015A", false, "letter"},

    {"LT", "119511515", true, "nine digits"},
    {"LT", "119511516", false, "nine digits, check digit"},
    {"LT", "100000019", true, "nine digits, first weights"},
    {"LT", "100000014", true, "nine digits, second weights"},
    {"LT", "100000810", true, "nine digits, first weights give 10"},
    {"LT", "119511525", false, "eighth digit not 1"},
    {"LT", "100000000013", true, "twelve digits"},
    {"LT", "100000000014", false, "twelve digits, check digit"},
    {"LT", "11951151", false, "length"},
    {"LT", "11951151A", false, "letter"},

    {"LU", "15027442", true, "public sample"},
    {"LU", "12345613", true, "computed"},
    {"LU", "15027443", false, "check"},
    {"LU", "1502744", false, "length"},
    {"LU", "1502744A", false, "letter"},
    {"LU", "-00001-1", false, "minus signs in both numbers"},
    {"LU", "+1000032", false, "plus sign in the number"},

    {"LV", "40003521600", true, "legal person"},
    {"LV", "40003521601", false, "check digit"},
    {"LV", "15018500000", true, "natural person, birth date"},
    {"LV", "31028500000", false, "natural person, 31 February"},
    {"LV", "4000352160", false, "length"},
    {"LV", "4000352160A", false, "letter"},

    {"MT", "11679112", true, "public sample"},
    {"MT", "10000125", true, "lowest number"},
    {"MT", "10000034", false, "below the lowest number"},
    {"MT", "11679113", false, "check"},
    {"MT", "1167911", false, "length"},
    {"MT", "1167911A", false, "letter"},

    {"NL", "004495445B01", true, "weight-11 check"},
    {"NL", "123456782B01", true, "weight-11 check, 01 out of range"},
    {"NL", "123456783B01", false, "wrong check, 01 out of range"},
    {"NL", "123456789B13", true, "modulus 97"},
    {"NL", "ABC+12345*60", true, "modulus 97 with + and *"},
    {"NL", "ABC+12345*61", false, "modulus 97 wrong"},
    {"NL", "004495445B00", false, "ends in 00"},
    {"NL", "004495445B1", false, "length"},
    {"NL", "ABC-12345*60", false, "minus"},

    {"PL", "8567346215", true, "public sample"},
    {"PL", "8567346216", false, "check digit"},
    {"PL", "1000000160", false, "remainder 10"},
    {"PL", "856734621", false, "length"},
    {"PL", "856734621A", false, "letter"},

    {"PT", "501964843", true, "public sample"},
    {"PT", "501964844", false, "check digit"},
    {"PT", "50196484", false, "length"},
    {"PT", "50196484A", false, "letter"},

    {"RO", "18547290", true, "eight digits"},
    {"RO", "18547291", false, "check digit"},
    {"RO", "11000", true, "five digits padded"},
    {"RO", "11001", false, "five digits, check digit"},
    {"RO", "1100", false, "four digits"},
    {"RO", "00018547290", false, "eleven digits"},
    {"RO", "1854729A", false, "letter"},

    {"SE", "556188840401", true, "computed"},
    {"SE", "556188840501", false, "check digit"},
    {"SE", "556188840402", false, "must end in 01"},
    {"SE", "55618884040", false, "length"},
    {"SE", "5561888404A1", false, "letter"},

    {"SI", "50223054", true, "computed"},
    {"SI", "50223055", false, "check digit"},
    {"SI", "10000070", false, "remainder 0"},
    {"SI", "05022305", false, "leading zero"},
    {"SI", "5022305", false, "length"},
    {"SI", "5022305A", false, "letter"},

    {"SK", "2022749619", true, "computed"},
    {"SK", "2022749618", false, "modulus"},
    {"SK", "2012749619", false, "third digit 1"},
    {"SK", "202274961", false, "length"},
    {"SK", "202274961A", false, "letter"},

    {"GB", "980780684", true, "nine digits, modulus 97"},
    {"GB", "980780685", false, "nine digits, check"},
    {"GB", "980780684001", true, "branch number"},
    {"GB", "980780684000", false, "branch 000"},
    {"GB", "100001031", true, "modulus 97 after adding 55"},
    {"GB", "000000140", false, "adding 55, block below 1000001"},
    {"GB", "012345620", false, "modulus 97, block in 100000 to 999999"},
    {"GB", "000000000", false, "all zeros"},
    {"GB", "GD123", true, "government department"},
    {"GB", "GD500", false, "government department above 499"},
    {"GB", "HA500", true, "health authority"},
    {"GB", "HA499", false, "health authority below 500"},
    {"GB", "98078068", false, "length"},
    {"GB", "98078068A", false, "letter"},
    {"XI", "980780684", true, "Northern Ireland shares the rules"},
    {"XI", "GD123", true, "Northern Ireland, department"},
    {"XI", "980780685", false, "Northern Ireland, check"},
};

// Carries no state; it only binds the table rows to TEST_P. The plain TESTs below share its name
// but not the fixture: they derive from testing::Test, and the instantiated suite runs as
// Alle/UstIdNrLaender, so the two kinds do not clash.
class UstIdNrLaender : public ::testing::TestWithParam<Fall> {};

TEST_P(UstIdNrLaender, PrueftNationalenTeil) {
  const Fall& f = GetParam();
  const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(f.code);
  // An unregistered code gives nullptr. The fatal assertion ends just this row's test before the
  // pointer is used, and the other rows still run.
  ASSERT_NE(validator, nullptr);
  EXPECT_EQ(validator->isValid(f.teil), f.gueltig);
}

// Turns each row into a test of its own, numbered by its place in the array. A row inserted in the
// middle shifts the numbers of those after it, which matters for filters that name a test by
// number.
INSTANTIATE_TEST_SUITE_P(Alle, UstIdNrLaender, ::testing::ValuesIn(kFaelle));

// Every validator rejects the empty part, non-ASCII bytes and overlong parts
// without throwing.
TEST(UstIdNrLaender, WeistUnsinnOhneAusnahmeAb) {
  // The 27 EU member states plus GB and XI. A newly registered country has to be added here by
  // hand, as the list is not read from the registry.
  const char* codes[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "EL", "ES", "FI", "FR", "GB", "HR", "HU",
                         "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "XI"};
  // The inputs aim at different steps. The umlauts take ten bytes and the \xFF text twelve,
  // lengths some countries accept, so a length check alone does not stop them. "-00001-1" has the
  // eight characters of a Luxembourg number, and since -1 % 89 is -1 in C++, its arithmetic would
  // even agree: the signs themselves must be refused. The 22 digits exceed the range of a 64-bit
  // integer.
  const std::string teile[] = {"", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6", "+", "-00001-1", "1234567890123456789012",
                               std::string(12, '\xFF')};
  for (const char* code : codes) {
    const IUstIdNrValidator* validator = UstIdNrValidatorRegistry::getInstance().getValidator(code);
    ASSERT_NE(validator, nullptr) << code;
    // Catches a validator entered under another country's key, which the lookup alone would not
    // reveal.
    EXPECT_EQ(validator->getLaendercode(), code);
    for (const std::string& teil : teile) {
      // The outer macro turns an exception into an ordinary failure, so the loop goes on to the
      // remaining parts and countries.
      EXPECT_NO_THROW(EXPECT_FALSE(validator->isValid(teil)) << code << teil);
    }
  }
}

// A ten-digit birth number whose two-digit year lies after the current year
// (and not above 53) is rejected even with the right modulus.
TEST(UstIdNrLaender, TschechischeGeburtsnummerAusDerZukunft) {
  const IUstIdNrValidator* cz = UstIdNrValidatorRegistry::getInstance().getValidator("CZ");
  ASSERT_NE(cz, nullptr);
  // Fixes the current year at 2022. The lambda captures nothing, so it can serve as a plain
  // function pointer. Without a fixed clock the outcome for year 23 would depend on the day the
  // test runs.
  RtDateUtil::setUtcClock([]() -> std::int64_t { return 1654084800; });  // 2022-06-01 12:00 UTC
  // Year 22 is not after 2022, and 2201150006 = 11 * 200104546, so both the date and the modulus
  // hold.
  const bool bis2022 = cz->isValid("2201150006");
  // Divisible by 11 as well (11 * 209195455), so nothing but the year 2023 can cause the
  // rejection.
  const bool ab2023 = cz->isValid("2301150005");
  // 53 is the highest two-digit year read as 20xx: it means 2053 and lies in the future, while 54
  // in the last check means 1954.
  const bool jahr53 = cz->isValid("5301150008");
  // Removes the replacement before the results are compared, as the clock is shared with the other
  // tests in the process.
  RtDateUtil::setUtcClock(nullptr);
  EXPECT_TRUE(bis2022);
  EXPECT_FALSE(ab2023);
  EXPECT_FALSE(jahr53);
  // Runs on the real clock on purpose: 1954 is past whatever the current date, so this result does
  // not change with time.
  EXPECT_TRUE(cz->isValid("5401150007"));
}

TEST(UstIdNrRegistry, KenntGenauDieRegistriertenCodes) {
  const auto& registry = UstIdNrValidatorRegistry::getInstance();
  // Near misses of real keys: the ISO code for Greece, lower case, a code too short or too long,
  // and the empty text. The lookup answers them with nullptr and does not throw or fall back to a
  // similar key.
  for (const char* unbekannt : {"GR", "de", "D", "", "DEU", "XX", "US"}) EXPECT_EQ(registry.getValidator(unbekannt), nullptr) << unbekannt;
  ASSERT_NE(registry.getValidator("EL"), nullptr);
  EXPECT_EQ(registry.getValidator("EL")->getLaendercode(), "EL");
  // Repeated calls must return the same object, so validator pointers taken from one call can be
  // compared with those from another.
  EXPECT_EQ(&UstIdNrValidatorRegistry::getInstance(), &registry);
}

TEST(UstIdNrRegistry, BritannienUndNordirlandSindZweiObjekteEinerKlasse) {
  const auto& registry = UstIdNrValidatorRegistry::getInstance();
  const IUstIdNrValidator* gb = registry.getValidator("GB");
  const IUstIdNrValidator* xi = registry.getValidator("XI");
  ASSERT_NE(gb, nullptr);
  ASSERT_NE(xi, nullptr);
  // Two objects are needed because each reports its own country code, although the number rules
  // are the same.
  EXPECT_NE(gb, xi);
  // typeid on the dereferenced pointers compares the dynamic classes. It needs non-null pointers,
  // since typeid of a dereferenced null pointer to a polymorphic class throws std::bad_typeid; the
  // assertions above ensure that.
  EXPECT_EQ(typeid(*gb), typeid(*xi));
  EXPECT_EQ(gb->getLaendercode(), "GB");
  EXPECT_EQ(xi->getLaendercode(), "XI");
}

// The registry keeps a second German validator outside the lookup by code. It differs in accepting
// a leading zero, so a caller must ask for it explicitly; the one found under "DE" stays strict.
TEST(UstIdNrRegistry, DeutscherValidatorMitFuehrenderNull) {
  const auto& registry = UstIdNrValidatorRegistry::getInstance();
  const IUstIdNrValidator& mitNull = registry.getDeutschlandValidator();
  EXPECT_NE(&mitNull, registry.getValidator("DE"));
  EXPECT_EQ(mitNull.getLaendercode(), "DE");
  EXPECT_TRUE(mitNull.isValid("012345679"));
  // The same text passes one validator and fails the other, so its check digit is right and the
  // leading zero alone decides.
  EXPECT_FALSE(registry.getValidator("DE")->isValid("012345679"));
  // With 9 as the right check digit for 01234567, an 8 still fails: the tolerance covers the
  // leading zero and not the checksum.
  EXPECT_FALSE(mitNull.isValid("012345678"));
  EXPECT_TRUE(mitNull.isValid("136695976"));
}

TEST(UstIdNrHilfen, Grundrechenarten) {
  using namespace ustidnr;
  // Digit sums of the doubled digits, indexed by the digit: 7 gives 14 and then 1 + 4 = 5, while 4
  // gives 8 and stays one digit.
  const int doppelt[] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(quersummeDoppelt(x), doppelt[x]) << x;
  EXPECT_TRUE(getZiffern("").empty());
  // One foreign character empties the whole result; "12a" does not give {1, 2}. A caller can
  // therefore recognise bad input by the empty vector, which empty input gives too.
  EXPECT_TRUE(getZiffern("12a").empty());
  EXPECT_EQ(getZiffern("907"), (std::vector<int>{9, 0, 7}));
  // With 22 digits the number does not fit a 64-bit integer, so the remainder has to be formed
  // piece by piece from the text.
  EXPECT_EQ(moduloRest("2321234567890123456789", 97), 74);
  // Leading zeros are read as decimal; as an octal literal 012 would be 10.
  EXPECT_EQ(ganzzahl("012"), 12);
  // Signs are refused even in front of valid digits, which the validators rely on for slices such
  // as "-07". The last entry has twenty digits and lies beyond the unsigned 64-bit maximum of
  // 18446744073709551615, so overflow counts as no number and does not wrap.
  for (const char* kein : {"", "+", "+12", "-07", "1-2", "1 2", "12a", "99999999999999999999"}) {
    EXPECT_FALSE(ganzzahl(kein)) << kein;
  }
}

}  // namespace
}  // namespace dravelrules_51_0

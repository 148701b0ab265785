/*
 * Checks the verifiers for tax numbers, federal tax numbers and tax offices against rule data held
 * in a fake. Verification yields an id, 0 meaning accepted, and conversion yields a value with an
 * error text, so tables of inputs are run against expected ids or texts. Verification also takes
 * null rule data and then checks little or nothing, whereas SteuernummerVerifier raises when asked
 * to convert without it. Tests that need a special or broken rule change a local fake, so no
 * change leaks into another test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/verifiers/BundesfinanzamtsnummerVerifier.h"
#include "runtime/checks/verifiers/BundessteuernummerVerifier.h"
#include "runtime/checks/verifiers/SteuernummerKonstanten.h"
#include "runtime/checks/verifiers/SteuernummerPruefung.h"
#include "runtime/checks/verifiers/SteuernummerVerifier.h"
#include "runtime/values/RegexMatcher.h"
#include "tests/checks/verifiers/FakeDefdatenSteuernummer.h"
#include "tests/checks/ErrorOf.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using krv_test::FakeDefdatenSteuernummer;
using krv_test::FakeFormatierung;
using krv_test::VerfahrenAnfrage;

const SteuernummerVerifier& stnr = SteuernummerVerifier::getInstance();
// Spelled out here and compared with the error lookup in FailedConversionsKeepTheValue, so both
// texts have to change together. The field name placeholder is still unfilled at this stage.
const std::string kKonvertierungsFehler = "Feld '$<fieldName>$': Sie haben eine ungültige Steuernummer angegeben.";

// The published example of each state, in the 13-digit and the display form.
struct Landesbeispiel {
  const char* land;
  const char* steuernummer;
  const char* anzeige;
  // Expected id with the fake's rules. Examples with 1002 have an office that is absent from its
  // list, although their digits are otherwise well formed.
  std::int32_t id;
};

constexpr Landesbeispiel kLandesbeispiele[] = {
    {"BW", "2893081508152", "93815/08152@28", 0},     {"BY", "9181081508155", "181/815/08155@91", 0},
    {"BE", "1121081508150", "21/815/08150@11", 0},    {"BB", "3048081508155", "048/815/08155@30", 0},
    {"HB", "2475081508152", "75 815 08152@24", 0},    {"HH", "2202081508156", "02/815/08156@22", 1002},
    {"HE", "2613081508153", "013 815 08153@26", 0},   {"MV", "4079081508151", "079/815/08151@40", 0},
    {"NI", "2324081508151", "24/815/08151@23", 0},    {"NW", "5133081508159", "133/8150/8159@51", 0},
    {"RP", "2722081508154", "22/815/08154@27", 0},    {"SL", "1010081508182", "010/815/08182@10", 0},
    {"SN", "3201012312340", "201/123/12340@32", 1002}, {"ST", "3101081508154", "101/815/08154@31", 1002},
    {"SH", "2129081508158", "29/815/08158@21", 0},    {"TH", "4151081508156", "151/815/08156@41", 0},
};

// In the display form the number after @ selects the layout, and the fixed 0 is put back in:
// 93815/08152@28 becomes 2893 0 815 0815 2. With three office digits the first repeats the second
// digit of the prefix, so 181 and 91 make 9181.
TEST(SteuernummerVerifier, PublishedExamplesOfEveryState) {
  const FakeDefdatenSteuernummer defs;
  for (const auto& b : kLandesbeispiele) {
    const std::string nummer = b.steuernummer;
    EXPECT_EQ(stnr.verify(nummer, &defs), b.id) << b.land;
    // Conversion from the display form does not ask whether the office exists, so this has to
    // succeed for the 1002 rows too.
    const KonvertierungsErgebnis intern = stnr.convertFromDisplay(b.anzeige, &defs);
    EXPECT_EQ(intern.wert, nummer) << b.land;
    EXPECT_EQ(intern.fehlertext, "") << b.land;
    // The opposite direction converts valid numbers only, and a number that already fails with
    // 1002 could not show the effect of a wrong check digit.
    if (b.id != 0) continue;
    const KonvertierungsErgebnis anzeige = stnr.convertToDisplay(nummer, &defs);
    EXPECT_EQ(anzeige.wert, b.anzeige) << b.land;
    EXPECT_EQ(anzeige.fehlertext, "") << b.land;
    // Each method accepts exactly one check digit here.
    std::string falsch = nummer;
    // Moves the last digit on by one and wraps 9 to 0, so 5133081508159 becomes 5133081508150.
    falsch[12] = static_cast<char>('0' + (falsch[12] - '0' + 1) % 10);
    EXPECT_EQ(stnr.verify(falsch, &defs), 1005) << b.land;
  }
}

// Pins the order of the checks as well as their ids. Number 9181000008155 has district 000 and a
// wrong check digit (85 mod 11 = 8 calls for 3), yet 1003 is reported; 9181099908155 likewise has
// a wrong digit, yet gives 1004. For 5133009988159 the digit is right, since 174 mod 11 = 9, and
// the pattern alone rejects it.
TEST(SteuernummerVerifier, VerificationIds) {
  const FakeDefdatenSteuernummer defs;
  const struct {
    const char* name;
    const char* wert;
    std::int32_t ohneDefinitionen;
    std::int32_t mitDefinitionen;
  } cases[] = {
      {"11 digits", "28930815081", 1001, 1001},
      {"fifth digit not 0", "2893181508152", 1001, 1001},
      {"letters", "28930815081a2", 1001, 1001},
      {"any 13-digit form without definition data", "9999099999999", 0, 1002},
      {"unknown tax office", "2202081508156", 0, 1002},
      {"district 000", "9181000008155", 0, 1003},
      {"negative pattern: district 999", "9181099908155", 0, 1004},
      {"NRW negative pattern: district 0998", "5133009988159", 0, 1004},
      {"modified method with products of 10 and more", "2722089999992", 0, 0},
      {"modified method, wrong digit", "2722089999993", 0, 1005},
      {"Berlin variant B by tax office", "1115081508155", 0, 0},
      {"Berlin variant A digit where B applies", "1115081508150", 0, 1005},
  };
  for (const auto& c : cases) {
    // Without rule data only the form can be judged, so the result is 1001 or 0.
    EXPECT_EQ(stnr.verify(c.wert, nullptr), c.ohneDefinitionen) << c.name;
    EXPECT_EQ(stnr.verify(c.wert, &defs), c.mitDefinitionen) << c.name;
  }
}

// Guards the shortcut for the usual pattern: both calls must agree on the id for well-formed,
// malformed and rule-breaking numbers alike.
TEST(SteuernummerVerifier, UsualPatternAnswersAsItsRegularExpression) {
  // The same pattern as another object takes the road through the library.
  const RegexPattern gleichesMuster("([0-9]{2})([0-9]{2})0[0-9]{8}");
  const FakeDefdatenSteuernummer defs;
  // The umlaut takes two bytes, so that value has 13 characters but 14 bytes, which exposes a
  // length check that mixes the two. Its literal is split because a hex escape would otherwise
  // swallow the digits that follow.
  for (const char* wert : {"28930815081", "2893181508152", "28930815081a2", "289308150815\n",
                           "2202081508156", "9181000008155", "9181099908155", "5133009988159", "2722089999993",
                           "1115081508155", "2893081508152", "\xC3\xA4" "893081508152", ""}) {
    for (const bool finanzamtGueltig : {true, false}) {
      EXPECT_EQ(pruefeSteuernummer(wert, &defs, steuernummerMuster(), finanzamtGueltig),
                pruefeSteuernummer(wert, &defs, gleichesMuster, finanzamtGueltig))
          << wert << " " << finanzamtGueltig;
    }
  }
}

// Tries all ten last digits, as there is no valid one. For 918108100002 the sum is 67, 67 mod 11 =
// 1, and 11 - 1 = 10 is not a digit; for 513308150808 it is 131, with remainder 10.
TEST(SteuernummerVerifier, RemaindersThatGiveNoDigitAreInvalid) {
  const FakeDefdatenSteuernummer defs;
  for (char d = '0'; d <= '9'; ++d) {
    // "11er-Verfahren" with S mod 11 = 1 and "11er-Verfahren-NRW" with remainder 10.
    EXPECT_EQ(stnr.verify(std::string("918108100002") + d, &defs), 1005) << d;
    EXPECT_EQ(stnr.verify(std::string("513308150808") + d, &defs), 1005) << d;
  }
  FakeDefdatenSteuernummer unbekannt;
  // Only the name changes, so an otherwise valid number shows that an unknown method rejects
  // instead of raising.
  unbekannt.verfahren[91].name = "12er-Verfahren";
  EXPECT_EQ(stnr.verify("9181081508155", &unbekannt), 1005);
}

// The office is passed as the full four digits and the district in the width of the layout, so
// 5133 0 8150 815 9 yields district 8150. The federal verifier passes -1 instead of an office.
TEST(SteuernummerVerifier, CheckDigitRequestCarriesStateOfficeAndDistrict) {
  const FakeDefdatenSteuernummer defs;
  EXPECT_EQ(stnr.verify("5133081508159", &defs), 0);
  EXPECT_EQ(BundessteuernummerVerifier::getInstance().verify("9116081508157", &defs), 0);
  const std::vector<VerfahrenAnfrage> expected = {{51, 5133, 8150}, {91, -1, 815}};
  // Comparing the whole log also proves that each verification asks exactly once.
  EXPECT_EQ(defs.anfragen, expected);
}

// Broken rules raise an exception, unlike a bad number, which gets an id. The numbers used are
// valid under the unchanged rules, so no earlier check can end the verification first.
TEST(SteuernummerVerifier, BadDefinitionDataRaises) {
  FakeDefdatenSteuernummer elfGewichte;
  elfGewichte.verfahren[91].faktoren.pop_back();
  EXPECT_EQ(errorOf<std::runtime_error>([&] { stnr.verify("9181081508155", &elfGewichte); }),
            "Der Array mit den im Pruefziffernverfahren notwendigen Faktoren hat nicht die erwartete Laenge 12.");

  FakeDefdatenSteuernummer negativerSummand;
  // The digit at index 2 is 9, so the sum becomes 9 - 20 = -11, a value the arithmetic refuses.
  negativerSummand.verfahren[28].summanden[2] = -20;
  EXPECT_EQ(errorOf<std::domain_error>([&] { stnr.verify("2893081508152", &negativerSummand); }),
            "Parameter ist negativ.");

  FakeDefdatenSteuernummer kaputtesMuster;
  // Added behind the intact pattern of the state, which this number does not match, so the
  // unclosed bracket is reached.
  kaputtesMuster.negativmuster[91].push_back({"[0-9", "kaputt"});
  EXPECT_EQ(errorOf<std::runtime_error>([&] { stnr.verify("9181081508155", &kaputtesMuster); }),
            "Das Negativmuster \"[0-9\" hat eine ungueltige Syntax.");
}

TEST(SteuernummerVerifier, ConvertsTheExampleLayoutBothWays) {
  FakeDefdatenSteuernummer defs;
  defs.layouts[28] = FakeFormatierung("", 2, "/", 3, "/", 4);
  // A method under which the example number is valid.
  defs.verfahren[28] = {"11er-Verfahren", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  const KonvertierungsErgebnis anzeige = stnr.convertToDisplay("2893081508153", &defs);
  EXPECT_EQ(anzeige.wert, "93/815/08153@28");
  EXPECT_EQ(anzeige.fehlertext, "");
  const KonvertierungsErgebnis intern = stnr.convertFromDisplay("93/815/08153@28", &defs);
  EXPECT_EQ(intern.wert, "2893081508153");
  EXPECT_EQ(intern.fehlertext, "");
}

// A failed conversion returns the input untouched together with a message, so the caller can show
// the user what was typed. The method of state 28 is left as it was, which makes 2893081508153
// invalid here.
TEST(SteuernummerVerifier, FailedConversionsKeepTheValue) {
  FakeDefdatenSteuernummer defs;
  defs.layouts[28] = FakeFormatierung("", 2, "/", 3, "/", 4);
  const char* cases[] = {
      "93/815/08153@",     // no state prefix after the separator
      "93/815/08153",      // no separator at all: bad input, answered alike
      "93/815/08153@2x",   // state text is no integer
      "93-815-08153@28",   // does not fit the layout
      "93/815/08153@99",   // the host has no layout for the state
      "281/815/08155@91",  // tax-office digits rebuild 9281, not a number of state 91
      "",
  };
  for (const char* wert : cases) {
    const KonvertierungsErgebnis ergebnis = stnr.convertFromDisplay(wert, &defs);
    EXPECT_EQ(ergebnis.wert, wert);
    EXPECT_EQ(ergebnis.fehlertext, kKonvertierungsFehler) << wert;
  }
  const KonvertierungsErgebnis ungueltig = stnr.convertToDisplay("2893081508153", &defs);
  EXPECT_EQ(ungueltig.wert, "2893081508153");
  EXPECT_EQ(ungueltig.fehlertext, "Konvertiere nur gültige Steuernummmern.");
  EXPECT_EQ(kKonvertierungsFehler, getFormalErrorTextByKey("ungueltigeSteuernummer", 1001));
}

// Missing rule data is an error of the caller and raises, while bad input only gets a message.
TEST(SteuernummerVerifier, ConversionsNeedDefinitionData) {
  const std::string text =
      "Die Convert-Methode im SteuernummerVerifier benoetigt eine gueltige defdatenSteuernummer! (IMetafeld::convert)";
  EXPECT_EQ(errorOf<std::runtime_error>([] { stnr.convertFromDisplay("93/815/08153@28", nullptr); }), text);
  // This text has no separator, which alone would give a message; the exception shows that the
  // null check comes first.
  EXPECT_EQ(errorOf<std::runtime_error>([] { stnr.convertFromDisplay("93/815/08153", nullptr); }), text);
  EXPECT_EQ(errorOf<std::runtime_error>([] { stnr.convertToDisplay("2893081508152", nullptr); }), text);
}

// Both layouts add up to 13 digits with the check digit, so a test of the total would accept them.
// The first asks for 5 office digits where the number has 4, the second for 6 distinguishing
// digits where 4 remain between district and check digit.
TEST(SteuernummerVerifier, LayoutThatDoesNotFitRaisesAClearError) {
  FakeDefdatenSteuernummer defs;
  defs.layouts[91] = FakeFormatierung("", 5, "/", 3, "/", 4);
  EXPECT_EQ(errorOf([&] { stnr.convertToDisplay("9181081508155", &defs); }),
            "Die Formatierung der Steuernummern des Landes 91 passt nicht zu einer 13-stelligen Steuernummer.");
  defs.layouts[91] = FakeFormatierung("", 3, "/", 3, "/", 6);
  EXPECT_EQ(errorOf([&] { stnr.convertToDisplay("9181081508155", &defs); }),
            "Die Formatierung der Steuernummern des Landes 91 passt nicht zu einer 13-stelligen Steuernummer.");
}

// Addresses are compared, not contents: two separate layouts with equal parts must share one
// stored pattern, and a different width must get its own.
TEST(SteuernummerVerifier, DisplayPatternsAreCompiledOncePerText) {
  const FakeFormatierung a("", 3, "/", 3, "/", 4), gleich("", 3, "/", 3, "/", 4), anders("", 2, "/", 3, "/", 4);
  EXPECT_EQ(&stnr.getAnzeigeMuster(a), &stnr.getAnzeigeMuster(gleich));
  EXPECT_NE(&stnr.getAnzeigeMuster(a), &stnr.getAnzeigeMuster(anders));

  const FakeDefdatenSteuernummer defs;
  std::vector<std::thread> threads;
  // Sized before the threads start, since each one writes its own element and growth would move
  // the elements under them.
  std::vector<std::string> ergebnisse(4);
  for (std::size_t i = 0; i < ergebnisse.size(); ++i)
    threads.emplace_back([&, i] { ergebnisse[i] = stnr.convertFromDisplay(kLandesbeispiele[i].anzeige, &defs).wert; });
  // All threads have to finish before the results are read below.
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < ergebnisse.size(); ++i) EXPECT_EQ(ergebnisse[i], kLandesbeispiele[i].steuernummer);
}

// The single id 301 stands for any failed check, unlike the separate ids of SteuernummerVerifier.
// Without rule data not even the form is tested, so "abc" passes.
TEST(BundessteuernummerVerifier, AnyFailedCheckGives301) {
  const FakeDefdatenSteuernummer defs;
  const auto& bstnr = BundessteuernummerVerifier::getInstance();
  const struct {
    const char* wert;
    std::int32_t ohneDefinitionen;
    std::int32_t mitDefinitionen;
  } cases[] = {
      {"9116081508157", 0, 0},
      {"9116081508155", 0, 301},  // check digit
      {"9116099908157", 0, 301},  // negative pattern
      {"2893081508152", 0, 301},  // not a number of the federal office
      {"abc", 0, 301},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bstnr.verify(c.wert, nullptr), c.ohneDefinitionen) << c.wert;
    EXPECT_EQ(bstnr.verify(c.wert, &defs), c.mitDefinitionen) << c.wert;
  }
  // The 13-digit form is already the display form here, with no layout or state suffix involved.
  EXPECT_EQ(bstnr.convertFromDisplay("9116081508157", &defs).wert, "9116081508157");
}

// Form errors give 201 and an unknown office 202, but null rule data accepts everything, even the
// empty text. Values such as " 918" and "+918" are four characters long and would pass as a number
// in a lenient integer parser.
TEST(BundesfinanzamtsnummerVerifier, FourDigitsTheHostKnows) {
  const FakeDefdatenSteuernummer defs;
  const auto& bufa = BundesfinanzamtsnummerVerifier::getInstance();
  const struct {
    const char* wert;
    std::int32_t id;
  } cases[] = {{"9181", 0},    {"2202", 202},   {"918", 201},  {"91811", 201},  {"91a1", 201},
               {"", 201},      {" 918", 201},   {"918\n", 201}, {"9181\n", 201}, {"+918", 201},
               {"\xC3\xA4" "91", 201}};
  for (const auto& c : cases) {
    EXPECT_EQ(bufa.verify(c.wert, &defs), c.id) << c.wert;
    EXPECT_EQ(bufa.verify(c.wert, nullptr), 0) << c.wert;
  }
}

}  // namespace

// The hand-written form check must agree with the regular expression on every value, since the two
// are used interchangeably.
TEST(SteuernummerForm, AnswersAsTheRegularExpressionDoes) {
  // The awkward values include a letter O for a zero, a non-ASCII decimal digit, a cut-off UTF-8
  // sequence and an embedded NUL. The last needs the explicit length 13, because a string built
  // from a plain literal would end at the NUL.
  const std::string values[] = {"",
                                "2893081508152",
                                "2893181508152",
                                "289308150815",
                                "28930815081520",
                                "2893O81508152",
                                "0000000000000",
                                "9999099999999",
                                "289308150815a",
                                " 893081508152",
                                "2893081508152\n",
                                "\xD9\xA1" "893081508152",
                                std::string("2893\0" "81508152", 13),
                                "28930815081\xC3"};
  for (const std::string& value : values) {
    RegexMatcher matcher(steuernummerMuster(), value);
    EXPECT_EQ(hatSteuernummerForm(value), matcher.matches()) << "'" << value << "'";
  }
}

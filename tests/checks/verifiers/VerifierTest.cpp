/*
 * Runs the predefined field types through the registry that maps a type name to its verifier. One
 * table drives a parameterised test of value and expected id, with null definition data
 * throughout. Further tests use a mock to see what a verifier asks of that data, and check that
 * conversions leave values alone. The last ones cover the registry itself, with exact names and
 * one shared object per type, and the list of top-level domains.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/checks/verifiers/FeldtypVordefiniert.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"
#include "runtime/checks/verifiers/TopLevelDomains.h"

namespace dravelrules_51_0 {
namespace {

struct Fall {
  const char* typ;
  // A std::string rather than a pointer, since some rows build their value at run time.
  std::string wert;
  int32_t fehlerId;
};

// Used by the test framework to print the parameter, so a failure names type and value instead of
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Fall& f) { return os << f.typ << " '" << f.wert << "'"; }

// Rows sit on both sides of a rule. 29.02.00 passes because year 00 counts as a leap year, as 2000
// was and 1900 was not. DE68370400440000000000 leaves remainder 1 modulo 97, so its check digits
// are right, and 603 comes from the all-zero account number. Mail labels of 63 characters pass and
// of 64 fail. Where several rules are broken, the id shows which is tested first: "abcddeff" fails
// on the country with 102, not on the form.
const Fall kFaelle[] = {
    {"DATUM_MMJJ", "12.99", 0},
    {"DATUM_MMJJ", "01.00", 0},
    {"DATUM_MMJJ", "13.20", 401},
    {"DATUM_MMJJ", "00.20", 401},
    {"DATUM_MMJJ", "1.20", 401},
    {"DATUM_MMJJ", "12.99\n", 401},
    {"DATUM_MMJJ", "12-99", 401},

    {"DATUM_TTMMJJ", "29.02.00", 0},
    {"DATUM_TTMMJJ", "29.02.24", 0},
    {"DATUM_TTMMJJ", "29.02.23", 401},
    {"DATUM_TTMMJJ", "30.02.24", 401},
    {"DATUM_TTMMJJ", "31.04.21", 401},
    {"DATUM_TTMMJJ", "30.04.21", 0},
    {"DATUM_TTMMJJ", "31.11.21", 401},
    {"DATUM_TTMMJJ", "31.12.21", 0},
    {"DATUM_TTMMJJ", "31.01.21", 0},
    {"DATUM_TTMMJJ", "32.12.21", 401},
    {"DATUM_TTMMJJ", "00.01.21", 401},
    {"DATUM_TTMMJJ", "01.00.21", 401},
    {"DATUM_TTMMJJ", "01.13.21", 401},
    {"DATUM_TTMMJJ", "1.1.21", 401},

    {"BIC", "ABCDDEFF", 0},
    {"BIC", "ABCDDEFF500", 0},
    {"BIC", "ABCDADFF", 0},
    {"BIC", "ABCDYTFF", 0},
    {"BIC", "abcddeff", 102},
    {"BIC", "ABCDUSFF", 102},
    {"BIC", "ABCDELFF", 102},
    {"BIC", "ABCDDEF", 101},
    {"BIC", "ABCDDEFF50", 101},
    {"BIC", "ABCDDEFF5000", 101},
    {"BIC", "ABC1DEFF", 101},

    {"IBAN", "DE89370400440532013000", 0},
    {"IBAN", "GB82WEST12345698765432", 0},
    {"IBAN", "CH920076201162385295A", 0},
    {"IBAN", "CH920076201162385295a", 0},
    {"IBAN", "CH930076201162385295A", 604},
    {"IBAN", "DE88370400440532013000", 604},
    {"IBAN", "DE68370400440000000000", 603},
    {"IBAN", "DE8937040044053201300", 603},
    {"IBAN", "GR1601101250000000012300695", 0},
    {"IBAN", "US971234567", 602},
    {"IBAN", "de89370400440532013000", 602},
    {"IBAN", "DE89 3704 0044 0532 0130 00", 601},
    {"IBAN", "DEXX370400440532013000", 601},
    {"IBAN", "", 601},

    {"IBANinternational", "DE89370400440532013000", 0},
    {"IBANinternational", "DE88370400440532013000", 2003},
    {"IBANinternational", "DE68370400440000000000", 2002},
    {"IBANinternational", "VA451234567", 0},
    {"IBANinternational", "XX551234567", 0},
    {"IBANinternational", "AD1200012030200359100100", 0},
    {"IBANinternational", "FI2112345600000785", 0},
    {"IBANinternational", "AE4012345", 2002},
    {"IBANinternational", "de89370400440532013000", 2001},

    {"UStIdNr", "DE136695976", 0},
    {"UStIdNr", "ATU10223006", 0},
    {"UStIdNr", "EL094259216", 0},
    {"UStIdNr", "XI980780684", 0},
    {"UStIdNr", "NLABC+12345*60", 0},
    {"UStIdNr", "DE136695977", 905},
    {"UStIdNr", "DE12345678", 902},
    {"UStIdNr", "DE", 902},
    {"UStIdNr", "ATU123", 903},
    {"UStIdNr", "ATU1234", 905},
    {"UStIdNr", "AT1234567890123", 904},
    {"UStIdNr", "FR4030326504+", 905},
    {"UStIdNr", "XX123456", 905},
    {"UStIdNr", "GR094259216", 905},
    {"UStIdNr", "de136695976", 901},
    {"UStIdNr", "DE 136695976", 901},
    {"UStIdNr", "D", 901},

    {"deutscheUStIdNr", "136695976", 0},
    {"deutscheUStIdNr", "136695977", 1103},
    {"deutscheUStIdNr", "012345678", 1102},
    {"deutscheUStIdNr", "13669597a", 1102},
    {"deutscheUStIdNr", "13669597", 1101},
    {"deutscheUStIdNr", "DE136695976", 1101},

    {"EMail", "max@example.de", 0},
    {"EMail", "max@example.DE", 0},
    {"EMail", "max.mustermann+steuer@mail.example.com", 0},
    {"EMail", "max@de", 0},
    {"EMail", "max@example.xn--11b4c3d", 0},
    {"EMail", "max@localhost", 501},
    {"EMail", "max@example.keinetld", 501},
    {"EMail", "max mustermann@example.de", 501},
    {"EMail", "@example.de", 501},
    {"EMail", "max@example..de", 501},
    {"EMail", "max@-example.de", 501},
    {"EMail", "max@" + std::string(64, 'a') + ".de", 501},
    {"EMail", "max@" + std::string(63, 'a') + ".de", 0},
    {"EMail", "m\xC3\xA4x@example.de", 501},

    {"Laenderkuerzel", "BW", 0},
    {"Laenderkuerzel", "irgendwas", 0},
};

class Verifier : public ::testing::TestWithParam<Fall> {};

// Passes null definition data, so the Laenderkuerzel rows accept any text; the mock test below
// covers the lookup.
TEST_P(Verifier, AntwortetFehlerId) {
  const Fall& f = GetParam();
  EXPECT_EQ(getFeldtypVordefiniert(f.typ).verify(f.wert, nullptr), f.fehlerId);
}

// The prefix makes this suite Alle/Verifier, separate from the plain tests named Verifier below,
// which do not use the fixture.
INSTANTIATE_TEST_SUITE_P(Alle, Verifier, ::testing::ValuesIn(kFaelle));

// Every function of the interface has to be mocked, or the class would stay abstract. Those that
// return a reference have no default value to give, so a test that triggers them must set an
// action.
class DefdatenStub : public IDefdatenSteuernummer {
 public:
  MOCK_METHOD(const IFormatierung&, getFormatierung, (int32_t), (const, override));
  MOCK_METHOD(bool, isGueltigeBundesfinanzamtsnummer, (int32_t), (const, override));
  MOCK_METHOD(const IPruefziffernverfahrenDefinition&, getPruefziffernverfahren, (int32_t, int32_t, int32_t),
              (const, override));
  MOCK_METHOD(void, getLandeskuerzel, (std::string&, int32_t), (const, override));
  MOCK_METHOD(const std::vector<Negativmuster>&, getNegativmuster, (int32_t), (const, override));
  MOCK_METHOD(bool, isGueltigesLaenderkuerzel, (const std::string&), (const, override));
  MOCK_METHOD(bool, isGueltigeEWAzFinanzamtsnummer, (int32_t), (const, override));
};

// The strict mock fails on any call that is not listed, so this also proves that no other
// definition data is consulted.
TEST(Verifier, LaenderkuerzelFragtDieDefinitionsdaten) {
  ::testing::StrictMock<DefdatenStub> definitionen;
  // Each code may be asked for exactly once; a second query would fail the test.
  EXPECT_CALL(definitionen, isGueltigesLaenderkuerzel("BW")).WillOnce(::testing::Return(true));
  EXPECT_CALL(definitionen, isGueltigesLaenderkuerzel("XY")).WillOnce(::testing::Return(false));
  const IFeldtypVordefiniert& verifier = getFeldtypVordefiniert("Laenderkuerzel");
  EXPECT_EQ(verifier.verify("BW", &definitionen), 0);
  EXPECT_EQ(verifier.verify("XY", &definitionen), 801);
}

// Conversion does not validate: "de 1" has small letters and a space, which IBAN and UStIdNr
// reject on verification, yet it comes back unchanged and without an error.
TEST(Verifier, KonvertierenUnveraendert) {
  for (const char* typ : {"DATUM_MMJJ", "DATUM_TTMMJJ", "BIC", "IBAN", "IBANinternational", "UStIdNr",
                          "deutscheUStIdNr", "EMail", "Laenderkuerzel"}) {
    const IFeldtypVordefiniert& verifier = getFeldtypVordefiniert(typ);
    // The braced list holds copies of both results and lives until the loop ends, so the reference
    // stays valid.
    for (const KonvertierungsErgebnis& k : {verifier.convertToDisplay("de 1", nullptr),
                                            verifier.convertFromDisplay("de 1", nullptr)}) {
      EXPECT_EQ(k.wert, "de 1") << typ;
      EXPECT_TRUE(k.isFehlerfrei()) << typ;
    }
  }
}

// Comparing addresses shows that repeated lookups return the same object, while two similar types
// do not share one.
TEST(FeldtypRegistry, EinObjektJeTyp) {
  EXPECT_EQ(&getFeldtypVordefiniert("IBAN"), &getFeldtypVordefiniert("IBAN"));
  EXPECT_NE(&getFeldtypVordefiniert("IBAN"), &getFeldtypVordefiniert("IBANinternational"));
}

// Names must match exactly: wrong case, a trailing space and the empty text are all refused. The
// matcher checks both the exception type and the full message.
TEST(FeldtypRegistry, UnbekannterTypWirdAbgewiesen) {
  for (const char* typ : {"iban", "Email", "", "IBAN "}) {
    EXPECT_THAT([&] { getFeldtypVordefiniert(typ); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq("Ungueltiger Vordefinierter Typ")))
        << typ;
  }
}

// One accepted and one rejected value per type show that the name leads to the right verifier,
// because each id belongs to that verifier's own range.
TEST(FeldtypRegistry, JederTypHatSeinenVerifier) {
  const struct {
    const char* typ;
    const char* gueltig;
    const char* ungueltig;
    std::int32_t id;
  } faelle[] = {
      {"Bundesfinanzamtsnummer", nullptr, "12345", 0},  // without definition data every value passes
      {"IDNr", "86095742719", "86095742718", 704},
      {"WirtschaftsIdentifikationsnummer", "DE136695976", "DE1", 1701},
      {"WirtschaftsIdentifikationsnummerU", "DE136695976-00001", "DE136695976-00000", 1901},
      {"StrafAktenzeichen", "1234D567812345672", "1234D567812345671", 1802},
  };
  for (const auto& f : faelle) {
    const IFeldtypVordefiniert& verifier = getFeldtypVordefiniert(f.typ);
    EXPECT_EQ(&verifier, &getFeldtypVordefiniert(f.typ)) << f.typ;
    // A null pointer marks a type without a separate valid sample and must not be turned into a
    // string.
    if (f.gueltig != nullptr) {
      EXPECT_EQ(verifier.verify(f.gueltig, nullptr), 0) << f.typ;
    }
    EXPECT_EQ(verifier.verify(f.ungueltig, nullptr), f.id) << f.typ;
  }
  // The types that need definition data resolve as well.
  for (const char* typ : {"Steuernummer", "Bundessteuernummer", "EinheitswertAktenzeichen"}) {
    EXPECT_NO_THROW(getFeldtypVordefiniert(typ)) << typ;
    EXPECT_NE(getFeldtypFehlerKey(typ), nullptr) << typ;
  }
}

TEST(TopLevelDomains, GenauDieNamenDerListe) {
  const auto& domains = getTopLevelDomains();
  EXPECT_EQ(domains.size(), 1498u);
  for (const char* name : {"aaa", "de", "com", "zw", "xn--11b4c3d"}) EXPECT_EQ(domains.count(name), 1u) << name;
  for (const char* name : {"DE", "localhost", "", "# version 2021042200, last updated thu apr 22 07:07:01 2021 utc"})
    EXPECT_EQ(domains.count(name), 0u) << name;
}

}  // namespace
}  // namespace dravelrules_51_0

#include <gtest/gtest.h>

#include <string>

#include "runtime/checks/verifiers/IdNrVerifier.h"
#include "runtime/checks/verifiers/StrafAzVerifier.h"
#include "runtime/checks/verifiers/WIdNrVerifier.h"

namespace {

using namespace dravelrules_51_0;

struct Fall {
  const char* wert;
  std::int32_t id;
};

TEST(IdNrVerifier, Ids) {
  const Fall cases[] = {
      {"86095742719", 0},
      {"86095742718", 704},  // check digit
      {"1234567890", 703},   // 10 digits: length before pattern
      {"123456789012", 703},
      {"1234567890ä", 701},  // 11 characters, one of them no digit
      {"1234567890a", 701},
      {"12345678903", 702},  // no digit repeats
      {"12131415168", 702},  // one digit four times
      {"11223456785", 702},  // two digits twice each
      {"77723456894", 702},  // three times in a row
      {"11213456783", 0},    // three times, not adjacent
      {"00123456785", 705},  // valid, but a test number
      {"01023456787", 705},
      {"", 703},
  };
  for (const auto& c : cases) EXPECT_EQ(IdNrVerifier::getInstance().verify(c.wert, nullptr), c.id) << c.wert;
}

TEST(StrafAzVerifier, Ids) {
  const Fall cases[] = {
      {"1234D567812345672", 0},  // check digit under the wrapping arithmetic
      {"1234D567812345671", 1802},
      {"0000D000000000001", 0},
      {"0000D000000000000", 1802},
      {"9999D999999999995", 0},  // the largest value wraps too
      {"1234d567812345672", 1801},
      {"1234D56781234567", 1801},
      {"1234D5678123456720", 1801},
  };
  for (const auto& c : cases) EXPECT_EQ(StrafAzVerifier::getInstance().verify(c.wert, nullptr), c.id) << c.wert;
}

TEST(WIdNrVerifier, Ids) {
  const Fall cases[] = {
      {"DE136695976", 0},
      {"DE136695975", 1702},  // the German VAT-id check digit
      {"DE13669597", 1701},
      {"de136695976", 1701},
      {"DE136695976-00001", 1701},
  };
  for (const auto& c : cases) EXPECT_EQ(WIdNrVerifier::getInstance().verify(c.wert, nullptr), c.id) << c.wert;
}

TEST(WIdNrUVerifier, Ids) {
  const Fall cases[] = {
      {"DE136695976-00001", 0},
      {"DE136695976-99999", 0},
      {"DE136695976-10000", 0},
      {"DE136695975-00001", 1902},
      {"DE136695976-00000", 1901},  // distinguishing numbers start at 00001
      {"DE123456789-1", 1901},
      {"DE136695976", 1901},
      {"DE136695976-000010", 1901},
  };
  for (const auto& c : cases) EXPECT_EQ(WIdNrUVerifier::getInstance().verify(c.wert, nullptr), c.id) << c.wert;
}

TEST(IdentificationNumbers, ConvertByIdentity) {
  const KonvertierungsErgebnis a = IdNrVerifier::getInstance().convertFromDisplay("86095742719", nullptr);
  const KonvertierungsErgebnis b = StrafAzVerifier::getInstance().convertToDisplay("1234D567812345672", nullptr);
  EXPECT_EQ(a.wert, "86095742719");
  EXPECT_EQ(a.fehlertext, "");
  EXPECT_EQ(b.wert, "1234D567812345672");
  EXPECT_EQ(b.fehlertext, "");
}

}  // namespace

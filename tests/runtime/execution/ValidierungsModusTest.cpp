/*
 * Checks the defaults and the copying of ValidierungsModus, and the texts carried by the runtime
 * exceptions. The reference time is read from RtDateUtil's clock, which is shared by the whole
 * process, so the first test installs fixed clocks and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/foundation/DravelRulesException.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/values/GermanTime.h"

using namespace dravelrules_51_0;
using boost::posix_time::time_from_string;

TEST(ValidierungsModusDefaults, AllRulesAfterFormalCheckAtGermanNow) {
  // The clock has to be set before the object is built, because the constructor reads the time.
  RtDateUtil::setUtcClock([]() -> std::int64_t { return 1656669600; });  // 2022-07-01 10:00 UTC
  const ValidierungsModus summer;
  RtDateUtil::setUtcClock([]() -> std::int64_t { return 1641038400; });  // 2022-01-01 12:00 UTC
  const ValidierungsModus winter;
  // Takes the fixed clock out again so that it does not reach later tests.
  RtDateUtil::setUtcClock(nullptr);

  EXPECT_EQ(summer.formalePruefungModus, 2);
  EXPECT_EQ(summer.regelart, 3);
  EXPECT_EQ(summer.steuernummerDefinition, nullptr);
  EXPECT_TRUE(summer.darstellungsOptionen.isEmpty());
  EXPECT_EQ(summer.darstellungsOptionen.getKennung(), 0);
  // German time is two hours ahead of UTC in summer and one in winter: 10:00 becomes 12:00, and
  // 12:00 becomes 13:00.
  EXPECT_EQ(summer.referenzZeit, time_from_string("2022-07-01 12:00:00"));
  EXPECT_EQ(winter.referenzZeit, time_from_string("2022-01-01 13:00:00"));
}

TEST(ValidierungsModusCopy, CopiesEveryMemberAndTheOptionsDeeply) {
  ValidierungsModus original;
  original.formalePruefungModus = 1;
  original.regelart = 0;
  original.referenzZeit = time_from_string("2023-03-04 05:06:07");
  original.darstellungsOptionen.setOption("KonvertiereEnumerationen", "true");

  ValidierungsModus copy(original);
  // Changed after copying: if the two objects shared their options, the copy would now show
  // "false".
  original.darstellungsOptionen.setOption("KonvertiereEnumerationen", "false");

  EXPECT_EQ(copy.formalePruefungModus, 1);
  EXPECT_EQ(copy.regelart, 0);
  EXPECT_EQ(copy.referenzZeit, time_from_string("2023-03-04 05:06:07"));
  EXPECT_EQ(copy.darstellungsOptionen.getOption("KonvertiereEnumerationen"), "true");
}

TEST(RuntimeExceptions, AreRuntimeErrorsCarryingTheirTexts) {
  try {
    throw ValidatorException("Olva", "2022", "Q71", "Applikationsbedingung 'A' fehlt");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Applikationsbedingung 'A' fehlt");
    // A cast to a reference throws std::bad_cast if the exception is not a DravelRulesException,
    // so the cast is itself a check.
    const auto& d = dynamic_cast<const DravelRulesException&>(e);
    EXPECT_EQ(d.toString(), "Applikationsbedingung 'A' fehlt");
    EXPECT_EQ(d.getAnwendung(), "Olva");
    EXPECT_EQ(d.getVersion(), "2022");
    EXPECT_EQ(d.getDatenart(), "Q71");
  }
  const XMLException xml("a", "b", "c", "kaputt");
  const XMLException copy(xml);
  EXPECT_STREQ(copy.what(), "kaputt");
  EXPECT_EQ(copy.getDatenart(), "c");
}

/*
 * Checks how dates with unknown parts, given as zeros or left out of the pattern, are parsed,
 * completed, validated and split into ranges. A text travels with its pattern in a DatumMitMuster,
 * and completing or filling changes that object in place, so the table tests build a new one for
 * each row. Filling also reports which parts it replaced, and that list drives the later restore.
 * Results are compared as exact texts, ids or points in time, so a changed message or offset shows
 * up here.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "runtime/values/PartialDate.h"

using namespace dravelrules_51_0;
using namespace dravelrules_51_0::RtDateUtil;
using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {
// Midnight at the start of the day, because ptime defaults its time of day to zero.
ptime at(int y, int m, int d) { return ptime(date(y, m, d)); }
const std::string kPattern = "dd.MM.yyyy";
}  // namespace

TEST(PartialDateParse, UnknownPartsSortAfterTheirPeriod) {
  using boost::posix_time::hours;
  using boost::posix_time::milliseconds;
  // The end of the period is midnight after its last day, and the milliseconds keep it apart from
  // a real date: 1 if the year is unknown, 2 if month and day are, 3 if just the day is. Without
  // them "00.00.2022" would equal 01.01.2023.
  EXPECT_EQ(parseDate({"00.00.2022", kPattern}), at(2022, 12, 31) + hours(24) + milliseconds(2));
  EXPECT_EQ(parseDate({"00.00.2022", kPattern}), ptime(date(2023, 1, 1), milliseconds(2)));
  EXPECT_EQ(parseDate({"15.06.2022", kPattern}), at(2022, 6, 15));
  // An unknown year counts as 4000, so a wholly unknown date sorts after ordinary ones.
  EXPECT_EQ(parseDate({"00.00.0000", kPattern}), at(4000, 12, 31) + hours(24) + milliseconds(1));
  EXPECT_EQ(parseDate({"00.02.2024", kPattern}), at(2024, 2, 29) + hours(24) + milliseconds(3));
  // A day missing from the pattern gives the same result as a day written 00.
  EXPECT_EQ(parseDate({"02.2024", "MM.yyyy"}), at(2024, 2, 29) + hours(24) + milliseconds(3));
}

TEST(PartialDateBoundary, CompletesMissingMonthAndDay) {
  struct Case {
    DatumMitMuster input;
    bool anfang;
    const char* value;
    // A plain pointer is enough: the literals and kPattern, whose c_str() the last row uses,
    // outlive the test.
    const char* pattern;
  };
  // The added parts follow the style of the input: "yyyy" has no separator and grows to
  // "ddMMyyyy", while "MM.yyyy" keeps its dot. A complete date comes back unchanged.
  const Case cases[] = {
      {{"2022", "yyyy"}, true, "01012022", "ddMMyyyy"},
      {{"2022", "yyyy"}, false, "31122022", "ddMMyyyy"},
      {{"02.2024", "MM.yyyy"}, false, "29.02.2024", "dd.MM.yyyy"},
      {{"02.2023", "MM.yyyy"}, true, "01.02.2023", "dd.MM.yyyy"},
      {{"15.06.2022", kPattern}, false, "15.06.2022", kPattern.c_str()},
  };
  for (const auto& c : cases) {
    DatumMitMuster d = c.input;
    completeToBoundary(d, DatumsGrenze::of(c.anfang));
    EXPECT_EQ(d.value, c.value);
    EXPECT_EQ(d.pattern, c.pattern);
  }
  // The last argument is a fallback year. The text's own 2022 wins over 1999 here, while the
  // pattern "MM" in the next check has no year and takes 2022 from the argument.
  EXPECT_EQ(parseToBoundary({"2022", "yyyy"}, DatumsGrenze::ende(), 1999), at(2022, 12, 31));
  EXPECT_EQ(parseToBoundary({"12", "MM"}, DatumsGrenze::ende(), 2022), at(2022, 12, 31));
  // A year of zeros is not replaced by the fallback; the result is not_a_date_time.
  EXPECT_TRUE(parseToBoundary({"0000", "yyyy"}, DatumsGrenze::anfang(), 2022).is_not_a_date_time());
}

TEST(PartialDateParts, ReadWriteFillAndRestore) {
  const DatumMitMuster d{"15.06.2022", kPattern};
  EXPECT_EQ(partText(d, DatumsTeil::tag()), "15");
  EXPECT_EQ(partText(d, DatumsTeil::monat()), "06");
  EXPECT_EQ(partText(d, DatumsTeil::jahr()), "2022");
  EXPECT_EQ(partText(d, DatumsTeil::stunde()), "");
  EXPECT_EQ(partText({"15062022", "ddMMyyyy"}, DatumsTeil::monat()), "06");
  // The pattern has a year but the text ends before it, which gives an empty part instead of an
  // error.
  EXPECT_EQ(partText({"15.06", kPattern}, DatumsTeil::jahr()), "");

  DatumMitMuster unknown{"00.00.0000", kPattern};
  // Holds pointers to the part descriptors, so the checks below dereference them to compare the
  // parts themselves.
  std::vector<const DatumsTeil*> replaced;
  fillMissingDateParts(unknown, replaced);
  EXPECT_EQ(unknown.value, "01.01.2000");
  ASSERT_EQ(replaced.size(), 3u);
  EXPECT_EQ(*replaced[0], DatumsTeil::tag());
  EXPECT_EQ(*replaced[1], DatumsTeil::monat());
  EXPECT_EQ(*replaced[2], DatumsTeil::jahr());
  // Undoes the filling by writing zeros back into the listed parts, so the list must come from the
  // fill of this same date.
  setDateParts(unknown, replaced);
  EXPECT_EQ(unknown.value, "00.00.0000");

  DatumMitMuster noSeparator{"00062022", "ddMMyyyy"};
  // The result tells whether the text was changed: true for the day 00, false for the known month
  // 06, and false for an hour, which the pattern does not contain.
  EXPECT_TRUE(setPartIfUnknown(noSeparator, DatumsTeil::tag(), "01"));
  EXPECT_EQ(noSeparator.value, "01062022");
  EXPECT_FALSE(setPartIfUnknown(noSeparator, DatumsTeil::monat(), "01"));
  EXPECT_FALSE(setPartText(noSeparator, DatumsTeil::stunde(), "01"));

  try {
    // the first character that is not d, M or y is taken as the separator: here the H itself
    partText({"12:30", "HH:mm"}, DatumsTeil::stunde());
    // Reached when no exception came; FAIL() also leaves the test.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Illegales TeilbekanntesDatum HH:mm, H");
  }
}

TEST(PartialDateParts, CompletePartialToThePeriodsEnds) {
  struct Case {
    const char* value;
    bool anfang;
    const char* expected;
  };
  // Known parts stay and unknown ones move to the chosen end. "15.00.2022" becomes 15.12.2022, not
  // 31.12.2022, and the last day of February follows the leap year.
  const Case cases[] = {
      {"00.02.2024", false, "29.02.2024"}, {"00.00.2022", true, "01.01.2022"}, {"00.00.2022", false, "31.12.2022"},
      {"15.00.2022", false, "15.12.2022"}, {"00.04.2022", false, "30.04.2022"}, {"15.06.2022", false, "15.06.2022"},
  };
  for (const auto& c : cases) {
    DatumMitMuster d{c.value, kPattern};
    completePartial(d, DatumsGrenze::of(c.anfang));
    EXPECT_EQ(d.value, c.expected) << c.value;
  }
  DatumMitMuster unknownYear{"00.02.0000", kPattern};
  // A boundary needs a known year, so an unknown one throws.
  EXPECT_THROW(completePartial(unknownYear, DatumsGrenze::ende()), std::out_of_range);
  EXPECT_EQ(lastDayText({"01.02.2023", kPattern}), "28");
}

TEST(PartialDateErrors, FirstMatchingRowDecides) {
  struct Case {
    int kind;
    const char* value;
    int expected;
  };
  // Kind 0 accepts a wholly unknown date, kind 1 an unknown day, kind 2 also an unknown month and
  // kind 3 also an unknown year. A single 0 is an error of its own, unlike 00. Order matters where
  // several rules apply: for kind 3, "15.00.0000" gives 59 for the year, although "15.00.2022"
  // gives 57 for the month.
  const Case cases[] = {
      {0, "00.00.0000", 0},
      {1, "00.05.2022", 0},  {1, "15.00.2022", 54}, {1, "15.0.2022", 55}, {1, "15.05.0000", 56},
      {1, "0.05.2022", 61},  {1, "0.0.2022", 61},   {1, "15.05.2022", 0},
      {2, "0.00.2022", 62},  {2, "0.05.2022", 61},  {2, "00.0.2022", 60},  {2, "15.0.2022", 58},
      {2, "15.00.2022", 57}, {2, "00.00.2022", 0},  {2, "00.00.0000", 56}, {2, "15.05.0000", 56},
      {3, "00.00.0000", 0},  {3, "00.00.2022", 0},  {3, "15.00.2022", 57}, {3, "00.0.0000", 63},
      {3, "15.05.0000", 59}, {3, "15.00.0000", 59}, {3, "15.0.0000", 59},  {3, "0.00.2022", 62},
      {3, "0.05.2022", 61},  {3, "00.0.2022", 60},  {3, "15.0.2022", 58},  {3, "00.05.2022", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(teilbekanntesDatumFehlerId({c.value, kPattern}, c.kind), c.expected) << "kind " << c.kind << " " << c.value;
  }
  try {
    teilbekanntesDatumFehlerId({"00.00.2022", kPattern}, 4);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unbekannte Art der Teilbekanntheit: '4");
  }
}

TEST(PartialDateDescriptors, GermanLetters) {
  // German input letters map to pattern letters: J to y, T to d, while M serves both.
  EXPECT_EQ(DatumsTeil::byGermanLetter('J').getLetter(), 'y');
  EXPECT_EQ(DatumsTeil::byGermanLetter('M').getZeroText(), "00");
  EXPECT_EQ(DatumsTeil::byGermanLetter('T').getLetter(), 'd');
  try {
    DatumsTeil::byGermanLetter('X');
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Unerlaubte Eingabe X");
  }
  EXPECT_STREQ(DatumsGrenze::anfang().getMonthText(), "01");
  EXPECT_STREQ(DatumsGrenze::ende().getMonthText(), "12");
  EXPECT_EQ(DatumsGrenze::ende().getValue(), 1);
}

TEST(DateRangeTexts, SplitAndYearOptions) {
  EXPECT_EQ(splitRange("01.01.2022-31.12.2022", "-"), std::make_pair(std::string("01.01.2022"), std::string("31.12.2022")));
  // An empty separator cuts the text in half; a separator that does not occur leaves the second
  // part empty.
  EXPECT_EQ(splitRange("0101", ""), std::make_pair(std::string("01"), std::string("01")));
  EXPECT_EQ(splitRange("01.01", "-"), std::make_pair(std::string("01.01"), std::string()));

  struct Case {
    const char* value;
    int option;
    const char* first;
    const char* second;
  };
  // The option matters when the end lies before the start within one year. Option 1 moves the end
  // to the next year, option 2 moves the start to the previous one, and 0 leaves both in 2022. The
  // year is added without checking the day, so 29.02.2022 is expected although 2022 has no such
  // day.
  const Case cases[] = {
      {"01.12-31.01", 1, "01.12.2022", "31.01.2023"},
      {"01.12-31.01", 2, "01.12.2021", "31.01.2022"},
      {"01.12-31.01", 0, "01.12.2022", "31.01.2022"},
      {"01.01-31.12", 1, "01.01.2022", "31.12.2022"},
      {"29.02-01.03", 1, "29.02.2022", "01.03.2022"},
  };
  for (const auto& c : cases) {
    std::vector<DatumMitMuster> out;
    splitDatumBereichValue(c.value, "-", "dd.MM", false, 2022, c.option, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].value, c.first) << c.value << " option " << c.option;
    EXPECT_EQ(out[1].value, c.second) << c.value << " option " << c.option;
    EXPECT_EQ(out[0].pattern, "dd.MM.yyyy");
  }
}

/*
 * Reads, completes and checks dates whose day, month or year may be unknown, working on a text
 * together with its pattern. partText and setPartText locate a part through placeOf, and the
 * filling, completing and checking functions build on them. Wherever the last day of a month is
 * needed, the month is settled first, because the day depends on it. The range functions cut a
 * text in two, compare both halves within one common year and then give each half its own year.
 */
#include "runtime/values/PartialDate.h"

#include <stdexcept>

#include <boost/date_time/gregorian/gregorian.hpp>

#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

// The parts are function-local statics, so the pointers that fillMissingDateParts collects stay
// valid after it returns.
const DatumsTeil& DatumsTeil::jahr() {
  static const DatumsTeil part('y', "0000");
  return part;
}

const DatumsTeil& DatumsTeil::monat() {
  static const DatumsTeil part('M', "00");
  return part;
}

const DatumsTeil& DatumsTeil::tag() {
  static const DatumsTeil part('d', "00");
  return part;
}

const DatumsTeil& DatumsTeil::stunde() {
  static const DatumsTeil part('H', "00");
  return part;
}

const DatumsTeil& DatumsTeil::byGermanLetter(char letter) {
  switch (letter) {
    case 'J':
      return jahr();
    case 'M':
      return monat();
    case 'T':
      return tag();
    default:
      throw std::runtime_error(std::string("Unerlaubte Eingabe ") + letter);
  }
}

const DatumsGrenze& DatumsGrenze::anfang() {
  static const DatumsGrenze boundary(0);
  return boundary;
}

const DatumsGrenze& DatumsGrenze::ende() {
  static const DatumsGrenze boundary(1);
  return boundary;
}

}  // namespace dravelrules_51_0

namespace dravelrules_51_0::RtDateUtil {

using boost::posix_time::ptime;

namespace {

bool contains(const std::string& text, char c) { return text.find(c) != std::string::npos; }

int lastDayOfMonth(int year, int month) {
  return boost::gregorian::gregorian_calendar::end_of_month_day(static_cast<unsigned short>(year),
                                                                 static_cast<unsigned short>(month));
}

// Where a part stands in the value: the piece index between separators, or
// the character range of its letter when the pattern has no separator.
struct PartPlace {
  // 0 marks a pattern without separator: then first and last apply, otherwise piece does.
  char separator = 0;
  std::size_t piece = 0;
  std::size_t first = 0, last = 0;
};

// The letter must occur in the pattern, which both callers check first. For 'M', "dd.MM.yyyy"
// gives piece 1 and "ddMMyyyy" gives characters 2 to 3.
PartPlace placeOf(const DatumMitMuster& date, const DatumsTeil& part) {
  PartPlace place;
  const std::string sep = datePatternSeparator(date.pattern);
  if (sep.empty()) {
    place.first = date.pattern.find(part.getLetter());
    place.last = date.pattern.rfind(part.getLetter());
    return place;
  }
  place.separator = sep[0];
  std::vector<std::string> pieces;
  RtStringUtil::split(date.pattern, place.separator, pieces);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (contains(pieces[i], part.getLetter())) {
      place.piece = i;
      return place;
    }
  }
  throw std::runtime_error("Illegales TeilbekanntesDatum " + date.pattern + ", " + sep);
}

}  // namespace

ptime parseDate(const DatumMitMuster& date) {
  // Patterns with an hour skip the handling of unknown parts below.
  if (contains(date.pattern, 'H')) return parseDateLenient(date);
  const DatePartMap parts = parseDateParts(date.value, date.pattern);
  const auto get = [&](char letter, int fallback) {
    const auto found = parts.find(letter);
    return found == parts.end() ? fallback : static_cast<int>(found->second);
  };
  int day = get('d', 1), month = get('M', 1), year = get('y', 1970);
  // 4 stands for a fully known date; each unknown part lowers it by one. Both 00.03.2020 and
  // 00.00.2020 move past the end of their period, to 2020-04-01 00:00:00.003 and 2021-01-01
  // 00:00:00.002.
  int known = 4;
  if (!DatumsTeil::jahr().occursIn(date.pattern) || isPartUnknown(date, DatumsTeil::jahr())) {
    year = 4000;
    known = 3;
  }
  if (!DatumsTeil::monat().occursIn(date.pattern) || isPartUnknown(date, DatumsTeil::monat())) {
    month = 12;
    --known;
  }
  // This must follow the year and month steps, since the last day is taken from their replaced
  // values: 00.02.0000 becomes 29 February 4000, a leap year.
  if (!DatumsTeil::tag().occursIn(date.pattern) || isPartUnknown(date, DatumsTeil::tag())) {
    day = lastDayOfMonth(year, month);
    --known;
  }
  const ptime midnight(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                              static_cast<unsigned short>(day)));
  if (known == 4) return midnight;
  return midnight + boost::posix_time::hours(24) + boost::posix_time::milliseconds(known);
}

// Puts the missing parts in front of the value and extends the pattern in step. At the end
// boundary "02.2024" with "MM.yyyy" becomes "29.02.2024" with "dd.MM.yyyy"; at the start it
// becomes "01.02.2024". A pattern with an hour is left unchanged.
void completeToBoundary(DatumMitMuster& date, const DatumsGrenze& boundary) {
  if (contains(date.pattern, 'H')) return;
  const std::string sep = datePatternSeparator(date.pattern);
  if (!contains(date.pattern, 'M')) {
    date.pattern = "MM" + sep + date.pattern;
    date.value = boundary.getMonthText() + sep + date.value;
  }
  // The month has to be in place by now, because lastDayText parses the value with a provisional
  // day 01 to find the month's length.
  if (!contains(date.pattern, 'd')) {
    const std::string newPattern = "dd" + sep + date.pattern;
    const std::string day =
        boundary.isAnfang() ? std::string("01") : lastDayText(DatumMitMuster{"01" + sep + date.value, newPattern});
    date.pattern = newPattern;
    date.value = day + sep + date.value;
  }
}

// The date is taken by value, so the caller's text and pattern stay as they were. The year is
// appended before the completion, which may have to parse the value to find the last day.
ptime parseToBoundary(DatumMitMuster date, const DatumsGrenze& boundary, int year) {
  try {
    appendYearToDate(date, year);
    completeToBoundary(date, boundary);
    return parseDateLenient(date);
  } catch (const std::exception&) {
    return ptime(boost::date_time::not_a_date_time);
  }
}

// Gives an empty text when the pattern lacks the part or the value is too short to reach it, so
// callers can compare the result without a check of their own.
std::string partText(const DatumMitMuster& date, const DatumsTeil& part) {
  if (!part.occursIn(date.pattern)) return std::string();
  const PartPlace place = placeOf(date, part);
  if (place.separator == 0) {
    if (place.first >= date.value.size()) return std::string();
    return date.value.substr(place.first, place.last - place.first + 1);
  }
  std::vector<std::string> pieces;
  RtStringUtil::split(date.value, place.separator, pieces);
  return place.piece < pieces.size() ? pieces[place.piece] : std::string();
}

// The comparison is exact: a day "00" is unknown, but "0" or a missing day is not.
bool isPartUnknown(const DatumMitMuster& date, const DatumsTeil& part) {
  return partText(date, part) == part.getZeroText();
}

// Without a separator the characters are overwritten in place and the value keeps its length. With
// one, the whole piece is replaced, so its width may change.
bool setPartText(DatumMitMuster& date, const DatumsTeil& part, const std::string& text) {
  if (!part.occursIn(date.pattern)) return false;
  const PartPlace place = placeOf(date, part);
  const std::string before = date.value;
  if (place.separator == 0) {
    for (std::size_t i = 0; i < text.size() && place.first + i < date.value.size(); ++i) {
      date.value[place.first + i] = text[i];
    }
  } else {
    std::vector<std::string> pieces;
    RtStringUtil::split(date.value, place.separator, pieces);
    // A value with fewer pieces than its pattern is extended first: setting the month "05" in "12"
    // under "dd.MM.yyyy" gives "12.05".
    if (pieces.size() <= place.piece) pieces.resize(place.piece + 1);
    pieces[place.piece] = text;
    date.value = RtStringUtil::join(pieces, place.separator);
  }
  return date.value != before;
}

bool setPartIfUnknown(DatumMitMuster& date, const DatumsTeil& part, const std::string& text) {
  if (!part.occursIn(date.pattern) || !isPartUnknown(date, part)) return false;
  return setPartText(date, part, text);
}

// Its list can be handed to setDateParts to undo the filling: "00.00.2020" becomes "01.01.2020"
// and lists day and month, whose zero texts then restore the original.
void fillMissingDateParts(DatumMitMuster& date, std::vector<const DatumsTeil*>& replaced) {
  const std::pair<const DatumsTeil*, const char*> fills[] = {
      {&DatumsTeil::tag(), "01"}, {&DatumsTeil::monat(), "01"}, {&DatumsTeil::jahr(), "2000"}};
  for (const auto& [part, text] : fills) {
    if (setPartIfUnknown(date, *part, text)) replaced.push_back(part);
  }
}

void setDateParts(DatumMitMuster& date, const std::vector<const DatumsTeil*>& parts) {
  for (const DatumsTeil* part : parts) setPartText(date, *part, part->getZeroText());
}

// The result needs no zero padding, as no month ends before day 28. The day in the given date
// should be a real one; the callers here pass 01.
std::string lastDayText(const DatumMitMuster& date) {
  const ptime t = parseDateLenient(date);
  return std::to_string(t.date().end_of_month().day());
}

// The month is filled before the day so that its length is known: at the end boundary "00.00.2024"
// becomes "31.12.2024" and "00.02.2024" becomes "29.02.2024". An unknown year is not filled.
void completePartial(DatumMitMuster& date, const DatumsGrenze& boundary) {
  setPartIfUnknown(date, DatumsTeil::monat(), boundary.getMonthText());
  if (DatumsTeil::tag().occursIn(date.pattern) && isPartUnknown(date, DatumsTeil::tag())) {
    // A copy with day 01 is parsed, so that the unknown day 00 does not reach lastDayText.
    DatumMitMuster firstOfMonth = date;
    setPartText(firstOfMonth, DatumsTeil::tag(), "01");
    setPartText(date, DatumsTeil::tag(), boundary.isAnfang() ? std::string("01") : lastDayText(firstOfMonth));
  }
}

// The first matching test decides, so the order of the tests is part of the result. A single "0"
// is told apart from "00" and leads to other numbers.
int teilbekanntesDatumFehlerId(const DatumMitMuster& date, int kind) {
  if (kind == BEKANNT) return 0;
  if (kind < BEKANNT || kind > JAHR_OPTIONAL) {
    throw std::runtime_error("Unbekannte Art der Teilbekanntheit: '" + std::to_string(kind));
  }
  const std::string year = partText(date, DatumsTeil::jahr());
  const std::string month = partText(date, DatumsTeil::monat());
  const std::string day = partText(date, DatumsTeil::tag());
  const bool y0 = year == "0000", m00 = month == "00", m0 = month == "0", d00 = day == "00", d0 = day == "0";
  // An unknown day passes here but an unknown month does not: 00.05.2020 gives 0 and 00.00.2020
  // gives 54.
  if (kind == TAG_OPTIONAL) {
    if (d0) return 61;
    if (m0) return 55;
    if (m00) return 54;
    if (y0) return 56;
    return 0;
  }
  // Day and month may both be unknown, but not the month alone: 00.00.2020 gives 0 and 15.00.2020
  // gives 57. The combined test for 62 must precede the plain one for 61.
  if (kind == MONAT_OPTIONAL) {
    if (d0 && m00) return 62;
    if (d0) return 61;
    if (m0 && d00) return 60;
    if (m0) return 58;
    if (m00 && !d00) return 57;
    if (y0) return 56;
    return 0;
  }
  // An unknown year is accepted only with nothing known below it: 00.00.0000 gives 0. These two
  // tests come first, so 15.00.0000 gives 59 and not the 57 it would reach further down.
  if (y0 && !m00 && !m0) return 59;
  if (y0 && (m00 || m0) && !d00 && !d0) return 59;
  if (d0 && (m00 || m0)) return 62;
  if (d0) return 61;
  if (m0 && d00 && y0) return 63;
  if (m0 && d00) return 60;
  if (m0) return 58;
  if (m00 && !d00) return 57;
  return 0;
}

std::pair<std::string, std::string> splitRange(const std::string& value, const std::string& separator) {
  if (separator.empty()) {
    // An odd length leaves the extra character in the second half; "01010202" gives "0101" and
    // "0202".
    const std::size_t half = value.size() / 2;
    return {value.substr(0, half), value.substr(half)};
  }
  const std::size_t pos = value.find(separator);
  if (pos == std::string::npos) return {value, std::string()};
  return {value.substr(0, pos), value.substr(pos + separator.size())};
}

// Only the order of the two halves within one year matters. For 20.12 to 10.01 and years starting
// at 2024, option 1 gives 2024 and 2025, option 2 gives 2023 and 2024. Equal dates change nothing.
void adjustDatumBereichYears(const std::pair<std::string, std::string>& parts, const std::string& pattern, bool sync,
                             int yearOption, std::pair<int, int>& years) {
  if (yearOption == 0) return;
  DatumMitMuster first{parts.first, pattern};
  DatumMitMuster second{parts.second, pattern};
  completeDatePattern(first, pattern, sync, 2000);  // a leap year, so that 29.02 parses
  completeDatePattern(second, pattern, sync, 2000);
  if (parseDateStrict(second) < parseDateStrict(first)) {
    if (yearOption == 2) {
      years.first -= 1;
    } else if (yearOption == 1) {
      years.second += 1;
    }
  }
}

// Appends two dates to out, the start first, and keeps what it already holds. The halves are built
// anew here because the year adjustment completed its own copies with the year 2000.
void splitDatumBereichValue(const std::string& value, const std::string& separator, const std::string& pattern,
                            bool sync, int year, int yearOption, std::vector<DatumMitMuster>& out) {
  const auto parts = splitRange(value, separator);
  std::pair<int, int> years{year, year};
  adjustDatumBereichYears(parts, pattern, sync, yearOption, years);
  DatumMitMuster first{parts.first, pattern};
  DatumMitMuster second{parts.second, pattern};
  completeDatePattern(first, pattern, sync, years.first);
  completeDatePattern(second, pattern, sync, years.second);
  out.push_back(std::move(first));
  out.push_back(std::move(second));
}

}  // namespace dravelrules_51_0::RtDateUtil

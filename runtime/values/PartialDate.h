#pragma once

#include <string>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/values/DatePattern.h"

namespace dravelrules_51_0 {

// One part of a date: its pattern letter and the text of an unknown value.
class DatumsTeil {
 public:
  static const DatumsTeil& jahr();
  static const DatumsTeil& monat();
  static const DatumsTeil& tag();
  static const DatumsTeil& stunde();
  // 'J' year, 'M' month, 'T' day; any other letter raises std::runtime_error.
  static const DatumsTeil& byGermanLetter(char letter);

  char getLetter() const { return letter_; }
  const std::string& getZeroText() const { return zeroText_; }
  bool occursIn(const std::string& pattern) const { return pattern.find(letter_) != std::string::npos; }
  friend bool operator==(const DatumsTeil& a, const DatumsTeil& b) { return a.letter_ == b.letter_; }

 private:
  DatumsTeil(char letter, std::string zeroText) : letter_(letter), zeroText_(std::move(zeroText)) {}

  char letter_;
  std::string zeroText_;
};

// The end of a period a date is completed to.
class DatumsGrenze {
 public:
  static const DatumsGrenze& anfang();
  static const DatumsGrenze& ende();
  static const DatumsGrenze& of(bool isAnfang) { return isAnfang ? anfang() : ende(); }

  int getValue() const { return value_; }
  bool isAnfang() const { return value_ == 0; }
  // "01" at the start, "12" at the end.
  const char* getMonthText() const { return isAnfang() ? "01" : "12"; }

 private:
  explicit DatumsGrenze(int value) : value_(value) {}
  int value_;
};

// Kinds of partially known dates.
enum Teilbekanntheit : int { BEKANNT = 0, TAG_OPTIONAL = 1, MONAT_OPTIONAL = 2, JAHR_OPTIONAL = 3 };

}  // namespace dravelrules_51_0

// Partially known dates (unknown parts written as "00" or "0000") and
// date-range texts.
namespace dravelrules_51_0::RtDateUtil {

// Unknown parts sort after every known date of their period: the date is
// completed to the period's end, plus 24 hours and one millisecond per known part.
boost::posix_time::ptime parseDate(const DatumMitMuster& date);
void completeToBoundary(DatumMitMuster& date, const DatumsGrenze& boundary);
// Not-a-date-time on any error.
boost::posix_time::ptime parseToBoundary(DatumMitMuster date, const DatumsGrenze& boundary, int year);

std::string partText(const DatumMitMuster& date, const DatumsTeil& part);
bool isPartUnknown(const DatumMitMuster& date, const DatumsTeil& part);
// True when the value changed.
bool setPartText(DatumMitMuster& date, const DatumsTeil& part, const std::string& text);
bool setPartIfUnknown(DatumMitMuster& date, const DatumsTeil& part, const std::string& text);
// Unknown day and month become "01", an unknown year "2000"; lists what it replaced.
void fillMissingDateParts(DatumMitMuster& date, std::vector<const DatumsTeil*>& replaced);
// Writes the listed parts' zero texts back.
void setDateParts(DatumMitMuster& date, const std::vector<const DatumsTeil*>& parts);
void completePartial(DatumMitMuster& date, const DatumsGrenze& boundary);
std::string lastDayText(const DatumMitMuster& date);
// Formal error number for a partially known date of the given kind; 0 when acceptable.
int teilbekanntesDatumFehlerId(const DatumMitMuster& date, int kind);

// Before and after the first separator; an empty separator cuts in the middle.
std::pair<std::string, std::string> splitRange(const std::string& value, const std::string& separator);
// Year option 1: an end before the start lies in the next year; 2: the start lies in the previous year.
void splitDatumBereichValue(const std::string& value, const std::string& separator, const std::string& pattern,
                            bool sync, int year, int yearOption, std::vector<DatumMitMuster>& out);
void adjustDatumBereichYears(const std::pair<std::string, std::string>& parts, const std::string& pattern, bool sync,
                             int yearOption, std::pair<int, int>& years);

}  // namespace dravelrules_51_0::RtDateUtil

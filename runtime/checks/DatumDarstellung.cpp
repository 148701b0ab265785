/*
 * Validates the date options and converts dates between the internal pattern and a display pattern
 * derived from it. The constructor settles separators and part order; displayPattern then builds
 * the display format that the conversions and length methods share. Single dates and both halves
 * of a range go through convert, which parses with one pattern and formats with the other. If the
 * caller set no option at all, the conversions return the value untouched, without parsing it.
 */
#include "runtime/checks/DatumDarstellung.h"

#include <algorithm>

#include "runtime/values/DatePattern.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

constexpr const char* kNull = "null";

// Exactly the six arrangements of J, M and T are accepted, so a valid order names each part once;
// "TM" or "TTM" fails.
bool isValidOrder(const std::string& order) {
  static const char* const kOrders[] = {"JMT", "JTM", "MTJ", "MJT", "TMJ", "TJM"};
  return std::any_of(std::begin(kOrders), std::end(kOrders), [&](const char* o) { return order == o; });
}

// Apostrophes quote literal text in a pattern and do not appear in a formatted date: "yyyy'T'MM"
// has 9 characters but counts as 7.
int lengthWithoutApostrophes(const std::string& pattern) {
  return static_cast<int>(pattern.size() - RtStringUtil::countChar(pattern, '\''));
}

}  // namespace

DatumDarstellung::DatumDarstellung(int referenceYear, const DarstellungsOptionen& options)
    : datumTrenner_(options.getOption("DatumTrenner")),
      datumBereichTrenner_(options.getOption("DatumBereichTrenner")),
      referenceYear_(referenceYear),
      active_(!options.isEmpty()) {
  // Without options nothing is set that could conflict.
  if (!active_) return;
  const std::string order = options.getOption("DatumReihenfolge");
  if (order != kNull) {
    if (!isValidOrder(order)) {
      throw UngueltigeDarstellungsInformationException("Ungueltige Reihenfolge '" + order + "' fuer Datumsbestandteile.");
    }
    // The vector keeps addresses of the parts that byGermanLetter returns by reference; it does
    // not own them.
    for (char letter : order) reihenfolge_.push_back(&DatumsTeil::byGermanLetter(letter));
  }
  const std::string zeros = options.getOption("DatumNullenOptional");
  // Unset and "n" both leave this off; a value other than "j" or "n" is rejected just below.
  nullenOptional_ = zeros == "j";
  if (zeros != kNull && zeros != "j" && zeros != "n") {
    throw UngueltigeDarstellungsInformationException("Schluessel 'DatumNullenOptional' hat unzulaessigen Wert '" + zeros +
                                                     "'");
  }
  const bool trennerSet = datumTrenner_ != kNull;
  const bool bereichTrennerSet = datumBereichTrenner_ != kNull;
  if (trennerSet) {
    if (datumTrenner_ == " ") {
      throw UngueltigeDarstellungsInformationException("Datumstrenner darf nicht das Leerzeichen sein");
    }
    // An empty text passes here, and the display pattern then joins its parts with nothing between
    // them. The range separator below must have exactly one character.
    if (datumTrenner_.size() >= 2) {
      throw UngueltigeDarstellungsInformationException("Datumstrenner darf nur ein Zeichen umfassen ('" + datumTrenner_ +
                                                       "')");
    }
  }
  if (bereichTrennerSet && datumBereichTrenner_.size() != 1) {
    throw UngueltigeDarstellungsInformationException("DatumsBereichtrenner darf nur ein Zeichen umfassen");
  }
  const bool orderSet = !reihenfolge_.empty();
  // All three are set or none is. With only DatumTrenner given, the flags are true, false, false,
  // the first comparison fails and the constructor throws. Later code relies on this: a non-empty
  // reihenfolge_ means that both separators are set.
  if (!(trennerSet == bereichTrennerSet && bereichTrennerSet == orderSet)) {
    throw UngueltigeDarstellungsInformationException(
        "Wenn fuer einen der Schluessel 'DatumTrenner', 'DatumBereichTrenner' oder 'DatumReihenfolge' ein Wert "
        "spezifiziert wird, muss fuer die anderen Schluessel auch ein Wert spezifiziert werden.");
  }
  // Without leading zeros the parts vary in length, so only a separator shows where one ends:
  // "1112024" could be 1.11. or 11.1.
  if (nullenOptional_ && (!trennerSet || datumTrenner_.empty())) {
    throw UngueltigeDarstellungsInformationException("DatumNullenOptional gewaehlt, aber keinen DatumTrenner spezifiziert.");
  }
  // With the same character for both, the end of the first date in a range could not be told from
  // a break between its parts.
  if (trennerSet && datumTrenner_ == datumBereichTrenner_) {
    throw UngueltigeDarstellungsInformationException("DatumTrenner und DatumBereichTrenner muessen verschieden sein.");
  }
}

// Builds the display format from the configured order, keeping only the parts that occur in the
// pattern. With order "TMJ", separator "." and a pattern of month and year, the day is skipped and
// the result is the month token, ".", then "yyyy".
std::string DatumDarstellung::displayPattern(const std::string& pattern) const {
  // Patterns with hours keep their internal form, whatever order or separator is configured.
  if (pattern.find("HH") != std::string::npos) return pattern;
  if (reihenfolge_.empty()) return nullenOptional_ ? RtDateUtil::withoutLeadingZeros(pattern) : pattern;
  const std::string joiner = datumTrenner_ != kNull ? datumTrenner_ : RtDateUtil::datePatternSeparator(pattern);
  std::vector<std::string> tokens;
  for (const DatumsTeil* part : reihenfolge_) {
    if (!part->occursIn(pattern)) continue;
    if (*part == DatumsTeil::jahr()) {
      tokens.emplace_back("yyyy");
    } else if (*part == DatumsTeil::monat()) {
      tokens.push_back(RtDateUtil::monthToken(nullenOptional_));
    } else {
      tokens.push_back(RtDateUtil::dayToken(nullenOptional_));
    }
  }
  return RtStringUtil::join(tokens, joiner);
}

std::string DatumDarstellung::getDisplayDatumFormat(const std::string& pattern) const {
  return active_ ? displayPattern(pattern) : pattern;
}

// Common path of the conversions. The value travels together with its pattern because the
// preparing steps work on both and the two must keep matching until the date is parsed.
std::string DatumDarstellung::convert(const std::string& value, const std::string& from, const std::string& to,
                                      bool fill, int year) const {
  DatumMitMuster date{value, from};
  // Records the parts that received placeholders so that setDateParts can put them back into the
  // result. Without fill it stays empty.
  std::vector<const DatumsTeil*> replaced;
  if (fill) RtDateUtil::fillMissingDateParts(date, replaced);
  // Decided before syncTrailingSeparator receives the date, so nothing that call does to the
  // pattern can affect the answer.
  const bool withoutYear = RtDateUtil::isDayMonthWithoutYear(date.pattern);
  RtDateUtil::syncTrailingSeparator(date);
  // A day and month alone do not make a full date for parsing, so the year chosen by the caller is
  // added. It shows in the result only if the target pattern has a year.
  if (withoutYear) RtDateUtil::appendYearToDate(date, year);
  DatumMitMuster result{RtDateUtil::formatDateByPattern(RtDateUtil::parseDateLenient(date), to), to};
  RtDateUtil::setDateParts(result, replaced);
  return result.value;
}

std::string DatumDarstellung::datumToDisplay(const std::string& value, const std::string& pattern, bool fill) const {
  return active_ ? convert(value, pattern, displayPattern(pattern), fill, referenceYear_) : value;
}

std::string DatumDarstellung::datumFromDisplay(const std::string& value, const std::string& pattern, bool fill) const {
  return active_ ? convert(value, displayPattern(pattern), pattern, fill, referenceYear_) : value;
}

// Splits at the internal separator, converts each half and joins them with the display separator:
// with argument "/" and option "-", a range split at "/" comes back joined by "-".
std::string DatumDarstellung::datumBereichToDisplay(const std::string& value, const std::string& pattern,
                                                    const std::string& separator, int rangeOption) const {
  if (!active_) return value;
  const auto parts = RtDateUtil::splitRange(value, separator);
  // Both halves start from the reference year. The adjustment must run before either conversion,
  // as each half is converted with its own year from this pair.
  std::pair<int, int> years{referenceYear_, referenceYear_};
  RtDateUtil::adjustDatumBereichYears(parts, pattern, needsTrailingSeparatorSync(pattern), rangeOption, years);
  const std::string display = displayPattern(pattern);
  return convert(parts.first, pattern, display, false, years.first) + getDatumBereichTrenner(separator) +
         convert(parts.second, pattern, display, false, years.second);
}

std::string DatumDarstellung::datumBereichFromDisplay(const std::string& value, const std::string& pattern,
                                                      const std::string& separator, int rangeOption) const {
  if (!active_) return value;
  // The reverse direction: the input is split at the display separator, and the year adjustment
  // gets the display pattern because the halves are still in that form.
  const auto parts = RtDateUtil::splitRange(value, getDatumBereichTrenner(separator));
  const std::string display = displayPattern(pattern);
  std::pair<int, int> years{referenceYear_, referenceYear_};
  RtDateUtil::adjustDatumBereichYears(parts, display, needsTrailingSeparatorSync(display), rangeOption, years);
  return convert(parts.first, display, pattern, false, years.first) + separator +
         convert(parts.second, display, pattern, false, years.second);
}

std::string DatumDarstellung::getDatumBereichTrenner(const std::string& separator) const {
  return datumBereichTrenner_ != kNull ? datumBereichTrenner_ : separator;
}

// True only for a day and month without a year, with "." as separator and the day ordered before
// the month. Order "TMJ" has the day at 0 and the month at 1, so it qualifies; "MTJ" does not.
bool DatumDarstellung::needsTrailingSeparatorSync(const std::string& pattern) const {
  if (datumTrenner_ != "." || !RtDateUtil::isDayMonthWithoutYear(pattern) || reihenfolge_.empty()) return false;
  const auto position = [&](const DatumsTeil& part) {
    return std::find_if(reihenfolge_.begin(), reihenfolge_.end(), [&](const DatumsTeil* p) { return *p == part; });
  };
  return position(DatumsTeil::tag()) < position(DatumsTeil::monat());
}

int DatumDarstellung::getMinDatumLaenge(const std::string& pattern) const {
  return lengthWithoutApostrophes(displayPattern(pattern));
}

// Measures the longest form: the trailing dot is added where the display pattern calls for it, and
// leading zeros are restored before counting.
int DatumDarstellung::getMaxDatumLaenge(const std::string& pattern) const {
  std::string display = displayPattern(pattern);
  if (needsTrailingSeparatorSync(display)) display += '.';
  return lengthWithoutApostrophes(RtDateUtil::withLeadingZeros(display));
}

// Two dates plus the separator in effect: a longest date of 10 characters and a one-character
// separator give 21.
int DatumDarstellung::getMaxDatumBereichLaenge(const std::string& pattern, const std::string& separator) const {
  return 2 * getMaxDatumLaenge(pattern) + static_cast<int>(getDatumBereichTrenner(separator).size());
}

int DatumDarstellung::getMinDatumBereichLaenge(const std::string& pattern, const std::string& separator) const {
  return 2 * getMinDatumLaenge(pattern) + static_cast<int>(getDatumBereichTrenner(separator).size());
}

}  // namespace dravelrules_51_0

/*
 * Holds a date-time range and tests it against others. The constructor refuses not-a-date-time,
 * which the date library could not order against other times.
 */
#include "runtime/values/DatumBereich.h"

#include <algorithm>
#include <stdexcept>

namespace dravelrules_51_0 {

DatumBereich::DatumBereich(const boost::posix_time::ptime& start, const boost::posix_time::ptime& end,
                           ValidationLogger& logger)
    : start_(start), end_(end), logger_(logger.getLogger()) {
  if (start.is_not_a_date_time() || end.is_not_a_date_time()) {
    throw std::runtime_error("Der Konstruktor DatumBereich darf nicht mit einem invaliden Datum aufgerufen werden.");
  }
}

// Both ranges must be valid: a reversed one from day 10 to day 5 would otherwise seem to overlap
// days 1 to 20.
bool DatumBereich::overlaps(const DatumBereich& other) const {
  return isValid() && other.isValid() && end_ >= other.start_ && other.end_ >= start_;
}

bool DatumBereich::overlapsAny(const std::vector<DatumBereich>& others) const {
  return std::any_of(others.begin(), others.end(), [this](const DatumBereich& o) { return overlaps(o); });
}

}  // namespace dravelrules_51_0

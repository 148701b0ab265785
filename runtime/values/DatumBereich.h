#pragma once

#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "runtime/foundation/ValidationLogger.h"

namespace dravelrules_51_0 {

// A closed interval of two date-times, both with a time; start after end is
// allowed and makes it invalid.
class DatumBereich {
 public:
  DatumBereich(const boost::posix_time::ptime& start, const boost::posix_time::ptime& end, ValidationLogger& logger);

  const boost::posix_time::ptime& getStart() const { return start_; }
  const boost::posix_time::ptime& getEnd() const { return end_; }
  bool isValid() const { return start_ <= end_; }
  // Touching end points overlap.
  bool overlaps(const DatumBereich& other) const;
  bool overlapsAny(const std::vector<DatumBereich>& others) const;

 private:
  boost::posix_time::ptime start_;
  boost::posix_time::ptime end_;
  ValidationLogger logger_;
};

}  // namespace dravelrules_51_0

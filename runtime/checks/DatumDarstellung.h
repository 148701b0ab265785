#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/checks/DarstellungsOptionen.h"
#include "runtime/values/PartialDate.h"

namespace dravelrules_51_0 {

class UngueltigeDarstellungsInformationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How dates are displayed: separator, range separator, order of the parts and
// leading zeros, read and validated from the display options. The
// conversions change nothing when the caller gave no options at all.
class DatumDarstellung {
 public:
  DatumDarstellung(int referenceYear, const DarstellungsOptionen& options);

  std::string getDisplayDatumFormat(const std::string& pattern) const;
  // fill: unknown parts ("00", "0000") get placeholders for the conversion and come back afterwards.
  std::string datumToDisplay(const std::string& value, const std::string& pattern, bool fill) const;
  std::string datumFromDisplay(const std::string& value, const std::string& pattern, bool fill) const;
  std::string datumBereichToDisplay(const std::string& value, const std::string& pattern, const std::string& separator,
                                    int rangeOption) const;
  std::string datumBereichFromDisplay(const std::string& value, const std::string& pattern,
                                      const std::string& separator, int rangeOption) const;
  std::string getDatumBereichTrenner(const std::string& separator) const;
  bool needsTrailingSeparatorSync(const std::string& pattern) const;
  int getMaxDatumLaenge(const std::string& pattern) const;
  int getMinDatumLaenge(const std::string& pattern) const;
  int getMaxDatumBereichLaenge(const std::string& pattern, const std::string& separator) const;
  int getMinDatumBereichLaenge(const std::string& pattern, const std::string& separator) const;

  int getReferenceYear() const { return referenceYear_; }

 private:
  std::string displayPattern(const std::string& pattern) const;
  std::string convert(const std::string& value, const std::string& from, const std::string& to, bool fill,
                      int year) const;

  std::string datumTrenner_;
  std::string datumBereichTrenner_;
  std::vector<const DatumsTeil*> reihenfolge_;
  bool nullenOptional_ = false;
  int referenceYear_;
  bool active_;  // the caller gave at least one option
};

}  // namespace dravelrules_51_0

#pragma once

#include <cstdint>
#include <string>

namespace dravelrules_51_0 {

// Display layout of the tax numbers of one federal state, supplied by the host.
class IFormatierung {
 public:
  virtual ~IFormatierung() = default;

  virtual int32_t getStellenBezirk() const = 0;        // digits of the district part
  virtual int32_t getStellenFinanzamt() const = 0;     // trailing tax-office digits shown
  virtual int32_t getStellenPruefziffer() const = 0;   // not read by the verifiers
  virtual int32_t getStellenUnterscheidung() const = 0;
  virtual const std::string& getText1() const = 0;     // before the tax-office digits
  virtual const std::string& getText2() const = 0;     // after the tax-office digits
  virtual const std::string& getText3() const = 0;     // after the district part
  virtual const std::string& getText4() const = 0;     // before the check digit
};

}  // namespace dravelrules_51_0

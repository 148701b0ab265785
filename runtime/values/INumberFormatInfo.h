#pragma once

namespace dravelrules_51_0 {

// What turning a field text into a number needs to know of the field's
// format: an empty field of a number format without sign can only be too small.
class INumberFormatInfo {
 public:
  virtual bool isNumberFormat() const { return false; }
  // Meaningful for number formats only: a leading minus is allowed.
  virtual bool isSignAllowed() const { return false; }

 protected:
  ~INumberFormatInfo() = default;
};

}  // namespace dravelrules_51_0

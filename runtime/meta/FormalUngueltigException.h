#pragma once

#include <stdexcept>
#include <string>

namespace dravelrules_51_0 {

// A value that fails the formal check of its field in a conversion.
class FormalUngueltigException : public std::runtime_error {
 public:
  explicit FormalUngueltigException(const std::string& meldung) : std::runtime_error(meldung) {}
};

}  // namespace dravelrules_51_0

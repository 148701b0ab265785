#pragma once

#include <string>
#include <string_view>

namespace dravelrules_51_0 {

// Validator of the VAT identification numbers of one country prefix.
class IUstIdNrValidator {
 public:
  virtual ~IUstIdNrValidator() = default;

  // nationalerTeil: the text after the two-letter prefix. Never throws;
  // a malformed part is simply invalid.
  virtual bool isValid(std::string_view nationalerTeil) const = 0;

  virtual std::string getLaendercode() const = 0;
};

}  // namespace dravelrules_51_0

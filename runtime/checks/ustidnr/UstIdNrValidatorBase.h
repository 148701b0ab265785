#pragma once

namespace dravelrules_51_0 {

// Second base of every country validator: the character classes the rules use.
class UstIdNrValidatorBase {
 public:
  virtual ~UstIdNrValidatorBase() = default;

  static bool isBuchstabe(char c) { return c >= 'A' && c <= 'Z'; }  // ASCII capitals only
  static bool isZiffer(char c) { return c >= '0' && c <= '9'; }
};

}  // namespace dravelrules_51_0

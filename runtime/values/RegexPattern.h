#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace dravelrules_51_0 {

// A compiled pattern, always anchored at both ends and in UTF mode, so it
// describes a whole value. Throws std::runtime_error
// "Pattern <pattern> nicht valide" for an invalid pattern.
class RegexPattern {
 public:
  static constexpr uint32_t kFixedOptions = PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_UTF;

  explicit RegexPattern(const std::string& pattern, int extraOptions = 0);
  RegexPattern(const RegexPattern& other);
  RegexPattern(RegexPattern&& other) noexcept;
  RegexPattern& operator=(RegexPattern other) noexcept;
  ~RegexPattern();

  const pcre2_code* code() const { return code_; }

 private:
  pcre2_code* code_ = nullptr;
};

}  // namespace dravelrules_51_0

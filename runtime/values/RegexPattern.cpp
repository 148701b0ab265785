/*
 * Owns one compiled PCRE2 code: the constructor compiles or throws, copies duplicate the code,
 * moves leave the source null, and the destructor frees what is left.
 */
#include "runtime/values/RegexPattern.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace dravelrules_51_0 {

RegexPattern::RegexPattern(const std::string& pattern, int extraOptions) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), PCRE2_ZERO_TERMINATED,
                        static_cast<uint32_t>(extraOptions) | kFixedOptions, &errorCode, &errorOffset, nullptr);
  if (code_ == nullptr) {
    throw std::runtime_error("Pattern " + pattern + " nicht valide");
  }
}

RegexPattern::RegexPattern(const RegexPattern& other) {
  if (other.code_ != nullptr) {
    code_ = pcre2_code_copy(other.code_);
    if (code_ == nullptr) throw std::bad_alloc();
  }
}

RegexPattern::RegexPattern(RegexPattern&& other) noexcept : code_(std::exchange(other.code_, nullptr)) {}

// Taken by value, so copying or moving happens before the swap; the old code leaves with the
// parameter, and self-assignment needs no test.
RegexPattern& RegexPattern::operator=(RegexPattern other) noexcept {
  std::swap(code_, other.code_);
  return *this;
}

RegexPattern::~RegexPattern() {
  if (code_ != nullptr) pcre2_code_free(code_);
}

}  // namespace dravelrules_51_0

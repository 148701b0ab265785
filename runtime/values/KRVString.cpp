/*
 * Joins texts while combining the empty and absent flags by separate rules, and hands out two
 * shared constants, each built on first use and carrying just one of the flags.
 */
#include "runtime/values/KRVString.h"

namespace dravelrules_51_0 {

const KRVString& KRVString::emptyString() {
  static const KRVString value("", true, false);
  return value;
}

const KRVString& KRVString::absentString() {
  static const KRVString value("", false, true);
  return value;
}

KRVString KRVString::concat(const KRVString& other) const {
  return KRVString(text_ + other.text_, empty_ && other.empty_, absent_ || other.absent_);
}

KRVString KRVString::concat(std::string_view text) const {
  std::string joined = text_;
  joined.append(text);
  return KRVString(std::move(joined), empty_ && text.empty(), absent_);
}

}  // namespace dravelrules_51_0

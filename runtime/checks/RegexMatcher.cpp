/*
 * Matches a pattern against a whole subject with PCRE2 and gives access to its groups. matches
 * must run first: it fills the match data that getGroup reads and records whether a limit ended
 * the attempt. Pattern and subject are held by address and must outlive the matcher.
 */
#include "runtime/checks/RegexMatcher.h"

#include <new>

namespace dravelrules_51_0 {

namespace {

// Shared and only read while matching, so one context serves every thread.
const pcre2_match_context* limitedMatchContext() {
  // Initialisation of a local static is thread-safe, and if creation throws, the next call tries
  // again.
  static pcre2_match_context* const context = [] {
    pcre2_match_context* c = pcre2_match_context_create(nullptr);
    if (c == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(c, RegexMatcher::kMatchLimit);
    pcre2_set_depth_limit(c, RegexMatcher::kDepthLimit);
    return c;
  }();
  return context;
}

}  // namespace

RegexMatcher::RegexMatcher(const RegexPattern& pattern, const std::string& subject)
    : subject_(&subject), pattern_(&pattern), matchData_(pcre2_match_data_create_from_pattern(pattern.code(), nullptr)) {
  if (matchData_ == nullptr) throw std::bad_alloc();
}

RegexMatcher::~RegexMatcher() { pcre2_match_data_free(matchData_); }

bool RegexMatcher::matches() {
  startOffset_ = 0;
  matched_ = false;
  limitHit_ = false;
  const int rc = pcre2_match(pattern_->code(), reinterpret_cast<PCRE2_SPTR>(subject_->data()), subject_->size(),
                             startOffset_, 0, matchData_, const_cast<pcre2_match_context*>(limitedMatchContext()));
  if (rc <= 0) {
    // Running into a limit also returns false; this flag is what separates "gave up" from "does
    // not match".
    limitHit_ = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
    return false;
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
  startOffset_ = ovector[1];
  // A match of a part is not enough: for a subject of 5 bytes the offsets must be 0 and 5, not 0
  // and 4.
  matched_ = ovector[0] == 0 && ovector[1] == subject_->size();
  return matched_;
}

std::string RegexMatcher::getGroup(int i) const {
  if (!matched_ || i < 0 || i >= groupCount()) return std::string();
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
  const PCRE2_SIZE start = ovector[2 * i];
  const PCRE2_SIZE end = ovector[2 * i + 1];
  // A group that took no part in the match yields the same empty string as one that matched
  // nothing.
  if (start == PCRE2_UNSET || end == PCRE2_UNSET || end < start) return std::string();
  return subject_->substr(start, end - start);
}

// Includes group 0, the whole match: a pattern with two groups gives 3, so the valid indices are 0
// to 2.
int RegexMatcher::groupCount() const { return static_cast<int>(pcre2_get_ovector_count(matchData_)); }

}  // namespace dravelrules_51_0

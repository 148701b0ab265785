/*
 * Runs one PCRE2 match of a RegexPattern against a whole subject and reads group texts out of the
 * match data. The constructor borrows match data from the calling thread's kept ones or creates
 * it, matches() fills it, getGroup() cuts texts by it, and the destructor hands it back. Matches
 * share one process-wide context with limits, and limit hits go to a thread-local counter that
 * RegexLimitWatch compares with its starting value.
 */
#include "runtime/values/RegexMatcher.h"

#include <cstdint>
#include <memory>
#include <new>

#include "base/ThreadKept.h"

namespace dravelrules_51_0 {

namespace {

// Shared and only read while matching, so one context serves every thread.
const pcre2_match_context* limitedMatchContext() {
  static pcre2_match_context* const context = [] {
    pcre2_match_context* c = pcre2_match_context_create(nullptr);
    if (c == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(c, RegexMatcher::kMatchLimit);
    pcre2_set_depth_limit(c, RegexMatcher::kDepthLimit);
    return c;
  }();
  return context;
}

// Only grows, since a RegexLimitWatch sees a hit as a difference from the count it started with.
thread_local std::uint64_t limitHits = 0;

std::uint32_t groupPairs(const pcre2_code* code) {
  std::uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  return captures + 1;
}

}  // namespace

// Match data of finished matchers of this thread are kept for the next ones:
// PCRE2 keeps its backtracking frames in the match data, so a reused one
// matches without allocating.
struct RegexMatcher::MatchData {
  explicit MatchData(pcre2_match_data* made) : data(made) {}
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* const data;
  using Kept = olva::base::ThreadKept<MatchData, 8>;
};

// Match data with room for every group of the pattern.
std::unique_ptr<RegexMatcher::MatchData> RegexMatcher::takeMatchData(const pcre2_code* code, std::uint32_t pairs) {
  // Larger match data fits as well: a pattern with two groups needs 3 pairs, so kept data with 5
  // is taken and data with 2 is not.
  std::unique_ptr<MatchData> kept =
      MatchData::Kept::take([pairs](const MatchData& m) { return pcre2_get_ovector_count(m.data) >= pairs; });
  if (kept != nullptr) return kept;
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
  if (data == nullptr) throw std::bad_alloc();
  return std::make_unique<MatchData>(data);
}

RegexMatcher::RegexMatcher(const RegexPattern& pattern, const std::string& subject)
    : subject_(&subject),
      pattern_(&pattern),
      groupPairs_(groupPairs(pattern.code())),
      kept_(takeMatchData(pattern.code(), groupPairs_)),
      matchData_(kept_->data) {}

RegexMatcher::~RegexMatcher() { MatchData::Kept::keep(std::move(kept_)); }

bool RegexMatcher::matches() {
  startOffset_ = 0;
  matched_ = false;
  limitHit_ = false;
  const int rc = pcre2_match(pattern_->code(), reinterpret_cast<PCRE2_SPTR>(subject_->data()), subject_->size(),
                             startOffset_, 0, matchData_, const_cast<pcre2_match_context*>(limitedMatchContext()));
  if (rc <= 0) {
    limitHit_ = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
    if (limitHit_) ++limitHits;
    return false;
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
  startOffset_ = ovector[1];
  // The pattern is anchored, but \K can still move the reported start, so the range is checked
  // against the whole subject.
  matched_ = ovector[0] == 0 && ovector[1] == subject_->size();
  return matched_;
}

std::string RegexMatcher::getGroup(int i) const {
  // The bound is the pattern's own group count, not that of the match data, which may have been
  // made for a larger pattern.
  if (!matched_ || i < 0 || i >= groupCount()) return std::string();
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
  const PCRE2_SIZE start = ovector[2 * i];
  const PCRE2_SIZE end = ovector[2 * i + 1];
  if (start == PCRE2_UNSET || end == PCRE2_UNSET || end < start) return std::string();
  return subject_->substr(start, end - start);
}

int RegexMatcher::groupCount() const { return static_cast<int>(groupPairs_); }

std::uint64_t RegexMatcher::limitHitsOfThisThread() { return limitHits; }

}  // namespace dravelrules_51_0

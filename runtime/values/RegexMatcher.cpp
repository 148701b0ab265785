#include "runtime/values/RegexMatcher.h"

#include <cstdint>
#include <iterator>
#include <new>
#include <vector>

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

// Match data of finished matchers of this thread, kept for the next ones:
// PCRE2 keeps its backtracking frames in the match data, so a reused one
// matches without allocating.
class MatchDataPool {
 public:
  static constexpr std::size_t kKept = 8;

  MatchDataPool() = default;
  MatchDataPool(const MatchDataPool&) = delete;
  MatchDataPool& operator=(const MatchDataPool&) = delete;
  ~MatchDataPool() {
    for (pcre2_match_data* data : frei_) pcre2_match_data_free(data);
  }

  // Match data with room for every group of the pattern.
  pcre2_match_data* take(const pcre2_code* code, std::uint32_t pairs) {
    for (auto it = frei_.rbegin(); it != frei_.rend(); ++it) {
      if (pcre2_get_ovector_count(*it) >= pairs) {
        pcre2_match_data* data = *it;
        frei_.erase(std::next(it).base());
        return data;
      }
    }
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    if (data == nullptr) throw std::bad_alloc();
    return data;
  }

  void giveBack(pcre2_match_data* data) {
    if (frei_.size() < kKept) {
      frei_.push_back(data);
    } else {
      pcre2_match_data_free(data);
    }
  }

 private:
  std::vector<pcre2_match_data*> frei_;
};

MatchDataPool& matchDataPool() {
  thread_local MatchDataPool pool;
  return pool;
}

thread_local std::uint64_t limitHits = 0;

std::uint32_t groupPairs(const pcre2_code* code) {
  std::uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  return captures + 1;
}

}  // namespace

RegexMatcher::RegexMatcher(const RegexPattern& pattern, const std::string& subject)
    : subject_(&subject),
      pattern_(&pattern),
      groupPairs_(groupPairs(pattern.code())),
      matchData_(matchDataPool().take(pattern.code(), groupPairs_)) {}

RegexMatcher::~RegexMatcher() { matchDataPool().giveBack(matchData_); }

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
  matched_ = ovector[0] == 0 && ovector[1] == subject_->size();
  return matched_;
}

std::string RegexMatcher::getGroup(int i) const {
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

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/values/RegexPattern.h"

namespace dravelrules_51_0 {

// One match of a pattern against one subject. Pattern and subject must
// outlive the matcher. Matching runs under match and depth limits: a pattern
// that hits one does not match, and limitHit() tells the caller so it can log it.
class RegexMatcher {
 public:
  static constexpr uint32_t kMatchLimit = 1'000'000;
  static constexpr uint32_t kDepthLimit = 10'000;

  RegexMatcher(const RegexPattern& pattern, const std::string& subject);
  RegexMatcher(const RegexPattern& pattern, std::string&& subject) = delete;
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;
  ~RegexMatcher();

  // True when the whole subject matches; false for no match, a subject that
  // is not valid UTF-8, or a hit limit.
  bool matches();
  // Text of group i of the last successful match (0: the whole match); empty
  // for a group that did not take part or a number beyond the groups.
  std::string getGroup(int i) const;
  int groupCount() const;
  bool limitHit() const { return limitHit_; }
  // Limit hits of all matchers of the calling thread so far.
  static std::uint64_t limitHitsOfThisThread();

 private:
  const std::string* subject_;
  const RegexPattern* pattern_;
  std::uint32_t groupPairs_;  // the whole match and one per group of the pattern
  struct MatchData;
  static std::unique_ptr<MatchData> takeMatchData(const pcre2_code* code, std::uint32_t pairs);

  std::unique_ptr<MatchData> kept_;  // taken from this thread's kept ones, given back at the end
  pcre2_match_data* matchData_;
  PCRE2_SIZE startOffset_ = 0;
  bool matched_ = false;
  bool limitHit_ = false;
};

// Tells whether a match of the calling thread hit a limit since the watch
// was made, for callers that match through code without a logger (the
// verifiers) and log afterwards.
class RegexLimitWatch {
 public:
  RegexLimitWatch() : start_(RegexMatcher::limitHitsOfThisThread()) {}
  bool limitHit() const { return RegexMatcher::limitHitsOfThisThread() != start_; }

 private:
  std::uint64_t start_;
};

}  // namespace dravelrules_51_0

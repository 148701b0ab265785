/*
 * Looks a pattern up by its text under one lock and compiles it on a miss.
 */
#include "runtime/values/RegexPatternCache.h"

namespace dravelrules_51_0 {

const RegexPattern& RegexPatternCache::get(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = patterns_.find(key);
  if (found == patterns_.end()) {
    // Compiled before the insert, so a throwing key leaves the map unchanged.
    RegexPattern compiled = compile_(key);
    found = patterns_.emplace(std::string(key), std::move(compiled)).first;
  }
  return found->second;
}

const RegexPattern& getCachedRegexPattern(std::string_view pattern) {
  static RegexPatternCache cache([](std::string_view text) { return RegexPattern(std::string(text)); });
  return cache.get(pattern);
}

}  // namespace dravelrules_51_0

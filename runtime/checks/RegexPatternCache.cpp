/*
 * Compiles each distinct pattern text once and hands out references to the stored result. One
 * mutex covers lookup and compilation, so threads never compile the same text twice.
 */
#include "runtime/checks/RegexPatternCache.h"

#include <mutex>
#include <unordered_map>

namespace dravelrules_51_0 {

namespace {
struct PatternCache {
  std::mutex mutex;
  std::unordered_map<std::string, RegexPattern> patterns;
};

PatternCache& patternCache() {
  static PatternCache instance;
  return instance;
}
}  // namespace

const RegexPattern& getCachedRegexPattern(const std::string& pattern) {
  PatternCache& c = patternCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto& cache = c.patterns;
  auto found = cache.find(pattern);
  if (found == cache.end()) {
    // Growth of an unordered_map does not move its elements, so references handed out earlier stay
    // valid.
    found = cache.emplace(pattern, RegexPattern(pattern)).first;
  }
  return found->second;
}

}  // namespace dravelrules_51_0

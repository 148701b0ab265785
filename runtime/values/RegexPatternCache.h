#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/values/RegexPattern.h"

namespace dravelrules_51_0 {

// Compiled patterns by a key text, each made once by the given function (which
// throws for a key it cannot compile; such a key is not kept). Entries live as
// long as the cache, so a returned reference stays valid; a hit allocates
// nothing. Thread-safe.
class RegexPatternCache {
 public:
  using Compile = RegexPattern (*)(std::string_view key);

  explicit RegexPatternCache(Compile compile) : compile_(compile) {}
  RegexPatternCache(const RegexPatternCache&) = delete;
  RegexPatternCache& operator=(const RegexPatternCache&) = delete;

  const RegexPattern& get(std::string_view key);

 private:
  // Hashes texts and views alike, so a view finds its entry without a copy.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  Compile compile_;
  std::mutex mutex_;
  std::unordered_map<std::string, RegexPattern, TextHash, std::equal_to<>> patterns_;
};

// The process-wide cache of patterns given as their text: of the rule
// built-in that tests a field against a pattern, and of the patterns the
// checks take from tables and definition data. Lives until unload; an
// invalid pattern throws on every call.
const RegexPattern& getCachedRegexPattern(std::string_view pattern);

}  // namespace dravelrules_51_0

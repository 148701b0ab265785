#pragma once

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace olva::util {

// A compiled PCRE2 pattern (8-bit code units). Matching runs under match and depth limits.
class RegExp {
public:
    static constexpr std::uint32_t MATCH_LIMIT = 1000000;
    static constexpr std::uint32_t DEPTH_LIMIT = 10000;

    // Throws std::runtime_error "Pattern <pattern> nicht valide" when the pattern does not compile.
    RegExp(const std::string& pattern, bool utf, std::uint32_t options);
    ~RegExp();
    RegExp(const RegExp&) = delete;
    RegExp& operator=(const RegExp&) = delete;

    // Frees the compiled pattern; a released pattern matches nothing.
    void release();

    const pcre2_code* code() const { return code_; }
    pcre2_match_context* matchContext() const { return matchContext_; }

    // The Unicode version of the PCRE2 build, such as "13.0.0".
    static std::string getUnicodeVersion();

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_context* matchContext_ = nullptr;
};

// Walks the matches of one pattern through one subject. Subject and pattern must outlive the
// matcher and stay unchanged while it is used. Offsets are bytes of the subject.
class RegExpMatcher {
public:
    RegExpMatcher(const RegExp& pattern, const std::string& subject);
    ~RegExpMatcher();
    RegExpMatcher(const RegExpMatcher&) = delete;
    RegExpMatcher& operator=(const RegExpMatcher&) = delete;

    bool findFirst();
    // Searches from the end of the last match; on failure nothing changes.
    bool findNext();
    // True only when the first match from the start covers the whole subject.
    bool matchesWhole();

    std::string group(std::size_t number) const;
    std::size_t groupCount() const { return groups_.size() / 2; }
    std::string textBefore() const;
    std::string textAfter() const;

    // True when the last search stopped at the match or depth limit (it then found nothing).
    bool hitMatchLimit() const { return hitLimit_; }

private:
    const std::string& subject_;
    const RegExp& pattern_;
    pcre2_match_data* matchData_;
    std::size_t searchOffset_ = 0;
    std::size_t beforeStart_ = 0;
    std::size_t beforeEnd_ = 0;
    std::size_t matchEnd_ = 0;
    std::vector<PCRE2_SIZE> groups_;  // (start, end) pairs of the last successful match
    bool hitLimit_ = false;
};

}  // namespace olva::util

/*
 * Wraps PCRE2 matching: one class owns the compiled pattern and its limits, the other steps
 * through a subject and keeps the offsets of the last hit. Texts are cut from the subject on
 * request, so they remain readable after a failed search.
 */
#include "util/RegExp.h"

#include <stdexcept>

namespace olva::util {

RegExp::RegExp(const std::string& pattern, bool utf, std::uint32_t options) {
    if (utf) options |= PCRE2_UTF;
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), PCRE2_ZERO_TERMINATED, options, &errorCode,
                          &errorOffset, nullptr);
    if (!code_) throw std::runtime_error("Pattern " + pattern + " nicht valide");
    matchContext_ = pcre2_match_context_create(nullptr);
    if (!matchContext_) {
        // The destructor does not run when a constructor throws, so the compiled code is freed
        // here.
        release();
        throw std::bad_alloc();
    }
    pcre2_set_match_limit(matchContext_, MATCH_LIMIT);
    pcre2_set_depth_limit(matchContext_, DEPTH_LIMIT);
}

RegExp::~RegExp() {
    release();
}

// The PCRE2 free functions accept null, and clearing the pointers lets the destructor call this
// again after an explicit release.
void RegExp::release() {
    pcre2_code_free(code_);
    code_ = nullptr;
    pcre2_match_context_free(matchContext_);
    matchContext_ = nullptr;
}

std::string RegExp::getUnicodeVersion() {
    // Without a buffer the call only reports the size needed.
    const int size = pcre2_config(PCRE2_CONFIG_UNICODE_VERSION, nullptr);
    if (size < 0) throw std::runtime_error("getUnicodeVersion: Buffersize nicht korrekt");
    std::vector<char> buffer(std::size_t(size) + 1, '\0');
    const int written = pcre2_config(PCRE2_CONFIG_UNICODE_VERSION, buffer.data());
    if (written < 0 || size == 0) throw std::runtime_error("getUnicodeVersion: Fehler in Funktionsaufruf");
    return std::string(buffer.data());
}

RegExpMatcher::RegExpMatcher(const RegExp& pattern, const std::string& subject)
    : subject_(subject), pattern_(pattern), matchData_(nullptr) {
    // A released pattern has no group count, so one offset pair is reserved; searches then return
    // false before using it.
    matchData_ = pattern.code() ? pcre2_match_data_create_from_pattern(pattern.code(), nullptr)
                                : pcre2_match_data_create(1, nullptr);
    if (!matchData_) throw std::bad_alloc();
    // Unset offsets make every group empty until a match succeeds.
    groups_.assign(2 * std::size_t(pcre2_get_ovector_count(matchData_)), PCRE2_UNSET);
}

RegExpMatcher::~RegExpMatcher() {
    pcre2_match_data_free(matchData_);
}

bool RegExpMatcher::findFirst() {
    searchOffset_ = 0;
    return findNext();
}

bool RegExpMatcher::findNext() {
    hitLimit_ = false;
    if (!pattern_.code()) return false;
    const int rc = pcre2_match(pattern_.code(), reinterpret_cast<PCRE2_SPTR>(subject_.data()), subject_.size(),
                               searchOffset_, 0, matchData_, pattern_.matchContext());
    if (rc <= 0) {
        // Errors other than these limits look like a plain failure to match.
        hitLimit_ = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT;
        return false;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(matchData_);
    groups_.assign(ovector, ovector + groups_.size());
    beforeStart_ = searchOffset_;
    beforeEnd_ = ovector[0];
    matchEnd_ = ovector[1];
    searchOffset_ = matchEnd_;
    return true;
}

// Does not look for a longer alternative: "a|ab" on "ab" first matches "a" and gives false.
bool RegExpMatcher::matchesWhole() {
    searchOffset_ = 0;
    return findNext() && groups_[0] == 0 && groups_[1] == subject_.size();
}

std::string RegExpMatcher::group(std::size_t number) const {
    if (number >= groupCount()) return std::string();
    const PCRE2_SIZE start = groups_[2 * number];
    const PCRE2_SIZE end = groups_[2 * number + 1];
    // A group that took no part is unset, and \K in a lookaround can put the start behind the end.
    if (start == PCRE2_UNSET || end < start) return std::string();
    return subject_.substr(start, end - start);
}

std::string RegExpMatcher::textBefore() const {
    if (beforeEnd_ < beforeStart_) return std::string();
    return subject_.substr(beforeStart_, beforeEnd_ - beforeStart_);
}

// Gives the whole subject before the first match, as matchEnd_ is still 0.
std::string RegExpMatcher::textAfter() const {
    return subject_.substr(matchEnd_);
}

}  // namespace olva::util

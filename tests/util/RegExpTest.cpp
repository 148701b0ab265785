/*
 * Runs compiled patterns over subject strings through a matcher and reads the groups and the
 * surrounding text of the current match. A pattern is compiled in its constructor, which throws
 * when the pattern is invalid; errors during a search show up as a failed search instead. The
 * matcher keeps the last match between calls, so findFirst or findNext has to succeed before
 * groups hold text. Subjects are kept in named strings that live as long as their matcher.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "util/RegExp.h"

using olva::util::RegExp;
using olva::util::RegExpMatcher;

TEST(RegExp, WalksMatchesWithTextAroundThem) {
    const RegExp digit("[0-9]", true, 0);
    const std::string subject = "a1b2";
    RegExpMatcher m(digit, subject);
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.group(0), "1");
    EXPECT_EQ(m.textBefore(), "a");
    EXPECT_EQ(m.textAfter(), "b2");
    ASSERT_TRUE(m.findNext());
    EXPECT_EQ(m.group(0), "2");
    // After findNext the text before the match starts at the end of the previous match, not at the
    // start of the subject: in "a1b2" the match "1" ends at byte 2, so "b" remains in front of
    // "2".
    EXPECT_EQ(m.textBefore(), "b");
    EXPECT_EQ(m.textAfter(), "");

    // A failed search leaves the last match in place.
    EXPECT_FALSE(m.findNext());
    EXPECT_EQ(m.group(0), "2");
    EXPECT_EQ(m.textBefore(), "b");
    EXPECT_EQ(m.textAfter(), "");

    // findFirst starts over.
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.group(0), "1");
}

TEST(RegExp, OffsetsAreBytesOfTheUtf8Subject) {
    const RegExp any("(.)([0-9])", true, 0);
    const std::string subject = "xä1ü";
    RegExpMatcher m(any, subject);
    ASSERT_TRUE(m.findFirst());
    // The dot has to take both bytes of ä. The subject holds x at byte 0, ä at 1, the digit at 3
    // and ü at 4, so an offset counted in characters would cut the neighbouring texts wrongly.
    EXPECT_EQ(m.group(1), "ä");
    EXPECT_EQ(m.textBefore(), "x");
    EXPECT_EQ(m.textAfter(), "ü");
}

TEST(RegExp, GroupsOutsideTheMatchAreEmpty) {
    const RegExp alternatives("(a)|(b)", true, 0);
    const std::string subject = "b";
    RegExpMatcher m(alternatives, subject);
    // The count includes group 0, the whole match, so two pairs of parentheses give 3 and the
    // valid indexes are 0 to 2.
    EXPECT_EQ(m.groupCount(), 3u);
    EXPECT_EQ(m.group(0), "");  // before any match
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.group(0), "b");
    EXPECT_EQ(m.group(1), "");  // did not take part
    EXPECT_EQ(m.group(2), "b");
    EXPECT_EQ(m.group(3), "");  // beyond the group count
}

TEST(RegExp, EmptyMatchIsFoundAgain) {
    const RegExp stars("x*", true, 0);
    const std::string subject = "ab";
    RegExpMatcher m(stars, subject);
    ASSERT_TRUE(m.findFirst());
    // The search goes on from the end of the last match. An empty match at 0 also ends at 0, so
    // the same match comes back, and a loop that runs until findNext fails would not end with such
    // a pattern.
    ASSERT_TRUE(m.findNext());
    EXPECT_EQ(m.group(0), "");
    EXPECT_EQ(m.textAfter(), "ab");
}

// The first match alone decides: "a|ab" on "ab" takes the alternative "a", ends at byte 1 and is
// not whole, although the second alternative would cover the subject.
TEST(RegExp, MatchesWholeTestsOnlyTheFirstMatch) {
    const struct {
        const char* pattern;
        const char* subject;
        bool whole;
    } cases[] = {
        {"ab", "ab", true},     {"[0-9]+", "123", true}, {"a|ab", "ab", false},
        {"a", "ab", false},     {"b", "ab", false},      {"x", "ab", false},
        {"", "", true},
    };
    for (const auto& c : cases) {
        const RegExp pattern(c.pattern, true, 0);
        const std::string subject = c.subject;
        RegExpMatcher m(pattern, subject);
        EXPECT_EQ(m.matchesWhole(), c.whole) << c.pattern << " on " << c.subject;
    }
}

TEST(RegExp, OptionBitsApply) {
    const RegExp caseless("abc", false, PCRE2_CASELESS);
    const std::string subject = "xABC";
    RegExpMatcher m(caseless, subject);
    ASSERT_TRUE(m.findFirst());
    EXPECT_EQ(m.group(0), "ABC");
}

TEST(RegExp, InvalidPatternNamesThePattern) {
    for (const char* pattern : {"(", "[a-", "a{2,1}"}) {
        try {
            RegExp bad(pattern, true, 0);
            ADD_FAILURE() << pattern;
        } catch (const std::runtime_error& e) {
            // The message carries the pattern text unchanged, so a caller can show which pattern
            // was refused.
            EXPECT_EQ(std::string(e.what()), std::string("Pattern ") + pattern + " nicht valide");
        }
    }
    // Invalid UTF-8 in a UTF pattern does not compile either.
    EXPECT_THROW(RegExp("\xC3", true, 0), std::runtime_error);
}

TEST(RegExp, InvalidUtf8SubjectIsNoMatch) {
    const RegExp any(".", true, 0);
    // 0xC3 opens a two-byte character, but "(" is no continuation byte. The search reports no
    // match, and the flag for the match limit must stay clear so that the two causes can be told
    // apart.
    const std::string subject = "\xC3(";
    RegExpMatcher m(any, subject);
    EXPECT_FALSE(m.findFirst());
    EXPECT_FALSE(m.hitMatchLimit());
}

TEST(RegExp, CatastrophicBacktrackingStopsAtTheLimit) {
    const RegExp nested("(a+)+$", true, 0);
    // The nested quantifiers can split 40 letters in 2^39 ways, and the trailing "b" makes each of
    // them fail. Without a limit the search would run practically forever.
    const std::string subject = std::string(40, 'a') + "b";
    RegExpMatcher m(nested, subject);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m.findFirst());
    EXPECT_TRUE(m.hitMatchLimit());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(RegExp, ReleasedPatternMatchesNothing) {
    RegExp pattern("a", true, 0);
    pattern.release();
    // A second release must be harmless, and a matcher built on a released pattern finds nothing
    // instead of failing.
    pattern.release();
    const std::string subject = "a";
    RegExpMatcher m(pattern, subject);
    EXPECT_FALSE(m.findFirst());
    EXPECT_EQ(m.group(0), "");
}

TEST(RegExp, UnicodeVersionIsDottedNumbers) {
    const std::string version = RegExp::getUnicodeVersion();
    const RegExp form("^[0-9]+\\.[0-9]+\\.[0-9]+$", false, 0);
    RegExpMatcher m(form, version);
    EXPECT_TRUE(m.matchesWhole()) << version;
    // A terminating zero counted into the length of the string would show up here.
    EXPECT_EQ(version.find('\0'), std::string::npos);
}

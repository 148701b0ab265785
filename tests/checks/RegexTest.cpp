/*
 * Exercises the PCRE2 wrapper from compiling a pattern to reading its groups. A pattern is
 * compiled once, a matcher ties it to one subject, and matches() must run before groups or the
 * limit flag mean anything. Matchers draw on match data recycled within their thread, while cached
 * patterns are shared by reference between threads. The tests therefore cover matchers that
 * overlap in time as well as threads that ask for the same pattern.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RegexPattern.h"
#include "runtime/values/RegexPatternCache.h"

using dravelrules_51_0::getCachedRegexPattern;
using dravelrules_51_0::RegexLimitWatch;
using dravelrules_51_0::RegexMatcher;
using dravelrules_51_0::RegexPattern;

namespace {
// Compiles the pattern anew on each call, bypassing the cache, so no compiled pattern is carried
// from one case to the next.
bool fullMatch(const std::string& pattern, const std::string& subject) {
  RegexPattern p(pattern);
  RegexMatcher m(p, subject);
  return m.matches();
}
}  // namespace

// A match must cover the whole subject: "12345" fails although its first four digits fit, and a
// final line feed is not overlooked either.
TEST(RegexMatching, IsAnchoredAtBothEnds) {
  struct Case {
    std::string pattern, subject;
    bool expected;
  };
  const Case cases[] = {
      {"[0-9]{4}", "1234", true},
      {"[0-9]{4}", "12345", false},
      {"[0-9]{4}", "x1234", false},
      {"", "", true},
      {"", "a", false},
      {"a|ab", "ab", true},               // the end anchor forces the longer branch
      {"\xC3\x84.", "\xC3\x84\xC3\x96", true},  // one dot is one UTF-8 character
      {"..", "\xC3\x84", false},
      {"[0-9]+", "12\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fullMatch(c.pattern, c.subject), c.expected) << c.pattern << " on " << c.subject;
  }
}

// Broken UTF-8 is answered with false, not with an exception, even for ".*": here a sequence cut
// short, a byte that UTF-8 never uses and an overlong form.
TEST(RegexMatching, MalformedUtf8SubjectDoesNotMatch) {
  EXPECT_FALSE(fullMatch(".*", "ab\xC3"));
  EXPECT_FALSE(fullMatch(".*", "\xFF"));
  // The literal is split because a "b" right after \x80 would be read as a further hex digit.
  EXPECT_FALSE(fullMatch("a.b", "a\xC0\x80" "b"));  // overlong encoding
}

// Options given by the caller are joined to the fixed ones, so a caseless pattern is still a
// whole-string match.
TEST(RegexMatching, CompileOptionsAddToTheFixedOnes) {
  EXPECT_EQ(RegexPattern::kFixedOptions, 0xA0080000u);
  RegexPattern caseless("abc", PCRE2_CASELESS);
  const std::string subject = "ABC";
  RegexMatcher m(caseless, subject);
  EXPECT_TRUE(m.matches());
}

TEST(RegexMatching, ReportsTheHitLimitAsNoMatch) {
  // Each "a" can be taken by either branch, so 40 of them without a final b or c allow about 2^40
  // ways to try, far more than the match limit permits.
  RegexPattern p("(a|a)*[bc]");
  const std::string subject(40, 'a');
  // Must be created before the match, since it only sees limits hit after its own start; the fresh
  // one at the end sees none.
  const RegexLimitWatch watch;
  RegexMatcher m(p, subject);
  EXPECT_FALSE(m.matches());
  EXPECT_TRUE(m.limitHit());
  // The thread's count tells a caller that did not hold the matcher.
  EXPECT_TRUE(watch.limitHit());
  EXPECT_FALSE(RegexLimitWatch().limitHit());
}

TEST(RegexGroups, GiveTheCapturedTexts) {
  RegexPattern p("([0-9]{2})(x)?-([a-z]+)");
  const std::string subject = "12-abc";
  RegexMatcher m(p, subject);
  // The count includes group 0, the whole match: three groups in the pattern give 4.
  EXPECT_EQ(m.groupCount(), 4);
  ASSERT_TRUE(m.matches());
  EXPECT_FALSE(m.limitHit());
  EXPECT_EQ(m.getGroup(0), "12-abc");
  EXPECT_EQ(m.getGroup(1), "12");
  EXPECT_EQ(m.getGroup(2), "");  // did not take part
  EXPECT_EQ(m.getGroup(3), "abc");
  EXPECT_EQ(m.getGroup(4), "");
  EXPECT_EQ(m.getGroup(-1), "");
}

// The digits "12" are captured before the "a" breaks the match, yet nothing of that partial
// attempt may show.
TEST(RegexGroups, AreEmptyAfterAFailedMatch) {
  RegexPattern p("([0-9]+)");
  const std::string subject = "12a";
  RegexMatcher m(p, subject);
  EXPECT_FALSE(m.matches());
  EXPECT_EQ(m.getGroup(1), "");
}

TEST(RegexGroups, StayApartForMatchersAliveAtOnceAndAcrossPatterns) {
  // Matchers of one thread share recycled match data; each keeps its own groups
  // and the group count of its pattern, whatever the previous pattern had.
  const RegexPattern many("(a)(b)(c)(d)(e)");
  const RegexPattern one("([0-9]+)");
  const RegexPattern none("x+");
  const std::string letters = "abcde", digits = "42", xs = "xxx";
  // Later rounds run on match data given back by the earlier ones.
  for (int round = 0; round < 3; ++round) {
    RegexMatcher outer(many, letters);
    ASSERT_TRUE(outer.matches());
    {
      // Takes match data while outer still holds its own, so the two must not share a block.
      RegexMatcher inner(one, digits);
      ASSERT_TRUE(inner.matches());
      EXPECT_EQ(inner.groupCount(), 2);
      EXPECT_EQ(inner.getGroup(1), "42");
      EXPECT_EQ(inner.getGroup(2), "");
    }
    RegexMatcher plain(none, xs);
    EXPECT_TRUE(plain.matches());
    EXPECT_EQ(plain.groupCount(), 1);
    EXPECT_EQ(plain.getGroup(1), "");
    // Read only now, after two other matches, to show that neither has overwritten these groups.
    EXPECT_EQ(outer.groupCount(), 6);
    EXPECT_EQ(outer.getGroup(5), "e");
    EXPECT_EQ(outer.getGroup(0), "abcde");
  }
}

TEST(RegexPatternObject, InvalidPatternThrowsTheExactText) {
  try {
    RegexPattern p("a[");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Pattern a[ nicht valide");
  }
}

TEST(RegexPatternObject, CopiesAndMovesKeepAWorkingPattern) {
  RegexPattern original("[a-c]+");
  RegexPattern copy(original);
  RegexPattern moved(std::move(original));
  // Starts with a pattern that cannot match "abc", so a match proves that the assignment replaced
  // it.
  RegexPattern assigned("x");
  assigned = copy;
  const std::string subject = "abc";
  for (const RegexPattern* p : {&copy, &moved, &assigned}) {
    RegexMatcher m(*p, subject);
    EXPECT_TRUE(m.matches());
  }
}

// Callers may keep the reference and compare addresses; the text alone decides which object they
// get.
TEST(RegexCache, ReturnsOneObjectPerPatternText) {
  const RegexPattern& a = getCachedRegexPattern("[0-9]{3}-cache");
  const RegexPattern& b = getCachedRegexPattern("[0-9]{3}-cache");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &getCachedRegexPattern("[0-9]{2}-cache"));
}

// The second call shows that a failed compilation leaves no entry behind that would later be
// handed out.
TEST(RegexCache, InvalidPatternThrowsOnEveryCall) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(getCachedRegexPattern("(unclosed"), std::runtime_error);
  }
}

TEST(RegexCache, IsSafeUnderConcurrentUse) {
  // Sized in advance so that each thread writes only its own slot and no lock is needed.
  std::vector<const RegexPattern*> seen(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // The thread number is copied, since the loop variable changes while the threads run.
    threads.emplace_back([t, &seen] {
      for (int i = 0; i < 50; ++i) getCachedRegexPattern("p" + std::to_string(i));
      seen[t] = &getCachedRegexPattern("shared-[a-z]");
      const std::string subject = "shared-q";
      RegexMatcher m(*seen[t], subject);
      EXPECT_TRUE(m.matches());
    });
  }
  // All threads must have ended before their slots are read below.
  for (auto& th : threads) th.join();
  for (const auto* p : seen) EXPECT_EQ(p, seen[0]);
}

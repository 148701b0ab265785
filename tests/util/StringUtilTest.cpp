/*
 * Checks the string helpers with small literal inputs: searching, cutting, trimming, replacing,
 * padding, formatting, URL coding and scrambling. Many inputs contain ä, which takes two bytes, so
 * that a mix-up of byte positions and character counts becomes visible. Positions are byte
 * offsets, while lengths to cut or pad are counted in characters. Other inputs hold broken UTF-8,
 * empty delimiters or empty sets, because each helper has a fixed answer for them. The helpers
 * that consume their argument are called several times on one variable, and the remainder is
 * checked after the calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "util/CodePointText.h"
#include "util/StringUtil.h"
#include "util/TextScrambler.h"
#include "util/UrlEncoding.h"

using namespace olva::util;
using namespace olva::util::utf8str;

namespace {
constexpr std::size_t npos = std::string::npos;
const std::string AE = "\xC3\xA4";  // ä
}  // namespace

TEST(StringTests, PrefixSuffixAndOccurrences) {
  EXPECT_TRUE(startsWith("abc", "ab"));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_TRUE(endsWith("abc", "bc"));
  EXPECT_TRUE(contains("abc", "b"));
  EXPECT_FALSE(contains("abc", "d"));
  EXPECT_EQ(withPrefix("/a", "/"), "/a");
  EXPECT_EQ(withPrefix("a", "/"), "/a");
  EXPECT_EQ(withSuffix("a/", "/"), "a/");
  EXPECT_EQ(withSuffix("a", "/"), "a/");
  EXPECT_EQ(findLast("abab", "ab"), 2u);
  EXPECT_EQ(findLast("abab", "c"), npos);

  // Occurrences are counted from the left without overlap, and the last one must end at the end of
  // the text. In "aaaa" they start at 0 and 2, and the second ends at 4, the length.
  EXPECT_TRUE(endsWithLastOccurrence("xabab", "ab"));
  EXPECT_TRUE(endsWithLastOccurrence("aaaa", "aa"));
  EXPECT_FALSE(endsWithLastOccurrence("aaa", "aa"));  // occurrences at 0 only (non-overlapping)
  EXPECT_FALSE(endsWithLastOccurrence("ab", "ab"));   // not shorter than the text
  EXPECT_FALSE(endsWithLastOccurrence("abc", ""));
}

TEST(StringTests, ByteOrderMarks) {
  EXPECT_FALSE(hasByteOrderMark(nullptr));
  EXPECT_FALSE(hasByteOrderMark(""));
  EXPECT_FALSE(hasByteOrderMark("<?xml"));
  for (const char* text : {"\xEF\xBB\xBF<", "\xFE\xFFx", "\xFF\xFE", "\xF7\x64\x4C", "+/v8", "+/v9-", "+/v+", "+/v/",
                           "\xDD\x73\x66\x73"}) {
    EXPECT_TRUE(hasByteOrderMark(text)) << text;
  }
  // Two of the three bytes of the UTF-8 mark are not enough.
  EXPECT_FALSE(hasByteOrderMark("\xEF\xBB"));
}

TEST(CodePointSearch, SetSearches) {
  const std::string text = "a" + AE + "b" + AE + "c";  // byte positions: a0 ä1 b3 ä4 c6
  EXPECT_EQ(findFirstOf(text, AE, 0), 1u);
  // Byte 2 lies inside the first ä. It does not decode on its own, so the search passes it and
  // finds the next ä at 4.
  EXPECT_EQ(findFirstOf(text, AE, 2), 4u);
  EXPECT_EQ(findFirstOf(text, "x", 0), npos);
  EXPECT_EQ(findFirstOf(text, "", 0), npos);
  EXPECT_EQ(findFirstOf(text, "\xC3", 0), npos);  // invalid set
  EXPECT_EQ(findFirstNotOf(text, "a" + AE, 0), 3u);
  EXPECT_EQ(findFirstNotOf("aa", "a", 0), npos);
  // An empty set contains nothing, so the first character already counts as outside it, while the
  // searches for a member of the set find nothing.
  EXPECT_EQ(findFirstNotOf(text, "", 0), 0u);
  EXPECT_EQ(findLastOf(text, AE, 0), 4u);
  EXPECT_EQ(findLastOf(text, "", 0), npos);
  EXPECT_EQ(findLastNotOf(text, "c", 0), 4u);
  EXPECT_EQ(findLastNotOf(text, "", 0), 6u);
  // The search from the back ends at the broken byte; it does not go on to "b", though "b" is not
  // in the set.
  EXPECT_EQ(findLastNotOf("ab\xE4", "x", 0), npos);  // undecodable sequence
  EXPECT_EQ(findLastNotOf("aa", "a", 0), npos);
  // An undecodable byte never matches; the byte behind it is passed over too.
  EXPECT_EQ(findFirstOf("\xE4" "ab", "ab", 0), 2u);
}

TEST(CodePointSearch, FindInFirst) {
  const std::string text = AE + "bcd";
  EXPECT_EQ(findInFirst(text, "", 0), 0u);
  EXPECT_EQ(findInFirst("", "a", 3), npos);
  EXPECT_EQ(findInFirst(text, "b", 0), npos);
  // The limit counts characters and the result is a byte offset. The first three characters are ä,
  // b and c, so "bc" fits and starts at byte 2, while "cd" would need the fourth character.
  EXPECT_EQ(findInFirst(text, "bc", 3), 2u);
  EXPECT_EQ(findInFirst(text, "cd", 3), npos);
  EXPECT_EQ(findInFirst(text, "cd", 99), 3u);
}

TEST(Cutting, ByteDelimiters) {
  EXPECT_EQ(substringBefore("a.b.c", "."), "a");
  // Without the delimiter the whole text comes back, here and in the other cutting functions
  // below, so a caller cannot tell from the result alone that the delimiter was missing.
  EXPECT_EQ(substringBefore("abc", "."), "abc");
  EXPECT_EQ(substringBeforeLast("a.b.c", "."), "a.b");
  EXPECT_EQ(substringBeforeLast("abc", "."), "abc");
  EXPECT_EQ(substringFromFirst("a.b.c", "."), ".b.c");
  EXPECT_EQ(substringFromFirst("abc", "."), "abc");
  EXPECT_EQ(substringAfterLast("a.b.c", "."), "c");
  EXPECT_EQ(substringAfterLast("abc", "."), "abc");
  EXPECT_EQ(substringAfterLast("abc", ""), "abc");
  std::string before = "x", after = "y";
  splitAtFirst("::", "a::b::c", before, after);
  EXPECT_EQ(before, "a");
  EXPECT_EQ(after, "b::c");
  splitAtFirst("::", "abc", before, after);
  EXPECT_EQ(before, "abc");
  // The second part is cleared when the delimiter is missing; the "b::c" of the call before must
  // not survive.
  EXPECT_EQ(after, "");
}

TEST(Cutting, ByCodePoints) {
  const std::string text = "a" + AE + "bc";
  EXPECT_EQ(left(text, 2), "a" + AE);
  EXPECT_EQ(left(text, 9), text);
  EXPECT_EQ(right(text, 3), AE + "bc");
  EXPECT_EQ(right(text, 9), text);
  EXPECT_EQ(substringFrom(text, 1), AE + "bc");
  EXPECT_EQ(substringFrom(text, 9), "");
  EXPECT_EQ(dropLast(text, 2), "a" + AE);
  EXPECT_EQ(dropLast(text, 4), "");
  // The stray byte decodes to U+FFFF, and writing that code point gives three bytes, so the result
  // is longer than the input.
  EXPECT_EQ(left("a\xE4", 2), "a\xEF\xBF\xBF");  // written through the code-point writer

  std::string rest = "abab";
  EXPECT_EQ(takeFirst(rest, 2), "ab");
  EXPECT_EQ(rest, "ab");  // the remainder is kept even when it equals the taken part
  rest = "a" + AE + "x";
  EXPECT_EQ(takeLast(rest, 2), AE + "x");
  EXPECT_EQ(rest, "a");
}

TEST(Cutting, TokensAndTakeAfterLast) {
  std::string text = "12.03.2022";
  // The token and its delimiter are both removed from the text. When no delimiter is left, the
  // rest is handed out and the text becomes empty, which can serve as the end of a loop.
  EXPECT_EQ(nextToken(text, "."), "12");
  EXPECT_EQ(text, "03.2022");
  EXPECT_EQ(nextToken(text, "."), "03");
  EXPECT_EQ(nextToken(text, "."), "2022");
  EXPECT_EQ(text, "");
  text = "abc";
  EXPECT_EQ(nextToken(text, ""), "abc");  // an empty delimiter loses nothing
  EXPECT_EQ(text, "");
  text = "a" + AE + "b";
  EXPECT_EQ(nextToken(text, AE), "a");
  EXPECT_EQ(text, "b");

  text = "12:30:15";
  EXPECT_EQ(takeAfterLast(text, ":"), "15");
  EXPECT_EQ(text, "12:30");
  text = ":30";
  EXPECT_EQ(takeAfterLast(text, ":"), "30");
  // The delimiter goes too, so ":30" leaves an empty text, just as a text without any delimiter
  // does.
  EXPECT_EQ(text, "");
  text = "1230";
  EXPECT_EQ(takeAfterLast(text, ":"), "1230");
  EXPECT_EQ(text, "");
}

TEST(Cutting, Split) {
  struct Case {
    std::string text, set;
    std::vector<std::string> pieces;
  };
  // Each character of the set separates on its own, and n separators give n + 1 pieces, empty ones
  // included: ",," gives three. An empty set or one that is not valid UTF-8 leaves the text in one
  // piece.
  const std::vector<Case> cases = {
      {"a,b,", ",", {"a", "b", ""}},
      {"", ",", {""}},
      {"a;b,c", ",;", {"a", "b", "c"}},
      {"a,b", "", {"a,b"}},
      {"a,b", "\xC3", {"a,b"}},
      {"a" + AE + "b", AE, {"a", "b"}},
      {",,", ",", {"", "", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text, c.set), c.pieces) << c.text;
}

TEST(Trimming, Forms) {
  struct Case {
    std::string text, set, both, left, right;
  };
  const std::string ws(WHITESPACE);
  // Trimming compares whole characters. The copying and the in-place forms must agree, so each row
  // is run through both.
  const std::vector<Case> cases = {
      {"  ", ws, "", "", ""},
      {"", ws, "", "", ""},
      {"\t a b \r\n", ws, "a b", "a b \r\n", "\t a b"},
      {"xx", "x", "", "", ""},
      {AE + "a" + AE, AE, "a", "a" + AE, AE + "a"},
      {"\xC3\xB6x", AE, "\xC3\xB6x", "\xC3\xB6x", "\xC3\xB6x"},  // ö shares its lead byte with ä
      {" ab\xE4 ", ws, "ab\xE4", "ab\xE4 ", " ab\xE4"},          // an undecodable byte is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.text, c.set), c.both) << c.text;
    EXPECT_EQ(trimLeft(c.text, c.set), c.left) << c.text;
    EXPECT_EQ(trimRight(c.text, c.set), c.right) << c.text;
    std::string inPlace = c.text;
    trimInPlace(inPlace, c.set);
    EXPECT_EQ(inPlace, c.both);
    inPlace = c.text;
    trimLeftInPlace(inPlace, c.set);
    EXPECT_EQ(inPlace, c.left);
    inPlace = c.text;
    trimRightInPlace(inPlace, c.set);
    EXPECT_EQ(inPlace, c.right);
  }
  EXPECT_EQ(trim("  a  "), "a");
}

TEST(ReplaceAndRemove, Forms) {
  // Inserted text is not searched again; otherwise replacing "a" with "aa" would not end.
  EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(replaceAll("a.b.c", ".", ""), "abc");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(removeAll("aabb", "ab"), "");
  // Removal repeats until no occurrence is left: "xaabbx" becomes "xabx", and the "ab" that has
  // closed up there goes as well, leaving "xx".
  EXPECT_EQ(removeAll("xaabbx", "ab"), "xx");
  EXPECT_EQ(removeAll("abc", ""), "abc");
  EXPECT_EQ(removeCharacter("a" + AE + "b" + AE, 0xE4), "ab");
  std::string text = "a,b;" + AE;
  removeCharacters(text, ",;" + AE);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(removeCharactersCopy("a-b", "-"), "ab");
  EXPECT_EQ(digitsOnly("DE 12/" + AE + "34"), "1234");
  EXPECT_EQ(keepAsciiLettersAndDigits("a-B_1" + AE), "aB1");
  // ß and ä stay, while é is dropped as a letter outside the German alphabet.
  EXPECT_EQ(keepGermanLettersAndDigits("\xC3\x9F-a" + AE + "\xC3\xA9" + "1"), "\xC3\x9F" "a" + AE + "1");
}

TEST(Joining, Forms) {
  // An empty list gives a visible placeholder, not an empty text.
  EXPECT_EQ(joinWithOder({}), "{ leer! }");
  EXPECT_EQ(joinWithOder({"a"}), "a");
  EXPECT_EQ(joinWithOder({"a", "b"}), "a oder b");
  EXPECT_EQ(joinWithOder({"a", "b", "c"}), "a, b oder c");
  // The separator follows each element, the last one included, and the order of the list is kept.
  EXPECT_EQ(concatenateWithSeparator({"b", "a"}, ";"), "a;b;");
  EXPECT_EQ(concatenateWithSeparator({}, ";"), "");
}

TEST(Padding, CountsCharacters) {
  EXPECT_EQ(padLeft("7", 2, '0'), "07");
  // ä counts as one character despite its two bytes, so one space is added to reach the width 2.
  EXPECT_EQ(padLeft(AE, 2, ' '), " " + AE);
  EXPECT_EQ(padLeft("123", 2, '0'), "123");
  EXPECT_EQ(padRight("a", 3, 0xE4), "a" + AE + AE);
}

TEST(Characters, ClassesAndComparison) {
  EXPECT_TRUE(isDigit('7'));
  EXPECT_FALSE(isDigit('a'));
  EXPECT_TRUE(isAsciiLetter('z'));
  EXPECT_FALSE(isAsciiLetter(0xE4));
  EXPECT_TRUE(isAsciiLetterOrDigit('0'));
  EXPECT_EQ(compareIgnoringCase("\xC3\x84" "BC", AE + "bc"), 0);
  // By byte value "a" (0x61) would come after "B" (0x42), so the negative result depends on the
  // case being folded first.
  EXPECT_LT(compareIgnoringCase("a", "B"), 0);
  EXPECT_GT(compareIgnoringCase("c", "B"), 0);
}

TEST(FormatText, FormsAndLimits) {
  EXPECT_EQ(formatText(20, "%s-%03d", "a", 7), "a-007");
  EXPECT_EQ(formatText(3, "%s", "abcdef"), "abc");
  // The limit counts bytes. Two bytes would end after the lead byte of ä, so the cut moves back to
  // the end of "a".
  EXPECT_EQ(formatText(2, "%s", "a\xC3\xA4"), "a");  // never ends inside a character
  EXPECT_EQ(formatText(10, nullptr), "");
}

TEST(UrlCoding, EncodeAndDecode) {
  EXPECT_EQ(urlEncode("a b/c"), "a%20b%2Fc");
  EXPECT_EQ(urlEncode("$&+,/:;=?@ #%"), "%24%26%2B%2C%2F%3A%3B%3D%3F%40%20%23%25");
  EXPECT_EQ(urlEncode(AE + "\n~"), "%C3%A4%0A~");
  EXPECT_EQ(urlDecode("a%20b"), "a b");
  EXPECT_EQ(urlDecode(urlEncode("x " + AE + "/%")), "x " + AE + "/%");
  // A single hex digit at the end of the text is accepted as the value 4; the texts below have no
  // hex digit after the percent sign and throw.
  EXPECT_EQ(urlDecode("%4"), "\x04");
  for (const char* bad : {"%zz", "%", "a%g1"}) {
    try {
      urlDecode(bad);
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "invalid stoi argument");
    }
  }
}

TEST(Scrambling, RoundTripAndShape) {
  // The explicit length 3 is needed because a plain literal starting with a zero byte would give
  // an empty string. Bytes that are not valid UTF-8 have to survive the round trip as well.
  const std::vector<std::string> texts = {"a", "ab", "abc", "Geheim 123", std::string("\0\xFF\x7F", 3), AE + "x"};
  for (const std::string& text : texts) {
    const std::string scrambled = scrambleText(text);
    EXPECT_EQ(scrambled.size(), 2 * text.size());
    EXPECT_NE(scrambled.find_first_not_of(text), std::string::npos);
    EXPECT_EQ(unscrambleText(scrambled), text);
  }
  EXPECT_EQ(scrambleText(""), "");
  EXPECT_EQ(unscrambleText(""), "");
  // Scrambling doubles the length, so a text of odd length cannot be its result and gives an empty
  // text.
  EXPECT_EQ(unscrambleText("abc"), "");
  EXPECT_NE(scrambleText("ab"), scrambleText("ba"));
}

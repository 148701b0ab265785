/*
 * Pins down how the UTF-8 helpers count, cut, read and write characters, above all on malformed
 * input. The helpers differ there: the length falls back to the byte count of the whole text,
 * while cutting and reading yield U+FFFF for an invalid byte.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "runtime/checks/formats/Utf8Text.h"

namespace {

using namespace dravelrules_51_0;

TEST(Utf8Text, Length) {
  const struct {
    std::string text;
    int length;
  } faelle[] = {
      {"", 0},
      {"abc", 3},
      {"Grüße", 5},
      {"\xE2\x82\xAC\xF0\x9F\x98\x80", 2},  // euro sign, 4-byte emoji
      {"a\x80" "b", 3},                     // lone continuation byte: byte length
      {"ab\xC3", 3},                        // sequence cut off at the end
      {"\xC3(", 2},                         // bad continuation byte
  };
  for (const auto& f : faelle) EXPECT_EQ(utf8Length(f.text), f.length) << f.text;
}

// The count may be the largest 32-bit value: for "abc" from 1, start + count would wrap to 0 in 32
// bits, yet "bc" is expected.
TEST(Utf8Text, Substring) {
  const std::string ffff = "\xEF\xBF\xBF";
  const struct {
    std::string text;
    std::uint32_t start;
    std::uint32_t count;
    std::string expected;
  } faelle[] = {
      {"Grüße", 2, 2, "üß"},
      {"Grüße", 0, 100, "Grüße"},
      {"Grüße", 5, 1, ""},
      {"", 0, 3, ""},
      {"abc", 1, std::numeric_limits<std::uint32_t>::max(), "bc"},
      {"\xF0\x9F\x98\x80x", 0, 1, "\xF0\x9F\x98\x80"},
      // Each invalid byte is one position, written as U+FFFF.
      {"a\x80" "b", 0, 3, "a" + ffff + "b"},
      {"\x80\x80\x80", 0, 2, ffff + ffff},
      {"\x80\x80\x80", 1, 10, ffff + ffff},
      {"x\xC3", 1, 5, ffff},
  };
  for (const auto& f : faelle) EXPECT_EQ(utf8Substring(f.text, f.start, f.count), f.expected) << f.text;
}

TEST(Utf8Text, SubstringOfInvalidTextStaysBounded) {
  const std::string kaputt(1000, '\x80');
  const std::string teil = utf8Substring(kaputt, 0, std::numeric_limits<std::uint32_t>::max());
  // Each invalid byte grows to the three bytes of U+FFFF, so 1000 bytes become 3000 and the huge
  // count adds nothing.
  EXPECT_EQ(teil.size(), 3 * kaputt.size());
}

TEST(Utf8Text, NextCodePoint) {
  const std::string text = "a\xC3\xA4\x80";
  std::int64_t position = 0;
  EXPECT_EQ(utf8NextCodePoint(position, text), 0x61u);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(utf8NextCodePoint(position, text), 0xE4u);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(utf8NextCodePoint(position, text), 0xFFFFu);
  // An invalid byte leaves the position where it is, so a loop over the text has to step on by
  // itself. At the end of the text the result is also 0xFFFF, but the position becomes -1, which
  // tells the two cases apart.
  EXPECT_EQ(position, 3);
  position = 4;
  EXPECT_EQ(utf8NextCodePoint(position, text), 0xFFFFu);
  EXPECT_EQ(position, -1);
}

TEST(Utf8Text, AppendEncodesEveryWidth) {
  std::string out;
  // One code point for each encoded length from one to four bytes, appended to the same string, so
  // earlier content must survive.
  for (std::uint32_t cp : {0x41u, 0xE4u, 0x20ACu, 0x1F600u}) utf8Append(out, cp);
  EXPECT_EQ(out, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
}

}  // namespace

/*
 * Checks the UTF-8 layer from single code points up to whole texts: decoding and writing,
 * validity, stepping between characters, case mapping and the check for permitted characters.
 * Decoding handles sequences of up to three bytes and reports anything it cannot read as U+FFFF.
 * The later parts depend on a table of character records, which the last test reads through its
 * printed index. Most tests run rows of input and expected output, with positions given as byte
 * offsets and NO_POSITION for "none".
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "util/Utf8Text.h"

using namespace olva::util::utf8str;

namespace {
constexpr std::size_t npos = NO_POSITION;
}

TEST(Utf8Reading, NextCodePointSteps) {
  struct Case {
    std::string text;
    std::size_t start;
    CodePoint cp;
    std::size_t after;
  };
  // The payload bits are joined without a check for the shortest form: C0 AF gives 0 * 64 + 0x2F =
  // 0x2F, and ED A0 80 gives 0xD000 + 0x800 = 0xD800. A read at the end of the text sets the
  // position to npos, so a loop can stop on it.
  const Case cases[] = {
      {"a", 0, 'a', 1},
      {"\xC3\xA4", 0, 0xE4, 2},
      {"\xE2\x82\xAC", 0, 0x20AC, 3},
      {"\xC3\x28", 0, 0xFFFF, 1},          // bad continuation: only the lead byte is passed
      {"\xC3\x28", 1, '(', 2},
      {"\xC3", 0, 0xFFFF, 1},              // sequence cut by the end
      {"\xE2\x82", 0, 0xFFFF, 1},
      {"\x82", 0, 0xFFFF, 1},              // continuation byte
      {"\xF0\x9F\x98\x80", 0, 0xFFFF, 1},  // 4-byte sequences are refused
      {"\xC0\xAF", 0, 0x2F, 2},            // overlong form accepted
      {"\xED\xA0\x80", 0, 0xD800, 3},      // surrogate accepted
      {"ab", 2, 0xFFFF, npos},
  };
  for (const Case& c : cases) {
    std::size_t pos = c.start;
    EXPECT_EQ(nextCodePoint(c.text, pos), c.cp) << c.text;
    EXPECT_EQ(pos, c.after) << c.text;
  }
}

TEST(Utf8Writing, AppendCodePointLengths) {
  // 0x7FF is the last code point written in two bytes and 0x800 the first that needs three.
  for (auto [cp, bytes] : {std::pair<CodePoint, std::string>{0x41, "A"}, {0x7FF, "\xDF\xBF"}, {0x800, "\xE0\xA0\x80"},
                           {0xFFFF, "\xEF\xBF\xBF"}}) {
    std::ostringstream out;
    appendCodePoint(out, cp);
    EXPECT_EQ(out.str(), bytes);
    std::size_t pos = 0;
    // U+FFFF is also what a failed read returns, so reading it back would prove nothing.
    if (cp != 0xFFFF) {
      EXPECT_EQ(nextCodePoint(bytes, pos), cp);
    }
  }
}

TEST(Utf8Validity, PositionOfTheOffendingByte) {
  struct Case {
    std::string text;
    bool valid;
    std::size_t pos;
  };
  // For a valid text the position is that of its last byte, so "aä" gives 2. For an invalid one it
  // is the byte that breaks the sequence: in "a", C3, "b" that is "b" at 2, not the lead byte. A
  // sequence cut by the end names the last byte present.
  const Case cases[] = {
      {"", true, npos},          {"abc", true, 2},       {"a\xC3\xA4", true, 2},
      {"a\x80" "b", false, 1},   {"a\xC3" "b", false, 2}, {"ab\xE2\x82", false, 3},
      {"\xF0\x9F\x98\x80", false, 0},
  };
  for (const Case& c : cases) {
    std::size_t pos = 0;
    EXPECT_EQ(isValidUtf8(c.text, pos), c.valid) << c.text;
    EXPECT_EQ(pos, c.pos) << c.text;
  }
}

TEST(Utf8Positions, NextAndPreviousCharStart) {
  const std::string text = "a\xC3\xA4\xE2\x82\xAC";  // a ä €
  EXPECT_EQ(nextCharStart(0, text), 1u);
  EXPECT_EQ(nextCharStart(1, text), 3u);
  // Behind the last character the step first gives the length of the text, 6, and then npos.
  EXPECT_EQ(nextCharStart(3, text), 6u);
  EXPECT_EQ(nextCharStart(6, text), npos);
  // npos means "start from the end", so a backward walk begins and ends with the same value.
  EXPECT_EQ(previousCharStart(npos, text), 3u);
  EXPECT_EQ(previousCharStart(3, text), 1u);
  EXPECT_EQ(previousCharStart(1, text), 0u);
  EXPECT_EQ(previousCharStart(0, text), npos);
  EXPECT_EQ(previousCharStart(npos, ""), npos);
  // A position beyond the text is not treated as its end; it gives npos.
  EXPECT_EQ(previousCharStart(99, text), npos);
}

TEST(Utf8Count, CodePointCount) {
  EXPECT_EQ(codePointCount("a\xC3\xA4"), 2u);
  // A text that cannot be decoded throughout is measured in bytes instead, so the result is then
  // no character count.
  EXPECT_EQ(codePointCount("\x61\xE4"), 2u);  // byte length: the second byte does not decode
  EXPECT_EQ(codePointCount("ab\xC3"), 3u);
  EXPECT_EQ(codePointCount(""), 0u);
}

TEST(CaseMapping, Examples) {
  struct Case {
    std::string input, lower, upper;
  };
  // ǰ has no single capital letter: the upper form is J followed by a combining caron, and
  // lowering joins this pair into one character again. Lowering ẞ gives ß, but ß stays as it is
  // when raised, so that step cannot be undone.
  const Case cases[] = {
      {"\xC7\xB0", "\xC7\xB0", "J\xCC\x8C"},                                     // ǰ
      {"J\xCC\x8C", "\xC7\xB0", "J\xCC\x8C"},                                    // J + caron
      {"\xC3\x84\xC3\x96\xC3\x9C\xC5\xB8", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xBF",   // ÄÖÜŸ
       "\xC3\x84\xC3\x96\xC3\x9C\xC5\xB8"},
      {"\xC3\x9F", "\xC3\x9F", "\xC3\x9F"},                                      // ß stays
      {"\xE1\xBA\x9E", "\xC3\x9F", "\xE1\xBA\x9E"},                              // ẞ -> ß
      {"\xC2\xB5", "\xC2\xB5", "\xC2\xB5"},                                      // µ
      {"\xC4\xB0", "\xC4\xB0", "\xC4\xB0"},                                      // İ
      {"\xC4\xB1", "\xC4\xB1", "\xC4\xB1"},                                      // ı
      {"Stra\xC3\x9F" "e 12", "stra\xC3\x9F" "e 12", "STRA\xC3\x9F" "E 12"},
      {"\xC8\x9A\xC8\x9B", "\xC8\x9B\xC8\x9B", "\xC8\x9A\xC8\x9A"},              // Țț
      {"\xCE\xA9", "\xCE\xA9", "\xCE\xA9"},                                      // Ω is not in the table
      {"a\xE4z", "a\xE4z", "A\xE4Z"},                                            // an undecodable byte is kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toLower(c.input), c.lower) << c.input;
    EXPECT_EQ(toUpper(c.input), c.upper) << c.input;
  }
}

TEST(CaseMapping, LowerOfUpperRestoresLowercaseLettersWithPartner) {
  for (std::size_t n = 0; n + 1 < CHARACTER_TABLE_SIZE; ++n) {
    const CharacterRecord& r = characterTable[n];
    if (r.codePoint == INVALID_CODE_POINT || r.minorClass != MINOR_LOWERCASE_LETTER) continue;
    // A letter without a partner has no capital to come back from. U+01F0 is let through even so,
    // because its capital is the pair J plus caron, which one partner field cannot name.
    if (r.casePartner == 0 && r.codePoint != 0x01F0) continue;
    std::string text;
    appendCodePoint(text, r.codePoint);
    EXPECT_EQ(toLower(toUpper(text)), text) << std::hex << r.codePoint;
  }
}

TEST(PermittedCharacters, NormalAndStrict) {
  struct Case {
    std::string text;
    bool strict, ok;
    std::size_t refusedAt;
  };
  // A combining mark is judged together with the letter before it, and the refused position is
  // that of the mark, not of the letter. Strict mode refuses combining marks altogether, and also
  // the tab, ț and signs such as © that normal mode may accept.
  const Case cases[] = {
      {"", true, true, npos},
      {"\xE1\xB8\xBE", false, false, 0},           // Ḿ
      {"M\xCC\x82", false, true, npos},             // M + circumflex
      {"n\xCC\x82\xCC\x82", false, true, npos},     // a second mark is judged against the same letter
      {"m\xCC\x8C", false, false, 1},               // caron only after J
      {"J\xCC\x8C", false, true, npos},
      {"j\xCC\x8C", false, false, 1},
      {"\xCC\x82", false, false, 0},                // mark without base
      {"M\xCC\x82", true, false, 1},
      {"\xE2\x82\xAC\xC5\xA0\xC5\xB8", true, true, npos},  // € Š Ÿ
      {"\xC2\xA9", true, false, 0},
      {"\xC2\xA4", true, false, 0},
      {"\xC2\xBD", true, false, 0},
      {"\t", true, false, 0},
      {"\t", false, true, npos},
      {"\xC8\x9B", true, false, 0},                 // ț
      {"\xC8\x9B", false, true, npos},
      {"a\xC3\xA9\xC2\xA9", true, false, 3},        // aé©
      {"a\xE4", false, false, 1},                   // undecodable
      {"\xC2\xA0", false, false, 0},                // no-break space is not contained
  };
  for (const Case& c : cases) {
    // The position starts at 0, so the npos expected for accepted texts shows that the call writes
    // it on success too.
    std::size_t at = 0;
    EXPECT_EQ(hasOnlyKnownCharacters(c.text, c.strict, at), c.ok) << c.text << " strict=" << c.strict;
    EXPECT_EQ(at, c.refusedAt) << c.text << " strict=" << c.strict;
    EXPECT_EQ(hasOnlyKnownCharacters(c.text, c.strict), c.ok);
  }
}

TEST(PermittedCharacters, FirstNonIsoCharacter) {
  EXPECT_EQ(findFirstNonIsoCharacter("", false), npos);
  EXPECT_EQ(findFirstNonIsoCharacter("a\xC3\xA9", false), npos);
  // The result is the position behind the refused character: © occupies bytes 3 and 4, which gives
  // 5.
  EXPECT_EQ(findFirstNonIsoCharacter("a\xC3\xA9\xC2\xA9x", false), 5u);
  EXPECT_EQ(findFirstNonIsoCharacter("a\tb", false), 2u);
  // The flag lets tab, carriage return and line feed pass; Ω is refused with it all the same.
  EXPECT_EQ(findFirstNonIsoCharacter("a\t\r\nb", true), npos);
  EXPECT_EQ(findFirstNonIsoCharacter("\xCE\xA9", true), 2u);
}

TEST(CodePointIndex, MapsCodePointsToRecords) {
  std::ostringstream out;
  printCodePointIndex(out);
  const std::string text = out.str();
  // Each entry takes 8 characters and each row of 16 ends in a line break, so the first row is 8 *
  // 16 + 1 = 129 characters long. Code points without a record show 0xffff.
  EXPECT_EQ(text.substr(0, 8 * 16 + 1),
            "0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0xffff, "
            "0xffff, 0x0009, 0x000a, 0xffff, 0xffff, 0x000d, 0xffff, 0xffff, \n");
  // One entry per code point up to U+20AC, the last naming the record of U+20AC.
  EXPECT_EQ(text.size(), 0x20ADu * 8 + 0x20AD / 16);
  EXPECT_NE(text.find("0x0288, "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 8), "0x0288, ");
}

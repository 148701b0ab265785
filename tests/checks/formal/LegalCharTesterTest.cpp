#include <gtest/gtest.h>

#include <string>

#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/formal/LegalCharTester.h"

using namespace dravelrules_51_0;

namespace {

// Printable ASCII, ä and €; sequences "A" + U+0308 (combining diaeresis) and
// "A" + U+0308 + U+0301.
struct Zeichensatz {
  ZulaessigeZeichen zeichen;
  TrieNode folgen;
  Zeichensatz() {
    for (int c = 0x20; c <= 0x7E; ++c) zeichen.insert(c);
    zeichen.insert('\r');
    zeichen.insert('\n');
    zeichen.insert(0xE4);
    zeichen.insert(0x20AC);
    folgen.insert({'A', 0x308});
    folgen.insert({'A', 0x308, 0x301});
    folgen.insert({'B', 0x308, 0x301});
  }
};

}  // namespace

TEST(LegalCharTesterTest, SingleCodePointsAndGreedySequences) {
  const Zeichensatz z;
  // The byte classes made by the tester and those the meta data keep.
  const ByteKlassen klassen = klassifiziereBytes(z.zeichen, z.folgen);
  const LegalCharTester testers[] = {{z.zeichen, z.folgen}, {z.zeichen, z.folgen, &klassen}};
  struct Case {
    const char* value;
    bool ok;
  } cases[] = {
      {"", true},
      {"Hallo Welt 1,50 \xE2\x82\xAC", true},       // € as a single code point
      {"K\xC3\xA4se", true},                        // ä
      {"K\xC3\xB6se", false},                       // ö is not in the set
      {"Tab\there", false},                         // tab
      {"A\xCC\x88", true},                          // A + U+0308
      {"A\xCC\x88\xCC\x81", true},                  // the longer sequence
      {"\xCC\x88", false},                          // U+0308 alone
      {"B\xCC\x88", false},                         // the walk stops inside a sequence: no backtracking
      {"xA\xCC\x88y", true},
      {"AB", true},                                 // sequence starts that stand alone
      {"A\tB", false},
      {"\xC3", false},                              // truncated sequence
      {"a\x80z", false},                            // stray continuation byte
      {"\xEF\xBF\xBF", false},                      // U+FFFF reads as the error mark
      {"Zeile\r\nzwei", true},                      // line ends in the set
  };
  for (const LegalCharTester& tester : testers) {
    for (const auto& c : cases) EXPECT_EQ(tester.test(c.value), c.ok) << c.value;
  }
}

// Plain: allowed ASCII only, no "\r", no byte that may start a sequence.
TEST(LegalCharTesterTest, PlainValuesPassTheTestAsTheyAre) {
  const Zeichensatz z;
  const LegalCharTester tester(z.zeichen, z.folgen);
  struct Case {
    const char* value;
    bool plain;
  } cases[] = {
      {"", true},          {"Hallo Welt 1,50", true}, {"0123456789", true}, {"K\xC3\xA4se", false},
      {"Tab\there", false}, {"Zeile\r\nzwei", false}, {"Zeile\nzwei", false}, {"AB", false},        {"xyz012345678A", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tester.isPlain(c.value), c.plain) << c.value;
    if (c.plain) {
      EXPECT_TRUE(tester.test(c.value)) << c.value;
    }
  }
}

// The length utf8Length gives for a value that test() passes and that holds
// no "\r", -1 for any other; with and without the table of two-byte characters.
TEST(LegalCharTesterTest, CountsTheCharactersOfLegalValues) {
  const Zeichensatz z;
  const ByteKlassen klassen = klassifiziereBytes(z.zeichen, z.folgen);
  const ZeichenKurzwege kurzwege = findeKurzwege(z.zeichen, z.folgen, klassen);
  const LegalCharTester testers[] = {{z.zeichen, z.folgen}, {z.zeichen, z.folgen, &klassen, &kurzwege}};
  const std::string values[] = {
      "",
      "Hallo Welt 1,50 \xE2\x82\xAC",
      "K\xC3\xA4se und noch mehr als acht Bytes",
      "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4 nach den Zeichen",
      "K\xC3\xB6se",
      "A\xCC\x88\xCC\x81 nach der Folge",
      "B\xCC\x88",
      "Tab\there",
      "\xC3",
      "a\x80z",
      "\xC0\x81",
      "Zeile\nzwei",
      "Zeile\r\nzwei",
  };
  for (const LegalCharTester& tester : testers) {
    for (const std::string& value : values) {
      const bool legal = tester.test(value) && value.find('\r') == std::string::npos;
      EXPECT_EQ(tester.countIfLegal(value), legal ? utf8Length(value) : -1) << value;
    }
  }
}

// Allowed ASCII bytes that form one range are tested eight at a time: every
// byte outside it is found at every position.
TEST(LegalCharTesterTest, PlainRangeFindsEveryOtherByte) {
  ZulaessigeZeichen zeichen;
  for (int c = 0x20; c <= 0x7E; ++c) zeichen.insert(c);
  zeichen.insert(0xE4);
  const TrieNode folgen;
  const ByteKlassen klassen = klassifiziereBytes(zeichen, folgen);
  EXPECT_EQ(findePlainBereich(klassen).low, 0x20u);
  EXPECT_EQ(findePlainBereich(klassen).high, 0x7Eu);
  const LegalCharTester tester(zeichen, folgen);
  for (std::size_t length = 1; length <= 20; ++length) {
    EXPECT_TRUE(tester.isPlain(std::string(length, ' ')));
    EXPECT_TRUE(tester.isPlain(std::string(length, '~')));
    for (const char other : {'\x00', '\n', '\r', '\x1F', '\x7F', '\x80', '\xC3', '\xFF'}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string value(length, 'x');
        value[at] = other;
        EXPECT_FALSE(tester.isPlain(value)) << length << " " << at << " " << static_cast<int>(other);
      }
    }
  }
}

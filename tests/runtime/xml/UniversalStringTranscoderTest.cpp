#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "runtime/xml/UniversalStringTranscoder.h"

using dravelrules_51_0::UniversalStringTranscoder;
using namespace std::string_literals;

TEST(UniversalStringTranscoder, ConvertsBetweenParserTextAndUtf8) {
  const UniversalStringTranscoder transcoder;
  EXPECT_EQ(transcoder.toUtf8(nullptr), "");
  EXPECT_EQ(transcoder.toUtf8(u""), "");
  // One, two, three and four bytes per character (the last one a surrogate pair).
  const std::string utf8 = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E";
  EXPECT_EQ(transcoder.toUtf8(u"a\u00E4\u20AC\U0001D11E"), utf8);
  EXPECT_EQ(transcoder.fromUtf8(utf8), u"a\u00E4\u20AC\U0001D11E");
  std::string appended = "x";
  const std::u16string text(5000, u'\u20AC');
  transcoder.appendUtf8(appended, text.data(), text.size());
  EXPECT_EQ(appended.size(), 1u + 3u * 5000u);
}

// Whatever units a text holds, the UTF-8 is the parser's transcoder's.
TEST(UniversalStringTranscoder, WritesWhatTheParsersTranscoderWrites) {
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  const std::unique_ptr<xercesc::XMLTranscoder> parsers(
      xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor("UTF-8", code, 4096));
  ASSERT_TRUE(parsers);
  const std::u16string texts[] = {
      u"plain", u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFD\uFFFF", u"\U00010000\U0010FFFFa\U0001F600",
      std::u16string(1, u'\xD800'), std::u16string{u'a', u'\xDC00', u'b'}, std::u16string{u'\xD800', u'x', u'y'},
      std::u16string{u'x', u'\xDBFF', u'\xDFFF', u'\xDFFF'},
      // Long ASCII runs broken by other units in and past the first eight.
      u"abcdefgh\u00E4ijklmnopq\u8000rstuvwxy\U0001F600z0123456789", u"0123456\uFFFF789abcdefghijklmn",
      std::u16string{u'a', u'b', u'c', u'd', u'e', u'f', u'g', u'h', u'i', u'\xD800', u'j', u'k'},
  };
  // Every length up to three blocks of eight, all ASCII or with one other
  // unit (of two, three and four bytes, or half a pair) at each place.
  std::vector<std::u16string> sweep(std::begin(texts), std::end(texts));
  for (std::size_t length = 0; length <= 24; ++length) {
    const std::u16string ascii = u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEF\n\t "s.substr(0, length);
    sweep.push_back(ascii);
    for (std::size_t at = 0; at < length; ++at) {
      for (const char16_t other : {u'\u00DF', u'\u20AC', u'\xD83D', u'\xDE00'}) {
        std::u16string text = ascii;
        text[at] = other;
        sweep.push_back(text);
      }
      if (at + 1 < length) sweep.push_back(ascii.substr(0, at) + u"\U0001F600" + ascii.substr(at + 2));
    }
  }
  const UniversalStringTranscoder transcoder;
  for (const std::u16string& text : sweep) {
    std::string expected(text.size() * 4, '\0');
    XMLSize_t eaten = 0;
    std::size_t written = 0;
    try {
      written = parsers->transcodeTo(text.data(), text.size(), reinterpret_cast<XMLByte*>(expected.data()),
                                     expected.size(), eaten, xercesc::XMLTranscoder::UnRep_Throw);
    } catch (...) {
      EXPECT_ANY_THROW(transcoder.toUtf8(text.c_str()));
      continue;
    }
    expected.resize(written);
    std::string appended = "<";
    transcoder.appendUtf8(appended, text.data(), text.size());
    EXPECT_EQ(appended, "<" + expected) << testing::PrintToString(text);
    // Written after the bytes in use, or refused with those as they were,
    // also when the text is taken for one that is no ASCII alone.
    for (const auto append : {&UniversalStringTranscoder::appendWellFormed, &UniversalStringTranscoder::appendNotAscii}) {
      std::string room = "<x";
      const std::size_t used = append(room, 1, text.data(), text.size());
      if (used == std::string::npos) {
        EXPECT_EQ(room.substr(0, 1), "<");
      } else {
        EXPECT_EQ(room.substr(0, used), "<" + expected) << testing::PrintToString(text);
      }
    }
    // Written alone when ASCII alone.
    std::string ascii(text.size(), '\0');
    if (UniversalStringTranscoder::writeAscii(ascii.data(), text.data(), text.size())) {
      EXPECT_EQ(ascii, expected) << testing::PrintToString(text);
    } else {
      EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char16_t unit) { return unit >= 0x80; }));
    }
  }
  // Text without unpaired surrogates is always written; half a pair never is.
  for (const std::u16string& text : {texts[0], texts[1], texts[2], texts[7], texts[8]}) {
    std::string room;
    EXPECT_NE(UniversalStringTranscoder::appendWellFormed(room, 0, text.data(), text.size()), std::string::npos);
  }
  const std::u16string pair = u"\U0001D11E";
  std::string room;
  EXPECT_EQ(UniversalStringTranscoder::appendWellFormed(room, 0, pair.data(), 1), std::string::npos);
  EXPECT_EQ(UniversalStringTranscoder::appendWellFormed(room, 0, pair.data() + 1, 1), std::string::npos);
}

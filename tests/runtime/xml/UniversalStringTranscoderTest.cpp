#include <gtest/gtest.h>

#include <string>

#include "runtime/xml/UniversalStringTranscoder.h"

using dravelrules_51_0::UniversalStringTranscoder;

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

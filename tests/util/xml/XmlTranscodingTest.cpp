/*
 * Converts text between UTF-8 strings and Xerces XMLCh buffers in both directions and checks what
 * each error mode does with a character the target encoding lacks.
 */
#include <gtest/gtest.h>

#include <memory>

#include <xercesc/util/XMLString.hpp>

#include "util/xml/XmlTranscoding.h"

using namespace olva::util::xml;

TEST(XmlTranscoding, RoundTripAndFallback) {
  // The caller owns the transcoder. An unknown encoding gives nullptr, not an exception.
  std::unique_ptr<xercesc::XMLTranscoder> utf8(createTranscoder("UTF-8"));
  ASSERT_TRUE(utf8);
  EXPECT_EQ(createTranscoder("NO-SUCH-ENCODING"), nullptr);

  const std::string text = "a\xC3\xA4\xE2\x82\xAC";
  const XmlChBuffer wide = transcodeFromUtf8(text, *utf8);
  // The six bytes hold characters of one, two and three bytes, each of which becomes one unit.
  EXPECT_EQ(xercesc::XMLString::stringLen(wide.get()), 3u);
  EXPECT_EQ(transcodeToUtf8(wide.get(), *utf8), text);
  EXPECT_EQ(transcodeToUtf8(wide.get(), 1, *utf8), "a");
  EXPECT_EQ(transcodeToUtf8(wide.get(), 0, *utf8), "");
  EXPECT_EQ(transcodeToUtf8(nullptr, *utf8), "");

  // A unit the transcoder cannot represent: ASCII units stay, the others become "?".
  std::unique_ptr<xercesc::XMLTranscoder> ascii(createTranscoder("US-ASCII"));
  ASSERT_TRUE(ascii);
  const XMLCh wideText[] = {'x', 0xE4, 'y', 0};
  EXPECT_EQ(transcodeToUtf8(wideText, *ascii, TranscodeErrorMode::FALLBACK), "x?y");
  EXPECT_THROW(transcodeToUtf8(wideText, *ascii, TranscodeErrorMode::THROW), std::runtime_error);
  EXPECT_EQ(transcodeToUtf8(wideText, *ascii, TranscodeErrorMode::EMPTY), "");
  // Text that is not UTF-8 ends the conversion without an exception.
  const XmlChBuffer cut = transcodeFromUtf8("ab\xFF", *utf8);
  // Only an upper bound: the invalid byte must not add a unit to the two before it.
  EXPECT_LE(xercesc::XMLString::stringLen(cut.get()), 2u);
}

/*
 * Verifies the character table in three steps: a walk over the whole array for its layout and
 * totals, a set of sample records, and lookups of code points it does not hold. Records below
 * DIRECT_RECORD_COUNT sit at the index equal to their code point, and the later ones are sorted.
 * caseEntry must find a record in either part.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "util/CharacterTable.h"
#include "util/Utf8Text.h"

using namespace olva::util::utf8str;

TEST(CharacterTable, CountsAndLayout) {
  std::size_t contained = 0, above = 0, flagged = 0;
  for (std::size_t n = 0; n < CHARACTER_TABLE_SIZE; ++n) {
    const CharacterRecord& r = characterTable[n];
    // A hole in the table must be blank in every other field too, so that code reading a missed
    // lookup sees no class, byte or partner.
    if (r.codePoint == INVALID_CODE_POINT) {
      EXPECT_EQ(r.majorClass, CLASS_NONE) << n;
      EXPECT_EQ(r.minorClass, CLASS_NONE) << n;
      EXPECT_EQ(r.isoByte | r.isoFlag | r.casePartner, 0) << n;
      continue;
    }
    ++contained;
    if (r.codePoint > 0x1FF) ++above;
    if (r.isoFlag) ++flagged;
    if (n < DIRECT_RECORD_COUNT) {
      EXPECT_EQ(r.codePoint, n);
    }
    // The first sorted record is left out because its predecessor belongs to the directly indexed
    // part. Strict ascent also rules out duplicates.
    if (n > DIRECT_RECORD_COUNT) {
      EXPECT_LT(characterTable[n - 1].codePoint, r.codePoint) << n;
    }
    // Partners are mutual except for the one-way U+1E9E -> U+00DF.
    if (r.casePartner != 0 && r.codePoint != 0x1E9E) {
      EXPECT_EQ(caseEntry(r.casePartner).casePartner, r.codePoint) << n;
    }
  }
  EXPECT_EQ(contained, 481u);
  EXPECT_EQ(above, 137u);
  EXPECT_EQ(flagged, 186u);
  EXPECT_EQ(characterTable[DIRECT_RECORD_COUNT].codePoint, 0x0218);
  EXPECT_EQ(characterTable[CHARACTER_TABLE_SIZE - 2].codePoint, 0x20AC);
  // The array ends with a no-character record, so the last real entry is the one before it.
  EXPECT_EQ(characterTable[CHARACTER_TABLE_SIZE - 1].codePoint, INVALID_CODE_POINT);
}

TEST(CharacterTable, TellingRecords) {
  struct Case {
    CodePoint cp;
    std::uint32_t major, minor;
    std::uint16_t iso, flag, partner;
  };
  // The byte column follows ISO 8859-15 where that differs from Latin-1: 0x20AC has 0xA4, so
  // 0x00A4 itself has 0, and 0x0160 has 0xA6.
  const Case cases[] = {
      {0x0009, 0, 1, 0x09, 0, 0},      {0x0041, 5, 6, 0x41, 1, 0x61},   {0x00A4, 8, 13, 0, 0, 0},
      {0x00A9, 8, 0, 0xA9, 0, 0},      {0x00DF, 5, 7, 0xDF, 1, 0},      {0x0160, 5, 6, 0xA6, 1, 0x0161},
      {0x0178, 5, 6, 0xBE, 1, 0x00FF}, {0x01F0, 5, 7, 0, 0, 0},         {0x1E9E, 5, 6, 0, 0, 0x00DF},
      {0x20AC, 8, 13, 0xA4, 1, 0},     {0x00A7, 8, 0, 0xA7, 1, 0},      {0x00B6, 8, 0, 0xB6, 0, 0},
      {0x00AA, 5, 7, 0xAA, 1, 0},      {0x00BA, 5, 7, 0xBA, 1, 0},      {0x0130, 5, 6, 0, 0, 0},
      {0x0131, 5, 7, 0, 0, 0},         {0x00B5, 5, 7, 0xB5, 1, 0},      {0x1EAC, 5, 6, 0, 0, 0},
      {0x0152, 5, 6, 0xBC, 1, 0x0153}, {0x00B7, 4, 0, 0xB7, 0, 0},      {0x01B7, 5, 6, 0, 0, 0x0292},
  };
  for (const Case& c : cases) {
    const CharacterRecord& r = caseEntry(c.cp);
    EXPECT_EQ(r.codePoint, c.cp) << std::hex << c.cp;
    EXPECT_EQ(r.majorClass, c.major) << std::hex << c.cp;
    EXPECT_EQ(r.minorClass, c.minor) << std::hex << c.cp;
    EXPECT_EQ(r.isoByte, c.iso) << std::hex << c.cp;
    EXPECT_EQ(r.isoFlag, c.flag) << std::hex << c.cp;
    EXPECT_EQ(r.casePartner, c.partner) << std::hex << c.cp;
  }
}

TEST(CharacterTable, UnknownCodePointsGiveTheNoCharacterRecord) {
  // 0x1EAD directly follows the contained 0x1EAC, so a search that returned the nearest record
  // without comparing code points would fail here.
  for (CodePoint cp : {CodePoint{0x00A0}, CodePoint{0x00AD}, CodePoint{0x1EAD}, CodePoint{0x0300}, CodePoint{0xFFFF}}) {
    EXPECT_EQ(caseEntry(cp).codePoint, INVALID_CODE_POINT) << std::hex << cp;
    EXPECT_FALSE(isContained(cp));
  }
}

/*
 * Checks how version numbers are read from text or set one by one, shown and compared. Parsing
 * collects runs of digits into 16-bit components and records whether at least four were read.
 * Comparison and display look at the first four components, although parsing may keep more.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "util/Version.h"

using olva::util::Version;

TEST(Version, Parsing) {
  struct Case {
    const char* text;
    std::vector<std::int16_t> components;
    bool complete;
    const char* shown;
  };
  const Case cases[] = {
      {"2025, 41, 4, 2", {2025, 41, 4, 2}, true, "2025, 41, 4, 2"},
      {"39.2.0.0", {39, 2, 0, 0}, true, "39, 2, 0, 0"},
      {"1.2", {1, 2, 0, 0}, false, "1, 2, 0, 0"},
      {"", {0, 0, 0, 0}, false, ""},
      {"0.0.0.0", {0, 0, 0, 0}, true, ""},
      {"1.40000.2.3", {1, 0, 0, 0}, false, "1, 0, 0, 0"},
      {"40000", {0, 0, 0, 0}, false, ""},
      {"1.2.3.4.5", {1, 2, 3, 4, 5}, true, "1, 2, 3, 4"},
      {"v1..2 x3-004", {1, 2, 3, 4}, true, "1, 2, 3, 4"},
      {"32767", {32767, 0, 0, 0}, false, "32767, 0, 0, 0"},
      {"no digits", {0, 0, 0, 0}, false, ""},
  };
  for (const Case& c : cases) {
    Version version;
    EXPECT_EQ(version.parse(c.text), c.complete) << c.text;
    EXPECT_EQ(version.components(), c.components) << c.text;
    EXPECT_EQ(version.isComplete(), c.complete) << c.text;
    EXPECT_EQ(version.toString(), c.shown) << c.text;
    EXPECT_EQ(Version(c.text).components(), c.components) << c.text;
  }
  // The cast selects the constructor that takes a C string; a null pointer gives four zeros.
  EXPECT_EQ(Version(static_cast<const char*>(nullptr)).components(), std::vector<std::int16_t>(4, 0));
}

TEST(Version, ConstructionAndSetters) {
  EXPECT_FALSE(Version().isComplete());
  EXPECT_EQ(Version().toString(), "");
  const Version fromValues(1, 2, 3, 4);
  // Four values passed directly do not make the version complete; that mark comes from parsing.
  EXPECT_FALSE(fromValues.isComplete());
  EXPECT_EQ(fromValues.toString(), "1, 2, 3, 4");
  Version version;
  version.setMajor(40000);
  version.setMinor(1);
  version.setRevision(2);
  version.setBuild(3);
  // Unlike parsing, the setter wraps a value that does not fit: 40000 - 65536 = -25536, which then
  // sorts below an empty version.
  EXPECT_EQ(version.components()[0], 40000 - 65536);
  EXPECT_LT(version, Version());
  EXPECT_EQ(version.toString(), "-25536, 1, 2, 3");
  std::ostringstream out;
  out << fromValues;
  EXPECT_EQ(out.str(), "1, 2, 3, 4");
}

TEST(Version, Comparison) {
  const Version a(1, 2, 3, 4);
  const Version b(1, 2, 3, 5);
  EXPECT_LT(a, b);
  EXPECT_LE(a, b);
  EXPECT_GT(b, a);
  EXPECT_GE(b, a);
  EXPECT_NE(a, b);
  // The fifth component is ignored, so the two versions are equal despite the 9.
  EXPECT_EQ(a, Version("1.2.3.4.9"));
  EXPECT_LE(a, Version("1.2.3.4.9"));
  EXPECT_GE(a, Version("1.2.3.4.9"));
  EXPECT_EQ(a.compare(b), -1);
  EXPECT_EQ(b.compare(a), 1);
  EXPECT_LT(Version(2, 0, 0, 0), Version(10, 0, 0, 0));  // numeric, not textual
}

TEST(Version, PluginVersionTexts) {
  EXPECT_EQ(olva::util::newProductVersion()->toString(), "41, 4, 2, 0");
  EXPECT_EQ(olva::util::newFileVersion()->toString(), "2025, 41, 4, 2");
  EXPECT_TRUE(olva::util::newFileVersion()->isComplete());
  EXPECT_STREQ(olva::util::hostInterfaceVersionText(), "39.2.0.0");
  EXPECT_STREQ(olva::util::PRODUCT_VERSION_TEXT, "41, 4, 2, 0");
  EXPECT_STREQ(olva::util::FILE_VERSION_TEXT, "2025, 41, 4, 2");
}

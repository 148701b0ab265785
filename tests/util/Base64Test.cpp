/*
 * Exercises Base64 decoding through its three outputs: a returned string, text appended to an
 * existing string, and a caller's raw buffer. The cases keep two kinds of failure apart. A source
 * that does not end on a whole group of four, or an unusable buffer argument, raises a
 * std::runtime_error whose text is compared through errorOf, while the appending form reports a
 * character outside the alphabet by returning false.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "util/Base64.h"

using namespace olva::util;

namespace {

// Takes a plain function pointer, so the lambdas passed in must not capture. An exception of
// another type passes through and fails the test.
std::string errorOf(void (*action)()) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(Base64, DecodesTheStandardVectors) {
    const struct {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"", ""},         {"Zg==", "f"},         {"Zm8=", "fo"},           {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"}, {"Zm9vYmE=", "fooba"}, {"Zm9vYmFy", "foobar"}, {"+/+/", "\xFB\xFF\xBF"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeBase64(c.encoded), c.decoded) << c.encoded;
}

TEST(Base64, LineBreaksAreSkippedAnywhere) {
    EXPECT_EQ(decodeBase64("Zm\r\n9v"), "foo");
    EXPECT_EQ(decodeBase64("\nZm9v\r\nYmFy\n"), "foobar");
    EXPECT_EQ(decodeBase64("\r\n"), "");
}

TEST(Base64, FillInsideTheSourceShortensTheEnd) {
    // "Zg==" yields f and two zero bytes, "Zm9v" yields foo. The two fill characters shorten the
    // total of 6 bytes by 2 at the end, leaving f, 0, 0, f. The explicit length 4 is needed
    // because a plain literal would stop at the first zero byte.
    EXPECT_EQ(decodeBase64("Zg==Zm9v"), std::string("f\0\0f", 4));
}

TEST(Base64, BrokenGroupRaisesAndKeepsTheWholeGroups) {
    EXPECT_EQ(errorOf([] { decodeBase64("Zm9vY"); }), "Invalid source, size is not a multiple of 4");
    EXPECT_EQ(errorOf([] { decodeBase64("Zm9v\r\nYm\n"); }), "Invalid source, size is not a multiple of 4");
    std::string output = "x";
    // The 11 characters are two whole groups and three left over. The groups are already appended
    // as foob when the exception is raised, so a caller that catches it finds output changed.
    EXPECT_THROW(appendDecodedBase64("Zm9vYg==Zm9", 11, output), std::runtime_error);
    EXPECT_EQ(output, "xfoob");
}

TEST(Base64, AppendReportsCharactersOutsideTheAlphabet) {
    const struct {
        const char* source;
        bool valid;
    } cases[] = {{"Zm9v", true}, {"Zm9!", false}, {"Zm9\xC3", false}, {"Zm-v", false}, {"", true}};
    for (const auto& c : cases) {
        std::string output = "prefix:";
        EXPECT_EQ(appendDecodedBase64(c.source, std::char_traits<char>::length(c.source), output), c.valid)
            << c.source;
        // A bad character still takes its place in the output: "Zm9!" gives 7 + 4 / 4 * 3 = 10
        // bytes. The formula works because none of these sources has fill.
        EXPECT_EQ(output.size(), 7 + std::char_traits<char>::length(c.source) / 4 * 3) << c.source;
    }
    std::string output = "kept";
    // A null source counts as nothing to append, even with a length of 4; decodeBase64Into refuses
    // the same arguments.
    EXPECT_TRUE(appendDecodedBase64(nullptr, 4, output));
    EXPECT_EQ(output, "kept");
}

TEST(Base64, DecodesIntoABuffer) {
    unsigned char buffer[8] = {};
    EXPECT_EQ(decodeBase64Into(buffer, sizeof buffer, "Zm9v\r\nYg==", 10), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "foob");
    EXPECT_EQ(decodeBase64Into(buffer, 6, "Zm9vYmFy", 8), 6u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 6), "foobar");

    EXPECT_EQ(errorOf([] {
                  unsigned char b[3];
                  decodeBase64Into(b, sizeof b, nullptr, 4);
              }),
              "Invalid parameter");
    EXPECT_EQ(errorOf([] { decodeBase64Into(nullptr, 3, "Zm9v", 4); }), "Invalid parameter");
    // A buffer that cannot hold three bytes per group is refused before anything is written.
    EXPECT_EQ(errorOf([] {
                  unsigned char b[5] = {};
                  decodeBase64Into(b, sizeof b, "Zm9vYmFy", 8);
              }),
              "Invalid parameter");
    EXPECT_EQ(errorOf([] {
                  unsigned char b[6];
                  decodeBase64Into(b, sizeof b, "Zm9vY", 5);
              }),
              "Invalid source, size is not a multiple of 4");
}

TEST(Base64, DecodedSize) {
    EXPECT_EQ(base64DecodedSize(0), 0u);
    // Only a length goes in, so fill cannot be deducted: 6 is the room to reserve for 8
    // characters, not the exact decoded size.
    EXPECT_EQ(base64DecodedSize(8), 6u);
    EXPECT_EQ(errorOf([] { base64DecodedSize(5); }), "Invalid source, size is not a multiple of 4");
}

/*
 * Pins the behaviour of the MD5 class, above all that each update finishes the digest at once.
 * Only the first call on a new object therefore gives the standard value, and a message has to be
 * passed whole. Later calls continue from the finished state, and compare orders two objects by
 * their digests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "util/MD5.h"

using olva::digest::MD5;

namespace {

// Reads DIGEST_SIZE bytes from the pointer. The buffer holds two hex digits and the terminating
// zero.
std::string hex(const std::uint8_t* digest) {
    std::string out;
    char buf[3];
    for (std::size_t i = 0; i < MD5::DIGEST_SIZE; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", digest[i]);
        out += buf;
    }
    return out;
}

std::string md5Once(const std::string& message) {
    MD5 md5;
    // The digest is turned into text while md5 still exists, so the returned pointer is not used
    // beyond the object's life.
    return hex(md5.update(message.data(), 0, message.size()));
}

}  // namespace

TEST(MD5, OneUpdateOfANewObjectGivesTheStandardDigest) {
    // The lengths matter for the padding to 64-byte blocks. The 62-character message has no room
    // for its length field and needs a second block, and 1000000 bytes fill exactly 15625 blocks,
    // so the padding forms a block of its own.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) EXPECT_EQ(md5Once(c.message), c.digest) << c.message.substr(0, 80);
}

TEST(MD5, UpdateReadsFromTheOffset) {
    const char data[] = "xxabcyy";
    MD5 md5;
    EXPECT_EQ(hex(md5.update(data, 2, 3)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, FurtherCallsChainOnTheFinishedState) {
    MD5 twice;
    // Calling digest on a new object gives the value of the empty message, and the call itself
    // changes the state.
    const std::string first = hex(twice.digest());
    EXPECT_EQ(first, "d41d8cd98f00b204e9800998ecf8427e");
    const std::string second = hex(twice.digest());
    EXPECT_NE(second, first);

    MD5 split;
    split.update("ab", 0, 2);
    const std::string chained = hex(split.update("c", 0, 1));
    EXPECT_NE(chained, "900150983cd24fb0d6963f7d28e17f72");

    // The chain is deterministic: the same calls give the same value.
    MD5 again;
    again.update("ab", 0, 2);
    EXPECT_EQ(hex(again.update("c", 0, 1)), chained);
    EXPECT_EQ(split.compare(again), 0);
}

TEST(MD5, CompareOrdersDigestsByUnsignedBytes) {
    MD5 abc;  // 90 01 ...
    abc.update("abc", 0, 3);
    MD5 a;  // 0c c1 ...
    a.update("a", 0, 1);
    MD5 empty;  // d4 1d ...
    empty.digest();
    // The first bytes 0x90 and 0x0c decide. As signed characters 0x90 would be -112 and the order
    // would turn round.
    EXPECT_EQ(abc.compare(a), 1);
    EXPECT_EQ(a.compare(abc), -1);
    EXPECT_EQ(abc.compare(empty), -1);
    EXPECT_EQ(empty.compare(empty), 0);
}

/*
 * Computes MD5 over a context that stays in use after finishing. Input bytes gather in a 64-byte
 * buffer, every full block is mixed into four state words, and finishing pads the data, mixes in a
 * length block and writes the state out as 16 little-endian bytes. Padding takes the same path as
 * data, so buffer, state and bit count move on and the next call continues from there.
 */
#include "util/MD5.h"

#include <cstring>

namespace olva::digest {

namespace {

constexpr std::uint32_t SINE_TABLE[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr unsigned SHIFTS[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::uint8_t PADDING[64] = {0x80};

// Needs n from 1 to 31, since a shift by 32 is undefined; the shift table stays within 4 to 23.
std::uint32_t rotateLeft(std::uint32_t x, unsigned n) { return (x << n) | (x >> (32 - n)); }

std::uint32_t readLittleEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void writeLittleEndian(std::uint32_t value, std::uint8_t* p) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(value >> (8 * i));
}

}  // namespace

MD5::MD5() : bitCount_{0, 0}, state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, buffer_{}, digest_{} {}

MD5::~MD5() = default;

// Null data or length 0 absorbs nothing but still finishes, so the chain advances.
const std::uint8_t* MD5::update(const void* data, std::size_t offset, std::size_t length) {
    if (data && length > 0) absorb(static_cast<const std::uint8_t*>(data) + offset, length);
    finish();
    return digest_;
}

// Does not just return the stored bytes: after a finish the fill is 56, so this call absorbs 64
// more padding bytes and gives a new value.
const std::uint8_t* MD5::digest() {
    finish();
    return digest_;
}

int MD5::compare(const MD5& other) const {
    const int c = std::memcmp(digest_, other.digest_, DIGEST_SIZE);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void MD5::absorb(const std::uint8_t* bytes, std::size_t length) {
    std::size_t fill = (bitCount_[0] >> 3) & 0x3f;
    const std::uint32_t addedBits = std::uint32_t(length) << 3;
    bitCount_[0] += addedBits;
    // A sum below its addend means that the low word wrapped, so one is carried into the high
    // word.
    if (bitCount_[0] < addedBits) ++bitCount_[1];
    bitCount_[1] += std::uint32_t(length >> 29);
    for (std::size_t i = 0; i < length; ++i) {
        buffer_[fill++] = bytes[i];
        if (fill == 64) {
            transform(buffer_);
            fill = 0;
        }
    }
}

void MD5::finish() {
    // Taken before the padding, because absorb counts padding bits as well.
    const std::uint32_t low = bitCount_[0];
    const std::uint32_t high = bitCount_[1];
    const std::size_t fill = (low >> 3) & 0x3f;
    // Pads to 56 modulo 64, leaving eight bytes for the length: fill 10 takes 46 bytes, fill 60
    // takes 60 and runs into a further block. The count is at least 1, so the 0x80 marker is
    // always written.
    absorb(PADDING, fill < 56 ? 56 - fill : 120 - fill);
    // The length block is transformed without being absorbed: buffer and bit count stay put.
    std::uint8_t block[64];
    std::memcpy(block, buffer_, 56);
    writeLittleEndian(low, block + 56);
    writeLittleEndian(high, block + 60);
    transform(block);
    for (int i = 0; i < 4; ++i) writeLittleEndian(state_[i], digest_ + 4 * i);
}

void MD5::transform(const std::uint8_t block[64]) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = readLittleEndian(block + 4 * i);
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (unsigned step = 0; step < 64; ++step) {
        // Each round reads the sixteen words in its own order; step 17 takes word (5 * 17 + 1) %
        // 16 = 6.
        const unsigned round = step / 16;
        std::uint32_t f;
        unsigned index;
        switch (round) {
            case 0: f = (b & c) | (~b & d); index = step; break;
            case 1: f = (b & d) | (c & ~d); index = (5 * step + 1) % 16; break;
            case 2: f = b ^ c ^ d; index = (3 * step + 5) % 16; break;
            default: f = c ^ (b | ~d); index = (7 * step) % 16; break;
        }
        const std::uint32_t rotated = rotateLeft(a + f + SINE_TABLE[step] + words[index], SHIFTS[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

}  // namespace olva::digest

#pragma once

#include <cstddef>
#include <cstdint>

namespace olva::digest {

// MD5 message digest. Every update finishes the digest on the live context and nothing is
// reset, so a sequence of calls yields a chained value: one update of a whole message on a
// new object gives its MD5, further calls continue from that finished state.
class MD5 {
public:
    static constexpr std::size_t DIGEST_SIZE = 16;

    MD5();
    virtual ~MD5();

    // Absorbs data[offset, offset + length) and finishes; the pointer stays valid until the next call.
    const std::uint8_t* update(const void* data, std::size_t offset, std::size_t length);
    const std::uint8_t* digest();

    // The two last digests compared byte by byte: -1, 0 or 1.
    int compare(const MD5& other) const;

private:
    void absorb(const std::uint8_t* bytes, std::size_t length);
    void finish();
    void transform(const std::uint8_t block[64]);

    std::uint32_t bitCount_[2];  // low word first, padding included
    std::uint32_t state_[4];
    std::uint8_t buffer_[64];
    std::uint8_t digest_[DIGEST_SIZE];
};

}  // namespace olva::digest

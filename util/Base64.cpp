/*
 * Decodes Base64 text into a string or a caller's buffer, skipping CR and LF. Both ways pass four
 * characters at a time to decodeGroup, which writes three bytes and returns how many of them
 * count; the sum of these counts is the real length. A character outside the alphabet does not
 * stop the decoding, and appendDecodedBase64 reports it through its result, whereas a length that
 * is not a multiple of four throws.
 */
#include "util/Base64.h"

#include <array>
#include <stdexcept>

namespace olva::util {

namespace {

constexpr unsigned char NOT_IN_ALPHABET = 255;
// Lies just above the digits 0 to 63, and the arithmetic in decodeGroup reduces it to zero bits in
// every position.
constexpr unsigned char FILL_VALUE = 64;
constexpr char FILL = '=';
const char* const NOT_MULTIPLE_OF_FOUR = "Invalid source, size is not a multiple of 4";
const char* const INVALID_PARAMETER = "Invalid parameter";

constexpr std::array<unsigned char, 128> makeDecodingTable() {
    std::array<unsigned char, 128> table{};
    for (auto& entry : table) entry = NOT_IN_ALPHABET;
    for (int i = 0; i < 26; ++i) {
        table['A' + i] = static_cast<unsigned char>(i);
        table['a' + i] = static_cast<unsigned char>(26 + i);
    }
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<unsigned char>(52 + i);
    table['+'] = 62;
    table['/'] = 63;
    table[FILL] = FILL_VALUE;
    return table;
}

constexpr std::array<unsigned char, 128> DECODING_TABLE = makeDecodingTable();

unsigned char valueOf(char c) {
    // char may be signed, so the conversion comes first; codes from 128 up then fail the size test
    // and do not become negative indexes.
    const auto code = static_cast<unsigned char>(c);
    return code < DECODING_TABLE.size() ? DECODING_TABLE[code] : NOT_IN_ALPHABET;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Writes the three bytes of one group and returns how many of them the group keeps.
std::size_t decodeGroup(const char group[4], unsigned char out[3], bool& valid) {
    unsigned char v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = valueOf(group[i]);
        // The flag is only ever cleared, so one variable can serve all groups of a text.
        if (v[i] == NOT_IN_ALPHABET) valid = false;
    }
    // For "TWE=" the values are 19, 22, 4 and 64: 19 * 4 + 1 = 77, 6 * 16 + 1 = 97, and 0, of
    // which two bytes count.
    out[0] = static_cast<unsigned char>(v[0] * 4 + (v[1] / 16) % 4);
    out[1] = static_cast<unsigned char>((v[1] % 16) * 16 + (v[2] / 4) % 16);
    out[2] = static_cast<unsigned char>((v[2] % 4) * 64 + v[3] % 64);
    if (group[3] != FILL) return 3;
    return group[2] == FILL ? 1 : 2;
}

}  // namespace

std::string decodeBase64(std::string_view text) {
    std::string output;
    appendDecodedBase64(text.data(), text.size(), output);
    return output;
}

bool appendDecodedBase64(const char* source, std::size_t length, std::string& output) {
    // A null source counts as empty, valid text and leaves the output as it is.
    if (!source) return true;
    const std::size_t start = output.size();
    std::size_t kept = 0;
    bool valid = true;
    char group[4];
    std::size_t filled = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (isLineBreak(source[i])) continue;
        group[filled++] = source[i];
        if (filled == 4) {
            unsigned char bytes[3];
            kept += decodeGroup(group, bytes, valid);
            output.append(reinterpret_cast<const char*>(bytes), 3);
            filled = 0;
        }
    }
    // Cuts off the bytes that the fill characters made surplus. This happens before the throw, so
    // the output then still holds the complete groups.
    output.resize(start + kept);
    if (filled != 0) throw std::runtime_error(NOT_MULTIPLE_OF_FOUR);
    return valid;
}

std::size_t decodeBase64Into(unsigned char* output, std::size_t capacity, const char* source, std::size_t length) {
    if (!output || !source) throw std::runtime_error(INVALID_PARAMETER);
    std::string withoutBreaks;
    withoutBreaks.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        if (!isLineBreak(source[i])) withoutBreaks += source[i];
    }
    // Room is needed for three bytes per group even if fewer count: "TWE=" needs 3 and returns 2.
    // The size function also throws on an incomplete group, so the loop below reads whole groups
    // only.
    if (capacity < base64DecodedSize(withoutBreaks.size())) throw std::runtime_error(INVALID_PARAMETER);
    std::size_t kept = 0;
    bool valid = true;
    for (std::size_t i = 0; i < withoutBreaks.size(); i += 4) {
        kept += decodeGroup(withoutBreaks.data() + i, output + i / 4 * 3, valid);
    }
    return kept;
}

// An upper limit that ignores fill characters. The length must be counted without line breaks.
std::size_t base64DecodedSize(std::size_t length) {
    if (length % 4 != 0) throw std::runtime_error(NOT_MULTIPLE_OF_FOUR);
    return length / 4 * 3;
}

}  // namespace olva::util

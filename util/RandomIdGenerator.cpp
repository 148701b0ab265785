/*
 * Draws identifiers and integers from one random engine, seeded at construction from time, process
 * id and processor clock. The identifier functions share one drawing routine, which appends
 * symbols until the length is reached without an excluded word. Calls share the engine, so results
 * depend on their order.
 */
#include "util/RandomIdGenerator.h"

#include <unistd.h>

#include <ctime>
#include <limits>
#include <stdexcept>

#include "util/MD5.h"
#include "util/StringUtil.h"
#include "util/date/OlvaDate.h"

namespace olva::util {

namespace {

template <class T>
void putLittleEndian(T value, std::uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
}

// Words in the order they are removed.
template <class Words>
std::string draw(std::mt19937& engine, std::size_t length, std::string_view alphabet, const Words& excludedWords) {
    // Must precede the distribution, because size() - 1 would wrap for an empty alphabet.
    if (alphabet.empty()) throw std::invalid_argument("Zufallskennung: das Alphabet ist leer");
    std::string text;
    if (length == 0) return text;
    std::uniform_int_distribution<std::size_t> index(0, alphabet.size() - 1);
    // Counts symbols, not identifiers, so a length above the limit ends in the exception.
    for (std::size_t drawn = 0; drawn < RandomIdGenerator::DRAW_LIMIT; ++drawn) {
        text += alphabet[index(engine)];
        if (text.size() != length) continue;
        // Removal shortens the text and drawing goes on from the rest: "1ABC" without "AB" leaves
        // "1C", which needs two more symbols.
        for (const std::string& word : excludedWords) {
            if (text.find(word) != std::string::npos) text = removeAll(text, word);
        }
        // Full length means nothing was removed in this pass; a word formed by a later removal is
        // met when the text is full again.
        if (text.size() == length) return text;
    }
    throw std::runtime_error("Zufallskennung: keine Kennung ohne ausgeschlossene Woerter gefunden");
}

}  // namespace

RandomIdGenerator::RandomIdGenerator() : engine_(seedFromClock()) {}

std::string RandomIdGenerator::nextId(std::size_t length) { return generate(length, ALPHABET, {}); }

std::string RandomIdGenerator::nextId(std::size_t length, const std::set<std::string>& excludedWords) {
    return generate(length, ALPHABET, excludedWords);
}

std::string RandomIdGenerator::nextId(std::size_t length, std::span<const std::string> excludedWords) {
    return draw(engine_, length, ALPHABET, excludedWords);
}

std::string RandomIdGenerator::generate(std::size_t length, std::string_view alphabet,
                                        const std::set<std::string>& excludedWords) {
    return draw(engine_, length, alphabet, excludedWords);
}

int RandomIdGenerator::nextInt(int min, int max) {
    if (min >= max) {
        throw std::range_error("Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
    }
    // The distribution includes its upper end; max - 1 cannot overflow because min is smaller.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

int RandomIdGenerator::nextInt() {
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(engine_);
}

// Each update finishes the digest and digest() finishes once more, so the seed comes from the
// fourth finish and depends on the order of the three inputs.
std::uint32_t RandomIdGenerator::seedFromClock() {
    olva::digest::MD5 md5;
    std::uint8_t timestamp[8];
    putLittleEndian(OlvaDate().timestamp(), timestamp);
    md5.update(timestamp, 0, sizeof timestamp);
    std::uint8_t processId[4];
    putLittleEndian(std::uint32_t(::getpid()), processId);
    md5.update(processId, 0, sizeof processId);
    std::uint8_t clockCount[4];
    putLittleEndian(std::uint32_t(std::clock()), clockCount);
    md5.update(clockCount, 0, sizeof clockCount);
    const std::uint8_t* digest = md5.digest();
    return std::uint32_t(digest[0]) | std::uint32_t(digest[1]) << 8 | std::uint32_t(digest[2]) << 16 |
           std::uint32_t(digest[3]) << 24;
}

}  // namespace olva::util

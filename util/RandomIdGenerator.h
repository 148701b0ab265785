#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace olva::util {

// Draws short identifiers from an alphabet without the easily confused symbols 0 and O.
class RandomIdGenerator {
public:
    static constexpr std::string_view ALPHABET = "123456789ABCDEFGHIJKLMNPQRSTUVWXYZ";
    // Symbols drawn for one identifier before generate gives up (excluded words that leave no text).
    static constexpr std::size_t DRAW_LIMIT = 1000000;

    // Seeded with seedFromClock.
    RandomIdGenerator();

    std::string nextId(std::size_t length);
    std::string nextId(std::size_t length, const std::set<std::string>& excludedWords);
    // The excluded words sorted and each once, as a set holds them.
    std::string nextId(std::size_t length, std::span<const std::string> excludedWords);
    // An identifier of that many symbols of the alphabet that holds none of the excluded words.
    // Raises std::invalid_argument for an empty alphabet and std::runtime_error when DRAW_LIMIT
    // symbols gave no such identifier; length 0 gives the empty text.
    std::string generate(std::size_t length, std::string_view alphabet, const std::set<std::string>& excludedWords);

    // Uniform from min to max - 1; raises std::range_error unless min is below max.
    int nextInt(int min, int max);
    // Uniform from 0 to 2,147,483,647.
    int nextInt();

    // MD5 chain over the local-time timestamp, the process id and the processor clock count;
    // the first four digest bytes, little-endian.
    static std::uint32_t seedFromClock();

private:
    std::mt19937 engine_;
};

}  // namespace olva::util

/*
 * Converts domains and e-mail addresses between UTF-8 and ASCII-compatible labels. The domain
 * functions copy everything up to the last at sign, split the rest at dots and hand each label to
 * a function that decides whether coding is needed. Encoder and decoder run through the same
 * sequence of code point, position and bias, so a change to the threshold or adaptation affects
 * both. Failures travel as PunycodeException, which the two domain functions turn into false.
 */
#include "util/Punycode.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "util/CodePointText.h"
#include "util/Utf8Text.h"

namespace olva::util::utf8str {

namespace {

constexpr std::uint32_t BASE = 36;
constexpr std::uint32_t TMIN = 1;
constexpr std::uint32_t TMAX = 26;
constexpr std::uint32_t SKEW = 38;
constexpr std::uint32_t DAMP = 700;
constexpr std::uint32_t INITIAL_BIAS = 72;
constexpr std::uint32_t INITIAL_N = 128;
constexpr char DELIMITER = '-';
constexpr std::uint32_t MAX = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t LARGEST_CODE_POINT = 0xFFFF;

const char* const ENCODING_OVERFLOW = "Punycode encoding: Overflow";
const char* const DECODING_NON_BASIC = "Punycode decoding: Non-basic code points in source string";
const char* const DECODING_INVALID = "Punycode decoding: Invalid source string";
const char* const DECODING_OVERFLOW = "Punycode decoding: Overflow";

bool isBasic(std::uint32_t c) { return c < 0x80; }

// Digits 0 to 25 become a to z, 26 to 35 become 0 to 9.
char encodeDigit(std::uint32_t d) { return d < 26 ? char('a' + d) : char('0' + (d - 26)); }

// BASE for a character that is no digit.
std::uint32_t decodeDigit(char c) {
    if (c >= 'a' && c <= 'z') return std::uint32_t(c - 'a');
    if (c >= 'A' && c <= 'Z') return std::uint32_t(c - 'A');
    if (c >= '0' && c <= '9') return std::uint32_t(c - '0') + 26;
    return BASE;
}

// Clamps k - bias to the range 1 to 26. Comparing before subtracting keeps the unsigned difference
// from wrapping: with bias 72, k = 36 gives 1 and k = 108 gives 26.
std::uint32_t threshold(std::uint32_t k, std::uint32_t bias) {
    if (k <= bias + TMIN) return TMIN;
    if (k >= bias + TMAX) return TMAX;
    return k - bias;
}

// Sets the bias for the next number from the size of the last one, so that similar distances need
// few digits. A first delta of 745 with 6 points shrinks to 1, then 36 * 1 / (1 + 38) gives bias
// 0.
std::uint32_t adapt(std::uint32_t delta, std::uint32_t points, bool first) {
    delta = first ? delta / DAMP : delta / 2;
    delta += delta / points;
    std::uint32_t k = 0;
    while (delta > ((BASE - TMIN) * TMAX) / 2) {
        delta /= BASE - TMIN;
        k += BASE;
    }
    return k + (BASE - TMIN + 1) * delta / (delta + SKEW);
}

std::vector<CodePoint> readCodePoints(std::string_view text) {
    std::vector<CodePoint> points;
    std::size_t position = 0;
    while (position < text.size()) points.push_back(nextCodePoint(text, position));
    return points;
}

}  // namespace

std::string punycodeEncode(std::string_view text) {
    const std::vector<CodePoint> input = readCodePoints(text);
    std::string output;
    for (const CodePoint c : input) {
        if (isBasic(c)) output += char(c);
    }
    const std::uint32_t basicCount = std::uint32_t(output.size());
    // The delimiter is left out when there are no basic code points; a text of basic ones only
    // ends with it.
    if (basicCount > 0) output += DELIMITER;

    std::uint32_t n = INITIAL_N;
    std::uint32_t delta = 0;
    std::uint32_t bias = INITIAL_BIAS;
    std::uint32_t handled = basicCount;
    while (handled < input.size()) {
        // Finds the smallest code point not yet written; one exists because handled is below the
        // input size.
        std::uint32_t m = MAX;
        for (const CodePoint c : input) {
            if (c >= n && c < m) m = c;
        }
        if (m - n > (MAX - delta) / (handled + 1)) throw PunycodeException(ENCODING_OVERFLOW);
        // Each skipped code point value stands for handled + 1 insertion places. For "bücher",
        // (252 - 128) * 6 = 744, and the "b" before the "ü" makes it 745.
        delta += (m - n) * (handled + 1);
        n = m;
        for (const CodePoint c : input) {
            if (c < n) {
                if (delta == MAX) throw PunycodeException(ENCODING_OVERFLOW);
                ++delta;
            }
            if (c == n) {
                // Writes delta as digits of varying weight, lowest first; a digit below its
                // threshold ends the number. 745 with bias 72 gives 10, 21 and 0, so "bücher"
                // becomes "bcher-kva".
                std::uint32_t q = delta;
                for (std::uint32_t k = BASE;; k += BASE) {
                    const std::uint32_t t = threshold(k, bias);
                    if (q < t) break;
                    output += encodeDigit(t + (q - t) % (BASE - t));
                    q = (q - t) / (BASE - t);
                }
                output += encodeDigit(q);
                bias = adapt(delta, handled + 1, handled == basicCount);
                delta = 0;
                ++handled;
            }
        }
        // Moves on to the first place of the next code point value, matching the decoder's step
        // past its insertion.
        ++delta;
        ++n;
    }
    return output;
}

std::string punycodeDecode(std::string_view text) {
    std::vector<CodePoint> output;
    // The last delimiter counts, because the basic part may itself contain hyphens.
    const std::size_t delimiter = text.rfind(DELIMITER);
    std::size_t in = 0;
    if (delimiter != std::string_view::npos) {
        for (std::size_t j = 0; j < delimiter; ++j) {
            const auto c = static_cast<unsigned char>(text[j]);
            if (!isBasic(c)) throw PunycodeException(DECODING_NON_BASIC);
            output.push_back(c);
        }
        in = delimiter + 1;
    }

    std::uint32_t n = INITIAL_N;
    std::uint32_t i = 0;
    std::uint32_t bias = INITIAL_BIAS;
    while (in < text.size()) {
        const std::uint32_t oldI = i;
        std::uint32_t w = 1;
        for (std::uint32_t k = BASE;; k += BASE) {
            if (in >= text.size()) throw PunycodeException(DECODING_INVALID);
            const std::uint32_t digit = decodeDigit(text[in++]);
            if (digit >= BASE) throw PunycodeException(DECODING_INVALID);
            // Tested before the addition, since an unsigned overflow would wrap unnoticed.
            if (digit > (MAX - i) / w) throw PunycodeException(DECODING_OVERFLOW);
            i += digit * w;
            const std::uint32_t t = threshold(k, bias);
            if (digit < t) break;
            if (w > MAX / (BASE - t)) throw PunycodeException(DECODING_OVERFLOW);
            w *= BASE - t;
        }
        const std::uint32_t points = std::uint32_t(output.size()) + 1;
        // After an insertion i is at least 1, so oldI is 0 only for the first number, matching the
        // encoder's first flag.
        bias = adapt(i - oldI, points, oldI == 0);
        if (i / points > MAX - n) throw PunycodeException(DECODING_OVERFLOW);
        // i counts places across successive code point values: 745 with 6 points raises n by 124
        // to 252 and leaves place 1.
        n += i / points;
        i %= points;
        // Code points are held in 16 bits: a larger one, or a surrogate, would come out as a
        // different or ill-formed character.
        if (n > LARGEST_CODE_POINT || (n >= 0xD800 && n <= 0xDFFF)) throw PunycodeException(DECODING_INVALID);
        output.insert(output.begin() + i, CodePoint(n));
        // The next insertion of the same code point can only come after this one.
        ++i;
    }

    std::string utf8;
    utf8.reserve(output.size());
    for (const CodePoint c : output) appendCodePoint(utf8, c);
    return utf8;
}

std::string labelToAscii(std::string_view label) {
    for (const CodePoint c : readCodePoints(label)) {
        if (!isBasic(c)) return std::string(ACE_PREFIX) + punycodeEncode(toLower(label));
    }
    return std::string(label);
}

std::string labelToUnicode(std::string_view label) {
    if (label.substr(0, ACE_PREFIX.size()) == ACE_PREFIX) return punycodeDecode(label.substr(ACE_PREFIX.size()));
    return std::string(label);
}

std::string convertDomainLabels(std::string_view text, LabelFunction convertLabel) {
    const std::size_t at = text.rfind('@');
    const std::size_t domainStart = at == std::string_view::npos ? 0 : at + 1;
    std::string result(text.substr(0, domainStart));
    bool first = true;
    for (const std::string& label : split(text.substr(domainStart), ".")) {
        if (!first) result += '.';
        result += convertLabel(label);
        first = false;
    }
    return result;
}

bool toAsciiDomain(std::string_view input, std::string& output) {
    output.clear();
    // Checked first, so that ill-formed bytes never reach the encoder.
    if (!isValidUtf8(input)) return false;
    try {
        output = convertDomainLabels(input, labelToAscii);
        return true;
    } catch (const PunycodeException&) {
        output.clear();
        return false;
    }
}

bool toUnicodeDomain(std::string_view input, std::string& output) {
    try {
        output = convertDomainLabels(input, labelToUnicode);
    } catch (const PunycodeException&) {
        output = std::string(input);
        return false;
    }
    // The input was not checked beforehand, so this covers both copied bytes and decoded labels.
    if (!isValidUtf8(output)) {
        output = std::string(input);
        return false;
    }
    return true;
}

}  // namespace olva::util::utf8str

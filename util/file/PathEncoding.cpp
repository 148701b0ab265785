/*
 * Converts paths between UTF-8 and UTF-16 one code point at a time and throws OlvaException on
 * ill-formed input instead of putting in a substitute. toUtf16 first makes the path canonical,
 * then decodes it with readUtf8 and splits large code points into surrogate pairs. fromUtf16 joins
 * such pairs and encodes with appendUtf8, but leaves the path's form alone, so a relative path
 * sent through both comes back absolute.
 */
#include <cerrno>

#include "util/OlvaException.h"
#include "util/file/FileErrors.h"
#include "util/file/FilePath.h"
#include "util/file/FileSystem.h"

namespace olva::util::file {

using olva::exception::OlvaException;

namespace {

// Reads one code point of well-formed UTF-8 at pos; false for any ill-formed sequence.
bool readUtf8(const std::string& text, std::size_t& pos, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        codePoint = lead;
        ++pos;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        // Lands here for a stray continuation byte, for 0xC0 and 0xC1, which could only start
        // overlong forms, and for leads above 0xF4.
        return false;
    }
    if (pos + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte(pos + i) & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, which is below 0x800. pos
    // moves only after this test, so a failed read leaves it at the lead byte.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
    pos += length;
    return true;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::u16string FilePath::toUtf16() const {
    const std::string canonical = canonicalPath(*this).text();
    std::u16string out;
    // Enough for the whole result, since no code point takes more UTF-16 units than UTF-8 bytes.
    out.reserve(canonical.size());
    for (std::size_t pos = 0; pos < canonical.size();) {
        char32_t c;
        if (!readUtf8(canonical, pos, c)) {
            throw OlvaException(CODE_GENERAL_FAILURE,
                                withSystemErrorCode("Fehler bei der Pfadkonvertierung von " + text_ +
                                                        " nach UTF-16, Systemfehlercode ",
                                                    EILSEQ));
        }
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, which gives the pair 0xD83D 0xDE00.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string FilePath::fromUtf16(const char16_t* text) {
    std::string out;
    if (!text) return out;
    for (const char16_t* p = text; *p; ++p) {
        char32_t c = *p;
        // Reading p[1] stays within the text because *p is not the terminator. A high surrogate at
        // the end sees the zero there, fails the range test and throws below.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            throw OlvaException(CODE_SYSTEM_QUERY_FAILED,
                                "Unicode-Pfad enthaelt Zeichen, die in der FileAPI-Codepage nicht vorhanden sind");
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace olva::util::file

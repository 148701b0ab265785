#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "util/CharacterTable.h"

namespace olva::util::utf8str {

using CodePoint = std::uint16_t;

// End of the text or an undecodable sequence.
inline constexpr CodePoint INVALID_CODE_POINT = 0xFFFF;
// Failed search or position outside the text.
inline constexpr std::size_t NO_POSITION = std::string::npos;

inline constexpr std::string_view ACE_PREFIX = "xn--";

// The table record of a code point; an unknown one yields a record with code point 0xFFFF.
const CharacterRecord& caseEntry(CodePoint codePoint);
// True when the table contains the code point.
bool isContained(CodePoint codePoint);

// Decodes the 1- to 3-byte sequence at the position and moves the position
// behind it. Overlong forms and surrogates are accepted. An undecodable byte
// yields 0xFFFF and advances by one; at the end the position becomes NO_POSITION.
CodePoint nextCodePoint(std::string_view text, std::size_t& position);

void appendCodePoint(std::ostream& out, CodePoint codePoint);
void appendCodePoint(std::string& out, CodePoint codePoint);

bool isValidUtf8(std::string_view text);
// position: index of the first offending byte, or the last index of the text
// when it is valid or ends inside a sequence; NO_POSITION for the empty text.
bool isValidUtf8(std::string_view text, std::size_t& position);

std::size_t nextCharStart(std::size_t position, std::string_view text);
// position NO_POSITION stands for the end of the text.
std::size_t previousCharStart(std::size_t position, std::string_view text);

// Number of code points; the byte length when a sequence does not decode.
std::size_t codePointCount(std::string_view text);

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

// Permitted-character check; strict accepts only characters of the ISO 8859-15 set.
bool hasOnlyKnownCharacters(std::string_view text, bool strict);
// refusedAt: start of the first refused code point, NO_POSITION when none.
bool hasOnlyKnownCharacters(std::string_view text, bool strict, std::size_t& refusedAt);

// Byte position just behind the first code point outside the strict set; NO_POSITION when none.
std::size_t findFirstNonIsoCharacter(std::string_view text, bool allowTabLfCr);

// Writes the index from code point to record number (diagnostic aid).
void printCodePointIndex(std::ostream& out);
void printCodePointIndex();

}  // namespace olva::util::utf8str

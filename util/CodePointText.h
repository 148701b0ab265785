#pragma once

// Text functions that count or compare characters: the text is decoded into
// code points. Positions are byte offsets; NO_POSITION (-1) means not found.
// A set is a text whose code points are its members.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "util/Utf8Text.h"

namespace olva::util::utf8str {

// The code points of a set; call only for valid UTF-8.
std::vector<CodePoint> decodeSet(std::string_view set);

std::size_t findFirstOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findFirstNotOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findLastOf(std::string_view text, std::string_view set, std::size_t start = 0);
std::size_t findLastNotOf(std::string_view text, std::string_view set, std::size_t start = 0);
// Position of the part within the first n code points of the text.
std::size_t findInFirst(std::string_view text, std::string_view part, std::size_t n);

std::string left(std::string_view text, std::size_t n);
std::string right(std::string_view text, std::size_t n);
std::string substringFrom(std::string_view text, std::size_t n);
std::string dropLast(std::string_view text, std::size_t n);
// Returns left(text, n) and leaves substringFrom(text, n) in the text.
std::string takeFirst(std::string& text, std::size_t n);
// Returns right(text, n) and leaves dropLast(text, n) in the text.
std::string takeLast(std::string& text, std::size_t n);
// Returns the text behind the last member of the set and leaves the text in
// front of it; without a member returns the whole text and leaves it empty.
std::string takeAfterLast(std::string& text, std::string_view set);
// Returns the text before the delimiter and removes it and the delimiter's
// first code point; without the delimiter returns the whole text and leaves it empty.
std::string nextToken(std::string& text, std::string_view delimiter);
// Pieces between members of the set, empty pieces included.
std::vector<std::string> split(std::string_view text, std::string_view set);

std::string removeCharacter(std::string_view text, CodePoint codePoint);
void removeCharacters(std::string& text, std::string_view set);
std::string removeCharactersCopy(std::string_view text, std::string_view set);
std::string digitsOnly(std::string_view text);
std::string keepAsciiLettersAndDigits(std::string_view text);
std::string keepGermanLettersAndDigits(std::string_view text);

// Fills to a width counted in code points.
std::string padLeft(std::string_view text, std::size_t width, CodePoint fill);
std::string padRight(std::string_view text, std::size_t width, CodePoint fill);

bool isDigit(CodePoint codePoint);
bool isAsciiLetter(CodePoint codePoint);
bool isAsciiLetterOrDigit(CodePoint codePoint);
// Compares the lowercased texts byte by byte: negative, 0 or positive.
int compareIgnoringCase(std::string_view a, std::string_view b);

}  // namespace olva::util::utf8str

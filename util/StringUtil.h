#pragma once

// Byte-wise text functions. Positions are byte offsets; std::string::npos
// (-1) means not found.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace olva::util {

inline constexpr std::string_view WHITESPACE = " \t\r\n";
inline constexpr std::string_view NEWLINE = "\n";
inline constexpr std::string_view LINE_BREAK = "\r\n";

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
std::string withPrefix(std::string_view text, std::string_view prefix);
std::string withSuffix(std::string_view text, std::string_view suffix);
std::size_t findLast(std::string_view text, std::string_view part);
// True when the last of the non-overlapping occurrences (left to right) ends
// the text; false unless the part is non-empty and shorter than the text.
bool endsWithLastOccurrence(std::string_view text, std::string_view part);
bool hasByteOrderMark(const char* text);

std::string substringBefore(std::string_view text, std::string_view delimiter);
std::string substringBeforeLast(std::string_view text, std::string_view delimiter);
std::string substringFromFirst(std::string_view text, std::string_view delimiter);
std::string substringAfterLast(std::string_view text, std::string_view delimiter);
void splitAtFirst(std::string_view delimiter, std::string_view text, std::string& before, std::string& after);

// Leading and trailing code points that are members of the set are removed.
std::string trim(std::string_view text, std::string_view set = WHITESPACE);
void trimInPlace(std::string& text, std::string_view set = WHITESPACE);
std::string trimLeft(std::string_view text, std::string_view set = WHITESPACE);
void trimLeftInPlace(std::string& text, std::string_view set = WHITESPACE);
std::string trimRight(std::string_view text, std::string_view set = WHITESPACE);
void trimRightInPlace(std::string& text, std::string_view set = WHITESPACE);

// Replacements are not searched again; an empty search text changes nothing.
std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement);
// Removes the first occurrence until none is left ("aabb" without "ab" is empty).
std::string removeAll(std::string_view text, std::string_view part);

// "a, b oder c"; "{ leer! }" for no element.
std::string joinWithOder(const std::vector<std::string>& texts);
// Every element in ascending order, each followed by the separator.
std::string concatenateWithSeparator(const std::set<std::string>& texts, std::string_view separator);

// printf-style formatting into at most maxLength bytes (cut at a character
// boundary); the empty text for a null format or a formatting error.
std::string formatText(std::size_t maxLength, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace olva::util

#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the rules runtime. Texts are byte strings; nothing here
// knows about multi-byte characters.
namespace dravelrules_51_0::RtStringUtil {

// Pieces between separators, empty pieces kept ("a,,b" -> a, "", b; "" -> "").
void split(std::string_view text, char separator, std::vector<std::string>& out);

std::string join(const std::vector<std::string>& texts, std::string_view separator);
std::string join(const std::vector<std::string>& texts, char separator);

// Every non-overlapping occurrence, left to right.
std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement);
std::string replaceChars(std::string_view text, std::string_view charSet, std::string_view replacement);
std::string replaceChar(std::string_view text, char from, char to);

std::string trim(std::string_view text, std::string_view charSet);
std::string trimLeft(std::string_view text, std::string_view charSet);
std::string trimRight(std::string_view text, std::string_view charSet);
std::string trimWhitespace(std::string_view text);

// Empty after trimming blanks, then tabs, then line feeds, then carriage returns.
bool isBlank(std::string_view text);
bool isNullOrEmpty(std::string_view text);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
inline bool startsWithBlank(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.front() == '\t');
}
inline bool endsWithBlank(std::string_view text) {
  return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

inline std::size_t countChar(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}
std::string stripFirstAndLast(std::string_view text);

// ASCII letters only; other bytes unchanged.
std::string toLower(std::string_view text);
std::string lowerFirst(std::string_view text);
std::string prependChar(char c, std::string_view text);

// The path up to, not including, the (level + 1)-th "/" after the first
// character; the whole path when it has fewer.
std::string pathPrefix(std::string_view path, int level);

std::string intToString(int value);

// strtol with base 10 as a 32-bit long reads it: leading white space, optional
// sign, digits up to the first other character; saturates at the 32-bit limits;
// 0 without digits.
std::int32_t toLong(std::string_view text);

}  // namespace dravelrules_51_0::RtStringUtil

/*
 * Splits, joins, replaces, trims and compares byte texts and reads numbers from them. The
 * functions keep no state between calls; results are new strings or plain values, except that
 * split() appends to the caller's vector without clearing it. Positions come from string_view
 * searches, so the not-found value is handled before it is used in arithmetic.
 */
#include "runtime/values/RtStringUtil.h"

#include <limits>

namespace dravelrules_51_0::RtStringUtil {

namespace {
constexpr std::string_view kWhitespace = " \t\n\v\f\r";

bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
// Plain range arithmetic instead of the C locale functions, so bytes of multi-byte characters pass
// through and the locale has no say.
char asciiLower(char c) { return isAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

void split(std::string_view text, char separator, std::vector<std::string>& out) {
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == separator) {
      out.emplace_back(text.substr(start, pos - start));
      start = pos + 1;
    }
  }
  if (start < text.size()) {
    out.emplace_back(text.substr(start));
  }
  // The loop and the rest after it miss an empty last piece, so it is added here: "a," gives "a"
  // and then "".
  if (text.empty() || text.back() == separator) {
    out.emplace_back();
  }
}

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) result.append(separator);
    result.append(texts[i]);
  }
  return result;
}

std::string join(const std::vector<std::string>& texts, char separator) {
  return join(texts, std::string_view(&separator, 1));
}

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  // An empty search text would be found at the same place forever, so it counts as not found and
  // the text comes back unchanged.
  const std::size_t first = search.empty() ? std::string_view::npos : text.find(search);
  if (first == std::string_view::npos) return std::string(text);
  std::string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos = first; pos != std::string_view::npos; pos = text.find(search, start)) {
    result.append(text.substr(start, pos - start));
    result.append(replacement);
    // The search goes on behind the match, and inserted text is not searched: "aaa" with "aa"
    // replaced by "b" gives "ba".
    start = pos + search.size();
  }
  result.append(text.substr(start));
  return result;
}

std::string replaceChars(std::string_view text, std::string_view charSet, std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    if (charSet.find(c) != std::string_view::npos) {
      result.append(replacement);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

std::string replaceChar(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    if (c == from) c = to;
  }
  return result;
}

std::string trimRight(std::string_view text, std::string_view charSet) {
  const std::size_t last = text.find_last_not_of(charSet);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trimLeft(std::string_view text, std::string_view charSet) {
  const std::size_t first = text.find_first_not_of(charSet);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim(std::string_view text, std::string_view charSet) {
  const std::size_t first = text.find_first_not_of(charSet);
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(charSet);
  return std::string(text.substr(first, last - first + 1));
}

std::string trimWhitespace(std::string_view text) { return trim(text, kWhitespace); }

// One kind of character goes at a time and no earlier kind is tried again: a tab between two
// blanks is blank, while a blank between two tabs is not.
bool isBlank(std::string_view text) {
  std::string rest = trim(text, " ");
  rest = trim(rest, "\t");
  rest = trim(rest, "\n");
  rest = trim(rest, "\r");
  return rest.empty();
}

bool isNullOrEmpty(std::string_view text) { return text.empty() || text == "null"; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap for a suffix longer than the
  // text.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string stripFirstAndLast(std::string_view text) {
  return text.size() < 2 ? std::string() : std::string(text.substr(1, text.size() - 2));
}

std::string toLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiLower(c);
  return result;
}

std::string lowerFirst(std::string_view text) {
  std::string result(text);
  if (!result.empty()) result[0] = asciiLower(result[0]);
  return result;
}

std::string prependChar(char c, std::string_view text) {
  std::string result;
  result.reserve(text.size() + 1);
  result.push_back(c);
  result.append(text);
  return result;
}

std::string pathPrefix(std::string_view path, int level) {
  std::size_t pos = 0;
  // Starting one past pos skips a leading slash: for "/a/b/c" level 0 finds 2 and gives "/a",
  // level 1 finds 4 and gives "/a/b". A negative level gives an empty text.
  for (int seen = 0; seen <= level; ++seen) {
    pos = path.find('/', pos + 1);
    if (pos == std::string_view::npos) return std::string(path);
  }
  return std::string(path.substr(0, pos));
}

std::string intToString(int value) { return std::to_string(value); }

std::int32_t toLong(std::string_view text) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  std::size_t pos = text.find_first_not_of(kWhitespace);
  if (pos == std::string_view::npos) return 0;
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') {
    negative = text[pos] == '-';
    ++pos;
  }
  std::int64_t magnitude = 0;  // saturates just above the 32-bit range
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    magnitude = magnitude * 10 + (text[pos] - '0');
    // Clamped after each digit so that a text of any length stays within 64 bits; one above the
    // maximum is kept because 2147483648 with a minus is the valid lower limit.
    if (magnitude > kMax + 1) magnitude = kMax + 1;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > kMax) return static_cast<std::int32_t>(kMax);
  if (value < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(value);
}

}  // namespace dravelrules_51_0::RtStringUtil

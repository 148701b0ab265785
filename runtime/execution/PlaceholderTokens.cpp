/*
 * Recognises and resolves the tokens that stand between "$" signs in a finding message, and reads
 * references that name one instance by numbers. The functions share no state: each works on the
 * text it is given, and the caller hands in the indices of the state. resolveIndexOffset does not
 * check the token's syntax itself; isIndexOffsetToken is the test for it. Where a result is a
 * string_view, it is a part of the caller's text, which must outlive it.
 */
#include "runtime/execution/PlaceholderTokens.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace dravelrules_51_0::PlaceholderTokens {

const char* const kLfdNrAnlageNBez = "#LfdNr.AnlageNBez";
const char* const kUsb = "#Usb";
const char* const kSecondNameMarker = "->";
const char* const kWertSuffix = ".Wert";
const char* const kIndexFieldPrefix = "index(";

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits to a value that saturates instead of overflowing.
std::int64_t saturatingDigits(std::string_view digits) {
  constexpr std::int64_t kCap = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (char c : digits) {
    if (!isDigit(c)) {
      break;
    }
    value = value * 10 + (c - '0');
    // Checking after each digit keeps value at or below 2147483647 before the next multiplication,
    // so value * 10 + 9 fits 64 bits however long the text is.
    if (value > kCap) {
      return kCap;
    }
  }
  return value;
}

}  // namespace

bool isIndexOffsetToken(std::string_view token) {
  // Four characters are the shortest possible match, as in "#1+2".
  if (token.size() < 4 || token[0] != '#') {
    return false;
  }
  std::size_t p = 1;
  const std::size_t firstDigits = p;
  while (p < token.size() && isDigit(token[p])) {
    ++p;
  }
  if (p == firstDigits || p == token.size() || (token[p] != '+' && token[p] != '-')) {
    return false;
  }
  const std::size_t secondDigits = ++p;
  while (p < token.size() && isDigit(token[p])) {
    ++p;
  }
  return p > secondDigits && p == token.size();
}

std::string resolveIndexOffset(std::string_view token, int innermostIndex) {
  const std::size_t sign = token.find_first_of("+-");
  if (sign == std::string_view::npos) {
    return std::string(token);
  }
  // The digits before the sign play no part in the result: with innermost index 3, "#1+2" gives
  // "5" and "#1-5" gives "0".
  const std::string_view rest = token.substr(sign + 1);
  const std::int64_t m = saturatingDigits(rest.substr(0, rest.find_first_of("+-")));
  const bool minus = token.find('-') != std::string_view::npos;
  const std::int64_t result = minus ? innermostIndex - m : innermostIndex + m;
  return result < 0 ? "0" : std::to_string(result);
}

std::string personDesignation(int index) {
  switch (index) {
    case 1:
      return "steuerpflichtige Person/Ehemann/Person A";
    case 2:
      return "Ehefrau/Person B";
    default:
      return std::string();
  }
}

bool resolveLevelNumber(std::string_view rest, const std::vector<int>& stateIndices, std::string& text) {
  if (rest.empty()) {
    return false;
  }
  for (char c : rest) {
    if (!isDigit(c)) {
      return false;
    }
  }
  // Entry 0 of the indices is never reached: with indices 7, 3, 2 the text "0" gives "3" and "1"
  // gives "2". For "2" the level is 3, so text is left as it was and the answer is still true.
  const std::int64_t level = saturatingDigits(rest) + 1;
  if (level < static_cast<std::int64_t>(stateIndices.size())) {
    text = std::to_string(stateIndices[static_cast<std::size_t>(level)]);
  }
  return true;
}

std::string_view strippedPlaceholderToken(std::string_view token) {
  const std::string_view prefix = kIndexFieldPrefix;
  // The prefix is tested first, so "index(a.Wert)" gives "a.Wert" with its suffix kept.
  if (token.substr(0, prefix.size()) == prefix) {
    const std::string_view inner = token.substr(prefix.size());
    return inner.substr(0, inner.find(')'));
  }
  const std::string_view suffix = kWertSuffix;
  if (token.size() >= suffix.size() && token.substr(token.size() - suffix.size()) == suffix) {
    return token.substr(0, token.size() - suffix.size());
  }
  return token;
}

std::string stripPlaceholderToken(std::string_view token) { return std::string(strippedPlaceholderToken(token)); }

std::string categoryOf(std::string_view token) {
  const std::size_t marker = token.find(kSecondNameMarker);
  if (marker == std::string_view::npos) {
    // An empty token starts at 0 because substr(1) would throw on it.
    return std::string(token.substr(token.empty() ? 0 : 1));
  }
  return std::string(token.substr(marker + 2));
}

namespace {

bool isNameChar(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// A number of 1 to 9 digits that is at least 1; -1 for any other text.
int positiveIndex(std::string_view digits) {
  // Nine digits reach at most 999999999, which fits an int. Leading zeros are accepted, so "007"
  // gives 7.
  if (digits.empty() || digits.size() > 9) return -1;
  int value = 0;
  for (char c : digits) {
    if (!isDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value >= 1 ? value : -1;
}

}  // namespace

bool parseFixedInstance(std::string_view text, std::string_view& name, int& first, std::vector<int>& indices) {
  indices.clear();
  const std::size_t at = text.find('@');
  if (at == 0 || at == std::string_view::npos) return false;
  const std::string_view namePart = text.substr(0, at);
  for (char c : namePart) {
    if (!isNameChar(c)) return false;
  }
  // One "@" belongs to the leading index and the others to one entry each. At least one was found
  // above, so the subtraction cannot wrap.
  indices.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '@')) - 1);
  std::string_view rest = text.substr(at + 1);
  bool leading = true;
  int leadingValue = 0;
  while (true) {
    const std::size_t next = rest.find('@');
    const std::string_view item = rest.substr(0, next);
    // -2 passes in the first place only; later on positiveIndex rejects the minus sign. "A@-2@4"
    // gives first -2 and indices {4}, while "A@4@-2" and "A@" are refused.
    const int value = leading && item == "-2" ? -2 : positiveIndex(item);
    if (value == -1) return false;
    if (leading) {
      leadingValue = value;
      leading = false;
    } else {
      indices.push_back(value);
    }
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  // name and first are written only after the whole text has been accepted.
  name = namePart;
  first = leadingValue;
  return true;
}

// Parses into locals first, so that on failure all three outputs, indices included, keep their old
// contents.
bool parseFixedInstance(std::string_view text, std::string& name, int& first, std::vector<int>& indices) {
  std::string_view namePart;
  int leadingValue = 0;
  std::vector<int> values;
  if (!parseFixedInstance(text, namePart, leadingValue, values)) return false;
  name.assign(namePart);
  first = leadingValue;
  indices = std::move(values);
  return true;
}

}  // namespace dravelrules_51_0::PlaceholderTokens

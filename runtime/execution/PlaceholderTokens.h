#pragma once

#include <string>
#include <string_view>
#include <vector>

// Token syntax of finding messages: a message is cut at every "$"; pieces at
// odd positions are tokens, those at even positions literal text.
namespace dravelrules_51_0::PlaceholderTokens {

// The message with every token's text appended to the literal pieces by
// append(token, out); the "$" dropped. A last piece after an odd number of
// "$" counts as a token too.
template <class Append>
std::string resolveMessageAppending(std::string_view message, Append&& append) {
  // Room for the texts of a few tokens, so that the message is one allocation.
  constexpr std::size_t kTokenRoom = 64;
  std::string out;
  out.reserve(message.size() + kTokenRoom);
  bool isToken = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = message.find('$', start);
    const std::string_view piece = message.substr(start, end == std::string_view::npos ? end : end - start);
    if (isToken) {
      append(piece, out);
    } else {
      out += piece;
    }
    if (end == std::string_view::npos) {
      return out;
    }
    isToken = !isToken;
    start = end + 1;
  }
}

// The same with resolve(token) answering the token's text.
template <class Resolve>
std::string resolveMessage(std::string_view message, Resolve&& resolve) {
  return resolveMessageAppending(message, [&](std::string_view token, std::string& out) { out += resolve(token); });
}

extern const char* const kLfdNrAnlageNBez;  // "#LfdNr.AnlageNBez"
extern const char* const kUsb;              // "#Usb"
extern const char* const kSecondNameMarker; // "->"
extern const char* const kWertSuffix;       // ".Wert"
extern const char* const kIndexFieldPrefix; // "index("

// "#" digits, "+" or "-", digits: the whole token.
bool isIndexOffsetToken(std::string_view token);
// The innermost index plus or minus the number after the sign; "0" below 0.
// A token without sign is answered unchanged.
std::string resolveIndexOffset(std::string_view token, int innermostIndex);

// 1 "steuerpflichtige Person/Ehemann/Person A", 2 "Ehefrau/Person B", else empty.
std::string personDesignation(int index);

// The text of "#n" tokens: the state's index at level n + 1 (n = 0 the first
// repetition level). Answers false when rest is not an unsigned decimal number;
// text stays empty for a level the state does not have.
bool resolveLevelNumber(std::string_view rest, const std::vector<int>& stateIndices, std::string& text);

// Inside "index(" ... ")" the field name (to the end without ")"); else the
// token without a trailing ".Wert"; else the token.
std::string_view strippedPlaceholderToken(std::string_view token);
std::string stripPlaceholderToken(std::string_view token);

// A reference text "name@first@i1@...@in" that names one instance by numbers
// alone: a name of letters, digits and "_", the first index -2 or at least 1,
// every further index at least 1. That instance is the first one the reference
// names at any state. False for any other text (no first index, open or
// special indices, ranges, semantic or second names, absolute paths, spaces).
bool parseFixedInstance(std::string_view text, std::string& name, int& first, std::vector<int>& indices);
// The same with the name as a view of text; indices is overwritten also when
// the answer is false.
bool parseFixedInstance(std::string_view text, std::string_view& name, int& first, std::vector<int>& indices);

// The text after the first "->"; without one the token from its second character on.
std::string categoryOf(std::string_view token);

}  // namespace dravelrules_51_0::PlaceholderTokens

/*
 * Searches, cuts, filters and pads UTF-8 text by decoding it into code points. The search
 * functions walk the text by byte offset and test each character against a set that is decoded
 * once per call. The cutting functions decode the whole text into a vector, pick an index range
 * and encode it again, so counts are characters while positions are bytes. The functions that take
 * pieces off a text are built from the copying ones and then overwrite their argument. Nothing is
 * kept between calls.
 */
#include "util/CodePointText.h"

#include <algorithm>

#include "util/StringUtil.h"

namespace olva::util::utf8str {

namespace {

// Validity is kept apart from the member list because the two cases get different answers:
// findFirstNotOf returns NO_POSITION for an invalid set but 0 for an empty one. Membership is a
// linear search, which suits short sets.
struct DecodedSet {
  bool valid;
  std::vector<CodePoint> members;

  explicit DecodedSet(std::string_view set) : valid(isValidUtf8(set)) {
    // decodeSet requires valid UTF-8. For an invalid set the list stays empty, so has() is false
    // for every code point.
    if (valid) members = decodeSet(set);
  }
  // An undecodable code point is never a member.
  bool has(CodePoint cp) const {
    return cp != INVALID_CODE_POINT && std::find(members.begin(), members.end(), cp) != members.end();
  }
};

// Undecodable input stays in the result as INVALID_CODE_POINT entries, so it counts as characters
// in left, right and the other cutting functions. The byte length is used as the upper bound for
// the reservation.
std::vector<CodePoint> decodeAll(std::string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(nextCodePoint(text, pos));
  return out;
}

// Encodes the half-open range [first, last). Callers must ensure first <= last <= cps.size(),
// because the unsigned difference in the reservation would wrap otherwise; the cutting functions
// below clamp their counts for this.
std::string encodeRange(const std::vector<CodePoint>& cps, std::size_t first, std::size_t last) {
  std::string out;
  out.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) appendCodePoint(out, cps[i]);
  return out;
}

// Undecodable input is dropped before the predicate is asked, so a predicate sees decoded code
// points only.
template <class Keep>
std::string keepOnly(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint cp = nextCodePoint(text, pos);
    if (cp != INVALID_CODE_POINT && keep(cp)) appendCodePoint(out, cp);
  }
  return out;
}

// Returns the fill alone, so that both pad functions can share it. "äb" has 3 bytes but 2 code
// points, so width 5 gives three fill characters. A text that already reaches the width gives an
// empty fill.
std::string padding(std::string_view text, std::size_t width, CodePoint fill) {
  std::string out;
  const std::size_t count = codePointCount(text);
  for (std::size_t i = count; i < width; ++i) appendCodePoint(out, fill);
  return out;
}

}  // namespace

std::vector<CodePoint> decodeSet(std::string_view set) { return decodeAll(set); }

// The start offset is in bytes and must lie on a character boundary, since decoding begins right
// there.
std::size_t findFirstOf(std::string_view text, std::string_view set, std::size_t start) {
  const DecodedSet members(set);
  if (!members.valid || members.members.empty()) return NO_POSITION;
  for (std::size_t pos = start; pos < text.size();) {
    const std::size_t at = pos;
    const CodePoint cp = nextCodePoint(text, pos);
    if (cp == INVALID_CODE_POINT) {
      ++pos;  // passes over the byte that follows as well
      continue;
    }
    if (members.has(cp)) return at;
  }
  return NO_POSITION;
}

// An undecodable character is not a member, so its position is returned like that of other
// non-members.
std::size_t findFirstNotOf(std::string_view text, std::string_view set, std::size_t start) {
  const DecodedSet members(set);
  if (!members.valid) return NO_POSITION;
  if (members.members.empty()) return 0;
  for (std::size_t pos = start; pos < text.size();) {
    const std::size_t at = pos;
    if (!members.has(nextCodePoint(text, pos))) return at;
  }
  return NO_POSITION;
}

// Scans forward and remembers the latest hit, because characters are decoded from front to back.
// In "a/b/c" with the set "/" the hit at 1 is replaced by the one at 3.
std::size_t findLastOf(std::string_view text, std::string_view set, std::size_t start) {
  const DecodedSet members(set);
  if (!members.valid || members.members.empty()) return NO_POSITION;
  std::size_t found = NO_POSITION;
  for (std::size_t pos = start; pos < text.size();) {
    const std::size_t at = pos;
    if (members.has(nextCodePoint(text, pos))) found = at;
  }
  return found;
}

// With an empty set every character is a non-member, so the start of the last character is
// returned. One undecodable character discards the result found so far.
std::size_t findLastNotOf(std::string_view text, std::string_view set, std::size_t start) {
  const DecodedSet members(set);
  if (!members.valid) return NO_POSITION;
  std::size_t found = NO_POSITION;
  for (std::size_t pos = start; pos < text.size();) {
    const std::size_t at = pos;
    const CodePoint cp = nextCodePoint(text, pos);
    if (cp == INVALID_CODE_POINT) return NO_POSITION;
    if (!members.has(cp)) found = at;
  }
  return found;
}

// Turns n code points into a byte length, then searches that prefix, so the part must lie in it
// completely. In "äbc" with n = 2 the prefix is 3 bytes long and "c" is not found; with n = 3 it
// is found at 3.
std::size_t findInFirst(std::string_view text, std::string_view part, std::size_t n) {
  if (part.empty()) return 0;
  if (text.empty() || n == 0) return NO_POSITION;
  std::size_t end = 0;
  for (std::size_t k = 0; k < n && end < text.size(); ++k) nextCodePoint(text, end);
  return text.substr(0, end).find(part);
}

std::string left(std::string_view text, std::size_t n) {
  const auto cps = decodeAll(text);
  return encodeRange(cps, 0, std::min(n, cps.size()));
}

std::string right(std::string_view text, std::size_t n) {
  const auto cps = decodeAll(text);
  // The comparison comes before the subtraction because the sizes are unsigned: for 3 characters
  // and n = 5 the start is 0, not a wrapped huge index.
  return encodeRange(cps, cps.size() > n ? cps.size() - n : 0, cps.size());
}

std::string substringFrom(std::string_view text, std::size_t n) {
  const auto cps = decodeAll(text);
  return encodeRange(cps, std::min(n, cps.size()), cps.size());
}

std::string dropLast(std::string_view text, std::size_t n) {
  const auto cps = decodeAll(text);
  return encodeRange(cps, 0, cps.size() > n ? cps.size() - n : 0);
}

std::string takeFirst(std::string& text, std::size_t n) {
  // The piece must be copied out before the text is overwritten, as both calls read the same
  // original.
  std::string taken = left(text, n);
  text = substringFrom(text, n);
  return taken;
}

std::string takeLast(std::string& text, std::size_t n) {
  std::string taken = right(text, n);
  text = dropLast(text, n);
  return taken;
}

// "a/b/c" with the set "/" returns "c" and leaves "a/b"; the member itself ends up in neither
// part.
std::string takeAfterLast(std::string& text, std::string_view set) {
  const std::size_t at = findLastOf(text, set, 0);
  std::string taken;
  if (at == NO_POSITION) {
    taken.swap(text);
    return taken;
  }
  // substr throws for an offset behind the end, hence the cap. A member at the very end gives an
  // empty piece.
  taken = text.substr(std::min(nextCharStart(at, text), text.size()));
  text.erase(at);
  return taken;
}

// An empty delimiter counts as absent, so that no character is lost.
std::string nextToken(std::string& text, std::string_view delimiter) {
  // find would report an empty delimiter at position 0, and the code below would then remove a
  // character of the text.
  const std::size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
  std::string token;
  if (at == std::string::npos) {
    token.swap(text);
    return token;
  }
  token = text.substr(0, at);
  // Steps over one code point, not the delimiter's length: "a::b" with "::" returns "a" and leaves
  // ":b".
  std::size_t behind = at;
  nextCodePoint(text, behind);
  text.erase(0, behind);
  return token;
}

// Yields one piece more than there are members in the text: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty piece. An invalid or empty set returns the text as a single piece.
std::vector<std::string> split(std::string_view text, std::string_view set) {
  const DecodedSet members(set);
  if (!members.valid || members.members.empty()) return {std::string(text)};
  std::vector<std::string> pieces;
  std::size_t pieceStart = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    if (members.has(nextCodePoint(text, pos))) {
      pieces.emplace_back(text.substr(pieceStart, at - pieceStart));
      // pos is already behind the whole separator, so a separator of several bytes leaves no
      // remains in the next piece.
      pieceStart = pos;
    }
  }
  pieces.emplace_back(text.substr(pieceStart));
  return pieces;
}

// Matching on bytes is enough here: in valid UTF-8 an encoded character cannot occur in the middle
// of another one.
std::string removeCharacter(std::string_view text, CodePoint codePoint) {
  std::string encoded;
  appendCodePoint(encoded, codePoint);
  return removeAll(text, encoded);
}

void removeCharacters(std::string& text, std::string_view set) { text = removeCharactersCopy(text, set); }

std::string removeCharactersCopy(std::string_view text, std::string_view set) {
  const DecodedSet members(set);
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t at = pos;
    // Copies the original bytes instead of encoding again, so undecodable bytes survive here,
    // whereas keepOnly drops them.
    if (!members.has(nextCodePoint(text, pos))) out.append(text.substr(at, pos - at));
  }
  return out;
}

std::string digitsOnly(std::string_view text) { return keepOnly(text, isDigit); }

std::string keepAsciiLettersAndDigits(std::string_view text) { return keepOnly(text, isAsciiLetterOrDigit); }

std::string keepGermanLettersAndDigits(std::string_view text) {
  return keepOnly(text, [](CodePoint cp) {
    switch (cp) {
      // Ä, Ö, Ü, ß, ä, ö and ü. The capital ẞ is not among them and is removed.
      case 0xC4: case 0xD6: case 0xDC: case 0xDF: case 0xE4: case 0xF6: case 0xFC:
        return true;
      default:
        return isAsciiLetterOrDigit(cp);
    }
  });
}

// The text is appended unchanged and is not cut when it is longer than the width.
std::string padLeft(std::string_view text, std::size_t width, CodePoint fill) {
  std::string out = padding(text, width, fill);
  out.append(text);
  return out;
}

std::string padRight(std::string_view text, std::size_t width, CodePoint fill) {
  std::string out(text);
  out.append(padding(text, width, fill));
  return out;
}

// Accepts ASCII digits only, so callers may compute the digit's value as cp - '0'.
bool isDigit(CodePoint cp) { return cp >= '0' && cp <= '9'; }

bool isAsciiLetter(CodePoint cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

bool isAsciiLetterOrDigit(CodePoint cp) { return isDigit(cp) || isAsciiLetter(cp); }

// UTF-8 bytes sort in code point order, not in dictionary order: "ä" comes after "z".
int compareIgnoringCase(std::string_view a, std::string_view b) { return toLower(a).compare(toLower(b)); }

}  // namespace olva::util::utf8str

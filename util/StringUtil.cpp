/*
 * Text helpers for testing, cutting, trimming, replacing, joining and printf-style formatting.
 * Work is done on bytes, except that trimming with a non-ASCII set and the length cut in
 * formatText keep to UTF-8 character boundaries. The trim functions share one computation of the
 * range to keep, so copying and in-place forms agree. A cut at a delimiter that does not occur
 * keeps the whole text.
 */
#include "util/StringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "util/CodePointText.h"
#include "util/Utf8Text.h"

namespace olva::util {

bool startsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

bool endsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Applying it twice changes nothing more, since an existing prefix is kept as it is.
std::string withPrefix(std::string_view text, std::string_view prefix) {
  if (text.starts_with(prefix)) return std::string(text);
  std::string out;
  out.reserve(prefix.size() + text.size());
  out.append(prefix).append(text);
  return out;
}

std::string withSuffix(std::string_view text, std::string_view suffix) {
  std::string out(text);
  if (!text.ends_with(suffix)) out.append(suffix);
  return out;
}

std::size_t findLast(std::string_view text, std::string_view part) { return text.rfind(part); }

// Occurrences are counted from the left without overlap: in "aaa" the part "aa" is found at 0 only
// and ends at 2, so the answer is false. A text equal to the part also gives false.
bool endsWithLastOccurrence(std::string_view text, std::string_view part) {
  if (part.empty() || part.size() >= text.size()) return false;
  std::size_t lastEnd = std::string_view::npos;
  for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + part.size())) {
    lastEnd = pos + part.size();
  }
  return lastEnd == text.size();
}

bool hasByteOrderMark(const char* text) {
  if (text == nullptr) return false;
  static constexpr std::string_view marks[] = {
      "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE", "\xF7\x64\x4C", "+/v8", "+/v9", "+/v+", "+/v/", "\xDD\x73\x66\x73"};
  // The view ends at the first zero byte, so the text must be zero-terminated.
  const std::string_view view(text);
  for (std::string_view mark : marks) {
    if (view.starts_with(mark)) return true;
  }
  return false;
}

// An absent delimiter gives npos, which substr takes as the full length; an empty one is found at
// 0 and gives an empty text.
std::string substringBefore(std::string_view text, std::string_view delimiter) {
  return std::string(text.substr(0, text.find(delimiter)));
}

// Unlike the search from the front, an empty delimiter is found at the end here and keeps the
// whole text.
std::string substringBeforeLast(std::string_view text, std::string_view delimiter) {
  return std::string(text.substr(0, text.rfind(delimiter)));
}

// The delimiter stays in the result: "a=b" cut at "=" gives "=b".
std::string substringFromFirst(std::string_view text, std::string_view delimiter) {
  const std::size_t pos = text.find(delimiter);
  return std::string(pos == std::string_view::npos ? text : text.substr(pos));
}

std::string substringAfterLast(std::string_view text, std::string_view delimiter) {
  // An empty delimiter would be found at the end and leave nothing, so the text is returned whole.
  if (text.empty() || delimiter.empty()) return std::string(text);
  const std::size_t pos = text.rfind(delimiter);
  return std::string(pos == std::string_view::npos ? text : text.substr(pos + delimiter.size()));
}

void splitAtFirst(std::string_view delimiter, std::string_view text, std::string& before, std::string& after) {
  const std::size_t pos = text.find(delimiter);
  if (pos == std::string_view::npos) {
    before.assign(text);
    after.clear();
    return;
  }
  before.assign(text.substr(0, pos));
  // The delimiter goes to neither side: "k=v=w" at "=" gives "k" and "v=w".
  after.assign(text.substr(pos + delimiter.size()));
}

namespace {

// Byte range [first, last) that remains after trimming the chosen ends.
// Trimming works on code points, so a member of a non-ASCII set never splits
// a character; a byte that does not decode is never a member. A set that is
// not valid UTF-8 is taken byte by byte, and so is an ASCII set: no code
// point but an ASCII one holds an ASCII byte.
std::pair<std::size_t, std::size_t> trimmedRange(std::string_view text, std::string_view set, bool left, bool right) {
  std::size_t first = 0;
  std::size_t last = text.size();
  const bool ascii = std::all_of(set.begin(), set.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !utf8str::isValidUtf8(set)) {
    // A text made up of set members gives npos, which becomes the text size and so an empty range.
    if (left) first = std::min(text.find_first_not_of(set), text.size());
    if (right) {
      const std::size_t pos = text.find_last_not_of(set);
      last = pos == std::string_view::npos ? first : std::max(first, pos + 1);
    }
    return {first, last};
  }
  const std::vector<utf8str::CodePoint> members = utf8str::decodeSet(set);
  const auto isMember = [&members](utf8str::CodePoint cp) {
    return cp != utf8str::INVALID_CODE_POINT && std::find(members.begin(), members.end(), cp) != members.end();
  };
  std::size_t pos = 0;
  if (left) {
    while (pos < text.size()) {
      // Decoding advances a copy, so pos stays in front of the first character to keep.
      std::size_t next = pos;
      if (!isMember(utf8str::nextCodePoint(text, next))) break;
      pos = next;
    }
    first = pos;
  }
  if (right) {
    // Decoding runs forwards only, so the end is moved behind each character that is no member;
    // trailing members leave it alone. Trimming "é" from "aéé" ends at byte 1.
    last = first;
    while (pos < text.size()) {
      if (!isMember(utf8str::nextCodePoint(text, pos))) last = pos;
    }
  }
  return {first, last};
}

std::string trimmed(std::string_view text, std::string_view set, bool left, bool right) {
  const auto [first, last] = trimmedRange(text, set, left, right);
  return std::string(text.substr(first, last - first));
}

void trimmedInPlace(std::string& text, std::string_view set, bool left, bool right) {
  const auto [first, last] = trimmedRange(text, set, left, right);
  // The tail goes first, because erasing the front would shift the position of last.
  text.erase(last);
  text.erase(0, first);
}

}  // namespace

std::string trim(std::string_view text, std::string_view set) { return trimmed(text, set, true, true); }
void trimInPlace(std::string& text, std::string_view set) { trimmedInPlace(text, set, true, true); }
std::string trimLeft(std::string_view text, std::string_view set) { return trimmed(text, set, true, false); }
void trimLeftInPlace(std::string& text, std::string_view set) { trimmedInPlace(text, set, true, false); }
std::string trimRight(std::string_view text, std::string_view set) { return trimmed(text, set, false, true); }
void trimRightInPlace(std::string& text, std::string_view set) { trimmedInPlace(text, set, false, true); }

std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement) {
  // An empty search text would match without advancing, and the loop would not end.
  if (search.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t pos = text.find(search); pos != std::string_view::npos; pos = text.find(search, from)) {
    out.append(text.substr(from, pos - from)).append(replacement);
    // The search continues behind the match in the source, so inserted text is never searched: "a"
    // to "aa" doubles each "a" once.
    from = pos + search.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string removeAll(std::string_view text, std::string_view part) {
  std::string out(text);
  if (part.empty()) return out;
  // A removal can only form a new occurrence around the place it happened.
  std::size_t from = 0;
  for (std::size_t pos = out.find(part); pos != std::string::npos; pos = out.find(part, from)) {
    out.erase(pos, part.size());
    // A new occurrence can start at most part.size() - 1 bytes before the gap. Removing "ab" from
    // "aabb" leaves "ab", and going back to 0 removes that too.
    from = pos >= part.size() ? pos - part.size() + 1 : 0;
  }
  return out;
}

std::string joinWithOder(const std::vector<std::string>& texts) {
  if (texts.empty()) return "{ leer! }";
  std::string out = texts.front();
  for (std::size_t i = 1; i < texts.size(); ++i) {
    // Only the last text is joined with the word: "A, B oder C".
    out.append(i + 1 == texts.size() ? " oder " : ", ").append(texts[i]);
  }
  return out;
}

std::string concatenateWithSeparator(const std::set<std::string>& texts, std::string_view separator) {
  std::string out;
  // The separator also follows the last text, and the set gives sorted order: "a;b;".
  for (const std::string& text : texts) out.append(text).append(separator);
  return out;
}

std::string formatText(std::size_t maxLength, const char* format, ...) {
  if (format == nullptr) return {};
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and the original is left for the
  // writing call.
  va_copy(copy, args);
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // A negative count reports a formatting error and leaves the result empty.
  if (needed >= 0) {
    // One extra byte holds the terminating zero that vsnprintf writes; it is dropped afterwards.
    out.resize(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
  }
  va_end(args);
  if (out.size() > maxLength) {
    // out[cut] is the first byte dropped; while it continues a character, the cut moves back to
    // that character's start. "aé" limited to 2 bytes becomes "a".
    std::size_t cut = maxLength;
    // Do not end inside a multi-byte sequence.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
  }
  return out;
}

}  // namespace olva::util

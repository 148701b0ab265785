/*
 * Decodes, checks and re-encodes UTF-8 sequences of one to three bytes and looks characters up in
 * characterTable. nextCodePoint drives the loops for case mapping, counting and character checks;
 * inside the text it moves the position forward even over bad bytes, so these loops end. caseEntry
 * supplies the record that decides case partner and permission. Lead bytes of four-byte sequences
 * count as undecodable, since CodePoint has 16 bits. isValidUtf8 walks the bytes itself in order
 * to report the offending one.
 */
#include "util/Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <ostream>

namespace olva::util::utf8str {

namespace {

constexpr CodePoint LAST_MAPPED_CODE_POINT = 0x20AC;
constexpr CodePoint COMBINING_CIRCUMFLEX = 0x0302;
constexpr CodePoint COMBINING_CARON = 0x030C;
constexpr CodePoint J_WITH_CARON = 0x01F0;

// The last record carries code point 0xFFFF and stands for "not found"; caseEntry keeps it out of
// the search range.
const CharacterRecord& endMarker() { return characterTable[CHARACTER_TABLE_SIZE - 1]; }

bool isTabLfCr(CodePoint cp) { return cp == '\t' || cp == '\n' || cp == '\r'; }

// Number of continuation bytes after a lead byte; -1 for a byte that cannot lead.
int continuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if ((lead & 0xE0) == 0xC0) return 1;
  if ((lead & 0xF0) == 0xE0) return 2;
  return -1;
}

// A 16-bit code point never needs more than three bytes; U+20AC becomes 0xE2 0x82 0xAC.
template <class Sink>
void encode(Sink&& put, CodePoint cp) {
  if (cp < 0x80) {
    put(static_cast<char>(cp));
  } else if (cp < 0x800) {
    put(static_cast<char>(0xC0 | (cp >> 6)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    put(static_cast<char>(0xE0 | (cp >> 12)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Judges a combining mark by the character before it. Only capital J takes the caron, which
// matches the pair toUpper writes for U+01F0.
bool isAcceptedMark(CodePoint mark, CodePoint base) {
  if (mark == COMBINING_CIRCUMFLEX) {
    switch (base) {
      case 'D': case 'd': case 'L': case 'l': case 'M': case 'm': case 'N': case 'n':
        return true;
      default:
        return false;
    }
  }
  return mark == COMBINING_CARON && base == 'J';
}

}  // namespace

const CharacterRecord& caseEntry(CodePoint codePoint) {
  // Records below DIRECT_RECORD_COUNT are indexed by the code point itself; the remainder must be
  // in ascending order for the binary search.
  if (codePoint < DIRECT_RECORD_COUNT) return characterTable[codePoint];
  const CharacterRecord* first = characterTable + DIRECT_RECORD_COUNT;
  const CharacterRecord* last = characterTable + CHARACTER_TABLE_SIZE - 1;
  const CharacterRecord* found = std::lower_bound(
      first, last, codePoint, [](const CharacterRecord& r, CodePoint cp) { return r.codePoint < cp; });
  return (found != last && found->codePoint == codePoint) ? *found : endMarker();
}

bool isContained(CodePoint codePoint) {
  // Without the first test 0xFFFF would match the end marker and count as contained.
  return codePoint != INVALID_CODE_POINT && caseEntry(codePoint).codePoint == codePoint;
}

CodePoint nextCodePoint(std::string_view text, std::size_t& position) {
  const std::size_t n = text.size();
  if (position >= n) {
    position = NO_POSITION;
    return INVALID_CODE_POINT;
  }
  const auto lead = static_cast<unsigned char>(text[position]);
  const int more = continuationCount(lead);
  if (more == 0) {
    ++position;
    return lead;
  }
  if (more < 0 || position + more >= n) {
    ++position;
    return INVALID_CODE_POINT;
  }
  unsigned value = lead & (more == 1 ? 0x1F : 0x0F);
  for (int k = 1; k <= more; ++k) {
    const auto c = static_cast<unsigned char>(text[position + k]);
    // Advancing by one lets the byte that broke the sequence be tried as a new lead: after 0xC3 in
    // 0xC3 0x41 the next call returns 'A'.
    if ((c & 0xC0) != 0x80) {
      ++position;
      return INVALID_CODE_POINT;
    }
    value = (value << 6) | (c & 0x3F);
  }
  position += more + 1;
  return static_cast<CodePoint>(value);
}

void appendCodePoint(std::ostream& out, CodePoint codePoint) {
  encode([&out](char c) { out.put(c); }, codePoint);
}

void appendCodePoint(std::string& out, CodePoint codePoint) {
  encode([&out](char c) { out.push_back(c); }, codePoint);
}

bool isValidUtf8(std::string_view text) {
  std::size_t ignored = 0;
  return isValidUtf8(text, ignored);
}

bool isValidUtf8(std::string_view text, std::size_t& position) {
  const std::size_t n = text.size();
  if (n == 0) {
    position = NO_POSITION;
    return true;
  }
  std::size_t i = 0;
  while (i < n) {
    const int more = continuationCount(static_cast<unsigned char>(text[i]));
    if (more < 0) {
      position = i;
      return false;
    }
    for (int k = 1; k <= more; ++k) {
      if (i + k >= n) {
        position = n - 1;
        return false;
      }
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        position = i + k;
        return false;
      }
    }
    i += more + 1;
  }
  position = n - 1;
  return true;
}

// Goes by the byte at the position alone; for the last complete character the result is
// text.size(), not NO_POSITION.
std::size_t nextCharStart(std::size_t position, std::string_view text) {
  if (position >= text.size()) return NO_POSITION;
  const auto c = static_cast<unsigned char>(text[position]);
  if ((c & 0xE0) == 0xC0) return position + 2;
  if ((c & 0xF0) == 0xE0) return position + 3;
  return position + 1;
}

std::size_t previousCharStart(std::size_t position, std::string_view text) {
  const std::size_t p = position == NO_POSITION ? text.size() : position;
  if (p == 0 || text.empty() || p > text.size()) return NO_POSITION;
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Looks for a matching lead byte two, then three bytes before p. For the bytes 0x61 0xC3 0xA9
  // and p = 3, the byte at index 1 is 0xC3, so the result is 1. Without a fitting lead it steps
  // back a single byte.
  if (p <= 1 || at(p - 1) < 0x80) return p - 1;
  if ((at(p - 2) & 0xE0) == 0xC0) return p - 2;
  if (p <= 2) return p - 1;
  if ((at(p - 3) & 0xF0) == 0xE0) return p - 3;
  return p - 1;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) {
    if (nextCodePoint(text, pos) == INVALID_CODE_POINT) return text.size();
  }
  return count;
}

// Undecodable bytes are copied unchanged, so that nothing of the input is lost.
std::string toLower(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool lastOutputIsJ = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const CodePoint cp = nextCodePoint(text, pos);
    if (cp == INVALID_CODE_POINT) {
      out.append(text.substr(start, pos - start));
      lastOutputIsJ = false;
      continue;
    }
    // toUpper splits U+01F0 into J and a combining caron, so the pair is joined again here;
    // pop_back is enough because 'j' is one byte.
    if (cp == COMBINING_CARON && lastOutputIsJ) {
      out.pop_back();
      appendCodePoint(out, J_WITH_CARON);
      lastOutputIsJ = false;
      continue;
    }
    CodePoint mapped = cp;
    if (cp <= LAST_MAPPED_CODE_POINT) {
      const CharacterRecord& r = caseEntry(cp);
      // A partner of 0 means there is none, and the character stays as it is.
      if (r.minorClass == MINOR_UPPERCASE_LETTER && r.casePartner != 0) mapped = r.casePartner;
    }
    appendCodePoint(out, mapped);
    lastOutputIsJ = mapped == 'j';
  }
  return out;
}

std::string toUpper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const CodePoint cp = nextCodePoint(text, pos);
    if (cp == INVALID_CODE_POINT) {
      out.append(text.substr(start, pos - start));
      continue;
    }
    if (cp == J_WITH_CARON) {
      out.push_back('J');
      appendCodePoint(out, COMBINING_CARON);
      continue;
    }
    CodePoint mapped = cp;
    if (cp <= LAST_MAPPED_CODE_POINT) {
      const CharacterRecord& r = caseEntry(cp);
      if (r.minorClass == MINOR_LOWERCASE_LETTER && r.casePartner != 0) mapped = r.casePartner;
    }
    appendCodePoint(out, mapped);
  }
  return out;
}

bool hasOnlyKnownCharacters(std::string_view text, bool strict) {
  std::size_t ignored = 0;
  return hasOnlyKnownCharacters(text, strict, ignored);
}

bool hasOnlyKnownCharacters(std::string_view text, bool strict, std::size_t& refusedAt) {
  CodePoint base = INVALID_CODE_POINT;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const CodePoint cp = nextCodePoint(text, pos);
    bool accepted;
    if (strict) {
      // INVALID_CODE_POINT lies above LAST_MAPPED_CODE_POINT, so undecodable bytes are refused
      // here; in the other mode isContained and isAcceptedMark turn them down.
      accepted = cp <= LAST_MAPPED_CODE_POINT && isContained(cp) && caseEntry(cp).isoFlag == 1;
    } else if (isContained(cp)) {
      accepted = true;
      // Set for contained characters only, so a mark the table lacks is judged against the last of
      // them, and refused at the start of the text.
      base = cp;
    } else {
      accepted = isAcceptedMark(cp, base);
    }
    if (!accepted) {
      refusedAt = start;
      return false;
    }
  }
  refusedAt = NO_POSITION;
  return true;
}

std::size_t findFirstNonIsoCharacter(std::string_view text, bool allowTabLfCr) {
  for (std::size_t pos = 0; pos < text.size();) {
    const CodePoint cp = nextCodePoint(text, pos);
    if (allowTabLfCr && isTabLfCr(cp)) continue;
    // pos has already moved past the character when it is returned. An undecodable byte fails
    // isContained and is reported as well.
    if (!isContained(cp) || caseEntry(cp).isoFlag != 1) return pos;
  }
  return NO_POSITION;
}

// Records without a character are passed over; the index ends with the record of U+20AC.
void printCodePointIndex(std::ostream& out) {
  std::size_t written = 0;
  const auto write = [&out, &written](unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04x, ", value);
    out << buffer;
    if (++written % 16 == 0) out << '\n';
  };
  unsigned expected = 0;
  for (std::size_t n = 0; n < CHARACTER_TABLE_SIZE; ++n) {
    const unsigned cp = characterTable[n].codePoint;
    if (cp == INVALID_CODE_POINT) continue;
    // Fills the gap before this record so that entry k belongs to code point k: between records
    // for 0x41 and 0x44 two 0xffff entries are written. This relies on the records ascending by
    // code point.
    for (; expected < cp; ++expected) write(INVALID_CODE_POINT);
    write(static_cast<unsigned>(n));
    expected = cp + 1;
    if (cp >= LAST_MAPPED_CODE_POINT) break;
  }
}

void printCodePointIndex() { printCodePointIndex(std::cout); }

}  // namespace olva::util::utf8str

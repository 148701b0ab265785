/*
 * Turns raw XML text into plain text in two independent ways: replacing references and cutting out
 * comments. The decoder copies the runs between ampersands unchanged and hands each "&#" form to a
 * numeric helper, which moves the shared read index forward itself. Other references are looked up
 * in a small table of names. Failure takes two forms: an empty result for a reference that cannot
 * be read, or an exception for a number that must not stand in XML.
 */
#include "util/xml/XmlTextDecoding.h"

#include <cstdint>
#include <optional>
#include <string>

#include "util/StringUtil.h"
#include "util/Utf8Text.h"
#include "util/xml/XmlResultSet.h"

namespace olva::util::xml {

namespace {

// Letters count only when hex is set: 'B' gives 11 with it and -1 without, and -1 makes the whole
// reference fail.
int digitValue(char c, bool hex) {
  if (c >= '0' && c <= '9') return c - '0';
  if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A character XML 1.0 can hold, among those up to U+FFFF.
bool isXmlCharacter(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

[[noreturn]] void refuseCharacter(std::uint32_t value) {
  throw XmlResultSet::ParseException("Fehler beim Aufloesen einer XML-Entitaet: Zeichen #" + std::to_string(value) +
                                     " nicht zulaessig bei ");
}

// Decodes the reference at text[i] == '&' to a code point up to U+FFFF (the
// low 16 bits of its value); advances i behind it. Empty when it fails.
std::optional<char32_t> numericReference(std::string_view text, std::size_t& i) {
  // The caller has already seen '#' at i + 1, so k is at most text.size() here.
  std::size_t k = i + 2;  // behind "&#"
  // Only a small 'x' selects hexadecimal; in "&#X41;" the 'X' is then a non-digit and the
  // reference fails.
  const bool hex = k < text.size() && text[k] == 'x';
  if (hex) ++k;
  std::uint32_t value = 0;
  bool digits = false;
  for (; k < text.size(); ++k) {
    if (text[k] == ';') {
      // What a reference stands for must be a character XML 1.0 can hold, or
      // it could never be written back.
      if (!digits || !isXmlCharacter(value & 0xFFFF)) refuseCharacter(value);
      i = k + 1;
      return value & 0xFFFF;
    }
    const int d = digitValue(text[k], hex);
    if (d < 0) return std::nullopt;
    // For "&#x41;" value becomes 4, then 4 * 16 + 1 = 65, the letter 'A'.
    value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
    digits = true;
  }
  // The text ended before a ';', and i has not been moved.
  return std::nullopt;
}

// Only text is folded, and only its ASCII letters, so lowerWord must already be in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (text.size() < lowerWord.size()) return false;
  for (std::size_t k = 0; k < lowerWord.size(); ++k) {
    char c = text[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerWord[k]) return false;
  }
  return true;
}

}  // namespace

std::string decodeReferences(std::string_view text) {
  // The names include the ';', so "&amp" without one matches nothing.
  static constexpr struct {
    std::string_view name;
    char character;
  } entities[] = {{"amp;", '&'}, {"apos;", '\''}, {"gt;", '>'}, {"lt;", '<'}, {"quot;", '"'}};
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (true) {
    // The search resumes behind what was decoded, never inside it, so "&amp;lt;" gives "&lt;" and
    // not '<'.
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      return out;
    }
    out.append(text.substr(i, amp - i));
    i = amp;
    if (amp + 1 < text.size() && text[amp + 1] == '#') {
      const std::optional<char32_t> value = numericReference(text, i);
      // Drops what was already decoded too, so a caller never gets half a text.
      if (!value) return {};
      utf8str::appendCodePoint(out, static_cast<utf8str::CodePoint>(*value));
      continue;
    }
    bool known = false;
    for (const auto& entity : entities) {
      if (startsWithIgnoringCase(text.substr(amp + 1), entity.name)) {
        out.push_back(entity.character);
        i = amp + 1 + entity.name.size();
        known = true;
        break;
      }
    }
    if (!known) return {};
  }
}

// Text without a comment opener returns untouched, without a copy.
void removeComments(std::string& text) {
  if (text.find("<!--") == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    if (n - i >= 4 && text.compare(i, 4, "<!--") == 0) {
      // Looking back two characters stays inside the opener at the earliest. In "a<!--x-->b", i is
      // 1, k runs from 5 to the '>' at 8, and copying goes on at 9, giving "ab".
      std::size_t k = i + 4;
      while (k < n && !(text[k] == '>' && text[k - 1] == '-' && text[k - 2] == '-')) ++k;
      // A comment that is never closed takes the rest of the text with it.
      i = k < n ? k + 1 : n;
      continue;
    }
    out.push_back(text[i++]);
  }
  text.swap(out);
}

}  // namespace olva::util::xml

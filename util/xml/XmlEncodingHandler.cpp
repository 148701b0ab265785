/*
 * Compares the encoding named by an XML declaration with an expected one and throws
 * WrongEncodingException when they differ. The parser calls XMLDecl, which converts the name to
 * UTF-8 and passes it to requireEncoding. A declaration is noted even when there is nothing to
 * compare.
 */
#include "util/xml/XmlEncodingHandler.h"

#include <algorithm>
#include <string_view>

#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util::xml {

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Equal in lower case and trimmed of XML white space; ASCII names without
// building the lower-case texts.
bool sameEncodingName(const std::string& a, const std::string& b) {
  if (!isAscii(a) || !isAscii(b)) return trim(utf8str::toLower(a)) == trim(utf8str::toLower(b));
  const auto trimmed = [](std::string_view name) {
    const std::size_t first = name.find_first_not_of(WHITESPACE);
    // The end is inclusive, hence the + 1: " utf-8 " has first 1 and last 5, so 5 characters
    // remain. A blank name must be caught before, as substr would throw on npos.
    return first == std::string_view::npos ? std::string_view()
                                           : name.substr(first, name.find_last_not_of(WHITESPACE) + 1 - first);
  };
  return equalIgnoringAsciiCase(trimmed(a), trimmed(b));
}

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char p, char q) { return lower(p) == lower(q); });
}

void requireEncoding(const std::string& declared, const std::string& expected) {
  if (!sameEncodingName(declared, expected)) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + declared + "\". Erwartetes Encoding ist \"" +
                                 expected + "\"");
  }
}

XmlEncodingHandler::XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderHandle transcoder)
    : transcoder_(std::move(transcoder)), expectedEncoding_(std::move(expectedEncoding)) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const) {
  if (encoding == nullptr || *encoding == 0) return;
  declared_ = true;
  // getEncoding then still gives the default "UTF-8", whatever name was declared.
  if (expectedEncoding_.empty()) return;
  // Stored before the check, so the rejected name can still be read after the exception. The
  // transcoder must not be null here.
  encoding_ = transcodeToUtf8(encoding, *transcoder_);
  requireEncoding(encoding_, expectedEncoding_);
}

}  // namespace olva::util::xml

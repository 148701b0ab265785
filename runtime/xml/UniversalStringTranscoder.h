#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include <xercesc/util/TransService.hpp>

namespace dravelrules_51_0 {

// Converts the parser's 16-bit texts to UTF-8 and back.
class UniversalStringTranscoder {
 public:
  // The parser's transcoder is made when a text first needs it: one
  // without unpaired surrogates never does. Making it throws
  // std::runtime_error when the parser has no UTF-8 transcoder.
  UniversalStringTranscoder() = default;

  // A null text gives the empty text. An unpaired surrogate throws the
  // parser's transcoding error.
  std::string toUtf8(const XMLCh* text) const;
  void appendUtf8(std::string& out, const XMLCh* text, std::size_t length) const;
  // Writes the UTF-8 of a text without unpaired surrogates after the first
  // used bytes of room, whose size is kept as room for more (it only grows):
  // the bytes then used, or npos for any other text (the bytes in use stay).
  static std::size_t appendWellFormed(std::string& room, std::size_t used, const XMLCh* text, std::size_t length) {
    if (room.size() < used + length * 3) room.resize(std::max(used + length * 3, 2 * room.size()));
    const char* end = writeWellFormed(room.data() + used, text, length);
    return end == nullptr ? std::string::npos : static_cast<std::size_t>(end - room.data());
  }
  std::u16string fromUtf8(const std::string& text) const;

 private:
  // Writes text without unpaired surrogates to out (room for 3 bytes per
  // unit): the end of what it wrote, or null for any other text.
  static char* writeWellFormed(char* out, const XMLCh* text, std::size_t length);
  void appendTranscoded(std::string& out, const XMLCh* text, std::size_t length) const;
  xercesc::XMLTranscoder& transcoder() const;

  mutable std::unique_ptr<xercesc::XMLTranscoder> transcoder_;
};

}  // namespace dravelrules_51_0

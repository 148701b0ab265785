#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <xercesc/util/TransService.hpp>

namespace dravelrules_51_0 {

// Converts the parser's 16-bit texts to UTF-8 and back.
class UniversalStringTranscoder {
 public:
  // Throws std::runtime_error when the parser has no UTF-8 transcoder.
  UniversalStringTranscoder();

  // A null text gives the empty text. An unpaired surrogate throws the
  // parser's transcoding error.
  std::string toUtf8(const XMLCh* text) const;
  void appendUtf8(std::string& out, const XMLCh* text, std::size_t length) const;
  std::u16string fromUtf8(const std::string& text) const;

 private:
  static bool appendWellFormed(std::string& out, const XMLCh* text, std::size_t length);
  void appendTranscoded(std::string& out, const XMLCh* text, std::size_t length) const;

  std::unique_ptr<xercesc::XMLTranscoder> transcoder_;
};

}  // namespace dravelrules_51_0

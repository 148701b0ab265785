#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XercesDefs.hpp>

namespace olva::util::xml {

using XmlTranscoderHandle = std::shared_ptr<xercesc::XMLTranscoder>;

// True once the host has initialised the parser library (and not yet terminated it):
// no parser, transcoder or parser memory may be used before.
bool parserLibraryInitialised();

// A new parser transcoder for the encoding, or null when the parser has none.
xercesc::XMLTranscoder* createTranscoder(const char* encoding, XMLSize_t blockSize = 4096);

// Owns a 16-bit string of the parser's memory manager.
class XmlChBuffer {
 public:
  explicit XmlChBuffer(XMLCh* data) : data_(data) {}
  XmlChBuffer(XmlChBuffer&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  XmlChBuffer(const XmlChBuffer&) = delete;
  XmlChBuffer& operator=(const XmlChBuffer&) = delete;
  ~XmlChBuffer();
  const XMLCh* get() const { return data_; }

 private:
  XMLCh* data_;
};

enum class TranscodeErrorMode { FALLBACK = 0, THROW = 1, EMPTY = 2 };

// 16-bit string to UTF-8 up to its terminating zero.
std::string transcodeToUtf8(const XMLCh* text, xercesc::XMLTranscoder& transcoder,
                            TranscodeErrorMode mode = TranscodeErrorMode::FALLBACK);
// length -1: up to the terminating zero.
std::string transcodeToUtf8(const XMLCh* text, long length, xercesc::XMLTranscoder& transcoder,
                            TranscodeErrorMode mode = TranscodeErrorMode::FALLBACK);
XmlChBuffer transcodeFromUtf8(std::string_view text, xercesc::XMLTranscoder& transcoder);

}  // namespace olva::util::xml

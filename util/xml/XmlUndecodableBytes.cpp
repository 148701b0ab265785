#include "util/xml/XmlUndecodableBytes.h"

#include <algorithm>
#include <array>

#include <xercesc/util/XMLException.hpp>

#include "util/xml/XmlTranscoding.h"

namespace olva::util::xml {

using namespace xercesc;

namespace {

constexpr std::size_t kBlock = 4096;

// Decodes up to length bytes at data. Answers the bytes taken, which stop
// before a sequence the block ends inside of; throws the transcoder's
// XMLException at a sequence it refuses.
std::size_t decode(XMLTranscoder& transcoder, const char* data, std::size_t length) {
  std::array<XMLCh, kBlock> characters;
  std::array<unsigned char, kBlock> sizes;
  XMLSize_t taken = 0;
  // No sequence gives more characters than it has bytes.
  transcoder.transcodeFrom(reinterpret_cast<const XMLByte*>(data), length, characters.data(), length, taken,
                           sizes.data());
  return taken;
}

}  // namespace

std::optional<UndecodableBytes> findUndecodableBytes(const char* document, std::size_t length,
                                                     XMLTranscoder& transcoder, XMLTranscoder& messages) {
  std::size_t at = 0;
  while (at < length) {
    const std::size_t block = std::min(kBlock, length - at);
    try {
      const std::size_t taken = decode(transcoder, document + at, block);
      if (taken == 0) return std::nullopt;  // a sequence cut off by the end
      at += taken;
      continue;
    } catch (const XMLException&) {
    }
    // The refused sequence lies in the block: the longest prefix that
    // decodes ends where it starts.
    std::size_t decodes = 0, refused = block;
    std::string message;
    while (refused - decodes > 1) {
      const std::size_t middle = decodes + (refused - decodes) / 2;
      try {
        decode(transcoder, document + at, middle);
        decodes = middle;
      } catch (const XMLException&) {
        refused = middle;
      }
    }
    try {
      decode(transcoder, document + at, refused);
    } catch (const XMLException& e) {
      message = transcodeToUtf8(e.getMessage(), messages);
    }
    return UndecodableBytes{at + decode(transcoder, document + at, decodes), std::move(message)};
  }
  return std::nullopt;
}

}  // namespace olva::util::xml

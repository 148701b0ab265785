#include "runtime/xml/UniversalStringTranscoder.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

namespace dravelrules_51_0 {

namespace {

constexpr XMLSize_t BLOCK_SIZE = 4096;
// UTF-8 needs at most 4 bytes per 16-bit unit (3 for one unit, 4 for a pair).
constexpr std::size_t BYTES_PER_UNIT = 4;

}  // namespace

xercesc::XMLTranscoder& UniversalStringTranscoder::transcoder() const {
  if (transcoder_) return *transcoder_;
  xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
  try {
    transcoder_.reset(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor("UTF-8", code, BLOCK_SIZE));
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::runtime_error("Could not create transcoder: Out of memory");
  }
  if (!transcoder_ || code != xercesc::XMLTransService::Ok) {
    transcoder_.reset();
    throw std::runtime_error("Could not create UTF-8-std::string transcoder.");
  }
  return *transcoder_;
}

std::string UniversalStringTranscoder::toUtf8(const XMLCh* text) const {
  std::string out;
  if (text != nullptr) appendUtf8(out, text, xercesc::XMLString::stringLen(text));
  return out;
}

void UniversalStringTranscoder::appendUtf8(std::string& out, const XMLCh* text, std::size_t length) const {
  const std::size_t start = out.size();
  // A pair of units takes 4 bytes, any other unit at most 3.
  out.resize(start + length * 3);
  if (const char* end = writeWellFormed(out.data() + start, text, length)) {
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  out.resize(start);
  appendTranscoded(out, text, length);
}

namespace {

// Writes the unit at i (with the one after it, for a pair) as the parser's
// transcoder does and moves past it: false for an unpaired surrogate.
inline bool writeUnit(char*& at, const XMLCh* text, std::size_t& i, std::size_t length) {
  const char32_t unit = text[i++];
  if (unit < 0x80) {
    *at++ = static_cast<char>(unit);
  } else if (unit < 0x800) {
    *at++ = static_cast<char>(0xC0 | (unit >> 6));
    *at++ = static_cast<char>(0x80 | (unit & 0x3F));
  } else if (unit < 0xD800 || unit >= 0xE000) {
    *at++ = static_cast<char>(0xE0 | (unit >> 12));
    *at++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (unit & 0x3F));
  } else if (unit < 0xDC00 && i < length && text[i] >= 0xDC00 && text[i] < 0xE000) {
    const char32_t code = 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
    *at++ = static_cast<char>(0xF0 | (code >> 18));
    *at++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *at++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *at++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Text without unpaired surrogates, as the parser's transcoder writes it:
// blocks of eight units written as ASCII up to the first other unit.
char* UniversalStringTranscoder::writeFrom(char* at, const XMLCh* text, std::size_t i, std::size_t length) {
#if defined(__SSE2__)
  while (i + 8 <= length) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    // The bytes past the ASCII units are written over next.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(block, block));
    const unsigned others = ~asciiMask(block) & 0xFFFF;  // two bits per unit
    if (others == 0) {
      at += 8;
      i += 8;
      continue;
    }
    const auto prefix = static_cast<std::size_t>(std::countr_zero(others) / 2);
    at += prefix;
    i += prefix;
    if (!writeUnit(at, text, i, length)) return nullptr;
  }
#endif
  while (i < length) {
    // Four ASCII units at a time.
    if (i + 4 <= length && (text[i] | text[i + 1] | text[i + 2] | text[i + 3]) < 0x80) {
      at[0] = static_cast<char>(text[i]);
      at[1] = static_cast<char>(text[i + 1]);
      at[2] = static_cast<char>(text[i + 2]);
      at[3] = static_cast<char>(text[i + 3]);
      at += 4;
      i += 4;
      continue;
    }
    if (!writeUnit(at, text, i, length)) return nullptr;
  }
  return at;
}

void UniversalStringTranscoder::grow(std::string& room, std::size_t size) {
  room.resize(std::max(size, 2 * room.size()));
}

void UniversalStringTranscoder::appendTranscoded(std::string& out, const XMLCh* text, std::size_t length) const {
  std::size_t done = 0;
  while (done < length) {
    const std::size_t start = out.size();
    const std::size_t units = length - done;
    out.resize(start + units * BYTES_PER_UNIT);
    XMLSize_t eaten = 0;
    const XMLSize_t written = transcoder().transcodeTo(text + done, units, reinterpret_cast<XMLByte*>(&out[start]),
                                                       units * BYTES_PER_UNIT, eaten,
                                                       xercesc::XMLTranscoder::UnRep_Throw);
    out.resize(start + written);
    // A lone leading surrogate at the very end is never eaten.
    if (eaten == 0) break;
    done += eaten;
  }
}

std::u16string UniversalStringTranscoder::fromUtf8(const std::string& text) const {
  std::u16string out(text.size(), u'\0');
  std::unique_ptr<unsigned char[]> sizes(new unsigned char[text.size() + 1]);
  XMLSize_t eaten = 0;
  const XMLSize_t written =
      transcoder().transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                 reinterpret_cast<XMLCh*>(out.data()), out.size(), eaten, sizes.get());
  out.resize(written);
  return out;
}

}  // namespace dravelrules_51_0

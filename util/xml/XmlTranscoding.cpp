/*
 * Converts between the parser's 16-bit strings and byte strings, using transcoders the caller
 * passes in. Both directions loop, because one transcoder call may take only part of its input,
 * and both stop when a call takes nothing. They differ on bad input: conversion to UTF-8 follows
 * the caller's error mode, while conversion from UTF-8 keeps the part already converted. The
 * parser library must be initialised first, since its global service and memory manager are used
 * throughout.
 */
#include "util/xml/XmlTranscoding.h"

#include <stdexcept>
#include <vector>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLString.hpp>

namespace olva::util::xml {

using namespace xercesc;

bool parserLibraryInitialised() {
  return XMLPlatformUtils::fgTransService != nullptr && XMLPlatformUtils::fgMemoryManager != nullptr;
}

// Null covers three cases: library not initialised, encoding refused, or memory exhausted.
// Otherwise the caller owns the transcoder and must delete it.
XMLTranscoder* createTranscoder(const char* encoding, XMLSize_t blockSize) {
  if (!parserLibraryInitialised()) return nullptr;
  try {
    XMLTransService::Codes result = XMLTransService::Ok;
    XMLTranscoder* transcoder =
        XMLPlatformUtils::fgTransService->makeNewTranscoderFor(encoding, result, blockSize, XMLPlatformUtils::fgMemoryManager);
    if (result != XMLTransService::Ok) {
      delete transcoder;
      return nullptr;
    }
    return transcoder;
  } catch (const OutOfMemoryException&) {
    return nullptr;
  }
}

// The string goes back to the manager it was allocated from; a moved-from buffer holds null and
// releases nothing.
XmlChBuffer::~XmlChBuffer() {
  if (data_ != nullptr) XMLString::release(&data_, XMLPlatformUtils::fgMemoryManager);
}

namespace {

// Works per 16-bit unit, so a character stored as a surrogate pair becomes two question marks. It
// stops at a zero even if length reaches further.
std::string fallbackText(const XMLCh* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length && text[i] != 0; ++i) out.push_back(text[i] < 128 ? static_cast<char>(text[i]) : '?');
  return out;
}

}  // namespace

std::string transcodeToUtf8(const XMLCh* text, XMLTranscoder& transcoder, TranscodeErrorMode mode) {
  return transcodeToUtf8(text, -1, transcoder, mode);
}

std::string transcodeToUtf8(const XMLCh* text, long length, XMLTranscoder& transcoder, TranscodeErrorMode mode) {
  if (text == nullptr || length == 0) return {};
  const std::size_t count = length < 0 ? XMLString::stringLen(text) : static_cast<std::size_t>(length);
  if (count == 0) return {};
  try {
    std::string out;
    // A 16-bit unit needs at most 3 bytes in UTF-8, and a surrogate pair needs 4 for its two
    // units. Ten units therefore get 34 bytes, enough for the whole text.
    std::vector<XMLByte> buffer(count * 3 + 4);
    std::size_t done = 0;
    while (done < count) {
      XMLSize_t eaten = 0;
      const XMLSize_t produced = transcoder.transcodeTo(text + done, count - done, buffer.data(), buffer.size(), eaten,
                                                        XMLTranscoder::UnRep_Throw);
      out.append(reinterpret_cast<const char*>(buffer.data()), produced);
      // Without this, a call that takes no input would repeat forever.
      if (eaten == 0) break;
      done += eaten;
    }
    // With an explicit length the text can contain a zero; the result ends before the first one,
    // as it does for length -1.
    const std::size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
    // Needs its own handler, because Xerces does not derive this exception from XMLException. It
    // gives an empty result in every mode.
    return out;
  } catch (const OutOfMemoryException&) {
    return {};
  } catch (const XMLException& e) {
    switch (mode) {
      case TranscodeErrorMode::FALLBACK:
        return fallbackText(text, count);
      case TranscodeErrorMode::THROW:
        // The parser's message is itself converted in EMPTY mode, so a failure there leaves the
        // quoted part blank instead of throwing again.
        throw std::runtime_error("Fehler beim Transkodieren von Unicode: \"" +
                                 transcodeToUtf8(e.getMessage(), transcoder, TranscodeErrorMode::EMPTY) +
                                 "\" Fehlercode: " + std::to_string(e.getCode()));
      default:
        return {};
    }
  }
}

XmlChBuffer transcodeFromUtf8(std::string_view text, XMLTranscoder& transcoder) {
  const std::size_t length = text.size();
  // The size is in bytes: length + 1 units of two bytes each. UTF-8 never yields more units than
  // it has bytes, so the terminating zero always fits.
  auto* data = static_cast<XMLCh*>(XMLPlatformUtils::fgMemoryManager->allocate((2 * length + 2)));
  // Takes ownership before the vector is allocated, so an exception there does not leak data.
  XmlChBuffer result(data);
  std::vector<unsigned char> sizes(length + 2);
  std::size_t produced = 0;
  std::size_t used = 0;
  try {
    while (used < length) {
      XMLSize_t eaten = 0;
      const XMLSize_t units = transcoder.transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()) + used,
                                                       length - used, data + produced, length - produced + 1, eaten,
                                                       sizes.data());
      produced += units;
      if (eaten == 0) break;
      used += eaten;
    }
  } catch (const XMLException&) {
    // Text that is not UTF-8 ends the conversion; what was converted stays.
  }
  // Also reached after a failed conversion, where produced counts just the units from the calls
  // that succeeded.
  data[produced] = 0;
  return result;
}

}  // namespace olva::util::xml

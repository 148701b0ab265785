#pragma once

// How a fuzz input drives the kXML reader: the first byte chooses the
// reader's settings, the rest is the payload. Shared by the fuzz target and
// the test that replays the corpus and the kept regression inputs.

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/xml/KXMLReader.h"

namespace krv_fuzz {

inline dravelrules_51_0::KXMLReader readerFor(std::uint8_t settings) {
  return dravelrules_51_0::KXMLReader(settings & 1 ? "Q71" : "", settings & 2 ? "Q71" : "", settings & 4,
                                      settings & 8 ? "G" : "", settings & 16, settings & 32);
}

inline std::string payloadOf(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
}

}  // namespace krv_fuzz

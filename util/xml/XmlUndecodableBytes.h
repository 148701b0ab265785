#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <xercesc/util/TransService.hpp>

namespace olva::util::xml {

// The first byte sequence of a document that a transcoder refuses: where it
// starts and the transcoder's message. The parser decodes a document in
// large blocks ahead of its scanner and reports such a fault at the
// scanner's place, so the true place is looked for apart, after the fact.
struct UndecodableBytes {
  std::size_t offset;
  std::string message;
};

// messages converts the transcoder's messages to UTF-8.
std::optional<UndecodableBytes> findUndecodableBytes(const char* document, std::size_t length,
                                                     xercesc::XMLTranscoder& transcoder,
                                                     xercesc::XMLTranscoder& messages);

}  // namespace olva::util::xml

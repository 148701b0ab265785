#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace olva::util::xml {

// What the first bytes of a document say before anything is decoded: its
// byte order mark and the encoding its XML declaration names (or, without
// one, the encoding its byte order mark or its 16- or 32-bit form implies).
struct XmlDocumentStart {
  std::size_t byteOrderMarkLength = 0;
  std::size_t unitBytes = 1;  // bytes per character of the declaration's form
  std::optional<std::string> encoding;
};

XmlDocumentStart readDocumentStart(const char* document, std::size_t length);

// The bytes of the byte order mark that the parser skips without counting
// them in its source offsets when it decodes the document with the encoding
// (empty: the one it detects).
std::size_t uncountedByteOrderMark(const XmlDocumentStart& start, const std::string& encoding);

}  // namespace olva::util::xml

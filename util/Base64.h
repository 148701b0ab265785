#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace olva::util {

// Base64 decoding with the standard alphabet. Carriage returns and line feeds are skipped;
// a source whose other characters do not make whole groups of four raises std::runtime_error
// "Invalid source, size is not a multiple of 4".

// The decoded bytes; characters outside the alphabet decode to meaningless bits.
std::string decodeBase64(std::string_view text);

// Appends the decoded bytes; true when every character belonged to the alphabet. A null source
// appends nothing. On a broken last group the bytes of the whole groups stay appended.
bool appendDecodedBase64(const char* source, std::size_t length, std::string& output);

// Decodes into a buffer of the given capacity, which must hold base64DecodedSize bytes of the
// source without its line breaks; returns the number of decoded bytes. A null or too small
// buffer, or a null source, raises std::runtime_error "Invalid parameter".
std::size_t decodeBase64Into(unsigned char* output, std::size_t capacity, const char* source, std::size_t length);

// length / 4 * 3; raises for a length that is not a multiple of 4.
std::size_t base64DecodedSize(std::size_t length);

}  // namespace olva::util

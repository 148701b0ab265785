#pragma once

#include <cstdint>
#include <string>

namespace olva::subhost {

// Largest transfer document read unless the setting host.transfer.maxgroesse says otherwise.
inline constexpr std::uintmax_t kDefaultMaxTransferBytes = 64u * 1024u * 1024u;

struct TransferFile {
  std::int32_t code = 0;  // 0, or a host code of HostCodes.h
  std::string content;
  std::string message;  // German, with what to do, when code is not 0
};

// The name under which a transfer document is read from standard input.
inline constexpr const char* kStandardInput = "-";

// Reads a transfer document: a regular file of at most maxBytes bytes, or
// standard input up to that size for the name "-".
TransferFile readTransferFile(const std::string& path, std::uintmax_t maxBytes);

}  // namespace olva::subhost

#pragma once

#include <cstdint>
#include <string>

namespace olva::subhost {

// Why a file could not be read.
enum class ReadStatus { kOk, kMissing, kNoPermission, kDirectory, kNotRegular, kTooLarge, kReadError };

struct FileRead {
  ReadStatus status = ReadStatus::kOk;
  std::string content;
  // The size found when the file is too large (0 when not known, as for a
  // pipe); the system error number of a failed read.
  std::uintmax_t size = 0;
  int systemError = 0;
};

// Reads a regular file of at most maxBytes bytes. Special files (devices,
// pipes, sockets), directories and larger files are refused before their
// content is read; nothing throws.
FileRead readRegularFile(const std::string& path, std::uintmax_t maxBytes);

// Reads standard input to its end, whatever it is (file, pipe, terminal),
// refusing more than maxBytes bytes.
FileRead readStandardInput(std::uintmax_t maxBytes);

// A German sentence on the failure, starting with what ("Die
// Einstellungsdatei") and naming the path, without advice.
std::string describeReadFailure(const FileRead& read, const std::string& what, const std::string& path,
                                std::uintmax_t maxBytes);

}  // namespace olva::subhost

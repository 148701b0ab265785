#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace olva::subhost {

// Writes a file in pieces, replacing what it held, through a buffer of its
// own; after the first failure it writes nothing more.
class FileOutput {
 public:
  explicit FileOutput(const std::string& path);
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  ~FileOutput();

  void write(std::string_view piece);
  // Writes what is buffered and closes the file. Answers the German reason
  // when the content could not be written completely.
  std::optional<std::string> finish();

 private:
  void flush();
  void put(std::string_view bytes);

  int fd_;
  std::optional<std::string> failure_;
  std::string buffer_;
};

// Writes the content to the file, replacing what it held. Answers the
// German reason when the content could not be written completely.
std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content);

// The messages about an output: what ("Der JSON-Bericht") could not be
// written to path and why, or went to path in place of the name asked for.
std::string writeFailureMessage(const std::string& what, const std::string& path, const std::string& reason);
std::string renamedOutputMessage(const std::string& what, const std::string& asked, const std::string& path);

// The files one run writes: none of them overwrites another of the same run.
class RunOutputs {
 public:
  // Where to write an output asked for at path: path itself, or, when an
  // output of this run went there already, the first free name with "_2",
  // "_3" ... before the extension. Devices and pipes are never renamed.
  std::string claim(const std::string& path);

 private:
  std::set<std::string> claimed_;
};

}  // namespace olva::subhost

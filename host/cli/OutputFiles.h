#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace olva::subhost {

// Writes a file in pieces through a buffer of its own; after the first
// failure it writes nothing more. A regular file (or a new one) is written
// to a temporary file in the same folder that replaces it only when
// complete: a failed write leaves no part behind and an earlier file of
// that name untouched. Devices, pipes and symbolic links are written in
// place.
class FileOutput {
 public:
  explicit FileOutput(const std::string& path);
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  // Without finish(), the temporary file is removed.
  ~FileOutput();

  void write(std::string_view piece);
  // Writes what is buffered and closes the file. Answers the German reason
  // when the content could not be written completely.
  std::optional<std::string> finish();

 private:
  void open(const std::string& path);
  void flush();
  void put(std::string_view bytes);
  void fail(int error);

  std::string path_;
  std::string temporary_;  // empty: written in place
  int fd_ = -1;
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

// Why the file cannot be opened for writing, without changing it; none
// when it can.
std::optional<std::string> whyNotWritable(const std::string& path);

// An output asked for by an option ("--output") at a path.
struct NamedOutput {
  std::string option;
  std::string path;
};

// The German message when an output would overwrite one of the documents
// or another output of the run, however each path is written. Standard
// input and output ("-"), devices and pipes conflict with nothing.
std::optional<std::string> outputConflict(const std::vector<NamedOutput>& outputs,
                                          const std::vector<std::string>& documents);

// The files one run writes: none of them overwrites another of the same run
// or one of its documents.
class RunOutputs {
 public:
  // A document of the run: no output is written over it.
  void protect(const std::string& path);
  // Where to write an output asked for at path: path itself, or, when an
  // output of this run went there already, the first free name with "_2",
  // "_3" ... before the extension. Devices and pipes are never renamed.
  std::string claim(const std::string& path);

 private:
  std::set<std::string> claimed_;
};

}  // namespace olva::subhost

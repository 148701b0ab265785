/*
 * Writes output files and keeps the outputs of a run from overwriting each other or the input
 * documents. FileOutput collects pieces in a buffer, keeps the first error instead of throwing,
 * and reports it from finish(), which also moves a temporary file to its final name. Conflicts are
 * found by comparing normalized paths, and for existing files in outputConflict also by device and
 * inode. RunOutputs remembers the paths it has handed out and numbers later requests for the same
 * one.
 */
#include "host/cli/OutputFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "host/api/SystemErrorText.h"

namespace olva::subhost {
namespace {

namespace fs = std::filesystem;

// One key per file, however the path is written and whether it exists yet.
std::string keyOf(const std::string& path) {
  // weakly_canonical resolves links in the part of the path that exists and normalizes the rest,
  // so "./a.xml" and "a.xml" share a key before the file is there. On errors the path is
  // normalized as text.
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) absolute = path;
  const fs::path canonical = fs::weakly_canonical(absolute, error);
  return (error ? absolute.lexically_normal() : canonical).string();
}

bool sameFile(const std::string& a, const std::string& b) {
  if (keyOf(a) == keyOf(b)) return true;
  // Hard links have different keys but the same device and inode; this comparison needs both files
  // to exist.
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool isSpecialFile(const std::string& path) {
  // stat follows links, so a link to a device counts as special. A missing file does not.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::string numbered(const std::string& path, int number) {
  const fs::path original(path);
  fs::path renamed = original;
  // The number goes before the last extension: "bericht.xml" with 2 becomes "bericht_2.xml".
  renamed.replace_filename(original.stem().string() + "_" + std::to_string(number) + original.extension().string());
  return renamed.string();
}

// A name in the folder of path that nothing else uses: hidden, after the
// file it stands for, short enough for any file name's length limit.
std::string temporaryName(const std::string& path, unsigned attempt) {
  const fs::path target(path);
  const std::string name = target.filename().string().substr(0, 200);
  // The folder must be that of the target, since rename cannot move a file across file systems.
  return (target.parent_path() /
          ("." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt)))
      .string();
}

constexpr std::size_t kBuffered = 64 * 1024;
constexpr unsigned kTemporaryAttempts = 100;

}  // namespace

FileOutput::FileOutput(const std::string& path) : path_(path) { open(path); }

// After finish() both members are reset and nothing is left to do here.
FileOutput::~FileOutput() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileOutput::fail(int error) {
  // Later errors are often consequences of the first, so the first is the one reported.
  if (!failure_) failure_ = systemErrorText(error);
}

void FileOutput::open(const std::string& path) {
  struct stat existing {};
  // lstat does not follow a symbolic link, so the link is written through below; a rename would
  // replace the link itself.
  const bool exists = ::lstat(path.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return fail(errno);
  if (exists && !S_ISREG(existing.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) fail(errno);
    return;
  }
  for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = temporaryName(path, attempt);
    // O_EXCL makes the open fail if the name is taken, so no existing file is truncated; the next
    // attempt then tries another number.
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
      temporary_ = name;
      // The file it replaces keeps its permissions.
      if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0) fail(errno);
      return;
    }
    if (errno != EEXIST) return fail(errno);
  }
  fail(EEXIST);
}

void FileOutput::put(std::string_view bytes) {
  std::size_t written = 0;
  while (!failure_ && written < bytes.size()) {
    // write may accept fewer bytes than asked, so the loop goes on from what was written. An
    // interrupted call is repeated.
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    written += static_cast<std::size_t>(n);
  }
}

void FileOutput::flush() {
  put(buffer_);
  buffer_.clear();
}

void FileOutput::write(std::string_view piece) {
  if (failure_) return;
  if (buffer_.size() + piece.size() <= kBuffered) {
    buffer_.append(piece);
    return;
  }
  // The buffered bytes must go out first to keep the order. With 60000 bytes buffered, a piece of
  // 10000 exceeds the 65536 and starts the emptied buffer, while one of 70000 is written directly.
  flush();
  // A large piece goes out as it is.
  if (piece.size() > kBuffered) {
    put(piece);
  } else {
    buffer_.append(piece);
  }
}

std::optional<std::string> FileOutput::finish() {
  if (!failure_) flush();
  // Sync is limited to temporary files, as pipes and many devices do not support it. An EINTR from
  // close is not counted as a failure.
  if (fd_ >= 0) {
    // A full disk may only show when the data reach it.
    if (!failure_ && !temporary_.empty() && ::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) fail(errno);
  }
  if (!temporary_.empty()) {
    // The rename comes after sync and close, so the old file gives way only to complete content.
    // Clearing temporary_ afterwards stops the destructor from unlinking that name.
    if (!failure_ && ::rename(temporary_.c_str(), path_.c_str()) != 0) fail(errno);
    if (failure_) ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  return failure_;
}

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content) {
  FileOutput file(path);
  file.write(content);
  return file.finish();
}

std::string writeFailureMessage(const std::string& what, const std::string& path, const std::string& reason) {
  return what + " konnte nicht vollständig nach '" + path + "' geschrieben werden: " + reason +
         ". Prüfen Sie Verzeichnis, Rechte und freien Platz.";
}

std::string renamedOutputMessage(const std::string& what, const std::string& asked, const std::string& path) {
  return "'" + asked + "' wurde in diesem Lauf schon geschrieben; " + what + " steht in '" + path + "'.";
}

std::optional<std::string> whyNotWritable(const std::string& path) {
  // O_EXCL tells a file created by this probe from one that was there, so only the probe's own
  // file is removed.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return std::nullopt;
  }
  if (errno != EEXIST) return systemErrorText(errno);
  // Without O_TRUNC the content stays, and O_NONBLOCK keeps a pipe without a reader from holding
  // up the open.
  fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return systemErrorText(errno);
  ::close(fd);
  return std::nullopt;
}

std::optional<std::string> outputConflict(const std::vector<NamedOutput>& outputs,
                                          const std::vector<std::string>& documents) {
  const auto comparable = [](const std::string& path) { return !path.empty() && path != "-" && !isSpecialFile(path); };
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const NamedOutput& output = outputs[i];
    if (!comparable(output.path)) continue;
    for (const std::string& document : documents) {
      if (comparable(document) && sameFile(output.path, document))
        return output.option + " '" + output.path + "' ist das Transferdokument '" + document +
               "' und würde es überschreiben.";
    }
    // Looking only at earlier outputs compares each pair once and names the earlier option first.
    for (std::size_t j = 0; j < i; ++j) {
      if (comparable(outputs[j].path) && sameFile(output.path, outputs[j].path))
        return outputs[j].option + " '" + outputs[j].path + "' und " + output.option + " '" + output.path +
               "' sind dieselbe Datei; die eine Ausgabe würde die andere überschreiben.";
    }
  }
  return std::nullopt;
}

void RunOutputs::protect(const std::string& path) { claimed_.insert(keyOf(path)); }

std::string RunOutputs::claim(const std::string& path) {
  // A successful insert both tests and reserves the name. If "a.xml" is taken, the next claims
  // give "a_2.xml" and "a_3.xml", numbered from the asked name; files already on disk do not
  // count.
  if (isSpecialFile(path) || claimed_.insert(keyOf(path)).second) return path;
  for (int number = 2;; ++number) {
    const std::string candidate = numbered(path, number);
    if (claimed_.insert(keyOf(candidate)).second) return candidate;
  }
}

}  // namespace olva::subhost

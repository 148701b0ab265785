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

// One key per file, however the path is written.
std::string keyOf(const std::string& path) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? fs::path(path).lexically_normal().string() : canonical.string();
}

bool isSpecialFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

std::string numbered(const std::string& path, int number) {
  const fs::path original(path);
  fs::path renamed = original;
  renamed.replace_filename(original.stem().string() + "_" + std::to_string(number) + original.extension().string());
  return renamed.string();
}

}  // namespace

namespace {
constexpr std::size_t kBuffered = 64 * 1024;
}  // namespace

FileOutput::FileOutput(const std::string& path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644)) {
  if (fd_ < 0) failure_ = systemErrorText(errno);
}

FileOutput::~FileOutput() {
  if (fd_ >= 0) ::close(fd_);
}

void FileOutput::put(std::string_view bytes) {
  std::size_t written = 0;
  while (!failure_ && written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_ = systemErrorText(errno);
      return;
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
  if (fd_ >= 0) {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (!failure_ && closed != 0 && errno != EINTR) failure_ = systemErrorText(errno);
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

std::string RunOutputs::claim(const std::string& path) {
  if (claimed_.insert(keyOf(path)).second || isSpecialFile(path)) return path;
  for (int number = 2;; ++number) {
    const std::string candidate = numbered(path, number);
    if (claimed_.insert(keyOf(candidate)).second) return candidate;
  }
}

}  // namespace olva::subhost

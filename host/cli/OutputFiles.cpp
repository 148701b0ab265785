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

std::optional<std::string> writeWholeFile(const std::string& path, std::string_view content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return systemErrorText(errno);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return systemErrorText(error);
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) return systemErrorText(errno);
  return std::nullopt;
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

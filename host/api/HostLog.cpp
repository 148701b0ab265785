#include "host/api/HostLog.h"

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "host/api/SystemErrorText.h"

namespace olva::subhost {

int HostLog::consoleLevel() const {
  if (consoleLevel_) return *consoleLevel_;
  return file_.is_open() ? kConsoleOff : minimumLevel_;
}

void HostLog::log(int level, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (recording_) {
    recorded_.push_back({level, text});
    return;
  }
  if (file_.is_open() && level >= minimumLevel_) {
    errno = 0;
    file_ << '[' << level << "] " << text << '\n';
    file_.flush();
    if (!file_) {
      if (!fileError_) fileError_ = errno;
      file_.clear();
    }
  }
  if (level >= consoleLevel()) {
    std::cerr << '[' << level << "] " << text << '\n';
    std::cerr.flush();
  }
}

bool HostLog::writes(int level) const {
  return (file_.is_open() && level >= minimumLevel_) || level >= consoleLevel();
}

bool HostLog::isEnabled(int level) const {
  std::lock_guard lock(mutex_);
  if (recording_) return level >= minimumLevel_;
  return writes(level);
}

bool HostLog::keeps(int level) const {
  std::lock_guard lock(mutex_);
  return recording_ || writes(level);
}

void HostLog::setMinimumLevel(int level) {
  std::lock_guard lock(mutex_);
  minimumLevel_ = level;
}

int HostLog::minimumLevel() const {
  std::lock_guard lock(mutex_);
  return minimumLevel_;
}

void HostLog::setConsoleLevel(std::optional<int> level) {
  std::lock_guard lock(mutex_);
  consoleLevel_ = level;
}

void HostLog::setFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_.is_open()) file_.close();
  file_.clear();
  filePath_ = path;
  fileError_.reset();
  if (path.empty()) return;
  errno = 0;
  file_.open(path, std::ios::out | std::ios::app);
  if (!file_) {
    const int error = errno;
    file_.clear();
    throw std::runtime_error("Die Protokolldatei '" + path + "' kann nicht geöffnet werden" +
                             (error != 0 ? ": " + systemErrorText(error) : std::string()));
  }
}

std::optional<std::string> HostLog::fileFailure() const {
  std::lock_guard lock(mutex_);
  if (!fileError_) return std::nullopt;
  return "'" + filePath_ + "'" + (*fileError_ != 0 ? ": " + systemErrorText(*fileError_) : std::string());
}

void HostLog::startRecording() {
  std::lock_guard lock(mutex_);
  recording_ = true;
  recorded_.clear();
}

std::vector<LoggedLine> HostLog::takeRecording() {
  std::lock_guard lock(mutex_);
  recording_ = false;
  return std::exchange(recorded_, {});
}

}  // namespace olva::subhost

#include "host/api/HostLog.h"

#include <iostream>
#include <stdexcept>
#include <utility>

namespace olva::subhost {

void HostLog::log(int level, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (recording_) {
    recorded_.push_back({level, text});
    return;
  }
  if (level < minimumLevel_) return;
  std::ostream& out = file_.is_open() ? static_cast<std::ostream&>(file_) : std::cerr;
  out << '[' << level << "] " << text << '\n';
  out.flush();
}

bool HostLog::isEnabled(int level) const {
  std::lock_guard lock(mutex_);
  return level >= minimumLevel_;
}

void HostLog::setMinimumLevel(int level) {
  std::lock_guard lock(mutex_);
  minimumLevel_ = level;
}

int HostLog::minimumLevel() const {
  std::lock_guard lock(mutex_);
  return minimumLevel_;
}

void HostLog::setFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_.is_open()) file_.close();
  if (path.empty()) return;
  file_.open(path, std::ios::out | std::ios::app);
  if (!file_) throw std::runtime_error("Protokolldatei kann nicht geoeffnet werden: " + path);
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

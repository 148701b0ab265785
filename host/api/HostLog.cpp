#include "host/api/HostLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <iostream>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <utility>

#include "host/api/SystemErrorText.h"

namespace olva::subhost {
namespace {

thread_local HostLog::ErrorCapture* currentCapture = nullptr;

// Lines above this size are not kept for the thread's next one.
constexpr std::size_t kKeptLine = 4096;

// "[level] text\n", built before any lock is taken, in the thread's buffer
// (written out before the next line is built).
// Not inlined, so that a caller asks for the thread's address once, not
// after each call it makes.
[[gnu::noinline]] std::string& threadLine() {
  thread_local std::string line;
  return line;
}

const std::string& formatted(int level, const std::string& text) {
  std::string& line = threadLine();
  if (line.capacity() > kKeptLine) std::string().swap(line);
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, level).ptr;
  line.clear();
  line.reserve(text.size() + static_cast<std::size_t>(end - digits) + 4);
  line += '[';
  line.append(digits, end);
  line += "] ";
  line += text;
  line += '\n';
  return line;
}

// Answers 0, or the error number of the first write that failed.
int writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

HostLog::ErrorCapture::ErrorCapture() : outer_(currentCapture) { currentCapture = this; }

HostLog::ErrorCapture::~ErrorCapture() { currentCapture = outer_; }

HostLog::~HostLog() { closeFile(); }

void HostLog::log(int level, const std::string& text) {
  // Lines that nothing keeps return here, without a frame: the level first,
  // as most lines are below it and the capture is a thread-local read.
  if (level >= kErrorLevel && currentCapture != nullptr) capture(text);
  if (recordingNow_.load(std::memory_order_relaxed) && record(level, text)) return;
  if (wanted(level)) write(level, text);
}

void HostLog::capture(const std::string& text) { currentCapture->lines_.push_back(text); }

bool HostLog::record(int level, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (!recording_) return false;
  recorded_.push_back({level, text});
  return true;
}

void HostLog::write(int level, const std::string& text) {
  const std::string& line = formatted(level, text);
  // A short line only for the file is written under the shared lock: one
  // write of at most PIPE_BUF bytes appends whole, to a file or a pipe, so
  // threads need not wait for each other's.
  if (line.size() <= PIPE_BUF && level < consoleThreshold_.load(std::memory_order_relaxed)) {
    std::shared_lock shared(mutex_);
    if (!recording_ && fd_ >= 0 && level >= minimumLevel_) {
      const std::uint64_t file = fileGeneration_;
      const int error = writeAll(fd_, line);
      if (error == 0) return;
      shared.unlock();
      std::lock_guard lock(mutex_);
      if (file == fileGeneration_) failFile(error);
      return;
    }
  }
  std::lock_guard lock(mutex_);
  if (recording_) {
    recorded_.push_back({level, text});
    return;
  }
  if (fd_ >= 0 && level >= minimumLevel_) {
    if (const int error = writeAll(fd_, line)) failFile(error);
  }
  if (level >= consoleThreshold_.load(std::memory_order_relaxed)) std::cerr.write(line.data(), line.size()).flush();
}

bool HostLog::isEnabled(int level) const {
  if (level >= kErrorLevel && currentCapture != nullptr) return true;
  if (recordingNow_.load(std::memory_order_relaxed)) return level >= recordingThreshold_.load(std::memory_order_relaxed);
  return wanted(level);
}

bool HostLog::keeps(int level) const {
  return (level >= kErrorLevel && currentCapture != nullptr) || recordingNow_.load(std::memory_order_relaxed) ||
         wanted(level);
}

void HostLog::updateThresholds() {
  fileThreshold_.store(fd_ >= 0 ? minimumLevel_ : kNone, std::memory_order_relaxed);
  const int console = consoleLevel_ ? *consoleLevel_ : (fd_ >= 0 || fileError_ ? kNone : minimumLevel_);
  consoleThreshold_.store(console, std::memory_order_relaxed);
  recordingNow_.store(recording_, std::memory_order_relaxed);
  recordingThreshold_.store(minimumLevel_, std::memory_order_relaxed);
}

void HostLog::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ++fileGeneration_;
}

void HostLog::failFile(int error) {
  fileError_ = error;
  closeFile();
  updateThresholds();
}

void HostLog::setMinimumLevel(int level) {
  std::lock_guard lock(mutex_);
  minimumLevel_ = level;
  updateThresholds();
}

int HostLog::minimumLevel() const {
  std::lock_guard lock(mutex_);
  return minimumLevel_;
}

void HostLog::setConsoleLevel(std::optional<int> level) {
  std::lock_guard lock(mutex_);
  consoleLevel_ = level;
  updateThresholds();
}

void HostLog::setFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  closeFile();
  filePath_ = path;
  fileError_.reset();
  if (!path.empty()) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      const int error = errno;
      updateThresholds();
      throw std::runtime_error("Die Protokolldatei '" + path + "' kann nicht geöffnet werden: " +
                               systemErrorText(error));
    }
  }
  updateThresholds();
}

std::optional<LogFileFailure> HostLog::fileFailure() const {
  std::lock_guard lock(mutex_);
  if (!fileError_) return std::nullopt;
  return LogFileFailure{filePath_, systemErrorText(*fileError_)};
}

void HostLog::startRecording() {
  std::lock_guard lock(mutex_);
  recording_ = true;
  recorded_.clear();
  updateThresholds();
}

std::vector<LoggedLine> HostLog::takeRecording() {
  std::lock_guard lock(mutex_);
  recording_ = false;
  updateThresholds();
  return std::exchange(recorded_, {});
}

}  // namespace olva::subhost

#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <shared_mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

struct LoggedLine {
  int level;
  std::string text;
};

// Why the log file could not be written completely.
struct LogFileFailure {
  std::string path;
  std::string reason;
};

// The substitute host's log. Lines of at least the minimum level go to the
// log file when one is set. Standard error takes lines from the console
// level on; while no console level is set, it takes the lines of the
// minimum level when there is no file. While recording, every line is kept
// for inspection instead; the filter then answers by the minimum level.
// A line that nothing keeps is dropped before it is formatted, without a
// lock; a kept line is formatted before the lock is taken. Threads write
// lines that only the file takes side by side, each line in one append.
class HostLog final : public plugin2::iface::IHostLogger, public plugin2::iface::IHostLogFilter {
 public:
  static constexpr int kDefaultMinimumLevel = 2;
  // A console level above every log level: nothing goes to standard error.
  static constexpr int kConsoleOff = 5;
  // Lines of this level and above say why an operation failed.
  static constexpr int kErrorLevel = 4;

  HostLog() = default;
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;
  ~HostLog() override;

  void log(int level, const std::string& text) override;
  bool isEnabled(int level) const override;
  // Whether log() would record or write a line of this level, so that a
  // caller can skip building it.
  bool keeps(int level) const;

  void setMinimumLevel(int level);
  int minimumLevel() const;
  void setConsoleLevel(std::optional<int> level);
  // An empty path closes the file. Throws std::runtime_error with a German
  // message when the file cannot be opened.
  void setFile(const std::string& path);

  // Set when a line could not be written to the log file; from then on the
  // file takes no more lines.
  std::optional<LogFileFailure> fileFailure() const;

  void startRecording();
  std::vector<LoggedLine> takeRecording();

  // While one lives, the error-level lines its thread logs are collected
  // too, whether a sink keeps them or not, so that a failed step can say
  // why. Captures nest; the innermost one collects.
  class ErrorCapture {
   public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

   private:
    friend class HostLog;
    ErrorCapture* outer_;
    std::vector<std::string> lines_;
  };

 private:
  // Recomputes the thresholds the lock-free checks read; the caller holds
  // the mutex.
  void updateThresholds();
  void closeFile();
  // Records why the file failed and closes it; the caller holds the mutex.
  void failFile(int error);
  bool wanted(int level) const {
    return level >= fileThreshold_.load(std::memory_order_relaxed) ||
           level >= consoleThreshold_.load(std::memory_order_relaxed);
  }
  // The parts of log() past its checks, out of line so that a line nothing
  // keeps costs only the checks.
  [[gnu::noinline]] static void capture(const std::string& text);
  // Whether the line went to the recording.
  [[gnu::noinline]] bool record(int level, const std::string& text);
  [[gnu::noinline]] void write(int level, const std::string& text);

  // Shared while a line is written to the file only; exclusive otherwise.
  mutable std::shared_mutex mutex_;
  int minimumLevel_ = kDefaultMinimumLevel;
  std::optional<int> consoleLevel_;
  int fd_ = -1;
  // Counts the file's openings and closings, so that a failed write closes
  // only the file it was written to.
  std::uint64_t fileGeneration_ = 0;
  std::string filePath_;
  std::optional<int> fileError_;
  bool recording_ = false;
  std::vector<LoggedLine> recorded_;

  // Read without the lock: the lowest level each sink takes.
  static constexpr int kNone = std::numeric_limits<int>::max();
  std::atomic<int> fileThreshold_{kNone};
  std::atomic<int> consoleThreshold_{kDefaultMinimumLevel};
  std::atomic<bool> recordingNow_{false};
  std::atomic<int> recordingThreshold_{kDefaultMinimumLevel};
};

}  // namespace olva::subhost

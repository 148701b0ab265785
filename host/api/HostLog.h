#pragma once

#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

struct LoggedLine {
  int level;
  std::string text;
};

// The substitute host's log. Lines of at least the minimum level go to the
// log file when one is set. Standard error takes lines from the console
// level on; while no console level is set, it takes the lines of the
// minimum level when there is no file. While recording, every line is kept
// for inspection instead; the filter then answers by the minimum level.
class HostLog final : public plugin2::iface::IHostLogger, public plugin2::iface::IHostLogFilter {
 public:
  static constexpr int kDefaultMinimumLevel = 2;
  // A console level above every log level: nothing goes to standard error.
  static constexpr int kConsoleOff = 5;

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

  // Path and reason when a line could not be written to the log file.
  std::optional<std::string> fileFailure() const;

  void startRecording();
  std::vector<LoggedLine> takeRecording();

 private:
  int consoleLevel() const;
  // Whether a line of this level goes to the file or standard error; the
  // caller holds the mutex.
  bool writes(int level) const;

  mutable std::mutex mutex_;
  int minimumLevel_ = kDefaultMinimumLevel;
  std::optional<int> consoleLevel_;
  std::ofstream file_;
  std::string filePath_;
  std::optional<int> fileError_;
  bool recording_ = false;
  std::vector<LoggedLine> recorded_;
};

}  // namespace olva::subhost

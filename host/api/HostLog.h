#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

struct LoggedLine {
  int level;
  std::string text;
};

// The substitute host's log: lines of at least the minimum level go to a file
// or to standard error. While recording, every line is kept for inspection
// instead; the filter still answers by the minimum level.
class HostLog final : public plugin2::iface::IHostLogger, public plugin2::iface::IHostLogFilter {
 public:
  static constexpr int kDefaultMinimumLevel = 2;

  void log(int level, const std::string& text) override;
  bool isEnabled(int level) const override;

  void setMinimumLevel(int level);
  int minimumLevel() const;
  // An empty path writes to standard error. Throws std::runtime_error when
  // the file cannot be opened.
  void setFile(const std::string& path);

  void startRecording();
  std::vector<LoggedLine> takeRecording();

 private:
  mutable std::mutex mutex_;
  int minimumLevel_ = kDefaultMinimumLevel;
  std::ofstream file_;
  bool recording_ = false;
  std::vector<LoggedLine> recorded_;
};

}  // namespace olva::subhost

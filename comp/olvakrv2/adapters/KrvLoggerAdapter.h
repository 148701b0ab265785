#pragma once

#include <memory>
#include <optional>
#include <string>

#include "host/iface/HostObjects.h"
#include "runtime/foundation/ILogger.h"

namespace olva::krv2 {

// Settings key of the runtime's trace level (an integer; non-zero switches
// the runtime's trace and rule-timing lines on).
inline constexpr const char* kTraceLevelSetting = "krv.trace.level";

// The runtime's logger over the host logger: every text gets the prefix
// "KRV  "; debug and info go out at level 1, trace at 0, warnings at 3,
// errors and fatal errors at 4.
class KrvLoggerAdapter final : public dravelrules_51_0::ILogger {
 public:
  explicit KrvLoggerAdapter(plugin2::iface::IHostHandle* host);

  void logDebug(const std::string& text) override;
  void logInfo(const std::string& text) override;
  void logTrace(const std::string& text) override;
  void logWarning(const std::string& text) override;
  void logError(const std::string& text) override;
  void logFatal(const std::string& text) override;
  // The trace-level setting, read at the first question; 0 without settings
  // or without the key. Inline: a read asks for each value.
  int getTraceLevel() override { return traceLevel_ ? *traceLevel_ : readTraceLevel(); }
  bool isDebugEnabled() override { return true; }
  bool isTraceEnabled() override { return getTraceLevel() != 0; }
  bool isInfoEnabled() override { return true; }
  bool isWarningEnabled() override { return true; }
  bool isErrorEnabled() override { return true; }

 private:
  int readTraceLevel();

  std::unique_ptr<plugin2::iface::IHostSettings> settings_;
  std::optional<int> traceLevel_;
};

}  // namespace olva::krv2

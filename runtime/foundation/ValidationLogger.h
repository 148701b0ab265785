#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/ILogger.h"

namespace dravelrules_51_0 {

// The run's logger: forwards to the caller's logger and adds the rule trace
// and timing lines, which are built (and the clock read) only when the inner
// isTraceEnabled answers true. The inner logger is not owned.
class ValidationLogger {
 public:
  // Monotonic nanoseconds.
  using Clock = std::int64_t (*)();

  explicit ValidationLogger(ILogger& inner, Clock clock = &steadyNanoseconds) : inner_(&inner), clock_(clock) {}
  virtual ~ValidationLogger() = default;

  virtual void logRegelNichtAusgewertet(const std::string& regelPfad, const std::string& grund);
  virtual void logRegelFeuert(std::string_view regelPfad, const IIdentifier& identifier, const IDaten& daten);
  virtual void logRegelWirdGeprueft(const std::string& regelText);
  virtual void logInfo(const std::string& text) { inner_->logInfo(text); }
  virtual void logTrace(const std::string& text) { inner_->logTrace(text); }
  virtual void logDebug(const std::string& text) { inner_->logDebug(text); }
  virtual void logError(const std::string& text) { inner_->logError(text); }
  virtual void logFatal(const std::string& text) { inner_->logFatal(text); }
  virtual void logWarning(const std::string& text) { inner_->logWarning(text); }
  virtual int getTraceLevel() { return inner_->getTraceLevel(); }
  virtual bool isTraceEnabled() { return inner_->isTraceEnabled(); }
  virtual bool isDebugEnabled() { return inner_->isDebugEnabled(); }
  virtual bool isInfoEnabled() { return inner_->isInfoEnabled(); }
  virtual bool isWarningEnabled() { return inner_->isWarningEnabled(); }
  virtual bool isErrorEnabled() { return inner_->isErrorEnabled(); }
  // Clock reading when tracing, else 0.
  virtual std::int64_t startTimer();
  // text + ": " + elapsed + " microsec"
  virtual void logDuration(const std::string& text, std::int64_t start);
  // key, "(n)" unless n is 1, ": ", elapsed, " microsec"
  virtual void logRuleDuration(std::string_view key, int n, std::int64_t start);

  ILogger& getLogger() const { return *inner_; }

  static std::int64_t steadyNanoseconds();

 private:
  std::string elapsedText(std::int64_t start) const;

  ILogger* inner_;
  Clock clock_;
};

}  // namespace dravelrules_51_0

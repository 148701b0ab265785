#pragma once

#include <string>
#include <vector>

#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "runtime/foundation/ILogger.h"

namespace olva::krv2 {

// Answers every query as the given logger does and keeps what is written,
// so that it reaches a logger later, in its order. The logger's own type:
// a read asks for each value, and the calls are then direct.
class DeferredLogger final : public dravelrules_51_0::ILogger {
 public:
  explicit DeferredLogger(KrvLoggerAdapter& answers) : answers_(answers) {}

  void logDebug(const std::string& text) override { keep(&ILogger::logDebug, text); }
  void logInfo(const std::string& text) override { keep(&ILogger::logInfo, text); }
  void logTrace(const std::string& text) override { keep(&ILogger::logTrace, text); }
  void logWarning(const std::string& text) override { keep(&ILogger::logWarning, text); }
  void logError(const std::string& text) override { keep(&ILogger::logError, text); }
  void logFatal(const std::string& text) override { keep(&ILogger::logFatal, text); }
  int getTraceLevel() override { return answers_.getTraceLevel(); }
  bool isDebugEnabled() override { return answers_.isDebugEnabled(); }
  bool isTraceEnabled() override { return answers_.isTraceEnabled(); }
  bool isInfoEnabled() override { return answers_.isInfoEnabled(); }
  bool isWarningEnabled() override { return answers_.isWarningEnabled(); }
  bool isErrorEnabled() override { return answers_.isErrorEnabled(); }

  // Writes what was kept to the logger and forgets it.
  void replayTo(dravelrules_51_0::ILogger& logger) {
    for (const Text& text : kept_) (logger.*text.write)(text.text);
    kept_.clear();
  }

 private:
  using Write = void (ILogger::*)(const std::string&);
  struct Text {
    Write write;
    std::string text;
  };
  void keep(Write write, const std::string& text) { kept_.push_back(Text{write, text}); }

  KrvLoggerAdapter& answers_;
  std::vector<Text> kept_;
};

}  // namespace olva::krv2

/*
 * Separates writing a text from asking whether it is wanted, so callers can skip building texts
 * nobody reads. The silent implementation answers every query with no and also discards whatever
 * is written unasked, which makes it usable wherever a logger is required but no output is
 * desired.
 */
#pragma once

#include <string>

namespace dravelrules_51_0 {

// The caller's logger. Guarded writes ask the query one position ahead:
// see LogGuards.h.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void logDebug(const std::string& text) = 0;
  virtual void logInfo(const std::string& text) = 0;
  virtual void logTrace(const std::string& text) = 0;
  virtual void logWarning(const std::string& text) = 0;
  virtual void logError(const std::string& text) = 0;
  virtual void logFatal(const std::string& text) = 0;
  // Non-zero when debug texts are wanted.
  virtual int getTraceLevel() = 0;
  // Under the guards of LogGuards.h this answer decides about info texts, and isWarningEnabled
  // about error texts.
  virtual bool isDebugEnabled() = 0;
  virtual bool isTraceEnabled() = 0;
  virtual bool isInfoEnabled() = 0;
  virtual bool isWarningEnabled() = 0;
  virtual bool isErrorEnabled() = 0;
};

// Writes nothing and wants nothing.
class LoggerImpl : public ILogger {
 public:
  void logDebug(const std::string&) override {}
  void logInfo(const std::string&) override {}
  void logTrace(const std::string&) override {}
  void logWarning(const std::string&) override {}
  void logError(const std::string&) override {}
  void logFatal(const std::string&) override {}
  // Zero makes wantsDebug false, in line with the queries below.
  int getTraceLevel() override { return 0; }
  bool isDebugEnabled() override { return false; }
  bool isTraceEnabled() override { return false; }
  bool isInfoEnabled() override { return false; }
  bool isWarningEnabled() override { return false; }
  bool isErrorEnabled() override { return false; }
};

}  // namespace dravelrules_51_0

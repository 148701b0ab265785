#pragma once

#include <locale>
#include <sstream>
#include <string>

#include "host/iface/HostObjects.h"

namespace olva::krv2 {

// Log levels of the host logger.
enum LogLevel : int { kLogTrace = 0, kLogDetail = 1, kLogProgress = 2, kLogWarning = 3, kLogError = 4 };

// The host's logger and log filter, or null. The factory functions are looked
// up once per process; each call asks the factory anew.
plugin2::iface::IHostLogger* hostLogger();
plugin2::iface::IHostLogFilter* hostLogFilter();

// Hands one line to the host logger; dropped when the host has none.
void hostLog(int level, const std::string& text);

// True unless a host log filter exists and refuses the level.
bool hostLogWants(int level);

// Builds one log line in the classic locale and hands it over when destroyed:
//   LogLine(kLogError) << "Fehler " << code;
class LogLine {
 public:
  explicit LogLine(int level) : level_(level) { text_.imbue(std::locale::classic()); }
  ~LogLine() { hostLog(level_, text_.str()); }
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  template <class T>
  LogLine& operator<<(const T& value) {
    text_ << value;
    return *this;
  }

 private:
  int level_;
  std::ostringstream text_;
};

// Logs entry and exit of a scope, also when it is left by an exception.
class ScopeTrace {
 public:
  ScopeTrace(int level, const char* name);
  ~ScopeTrace();
  ScopeTrace(const ScopeTrace&) = delete;
  ScopeTrace& operator=(const ScopeTrace&) = delete;

 private:
  plugin2::iface::IHostLogger* logger_;
  int level_;
  const char* name_;
};

}  // namespace olva::krv2

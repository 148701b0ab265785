#pragma once

#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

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
// The same for a constant text, which is handed over in the thread's line
// buffer: no copy of it is made for a host that has no logger.
void hostLog(int level, const char* text);

// True unless a host log filter exists and refuses the level.
bool hostLogWants(int level);

// Builds one log line in the classic locale and hands it over when destroyed:
//   LogLine(kLogError) << "Fehler " << code;
// Texts and integers are appended as they are; other values are formatted by
// a stream in the classic locale.
class LogLine {
 public:
  explicit LogLine(int level);
  ~LogLine();
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  template <class T>
  LogLine& operator<<(const T& value) {
    if (!failed_) append(value);
    return *this;
  }

 private:
  template <class T>
  void append(const T& value) {
    using V = std::decay_t<T>;
    // A text pointer may be null; an array (a literal) never is.
    if constexpr (std::is_pointer_v<std::remove_cvref_t<T>> && std::is_convertible_v<V, std::string_view>) {
      // As a stream given a null text: nothing more is written.
      if (value == nullptr) {
        failed_ = true;
      } else {
        text_->append(value);
      }
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      text_->append(std::string_view(value));
    } else if constexpr (std::is_same_v<V, char>) {
      *text_ += value;
    } else if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, signed char> &&
                         !std::is_same_v<V, unsigned char> && sizeof(V) >= sizeof(short)) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      text_->append(digits, end);
    } else {
      std::ostringstream stream;
      stream.imbue(std::locale::classic());
      stream << value;
      *text_ += stream.str();
    }
  }

  friend class ScopeTrace;
  friend void hostLog(int level, const char* text);
  struct Buffer;

  int level_;
  bool failed_ = false;
  // The thread's line buffer, or null while the thread builds another line.
  Buffer* buffer_ = nullptr;
  std::string own_;
  std::string* text_ = &own_;
};

// Logs entry and exit of a scope, also when it is left by an exception.
class ScopeTrace {
 public:
  ScopeTrace(int level, const char* name);
  ~ScopeTrace();
  ScopeTrace(const ScopeTrace&) = delete;
  ScopeTrace& operator=(const ScopeTrace&) = delete;

 private:
  static void logTo(plugin2::iface::IHostLogger* logger, int level, const char* prefix, const char* name);

  plugin2::iface::IHostLogger* logger_;
  int level_;
  const char* name_;
};

}  // namespace olva::krv2

#include "comp/olvakrv2/HostLogging.h"

#include "base/ThreadKept.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

// Logging never fails an operation: a host whose logger, filter or their
// factories fail loses the line.
iface::IHostLogger* hostLogger() {
  static const auto factory = iface::findFactory<iface::kFactoryLogger>();
  try {
    return factory ? factory() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

iface::IHostLogFilter* hostLogFilter() {
  static const auto factory = iface::findFactory<iface::kFactoryLogFilter>();
  try {
    return factory ? factory() : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void hostLog(int level, const std::string& text) {
  try {
    if (iface::IHostLogger* logger = hostLogger()) logger->log(level, text);
  } catch (...) {
  }
}

bool hostLogWants(int level) {
  try {
    const iface::IHostLogFilter* filter = hostLogFilter();
    return filter == nullptr || filter->isEnabled(level);
  } catch (...) {
    return true;
  }
}

// The text of the line a thread builds, kept for its next line.
struct LogLine::Buffer {
  static constexpr std::size_t kKeptCapacity = 4096;
  std::string text;
  bool taken = false;

  // The thread's buffer when no other line of the thread has it (a line
  // built while another is uses a text of its own), else null.
  static Buffer* take() {
    Buffer* buffer = base::ThreadOwned<Buffer>::get();
    if (buffer == nullptr || buffer->taken) return nullptr;
    buffer->taken = true;
    return buffer;
  }
  void giveBack() {
    text.clear();
    if (text.capacity() > kKeptCapacity) std::string().swap(text);
    taken = false;
  }
  template <class Build>
  static void log(iface::IHostLogger& logger, int level, const Build& build);
};

LogLine::LogLine(int level) : level_(level) {
  buffer_ = Buffer::take();
  if (buffer_ != nullptr) text_ = &buffer_->text;
}

LogLine::~LogLine() {
  hostLog(level_, *text_);
  if (buffer_ != nullptr) buffer_->giveBack();
}

// Builds the line in the thread's line buffer and hands it to the logger.
template <class Build>
void LogLine::Buffer::log(iface::IHostLogger& logger, int level, const Build& build) {
  Buffer* const buffer = take();
  try {
    std::string own;
    std::string& line = buffer != nullptr ? buffer->text : own;
    build(line);
    logger.log(level, line);
  } catch (...) {
  }
  if (buffer != nullptr) buffer->giveBack();
}

void hostLog(int level, const char* text) {
  // As a text made of a null pointer.
  if (text == nullptr) return hostLog(level, std::string(text));
  if (iface::IHostLogger* logger = hostLogger()) {
    LogLine::Buffer::log(*logger, level, [text](std::string& line) { line.assign(text); });
  }
}

// In the thread's line buffer: a trace allocates nothing.
void ScopeTrace::logTo(iface::IHostLogger* logger, int level, const char* prefix, const char* name) {
  if (logger == nullptr) return;
  LogLine::Buffer::log(*logger, level, [prefix, name](std::string& line) {
    const std::string_view first(prefix);
    const std::string_view second(name);
    line.reserve(first.size() + second.size() + 2);
    line.append(first).append(second).append("<<");
  });
}

ScopeTrace::ScopeTrace(int level, const char* name) : logger_(hostLogger()), level_(level), name_(name) {
  logTo(logger_, level_, "{{ Einstieg >>", name_);
}

ScopeTrace::~ScopeTrace() { logTo(logger_, level_, "}} Ausstieg >>", name_); }

}  // namespace olva::krv2

#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"

#include "comp/olvakrv2/HostLogging.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {

// The settings give only the trace level: a failing factory means no trace, not a failed operation.
iface::IHostSettings* createSettings(iface::IHostHandle* host) {
  static const auto factory = iface::findFactory<iface::kFactorySettings>();
  try {
    return factory ? factory(host) : nullptr;
  } catch (...) {
    hostLog(kLogWarning, "KRV  Die Einstellungen des Hosts sind nicht verfuegbar");
    return nullptr;
  }
}

void write(int level, const std::string& text) { hostLog(level, "KRV  " + text); }

}  // namespace

KrvLoggerAdapter::KrvLoggerAdapter(iface::IHostHandle* host) : settings_(createSettings(host)) {}

void KrvLoggerAdapter::logDebug(const std::string& text) { write(kLogDetail, text); }
void KrvLoggerAdapter::logInfo(const std::string& text) { write(kLogDetail, text); }
void KrvLoggerAdapter::logTrace(const std::string& text) { write(kLogTrace, text); }
void KrvLoggerAdapter::logWarning(const std::string& text) { write(kLogWarning, text); }
void KrvLoggerAdapter::logError(const std::string& text) { write(kLogError, text); }
void KrvLoggerAdapter::logFatal(const std::string& text) { write(kLogError, text); }

int KrvLoggerAdapter::readTraceLevel() {
  int level = 0;
  // A failing settings query is the host's fault, and tracing is logging: no trace, and the read goes on.
  try {
    traceLevel_ = settings_ && settings_->getInt(kTraceLevelSetting, level) == 0 ? level : 0;
  } catch (...) {
    traceLevel_ = 0;
    hostLog(kLogWarning, "KRV  Die Trace-Stufe konnte nicht aus den Einstellungen gelesen werden");
  }
  return *traceLevel_;
}

}  // namespace olva::krv2

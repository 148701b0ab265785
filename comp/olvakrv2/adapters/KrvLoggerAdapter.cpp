#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"

#include "comp/olvakrv2/HostLogging.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {

iface::IHostSettings* createSettings(iface::IHostHandle* host) {
  static const auto factory = iface::findFactory<iface::kFactorySettings>();
  return factory ? factory(host) : nullptr;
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

int KrvLoggerAdapter::getTraceLevel() {
  if (!traceLevel_) {
    int level = 0;
    traceLevel_ = settings_ && settings_->getInt(kTraceLevelSetting, level) == 0 ? level : 0;
  }
  return *traceLevel_;
}

}  // namespace olva::krv2

#include "host/api/SubstituteHost.h"

#include <stdexcept>
#include <utility>

#include "host/api/TransferFile.h"

namespace olva::subhost {

SubstituteHost& SubstituteHost::instance() {
  static SubstituteHost host;
  return host;
}

SubstituteHost::SubstituteHost()
    : definitionen_(std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn())),
      maxTransferBytes_(kDefaultMaxTransferBytes) {}

std::vector<std::string> SubstituteHost::applySettings() {
  std::vector<std::string> warnings = checkSettings(settings_);
  const auto refused = [&](const char* key, const std::exception& e, const char* advice) {
    const std::string origin = settings_.origin(key);
    return SettingsError(std::string(e.what()) + " (Einstellung " + key + (origin.empty() ? "" : ", " + origin) +
                         "). " + advice);
  };
  if (const auto file = settings_.find(kSettingLogFile)) {
    try {
      log_.setFile(*file);
    } catch (const std::runtime_error& e) {
      throw refused(kSettingLogFile, e, "Geben Sie eine Datei an, die geschrieben werden darf.");
    }
  }
  if (settings_.find(kSettingLogLevel))
    log_.setMinimumLevel(static_cast<int>(numberSetting(settings_, kSettingLogLevel, HostLog::kDefaultMinimumLevel)));
  if (settings_.find(kSettingLogConsole))
    log_.setConsoleLevel(static_cast<int>(numberSetting(settings_, kSettingLogConsole, HostLog::kConsoleOff)));
  if (const auto table = settings_.find(kSettingFinanzaemter)) {
    try {
      definitionen_->loadFinanzaemter(*table);
    } catch (const std::runtime_error& e) {
      throw refused(kSettingFinanzaemter, e, "Geben Sie eine CSV-Datei mit den Spalten bufa,land,name an.");
    }
  }
  maxTransferBytes_ = static_cast<std::uintmax_t>(
      numberSetting(settings_, kSettingMaxTransfer, static_cast<std::int64_t>(kDefaultMaxTransferBytes)));
  return warnings;
}

std::uintmax_t SubstituteHost::maxTransferBytes() const {
  std::lock_guard lock(mutex_);
  return maxTransferBytes_;
}

void SubstituteHost::withholdFactory(int id, bool withheld) {
  std::lock_guard lock(mutex_);
  if (withheld)
    withheldFactories_.insert(id);
  else
    withheldFactories_.erase(id);
}

void SubstituteHost::withholdObject(int id, bool withheld) {
  std::lock_guard lock(mutex_);
  if (withheld)
    withheldObjects_.insert(id);
  else
    withheldObjects_.erase(id);
}

bool SubstituteHost::offersFactory(int id) const {
  std::lock_guard lock(mutex_);
  return withheldFactories_.count(id) == 0;
}

bool SubstituteHost::offersObject(int id) const {
  std::lock_guard lock(mutex_);
  return withheldObjects_.count(id) == 0;
}

void SubstituteHost::decorateObjects(ObjectDecorator decorator) {
  std::lock_guard lock(mutex_);
  decorator_ = std::move(decorator);
}

void* SubstituteHost::decorated(int id, void* made) const {
  ObjectDecorator decorator;
  {
    std::lock_guard lock(mutex_);
    decorator = decorator_;
  }
  return decorator ? decorator(id, made) : made;
}

void SubstituteHost::recordProgress(const ProgressReport& report) {
  std::lock_guard lock(mutex_);
  progress_.push_back(report);
}

std::vector<ProgressReport> SubstituteHost::takeProgress() {
  std::lock_guard lock(mutex_);
  return std::exchange(progress_, {});
}

void SubstituteHost::reset() {
  std::lock_guard lock(mutex_);
  settings_ = Settings();
  log_.takeRecording();
  log_.setFile("");
  log_.setMinimumLevel(HostLog::kDefaultMinimumLevel);
  log_.setConsoleLevel(std::nullopt);
  maxTransferBytes_ = kDefaultMaxTransferBytes;
  definitionen_ = std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn());
  withheldFactories_.clear();
  withheldObjects_.clear();
  decorator_ = nullptr;
  progress_.clear();
}

}  // namespace olva::subhost

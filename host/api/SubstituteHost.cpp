#include "host/api/SubstituteHost.h"

#include <stdexcept>
#include <utility>

namespace olva::subhost {

SubstituteHost& SubstituteHost::instance() {
  static SubstituteHost host;
  return host;
}

SubstituteHost::SubstituteHost()
    : definitionen_(std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn())) {}

void SubstituteHost::applySettings() {
  if (const auto file = settings_.find(kSettingLogFile)) log_.setFile(*file);
  if (const auto level = settings_.find(kSettingLogLevel)) {
    HostSettings reader(settings_);
    int value = 0;
    if (reader.getInt(kSettingLogLevel, value) != 0)
      throw std::runtime_error(std::string("Einstellung ") + kSettingLogLevel + " ist keine Zahl: " + *level);
    log_.setMinimumLevel(value);
  }
  if (const auto table = settings_.find(kSettingFinanzaemter)) definitionen_->loadFinanzaemter(*table);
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
  definitionen_ = std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn());
  withheldFactories_.clear();
  withheldObjects_.clear();
  progress_.clear();
}

}  // namespace olva::subhost

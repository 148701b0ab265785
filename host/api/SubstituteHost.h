#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/api/HostLog.h"
#include "host/api/SettingKeys.h"
#include "host/api/Settings.h"
#include "host/api/SteuernummerDefinitionen.h"
#include "host/iface/HostObjects.h"

namespace olva::subhost {

struct ProgressReport {
  int kind;
  int current;
  int total;
};

// The process-wide state behind the host's factory functions: settings, log,
// tax-number definitions, and which factories and objects the host offers.
class SubstituteHost {
 public:
  static SubstituteHost& instance();

  Settings& settings() { return settings_; }
  HostLog& log() { return log_; }
  SteuernummerDefinitionen& definitionen() { return *definitionen_; }

  // Checks the settings and applies the host's own (log file, log levels,
  // office table, largest transfer document). Throws SettingsError when one
  // of them cannot be used; answers a warning per unknown key.
  std::vector<std::string> applySettings();
  std::uintmax_t maxTransferBytes() const;

  // A withheld factory is not offered at all; a factory whose object is
  // withheld is offered but gives none.
  void withholdFactory(int id, bool withheld = true);
  void withholdObject(int id, bool withheld = true);
  bool offersFactory(int id) const;
  bool offersObject(int id) const;

  // A test's stand-in for a host whose objects fail: given a factory's id and
  // the object the host made for it (null when it offers none), the decorator
  // answers the object the factory gives (of the same type), or throws.
  using ObjectDecorator = std::function<void*(int id, void* made)>;
  void decorateObjects(ObjectDecorator decorator);
  // What a factory gives for the object the host made.
  void* decorated(int id, void* made) const;

  void recordProgress(const ProgressReport& report);
  std::vector<ProgressReport> takeProgress();

  // Back to the start state: no settings, default log, built-in definitions,
  // every factory offered, no decorator.
  void reset();

 private:
  SubstituteHost();

  mutable std::mutex mutex_;
  Settings settings_;
  HostLog log_;
  std::unique_ptr<SteuernummerDefinitionen> definitionen_;
  std::set<int> withheldFactories_;
  std::set<int> withheldObjects_;
  ObjectDecorator decorator_;
  std::vector<ProgressReport> progress_;
  std::uintmax_t maxTransferBytes_;
};

// The host handle the substitute host hands to each service getter call.
class HostHandle final : public plugin2::iface::IHostHandle {};

}  // namespace olva::subhost

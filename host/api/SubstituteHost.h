#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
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
// What a request asks of it (offered factories, the settings snapshot, the
// size limit, progress) takes no lock while the settings stay the same, so
// that requests on many threads do not wait for each other here. Settings,
// withheld factories and the log are set up before requests run.
class SubstituteHost {
 public:
  static SubstituteHost& instance();

  Settings& settings() { return settings_; }
  // The settings as they are now, shared by the calling thread's callers
  // until they change.
  std::shared_ptr<const Settings> settingsSnapshot() const;
  HostLog& log() { return log_; }
  SteuernummerDefinitionen& definitionen() { return *definitionen_; }

  // Checks the settings and applies the host's own (log file, log levels,
  // office table, largest transfer document). Throws SettingsError when one
  // of them cannot be used; answers a warning per unknown key.
  std::vector<std::string> applySettings();
  std::uintmax_t maxTransferBytes() const;

  // A withheld factory is not offered at all; a factory whose object is
  // withheld is offered but gives none. Ids beyond 63 name no factory and are
  // always offered.
  void withholdFactory(int id, bool withheld = true);
  void withholdObject(int id, bool withheld = true);
  bool offersFactory(int id) const;
  bool offersObject(int id) const;

  // A test's stand-in for a host whose objects fail: given a factory's id and
  // the object the host made for it (null when it offers none), the decorator
  // answers the object the factory gives (of the same type), or throws. Set
  // while no request runs, like the settings.
  using ObjectDecorator = std::function<void*(int id, void* made)>;
  void decorateObjects(ObjectDecorator decorator);
  // What a factory gives for the object the host made.
  void* decorated(int id, void* made) const;

  // Progress is kept per thread, at most kMaxProgress reports (the older
  // half is dropped when full); takeProgress answers the calling thread's.
  static constexpr std::size_t kMaxProgress = 4096;
  void recordProgress(const ProgressReport& report);
  std::vector<ProgressReport> takeProgress();

  // Back to the start state: no settings, default log, built-in definitions,
  // every factory offered, no decorator, no progress of the calling thread.
  void reset();

 private:
  SubstituteHost();

  static void setBit(std::atomic<std::uint64_t>& bits, int id, bool set);
  static bool hasBit(const std::atomic<std::uint64_t>& bits, int id);

  Settings settings_;
  HostLog log_;
  std::unique_ptr<SteuernummerDefinitionen> definitionen_;
  std::atomic<std::uint64_t> withheldFactories_{0};  // bit n: id n
  std::atomic<std::uint64_t> withheldObjects_{0};
  ObjectDecorator decorator_;
  std::atomic<std::uintmax_t> maxTransferBytes_;
};

// The host handle the substitute host hands to each service getter call.
class HostHandle final : public plugin2::iface::IHostHandle {};

}  // namespace olva::subhost

/*
 * Keeps the host's state in one object and carries the settings into the parts that act on them.
 * Changing a value in settings_ does not reach the log, the office table or the transfer limit
 * until applySettings runs. Requests read the limit and the withheld ids from atomics, and use a
 * settings copy and a progress list of their own thread. The settings, the definitions and the
 * decorator are plain members, so applySettings, decorateObjects and reset must not run beside
 * requests.
 */
#include "host/api/SubstituteHost.h"

#include <stdexcept>
#include <utility>

#include "host/api/TransferFile.h"

namespace olva::subhost {

SubstituteHost& SubstituteHost::instance() {
  // The host is built on the first call, and the language makes other threads wait until that is
  // done.
  static SubstituteHost host;
  return host;
}

SubstituteHost::SubstituteHost()
    : definitionen_(std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn())),
      maxTransferBytes_(kDefaultMaxTransferBytes) {}

std::vector<std::string> SubstituteHost::applySettings() {
  std::vector<std::string> warnings = checkSettings(settings_);
  // Builds the error and leaves the throw to the caller. It adds the key and its origin to the
  // cause, as in "(Einstellung key, --set)", and drops the comma when no origin is known.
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
  // A log level whose key is not set stays as it was. The transfer limit below differs: without
  // its key it goes back to the default.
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

std::uintmax_t SubstituteHost::maxTransferBytes() const { return maxTransferBytes_.load(std::memory_order_relaxed); }

std::shared_ptr<const Settings> SubstituteHost::settingsSnapshot() const {
  // One copy per thread: sharing it counts references on the thread's own
  // copy, never on one that all threads share.
  thread_local std::shared_ptr<const Settings> snapshot;
  // Any change to the settings brings a new revision, also when reset puts in a fresh object, so
  // an unequal number means that this thread's copy is out of date. The replaced copy lives on
  // while someone still holds it.
  if (!snapshot || snapshot->revision() != settings_.revision()) snapshot = std::make_shared<const Settings>(settings_);
  return snapshot;
}

void SubstituteHost::setBit(std::atomic<std::uint64_t>& bits, int id, bool set) {
  // Shifting a 64-bit value by a negative count or by 64 and more is undefined. Such ids are
  // ignored here, and hasBit answers false for them.
  if (id < 0 || id > 63) return;
  const std::uint64_t bit = std::uint64_t{1} << id;
  // Each change is a single atomic step, so threads that set different ids do not undo each
  // other's bits.
  if (set)
    bits.fetch_or(bit, std::memory_order_relaxed);
  else
    bits.fetch_and(~bit, std::memory_order_relaxed);
}

bool SubstituteHost::hasBit(const std::atomic<std::uint64_t>& bits, int id) {
  return id >= 0 && id <= 63 && (bits.load(std::memory_order_relaxed) & (std::uint64_t{1} << id)) != 0;
}

void SubstituteHost::withholdFactory(int id, bool withheld) { setBit(withheldFactories_, id, withheld); }
void SubstituteHost::withholdObject(int id, bool withheld) { setBit(withheldObjects_, id, withheld); }
bool SubstituteHost::offersFactory(int id) const { return !hasBit(withheldFactories_, id); }
bool SubstituteHost::offersObject(int id) const { return !hasBit(withheldObjects_, id); }

namespace {

// Not inlined, so that a caller asks for the thread's address once.
[[gnu::noinline]] std::vector<ProgressReport>& threadProgress() {
  thread_local std::vector<ProgressReport> progress;
  return progress;
}

}  // namespace

void SubstituteHost::decorateObjects(ObjectDecorator decorator) { decorator_ = std::move(decorator); }

void* SubstituteHost::decorated(int id, void* made) const { return decorator_ ? decorator_(id, made) : made; }

void SubstituteHost::recordProgress(const ProgressReport& report) {
  std::vector<ProgressReport>& progress = threadProgress();
  // Dropping the older half at once keeps recording cheap on a full list.
  if (progress.size() == kMaxProgress) progress.erase(progress.begin(), progress.begin() + kMaxProgress / 2);
  progress.push_back(report);
}

// Moves the list out and leaves an empty one, so a second call answers only what was recorded in
// between.
std::vector<ProgressReport> SubstituteHost::takeProgress() { return std::exchange(threadProgress(), {}); }

void SubstituteHost::reset() {
  settings_ = Settings();
  log_.takeRecording();
  log_.setFile("");
  log_.setMinimumLevel(HostLog::kDefaultMinimumLevel);
  log_.setConsoleLevel(std::nullopt);
  maxTransferBytes_ = kDefaultMaxTransferBytes;
  definitionen_ = std::make_unique<SteuernummerDefinitionen>(SteuernummerDefinitionen::builtIn());
  withheldFactories_ = 0;
  withheldObjects_ = 0;
  decorator_ = nullptr;
  threadProgress().clear();
}

}  // namespace olva::subhost

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/Settings.h"

namespace olva::subhost {

// Keys the substitute host reads itself.
inline constexpr const char* kSettingLogFile = "host.log.datei";
inline constexpr const char* kSettingLogLevel = "host.log.level";
inline constexpr const char* kSettingLogConsole = "host.log.konsole";
inline constexpr const char* kSettingFinanzaemter = "host.finanzaemter";
inline constexpr const char* kSettingMaxTransfer = "host.transfer.maxgroesse";
// Keys the plug-in reads, set by options of the program.
inline constexpr const char* kSettingTestDatum = "test.datum";
inline constexpr const char* kSettingTraceLevel = "krv.trace.level";

// A setting the substitute host knows: its own and those of the plug-in.
struct KnownSetting {
  enum class Kind { kText, kNumber, kTimestamp };  // kTimestamp: JJJJMMTThhmmss or empty
  const char* key;
  Kind kind;
  std::int64_t min;  // numbers only
  std::int64_t max;
  const char* description;  // German, for the help text
};

const std::vector<KnownSetting>& knownSettings();
// Null for a key the host does not know.
const KnownSetting* findKnownSetting(std::string_view key);

// Checks every value against its key. Throws SettingsError on a value its
// key does not allow; answers a German warning for each unknown key (those
// are still handed to the plug-in).
std::vector<std::string> checkSettings(const Settings& settings);

// The number a checked setting holds, or fallback when it is not set.
std::int64_t numberSetting(const Settings& settings, const char* key, std::int64_t fallback);

}  // namespace olva::subhost

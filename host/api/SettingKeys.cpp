/*
 * Holds the table of known settings and checks configured values against it. checkSettings looks
 * up each key, collects a warning for an unknown one and throws at the first number or timestamp
 * that does not fit; values of text settings pass unchecked. numberSetting parses again but does
 * not test the range, so its result is sure to lie within the bounds only if checkSettings has
 * accepted the same settings before.
 */
#include "host/api/SettingKeys.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace olva::subhost {
namespace {

using Kind = KnownSetting::Kind;

// Accepts a text only if it is a number from end to end: "12x", " 12", "+12" and values beyond 64
// bits give nullopt, while "-3" is parsed and left to the caller's range check.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reports success even when it stops early, as at the x of "12x"; only ptr != end
  // reveals the rest.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The range must lie within the text and hold digits only; isTimestamp makes sure of both before
// its first call. For "20230131", at 4 and count 2 give 1.
int digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// A valid point in time written as JJJJMMTThhmmss.
bool isTimestamp(std::string_view text) {
  if (text.size() != 14 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int year = digits(text, 0, 4), month = digits(text, 4, 2), day = digits(text, 6, 2);
  // 2000 and 2024 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be tested before the next line uses it as an index: month 0 would read in
  // front of kDays.
  if (year < 1400 || month < 1 || month > 12 || day < 1) return false;
  if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return false;
  return digits(text, 8, 2) < 24 && digits(text, 10, 2) < 60 && digits(text, 12, 2) < 60;
}

// The leading space is part of the answer, so callers can append it directly, and an unknown
// origin leaves no gap in the message.
std::string placeOf(const Settings& settings, const std::string& key) {
  const std::string origin = settings.origin(key);
  return origin.empty() ? std::string() : " (" + origin + ")";
}

}  // namespace

const std::vector<KnownSetting>& knownSettings() {
  // Built at the first call and not changed later, so the pointers findKnownSetting answers stay
  // valid. The bounds of entries that are not numbers are 0 and go unread.
  static const std::vector<KnownSetting> table = {
      {kSettingLogFile, Kind::kText, 0, 0, "Protokolldatei des Hosts und des Plug-ins (Zeilen ab host.log.level)"},
      {kSettingLogLevel, Kind::kNumber, 0, 4, "niedrigste Stufe, die in die Protokolldatei geht (0 bis 4, Standard 2)"},
      {kSettingLogConsole, Kind::kNumber, 0, 4,
       "Protokollzeilen ab dieser Stufe (0 bis 4) auch auf die Standardfehlerausgabe; ohne Einstellung keine"},
      {kSettingFinanzaemter, Kind::kText, 0, 0,
       "CSV-Datei bufa,land,name mit allen Finanzämtern (ohne sie die kleine Liste aus data/)"},
      {kSettingMaxTransfer, Kind::kNumber, 1, 2147483647,
       "größtes Transferdokument in Bytes (Standard 67108864 = 64 MiB)"},
      {kSettingTestDatum, Kind::kTimestamp, 0, 0, "Test-Datum JJJJMMTThhmmss für die Regeln (nur im Testfall)"},
      {kSettingTraceLevel, Kind::kNumber, 0, 4, "Trace-Stufe der Regel-Laufzeit (0 aus, 1 bis 4 an)"},
      {"krv.freigabedatum.hersteller", Kind::kText, 0, 0,
       "Hersteller-IDs, getrennt durch '|', deren Anfragen die Prüfungen zum Freigabedatum abschalten dürfen"},
      {"krv.rueckuebermittlung.pk.hersteller", Kind::kText, 0, 0,
       "Hersteller-IDs, getrennt durch '|', für die die Rückübermittlung 'PK' zulässig ist (ohne Einstellung 200)"},
      {"olva.print.druckvorlage", Kind::kText, 0, 0,
       "Druckvorlage als XML-Text oder Dateipfad (ohne sie die eingebaute)"},
  };
  return table;
}

const KnownSetting* findKnownSetting(std::string_view key) {
  const auto& table = knownSettings();
  // key is a string_view, so this compares characters, not the address of s.key.
  const auto it = std::find_if(table.begin(), table.end(), [&](const KnownSetting& s) { return key == s.key; });
  return it == table.end() ? nullptr : &*it;
}

std::vector<std::string> checkSettings(const Settings& settings) {
  // A throw further down discards the warnings gathered so far.
  std::vector<std::string> warnings;
  for (const auto& [key, value] : settings.values()) {
    const KnownSetting* known = findKnownSetting(key);
    if (known == nullptr) {
      warnings.push_back("Die Einstellung '" + key + "'" + placeOf(settings, key) +
                         " ist unbekannt; sie wird unverändert an das Plug-in weitergegeben. Prüfen Sie die "
                         "Schreibweise; die bekannten Einstellungen nennt --help.");
      continue;
    }
    // An empty timestamp passes, whereas an empty number is refused below because wholeNumber
    // answers nullopt for it.
    if (known->kind == Kind::kTimestamp && !value.empty() && !isTimestamp(value)) {
      throw SettingsError("Die Einstellung " + key + "=" + value + placeOf(settings, key) +
                          " ist ungültig: erwartet wird ein Zeitpunkt JJJJMMTThhmmss, etwa 20230131120000.");
    }
    if (known->kind != Kind::kNumber) continue;
    const auto number = wholeNumber(value);
    // Both bounds are allowed values: host.log.level takes 0 and 4 but not -1 or 5. The test for a
    // missing number comes first because an empty optional must not be dereferenced.
    if (!number || *number < known->min || *number > known->max) {
      throw SettingsError("Die Einstellung " + key + "=" + value + placeOf(settings, key) +
                          " ist ungültig: erwartet wird eine ganze Zahl von " + std::to_string(known->min) + " bis " +
                          std::to_string(known->max) + ".");
    }
  }
  return warnings;
}

std::int64_t numberSetting(const Settings& settings, const char* key, std::int64_t fallback) {
  const auto value = settings.find(key);
  if (!value) return fallback;
  // A value that is set but not a whole number also gives the fallback.
  return wholeNumber(*value).value_or(fallback);
}

}  // namespace olva::subhost

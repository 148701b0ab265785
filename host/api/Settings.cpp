#include "host/api/Settings.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include "host/api/FileReading.h"

namespace olva::subhost {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

void Settings::loadFile(const std::string& path) {
  constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
  const FileRead read = readRegularFile(path, kMaxBytes);
  if (read.status != ReadStatus::kOk) {
    throw SettingsError(describeReadFailure(read, "Die Einstellungsdatei", path, kMaxBytes) +
                        ". Geben Sie mit --settings eine Textdatei mit Zeilen 'schluessel = wert' an.");
  }
  std::istringstream in(read.content);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    const std::string where = path + ", Zeile " + std::to_string(number);
    try {
      setAssignment(content, where);
    } catch (const std::invalid_argument& e) {
      throw SettingsError(where + ": " + e.what());
    }
  }
}

void Settings::set(const std::string& key, const std::string& value, const std::string& origin) {
  values_[key] = value;
  origins_[key] = origin;
}

std::optional<std::string> Settings::find(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Settings::origin(const std::string& key) const {
  const auto it = origins_.find(key);
  return it == origins_.end() ? std::string() : it->second;
}

void Settings::setAssignment(const std::string& assignment, const std::string& origin) {
  const auto equals = assignment.find('=');
  if (equals == std::string::npos)
    throw std::invalid_argument("Einstellung ohne '=': '" + assignment + "'. Schreiben Sie schluessel = wert.");
  const std::string key = trimmed(assignment.substr(0, equals));
  if (key.empty())
    throw std::invalid_argument("Einstellung ohne Schlüssel: '" + assignment + "'. Schreiben Sie schluessel = wert.");
  set(key, trimmed(assignment.substr(equals + 1)), origin);
}

int HostSettings::getText(const std::string& key, std::string& value) const {
  const auto found = settings_.find(key);
  if (!found) return kNotFound;
  value = *found;
  return 0;
}

int HostSettings::getInt(const std::string& key, int& value) const {
  const auto found = settings_.find(key);
  if (!found) return kNotFound;
  int parsed = 0;
  const char* end = found->data() + found->size();
  const auto [ptr, ec] = std::from_chars(found->data(), end, parsed);
  if (ec != std::errc() || ptr != end || found->empty()) return kNotANumber;
  value = parsed;
  return 0;
}

}  // namespace olva::subhost

#include "host/api/Settings.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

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
  std::ifstream in(path);
  if (!in) throw std::runtime_error("Einstellungsdatei kann nicht gelesen werden: " + path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;
    try {
      setAssignment(content);
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(path + ", Zeile " + std::to_string(number) + ": " + e.what());
    }
  }
}

void Settings::set(const std::string& key, const std::string& value) { values_[key] = value; }

std::optional<std::string> Settings::find(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void Settings::setAssignment(const std::string& assignment) {
  const auto equals = assignment.find('=');
  if (equals == std::string::npos) throw std::invalid_argument("Einstellung ohne '=': " + assignment);
  const std::string key = trimmed(assignment.substr(0, equals));
  if (key.empty()) throw std::invalid_argument("Einstellung ohne Schluessel: " + assignment);
  set(key, trimmed(assignment.substr(equals + 1)));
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

#include "host/api/Settings.h"

#include <charconv>
#include <sstream>
#include <string_view>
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

// The length of the UTF-8 sequence at the start of text; 0 when it is none
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // The length by the lead byte, and the range the second byte must lie in.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

// Why the content is no text file (a NUL byte, or no valid UTF-8), with the
// line; empty when it is one.
std::string whyNoText(std::string_view content) {
  std::size_t line = 1;
  for (std::size_t at = 0; at < content.size();) {
    if (content[at] == '\0') return "Zeile " + std::to_string(line) + " enthält ein NUL-Byte";
    const std::size_t length = utf8SequenceLength(content.substr(at));
    if (length == 0) return "Zeile " + std::to_string(line) + " ist kein gültiges UTF-8";
    if (content[at] == '\n') ++line;
    at += length;
  }
  return {};
}

}  // namespace

void Settings::loadFile(const std::string& path) {
  constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
  const FileRead read = readRegularFile(path, kMaxBytes);
  if (read.status != ReadStatus::kOk) {
    throw SettingsError(describeReadFailure(read, "Die Einstellungsdatei", path, kMaxBytes) +
                        ". Geben Sie mit --settings eine Textdatei mit Zeilen 'schluessel = wert' an.");
  }
  if (const std::string why = whyNoText(read.content); !why.empty()) {
    throw SettingsError("Die Einstellungsdatei '" + path + "' ist keine Textdatei: " + why +
                        ". Geben Sie mit --settings eine Textdatei (UTF-8) mit Zeilen 'schluessel = wert' an.");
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

/*
 * Loads settings from a small text file or one assignment at a time and answers a plug-in's
 * questions about them. loadFile reads the whole file, refuses content that is no text, and passes
 * each line that is neither blank nor a comment to setAssignment, which splits it and stores it
 * through set. Storing a value also records its origin and takes a new revision, by which a holder
 * of a copy notices that the copy is out of date. HostSettings answers from a shared const copy
 * and reports a missing key or a non-number by return code, not by exception.
 */
#include "host/api/Settings.h"

#include <atomic>
#include <charconv>
#include <sstream>
#include <string_view>
#include <stdexcept>

#include "host/api/FileReading.h"
#include "host/api/Utf8.h"

namespace olva::subhost {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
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
    // Steps over a whole UTF-8 sequence, so the next check starts at the beginning of a character.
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
    // Trimming before the check lets an indented '#' start a comment, and it removes the '\r' that
    // getline leaves from a CRLF line ending.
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

std::uint64_t Settings::nextRevision() {
  // One counter serves all Settings objects, so two of them cannot reach the same number
  // independently. Setting a key to the value it already has takes a new number too.
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

void Settings::set(const std::string& key, const std::string& value, const std::string& origin) {
  values_[key] = value;
  origins_[key] = origin;
  revision_ = nextRevision();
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
  // The first '=' splits, so "a = b=c" gives the key "a" and the value "b=c". "a =" is accepted
  // and stores an empty value.
  const auto equals = assignment.find('=');
  if (equals == std::string::npos)
    throw std::invalid_argument("Einstellung ohne '=': '" + assignment + "'. Schreiben Sie schluessel = wert.");
  const std::string key = trimmed(assignment.substr(0, equals));
  if (key.empty())
    throw std::invalid_argument("Einstellung ohne Schlüssel: '" + assignment + "'. Schreiben Sie schluessel = wert.");
  set(key, trimmed(assignment.substr(equals + 1)), origin);
}

int HostSettings::getText(const std::string& key, std::string& value) const {
  const auto found = settings_->find(key);
  if (!found) return kNotFound;
  value = *found;
  return 0;
}

int HostSettings::getInt(const std::string& key, int& value) const {
  const auto found = settings_->find(key);
  if (!found) return kNotFound;
  int parsed = 0;
  const char* end = found->data() + found->size();
  const auto [ptr, ec] = std::from_chars(found->data(), end, parsed);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 but leaves ptr
  // short of the end and is refused. A number beyond int sets ec. The caller's value stays
  // untouched on failure.
  if (ec != std::errc() || ptr != end || found->empty()) return kNotANumber;
  value = parsed;
  return 0;
}

}  // namespace olva::subhost

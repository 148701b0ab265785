#pragma once

#include <map>
#include <optional>
#include <string>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

// Settings of the substitute host: keys and texts, read from a small file of
// "key = value" lines ('#' starts a comment line) or set one by one.
class Settings {
 public:
  // Throws std::runtime_error when the file cannot be read or holds a line
  // without '='.
  void loadFile(const std::string& path);
  void set(const std::string& key, const std::string& value);
  std::optional<std::string> find(const std::string& key) const;
  // Parses "key=value"; throws std::invalid_argument without '='.
  void setAssignment(const std::string& assignment);

 private:
  std::map<std::string, std::string> values_;
};

// The settings object handed to a plug-in (factory 1): a snapshot of the
// host's settings.
class HostSettings final : public plugin2::iface::IHostSettings {
 public:
  explicit HostSettings(Settings settings) : settings_(std::move(settings)) {}
  int getText(const std::string& key, std::string& value) const override;
  int getInt(const std::string& key, int& value) const override;

  static constexpr int kNotFound = 1;
  static constexpr int kNotANumber = 2;

 private:
  Settings settings_;
};

}  // namespace olva::subhost

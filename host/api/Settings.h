#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

// A setting or settings file that cannot be used; the text is German and
// says what to do.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Settings of the substitute host: keys and texts, read from a small file of
// "key = value" lines ('#' starts a comment line) or set one by one. Each
// value remembers where it was set, for messages about it.
class Settings {
 public:
  // Throws SettingsError when the file is missing, no regular file, too
  // large, unreadable, no text (a NUL byte or no valid UTF-8) or holds a
  // line without '='.
  void loadFile(const std::string& path);
  void set(const std::string& key, const std::string& value, const std::string& origin = "");
  std::optional<std::string> find(const std::string& key) const;
  // Where the value of the key was set ("--set", "host.conf, Zeile 3");
  // empty when unknown.
  std::string origin(const std::string& key) const;
  const std::map<std::string, std::string>& values() const { return values_; }
  // Parses "key=value"; throws std::invalid_argument without '=' or key.
  void setAssignment(const std::string& assignment, const std::string& origin = "");
  // Differs between any two states of settings of the process (a copy
  // shares its original's), so that a snapshot can tell whether it is current.
  std::uint64_t revision() const { return revision_; }

 private:
  static std::uint64_t nextRevision();

  std::uint64_t revision_ = nextRevision();
  std::map<std::string, std::string> values_;
  std::map<std::string, std::string> origins_;
};

// The settings object handed to a plug-in (factory 1): a snapshot of the
// host's settings, shared by the objects handed out while they stay the same.
class HostSettings final : public plugin2::iface::IHostSettings {
 public:
  explicit HostSettings(Settings settings) : settings_(std::make_shared<const Settings>(std::move(settings))) {}
  explicit HostSettings(std::shared_ptr<const Settings> snapshot) : settings_(std::move(snapshot)) {}
  int getText(const std::string& key, std::string& value) const override;
  int getInt(const std::string& key, int& value) const override;

  static constexpr int kNotFound = 1;
  static constexpr int kNotANumber = 2;

 private:
  std::shared_ptr<const Settings> settings_;
};

}  // namespace olva::subhost

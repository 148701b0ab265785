#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// Opaque handle of the host; each service getter receives a fresh one and the
// service destroys it.
class IHostHandle {
 public:
  virtual ~IHostHandle() = default;
};

// Settings by key. Both getters answer 0 when the key was found.
class IHostSettings {
 public:
  virtual ~IHostSettings() = default;
  virtual int getText(const std::string& key, std::string& value) const = 0;
  virtual int getInt(const std::string& key, int& value) const = 0;
};

// A file of the host's file system. Access modes: 0 exists, 2 writable.
class IHostFile {
 public:
  static constexpr int kExists = 0;
  static constexpr int kWritable = 2;

  virtual ~IHostFile() = default;
  virtual void setPath(const std::string& path) = 0;
  virtual const std::string& getPath() const = 0;
  virtual bool access(int mode) const = 0;
  virtual bool create() = 0;
  virtual int release(int flags) = 0;
  virtual bool read(std::string& content) const = 0;
};

enum ProgressKind : int { kProgressReading = 10, kProgressWriting = 20, kProgressProcessing = 30 };

class IProgressReporter {
 public:
  virtual ~IProgressReporter() = default;
  virtual void report(int kind, int current, int total) = 0;
};

// Checks the public key for the return transmission; 0 when it is valid,
// otherwise a code of the host.
class IHostKeyCheck {
 public:
  virtual ~IHostKeyCheck() = default;
  virtual int check(const std::vector<unsigned char>& key) = 0;
};

// Manufacturer information: a text is set, then checked in a kind of check.
class IHersteller {
 public:
  virtual ~IHersteller() = default;
  virtual void set(const std::string& text) = 0;
  virtual bool check(int kind) = 0;
};

class IHostLogger {
 public:
  virtual ~IHostLogger() = default;
  virtual void log(int level, const std::string& text) = 0;
};

class IHostLogFilter {
 public:
  virtual ~IHostLogFilter() = default;
  virtual bool isEnabled(int level) const = 0;
};

enum FactoryId : int {
  kFactorySettings = 1,
  kFactoryFile = 3,
  kFactoryProgress = 4,
  kFactoryKeyCheck = 6,
  kFactoryHersteller = 7,
  kFactoryLogger = 8,
  kFactoryLogFilter = 9,
};

// Untyped factory function; cast to the type of its id with findFactory.
using FactoryFunc = void (*)();

// The factory of an id, or null when the host offers none.
OLVA_HOST_API FactoryFunc getFactoryFuncById(int id);

template <int Id>
struct Factory;

// Objects of these factories are new objects that the caller deletes.
template <class T>
struct OwnedFactory {
  using Object = T;
  using Func = T* (*)(IHostHandle*);
};
// Objects of these factories stay with the host.
template <class T>
struct HostKeptFactory {
  using Object = T;
  using Func = T* (*)();
};

template <> struct Factory<kFactorySettings> : OwnedFactory<IHostSettings> {};
template <> struct Factory<kFactoryFile> : OwnedFactory<IHostFile> {};
template <> struct Factory<kFactoryProgress> : OwnedFactory<IProgressReporter> {};
template <> struct Factory<kFactoryKeyCheck> : OwnedFactory<IHostKeyCheck> {};
template <> struct Factory<kFactoryHersteller> : OwnedFactory<IHersteller> {};
template <> struct Factory<kFactoryLogger> : HostKeptFactory<IHostLogger> {};
template <> struct Factory<kFactoryLogFilter> : HostKeptFactory<IHostLogFilter> {};

template <int Id>
typename Factory<Id>::Func findFactory() {
  return reinterpret_cast<typename Factory<Id>::Func>(getFactoryFuncById(Id));
}

// Creates an object of an owning factory; null when the host has no factory
// or the factory gives none.
template <int Id>
std::unique_ptr<typename Factory<Id>::Object> createHostObject(IHostHandle* host) {
  const auto factory = findFactory<Id>();
  return std::unique_ptr<typename Factory<Id>::Object>(factory ? factory(host) : nullptr);
}

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop

// The host's factory functions, looked up by id.
#include <string>

#include "host/api/HostFile.h"
#include "host/api/KeyObjects.h"
#include "host/api/SubstituteHost.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

class ProgressReporter final : public iface::IProgressReporter {
 public:
  void report(int kind, int current, int total) override {
    // Recorded before the level is asked, so the host has the progress even when the log would
    // drop the line.
    SubstituteHost& host = SubstituteHost::instance();
    host.recordProgress({kind, current, total});
    // Saves building the text when nothing would keep it. Kind 2 with 5 of 10 gives "Fortschritt
    // 2: 5 von 10".
    if (!host.log().keeps(1)) return;
    std::string line = "Fortschritt ";
    line.append(std::to_string(kind)).append(": ").append(std::to_string(current));
    line.append(" von ").append(std::to_string(total));
    host.log().log(1, line);
  }
};

// What the factory of the id gives for the object the host made: the
// decorator of a test may replace it (taking over an owned one) or throw.
template <int Id>
typename iface::Factory<Id>::Object* decorated(typename iface::Factory<Id>::Object* made) {
  // The cast holds only if the pointer coming back is one to this id's object type; a replacement
  // must keep to that.
  return static_cast<typename iface::Factory<Id>::Object*>(SubstituteHost::instance().decorated(Id, made));
}

template <int Id, class T>
typename iface::Factory<Id>::Object* createIfOffered() {
  // T is built only when the object is offered. Otherwise null takes the same way through
  // decorated, so the host is asked in both cases.
  return decorated<Id>(SubstituteHost::instance().offersObject(Id) ? new T : nullptr);
}

iface::IHostSettings* createSettings(iface::IHostHandle*) {
  SubstituteHost& host = SubstituteHost::instance();
  const bool offered = host.offersObject(iface::kFactorySettings);
  // Not by createIfOffered, which can only make a T without arguments; the snapshot is drawn only
  // when the object is offered.
  return decorated<iface::kFactorySettings>(offered ? new HostSettings(host.settingsSnapshot()) : nullptr);
}
iface::IHostFile* createFile(iface::IHostHandle*) { return createIfOffered<iface::kFactoryFile, HostFile>(); }
iface::IProgressReporter* createProgress(iface::IHostHandle*) {
  return createIfOffered<iface::kFactoryProgress, ProgressReporter>();
}
iface::IHostKeyCheck* createKeyCheck(iface::IHostHandle*) {
  return createIfOffered<iface::kFactoryKeyCheck, HostKeyCheck>();
}
iface::IHersteller* createHersteller(iface::IHostHandle*) {
  return createIfOffered<iface::kFactoryHersteller, HostHersteller>();
}
// Lends the host's own log instead of making an object, so the caller must not delete it;
// hostLogFilter lends the same log under its other interface.
iface::IHostLogger* hostLogger() {
  SubstituteHost& host = SubstituteHost::instance();
  return decorated<iface::kFactoryLogger>(host.offersObject(iface::kFactoryLogger) ? &host.log() : nullptr);
}
iface::IHostLogFilter* hostLogFilter() {
  SubstituteHost& host = SubstituteHost::instance();
  return decorated<iface::kFactoryLogFilter>(host.offersObject(iface::kFactoryLogFilter) ? &host.log() : nullptr);
}

template <int Id>
iface::FactoryFunc untyped(typename iface::Factory<Id>::Func f) {
  // The type is only hidden: the caller must cast back to the Func of the same id before calling,
  // as a call through another function type is undefined.
  return reinterpret_cast<iface::FactoryFunc>(f);
}

iface::FactoryFunc factoryOf(int id) {
  switch (id) {
    case iface::kFactorySettings: return untyped<iface::kFactorySettings>(&createSettings);
    case iface::kFactoryFile: return untyped<iface::kFactoryFile>(&createFile);
    case iface::kFactoryProgress: return untyped<iface::kFactoryProgress>(&createProgress);
    case iface::kFactoryKeyCheck: return untyped<iface::kFactoryKeyCheck>(&createKeyCheck);
    case iface::kFactoryHersteller: return untyped<iface::kFactoryHersteller>(&createHersteller);
    case iface::kFactoryLogger: return untyped<iface::kFactoryLogger>(&hostLogger);
    case iface::kFactoryLogFilter: return untyped<iface::kFactoryLogFilter>(&hostLogFilter);
    default: return nullptr;
  }
}

}  // namespace
}  // namespace olva::subhost

namespace olva::plugin2::iface {

// Null here means no factory at all: withheld by the host, or an id without a case in factoryOf. A
// factory given out asks on each call whether its object is offered.
FactoryFunc getFactoryFuncById(int id) {
  if (!subhost::SubstituteHost::instance().offersFactory(id)) return nullptr;
  return subhost::factoryOf(id);
}

}  // namespace olva::plugin2::iface

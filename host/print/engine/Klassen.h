#pragma once

#include <string>

#include "host/print/ObjectFactory.h"
#include "host/print/engine/Seitenbeschreibung.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The classes a print run can create by name: the plug-in's first, then the
// host's.
class Klassen {
 public:
  explicit Klassen(const ObjectFactory& plugin);

  BaseIntrusivePtr<BaseObject> erzeuge(const std::string& name) const;
  // A new object of the class as T; null when the class is unknown or no T.
  template <class T>
  BaseIntrusivePtr<T> erzeugeAls(const std::string& name) const {
    const auto objekt = erzeuge(name);
    return BaseIntrusivePtr<T>(dynamic_cast<T*>(objekt.get()));
  }

  // Every class the page description names exists and is of its kind;
  // throws SeitenbeschreibungFehler otherwise.
  void pruefe(const Seitenbeschreibung& seitenbeschreibung) const;

 private:
  const ObjectFactory& plugin_;
  ObjectFactory host_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

/*
 * Looks up the columns defined on the channel by their exact name.
 */
#include "host/print/engine/Kanal.h"

namespace olva::print2::engine {

const Spalte* Kanal::spalte(const std::string& name) const {
  const auto it = spalten_.find(name);
  // The address stays valid when further columns are added to the map.
  return it == spalten_.end() ? nullptr : &it->second;
}

}  // namespace olva::print2::engine

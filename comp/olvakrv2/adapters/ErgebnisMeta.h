#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace olva::krv2 {

// What the result adapter needs of the data kind's meta data, taken from it
// once: whether fields are named by path, the form line numbers, and the
// container tree with the index fields that locate a finding.
struct ErgebnisMeta {
  struct IndexFeld {
    std::string pfadName;
    std::string name;
    std::optional<std::string> sValue;
  };
  struct Container {
    std::string name;
    std::vector<IndexFeld> indexFelder;
    std::vector<Container> container;
  };

  bool a12 = false;
  // VordruckZeilennummer by field name (the names findings carry).
  std::map<std::string, std::string> vordruckZeilennummern;
  std::vector<Container> container;
};

}  // namespace olva::krv2

#pragma once

#include <cstddef>

namespace dravelrules_51_0 {

// A run of entries in a list the data kind keeps for all its entities.
struct IndexBereich {
  std::size_t start = 0;
  std::size_t laenge = 0;
};

}  // namespace dravelrules_51_0

#pragma once

#include <span>

namespace dravelrules_51_0 {

// One level of a reference resolved at build time: every occurrence
// from..to; from -1 takes the level's index from the state.
struct KeyLevel {
  int from;
  int to;
};

// A field reference of a generated rule resolved at build time: the node of
// the data kind's store layout (a field by its unique name, relative, or a
// section by its path, absolute), the first index and one interval per level.
// No semantic index, second name or instance filter.
struct KeyReference {
  int node;
  bool relative;
  int first;
  std::span<const KeyLevel> levels;

  // Some level covers several occurrences.
  bool isMultiInstance() const {
    for (const KeyLevel& level : levels) {
      if (level.from != level.to) return true;
    }
    return false;
  }
};

}  // namespace dravelrules_51_0

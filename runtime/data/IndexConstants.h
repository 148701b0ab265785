#pragma once

#include <string>

// Index values with a meaning of their own in references, states and
// identifiers.
namespace dravelrules_51_0::IndexConstants {

// Take the index from the iteration state.
inline constexpr int kOpen = -1;
// No leading index; an interval standing for every instance.
inline constexpr int kNone = -2;
// The level's entry is chosen by a semantic index.
inline constexpr int kSemantic = -4;
// No entry carries the semantic key.
inline constexpr int kUnresolved = -5;
// A level whose values are names rather than numbers.
inline constexpr int kMarker = -6;
inline constexpr int kReserved = -7;

inline const std::string kNoneText = "-2";
inline const std::string kSemanticText = "-4";
inline const std::string kMarkerText = "-6";

}  // namespace dravelrules_51_0::IndexConstants

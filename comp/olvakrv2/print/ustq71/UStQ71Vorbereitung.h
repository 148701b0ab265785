#pragma once

#include <string>
#include <vector>

#include "host/print/Components.h"

namespace olva::ustq71 {

// The fixation the page description names: plug-in name and version, the
// document type and the adviser section, then the declaration fixation.
class UStQ71Vorbereitung : public print2::FormatFixationExternalClass {
 public:
  static constexpr const char* kPluginName = "tobrik_2022";
  static constexpr const char* kPluginVersion = "41, 4, 2, 0";

  // Throws boost::bad_lexical_cast for a period that is no whole number.
  void fixiere(print2::FormatState& state, std::vector<std::string> exportNames,
               const print2::SimplyTypedMap& parameters, print2::SimplyTypedMap& exportMap) override;
  void nachFixierung(print2::FormatState&) override {}
};

}  // namespace olva::ustq71

#pragma once

#include <string>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// Names of the variables the print framework defines.
const std::string& getContext_KEY_FELDMITKZ_NUMMER();
const std::string& getContext_KEY_LETZTER_SB();
const std::string& getOLVAPRINT2_CONTEXT_PRINT_MODE();
const std::string& getPrintOutput_VAR_FIELD_VALUE();
const std::string& getPrintOutput_VAR_FIELD_KZVALUE();
const std::string& getPrintOutput_VAR_FIELD_KZ();
const std::string& getPrintOutput_VAR_FIELD_SB();
const std::string& getPrintOutput_VAR_FIELD_SBKEY();
const std::string& getPrintOutput_VAR_FIELD_RABEMARKIERUNG();
const std::string& getXD_TAG_ATTRIBUTE_textbody();

// Global variables the framework sets for every run.
inline constexpr const char* kVarBetriebsmodus = "olva.betriebsmodus";
inline constexpr const char* kVarOlvaPrintVersion = "olva.print.olvaPrintVersion";

// Print modes of the print-mode variable.
enum PrintMode : int { kPrintModeUnknown = 0, kPrintModePreview = 1, kPrintModeLive = 2, kPrintModeDebug = 3 };

}  // namespace olva::print2

#pragma GCC visibility pop

#pragma once

#include <string>

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// Logs through the host's logger (levels 0 to 4; 3 warnings, 4 errors);
// nothing when the host offers none.
void melde(int stufe, const std::string& text);

}  // namespace olva::print2::engine

#pragma GCC visibility pop

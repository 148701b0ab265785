#pragma once

#include <string>

namespace olva::util {

// The library file name of a module: the name followed by the platform's shared-object suffix.
std::string moduleFileName(const std::string& name);

}  // namespace olva::util

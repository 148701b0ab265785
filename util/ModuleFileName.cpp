/*
 * Appends the suffix unconditionally, so "a.so" becomes "a.so.so".
 */
#include "util/ModuleFileName.h"

namespace olva::util {

std::string moduleFileName(const std::string& name) { return name + ".so"; }

}  // namespace olva::util

/*
 * Demangles type names through the C++ ABI, falling back to the raw name on failure.
 */
#include "comp/olvakrv2/steps/StepTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace olva::krv2 {

std::string readableTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace olva::krv2

#pragma once

#include <string>
#include <typeinfo>

namespace olva::krv2 {

// The readable, namespace-qualified name of a type ("olva::krv2::LoopNutzdaten"),
// the same whatever the compiler's name mangling.
std::string readableTypeName(const std::type_info& type);

template <class T>
std::string stepTypeName() {
  return readableTypeName(typeid(T));
}

}  // namespace olva::krv2

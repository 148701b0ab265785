#pragma once

#include <memory>
#include <string>

#include "host/print/ObjectFactory.h"

namespace olva::print2 {

// Creates a new T for every request of the framework.
template <class T>
class ObjectAllocator : public ObjectAllocatorBase {
 public:
  BaseObject* createInstance() const override { return new T(); }
};

template <class T>
bool registerAllocator(ObjectFactory& factory, std::string className) {
  return factory.registerClass(className, std::make_unique<ObjectAllocator<T>>());
}

// Registers the plug-in's twenty print classes by name.
void registriereDruckklassen(ObjectFactory& factory);

}  // namespace olva::print2

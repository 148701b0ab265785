/*
 * Builds print objects by class name with allocators that must be registered first. registerClass
 * adds a name to the map and the order list together, so both hold the same names.
 */
#include "host/print/ObjectFactory.h"

namespace olva::print2 {

void ObjectAllocatorBase::initInstance(BaseObject&) const {}

bool ObjectFactory::registerClass(const std::string& className, std::unique_ptr<ObjectAllocatorBase> allocator) {
  if (!allocator) return false;
  const auto [it, inserted] = allocators_.try_emplace(className, std::move(allocator));
  if (inserted) order_.push_back(className);
  return inserted;
}

bool ObjectFactory::isRegistered(const std::string& className) const { return allocators_.count(className) != 0; }

BaseIntrusivePtr<BaseObject> ObjectFactory::create(const std::string& className) const {
  const auto it = allocators_.find(className);
  if (it == allocators_.end()) return nullptr;
  BaseIntrusivePtr<BaseObject> object(it->second->createInstance());
  // The intrusive pointer already holds the object, so it is released if initInstance throws.
  if (object) it->second->initInstance(*object);
  return object;
}

}  // namespace olva::print2

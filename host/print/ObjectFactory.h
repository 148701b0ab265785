#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/print/PrintBase.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// Creates the objects of one class for the factory.
class ObjectAllocatorBase {
 public:
  virtual ~ObjectAllocatorBase() = default;
  // A new object that the caller owns.
  virtual BaseObject* createInstance() const = 0;
  // Called on every new object before it is handed out.
  virtual void initInstance(BaseObject& object) const;
};

// Creates print objects by class name. Names are registered once; a second
// registration of a name is refused and its allocator dropped.
class ObjectFactory {
 public:
  ObjectFactory() = default;
  ObjectFactory(const ObjectFactory&) = delete;
  ObjectFactory& operator=(const ObjectFactory&) = delete;
  virtual ~ObjectFactory() = default;

  // Takes the allocator over; false when the name has one already.
  bool registerClass(const std::string& className, std::unique_ptr<ObjectAllocatorBase> allocator);
  bool isRegistered(const std::string& className) const;
  // A new object of the class, or null for a name without allocator.
  BaseIntrusivePtr<BaseObject> create(const std::string& className) const;
  // Registered names in the order of registration.
  const std::vector<std::string>& getClassNames() const { return order_; }

 private:
  std::map<std::string, std::unique_ptr<ObjectAllocatorBase>> allocators_;
  std::vector<std::string> order_;
};

}  // namespace olva::print2

#pragma GCC visibility pop

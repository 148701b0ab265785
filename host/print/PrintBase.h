#pragma once

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// Root of every object the print framework creates or holds; counted by
// intrusive pointers, destroyed when the last one lets go.
class BaseObject {
 public:
  BaseObject() = default;
  BaseObject(const BaseObject&) : references_(0) {}
  BaseObject& operator=(const BaseObject&) { return *this; }
  virtual ~BaseObject() = default;

  virtual void dump(std::ostream& out) const;

  void addReference() const { references_.fetch_add(1, std::memory_order_relaxed); }
  // True when this was the last reference.
  bool dropReference() const { return references_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  int referenceCount() const { return references_.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<int> references_{0};
};

inline void intrusive_ptr_add_ref(const BaseObject* object) { object->addReference(); }
inline void intrusive_ptr_release(const BaseObject* object) {
  if (object->dropReference()) delete object;
}

template <class T>
using BaseIntrusivePtr = boost::intrusive_ptr<T>;

// A failure of the print run, with the source position that raised it.
class PrintException : public std::exception {
 public:
  PrintException(std::string message, std::string sourceFile, int line);
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& getMessage() const { return message_; }
  const std::string& getSourceFile() const { return sourceFile_; }
  int getLine() const { return line_; }

 private:
  std::string message_;
  std::string sourceFile_;
  int line_;
};

// An object met in a state the framework cannot work with.
class IllegalStateException : public PrintException {
 public:
  using PrintException::PrintException;
};

}  // namespace olva::print2

#pragma GCC visibility pop

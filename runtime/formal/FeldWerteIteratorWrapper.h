#pragma once

#include <memory>

#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/ILogger.h"

namespace dravelrules_51_0 {

// Walks the values of a run and traces each step when the logger traces (asked
// once: the trace level holds for the run). Owns the iterator; the logger is
// not owned and may be null.
class FeldWerteIteratorWrapper {
 public:
  FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator);
  virtual ~FeldWerteIteratorWrapper() = default;
  FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
  FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;

  bool isValid() const { return iterator_->hasNext(); }
  // Throws std::runtime_error when the iterator is exhausted.
  const IIdentifier& current() const;
  const IDatenIterator& iterator() const { return *iterator_; }
  void advance();

 private:
  bool tracing() const { return tracing_; }
  std::string address() const;

  ILogger* logger_;
  std::unique_ptr<IDatenIterator> iterator_;
  bool tracing_;
};

}  // namespace dravelrules_51_0

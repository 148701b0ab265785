#pragma once

#include <string>
#include <vector>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// The view of one block that the print engine reads, and the engine itself;
// both are declared with the print support.
class IPrintDaten;
class IPrintEngine;

// A field instance as the print engine sees it.
class IPrintIdentifier {
 public:
  virtual ~IPrintIdentifier() = default;
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndices() const = 0;
  virtual int getFirstIndex() const = 0;
  virtual const std::string& getArt() const = 0;
};

// Iterates the values of a block: while hasNext, read, then next.
class IPrintDatenIterator {
 public:
  virtual ~IPrintDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IPrintIdentifier& getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop

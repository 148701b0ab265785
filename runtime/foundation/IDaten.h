#pragma once

#include <string>
#include <string_view>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IIdentifier& getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
  // Appends the value: a walk that gathers values copies each once.
  virtual void appendWert(std::string& out) const { out += getWert(); }
  // The value where the data hold it, valid while they stay unchanged; false
  // (out untouched) for data that hold none to be seen in place.
  virtual bool viewWert(std::string_view& /*out*/) const { return false; }
};

// The field values of one declaration as the caller hands them in.
class IDaten {
 public:
  virtual ~IDaten() = default;
  // The value, empty when there is none.
  virtual std::string getWert(const IIdentifier& identifier) const = 0;
  // Display form of the identifier for messages and traces.
  virtual std::string toText(const IIdentifier& identifier) const = 0;
  // toText appended to text.
  virtual void appendText(std::string& text, const IIdentifier& identifier) const { text += toText(identifier); }
  // A new iterator over all values; the caller owns it.
  virtual IDatenIterator* createIterator() const = 0;
  // Read-only implementations need not override this.
  virtual void addWert(const IIdentifier& /*identifier*/, const std::string& /*value*/) {}
};

}  // namespace dravelrules_51_0

#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/data/IIdentifier.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/StoreLayout.h"

namespace dravelrules_51_0 {

class IDatenIterator {
 public:
  virtual ~IDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IIdentifier& getIdentifier() const = 0;
  virtual std::string getWert() const = 0;
};

// The field values of one declaration as the caller hands them in.
class IDaten {
 public:
  virtual ~IDaten() = default;
  // The value, empty when there is none.
  virtual std::string getWert(const IIdentifier& identifier) const = 0;
  // Display form of the identifier for messages and traces.
  virtual std::string toText(const IIdentifier& identifier) const = 0;
  // A new iterator over all values; the caller owns it.
  virtual IDatenIterator* createIterator() const = 0;
  // Read-only implementations need not override this.
  virtual void addWert(const IIdentifier& /*identifier*/, const std::string& /*value*/) {}
  // A reader's fast entry: the value of the layout node (a field record or a
  // container, see StoreLayout) named by its path, with its first index and
  // indices. By default the identifier is built and handed to addWert.
  virtual void addWertAt(const StoreLayout& layout, int node, int firstIndex, std::span<const int> indices,
                       std::string_view value) {
    addWert(RtExternalIdentifier(std::string(layout.node(node).recordPath), std::vector<int>(indices.begin(), indices.end()),
                                 firstIndex),
            std::string(value));
  }
};

}  // namespace dravelrules_51_0

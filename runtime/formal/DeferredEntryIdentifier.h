#pragma once

#include <string>
#include <vector>

#include "runtime/data/DatenImpl.h"
#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// The identifier of a DatenImpl entry, loaded when first asked for: the
// check of a value that passes reads the entry itself and never asks.
class DeferredEntryIdentifier final : public IIdentifier {
 public:
  explicit DeferredEntryIdentifier(const DatenImpl& daten) : daten_(&daten) {}

  void point(const DatenImpl::Entry& entry) {
    entry_ = &entry;
    loaded_ = false;
  }

  const std::string& getName() const override { return loaded().getName(); }
  const std::vector<int>& getIndices() const override { return loaded().getIndices(); }
  int getFirstIndex() const override { return entry_->first; }
  IIdentifier* clone() const override { return loaded().clone(); }

 private:
  const DatenImpl::EntryIdentifier& loaded() const {
    if (!loaded_) {
      identifier_.load(*daten_, *entry_);
      loaded_ = true;
    }
    return identifier_;
  }

  const DatenImpl* daten_;
  const DatenImpl::Entry* entry_ = nullptr;
  mutable DatenImpl::EntryIdentifier identifier_;
  mutable bool loaded_ = false;
};

}  // namespace dravelrules_51_0

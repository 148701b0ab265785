// The meta data's store layout, built here in the data layer on first use.

#include "runtime/data/StoreLayout.h"
#include "runtime/meta/MetaDataValidierungIntern.h"

namespace dravelrules_51_0 {

const StoreLayout& MetaDataValidierungIntern::getStoreLayout() const {
  // A failed build throws out of call_once, so the next call tries again.
  std::call_once(layoutOnce_, [this] { layout_ = std::make_shared<StoreLayout>(*datenart_, *this); });
  return *layout_;
}

}  // namespace dravelrules_51_0

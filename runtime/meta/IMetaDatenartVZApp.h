#pragma once

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

class MetaDatenartVZApp;

// The data kind: its version data and the lookups of fields and containers.
class IMetaDatenartVZApp : public IMetaEntity {
 public:
  virtual MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const = 0;
  // The runtime's model whose answers these are, for its typed lookups; null
  // when the data kind answers otherwise.
  virtual const MetaDatenartVZApp* getTypedModel() const { return nullptr; }
};

}  // namespace dravelrules_51_0

#pragma once

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

// The data kind: its version data and the lookups of fields and containers.
class IMetaDatenartVZApp : public IMetaEntity {
 public:
  virtual MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const = 0;
};

}  // namespace dravelrules_51_0

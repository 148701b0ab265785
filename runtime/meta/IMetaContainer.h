#pragma once

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

// A group of the form, addressed by its "/"-path.
class IMetaContainer : public IMetaEntity {
 public:
  virtual MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const = 0;
};

}  // namespace dravelrules_51_0

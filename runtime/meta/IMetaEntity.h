#pragma once

#include <set>
#include <string>

#include "runtime/meta/MetaWertTypen.h"

namespace dravelrules_51_0 {

// A node of the meta model: a property bag answering named keys.
class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;
  virtual const std::set<std::string>& getAttributes() const = 0;
  virtual std::string getName() const = 0;
  // The value kept by the entity (valid while it lives); empty when the key
  // is accepted but unset. Throws SchluesselNichtDefiniertException for a key
  // the entity does not accept.
  virtual const MetaWert& getWert(const std::string& key) const = 0;
};

}  // namespace dravelrules_51_0

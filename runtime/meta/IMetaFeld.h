#pragma once

#include <string>
#include <vector>

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

// A field of the data kind.
class IMetaFeld : public IMetaEntity {
 public:
  // Kennzahl of the field instance with these 1-based indices (one per
  // repetition level); empty when the query does not fit the field.
  virtual std::string getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const = 0;
  virtual MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const = 0;
  virtual std::string getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const = 0;
};

}  // namespace dravelrules_51_0

#pragma once

#include <string>
#include <vector>

#include "runtime/meta/IMetaEntity.h"

namespace dravelrules_51_0 {

class DarstellungsOptionen;
class IDefdatenSteuernummer;

// A field of the data kind.
class IMetaFeld : public IMetaEntity {
 public:
  // Kennzahl of the field instance with these 1-based indices (one per
  // repetition level); empty when the query does not fit the field.
  virtual std::string getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const = 0;
  virtual MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const = 0;
  virtual std::string getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const = 0;
  // The value between stored form and display form (toDisplay: to the
  // display form); options and definition data may be null. Throws
  // FormalUngueltigException when the value fails the field's check.
  virtual std::string convert(const std::string& value, const DarstellungsOptionen* optionen, bool toDisplay,
                              const IDefdatenSteuernummer* definition) const = 0;
};

}  // namespace dravelrules_51_0

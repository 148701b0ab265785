#pragma once

#include <string>

#include <boost/any.hpp>

#include "runtime/checks/formats/FormalCheckContext.h"
#include "runtime/checks/formats/IMetaDatenFuerFormate.h"
#include "runtime/checks/DarstellungsOptionen.h"
#include "runtime/values/INumberFormatInfo.h"

namespace dravelrules_51_0 {

// Format type codes of the generated field records.
enum FormatTyp : int {
  FORMAT_ZAHL = 0,
  FORMAT_STRING = 1,
  FORMAT_DATUM = 2,
  FORMAT_DATUM_BEREICH = 3,
  FORMAT_JA = 4,
  FORMAT_JA_NEIN = 5,
  FORMAT_VORDEFINIERT = 6,
  FORMAT_ENUMERATION = 7,
  FORMAT_OFFENE_ENUMERATION = 8,
  FORMAT_TABELLEN_ENUMERATION = 9,
};

// The format of one field. Immutable after construction.
class IFormatDefinition : public INumberFormatInfo {
 public:
  virtual ~IFormatDefinition() = default;

  // 0 valid; 1 a formal error was found (and reported unless silent); 2 the
  // error key was "testIDNummer".
  virtual int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const = 0;
  // Never null: the empty value for a key the format does not answer.
  virtual const boost::any* getAttribut(const std::string& key) const = 0;
  virtual std::string getDefaultValue(const IMetaDatenFuerFormate& meta, const DarstellungsOptionen& options) const = 0;
  virtual int getFormatTyp() const = 0;
  // Between stored form and display form; the plain copy unless a format says otherwise.
  virtual void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung,
                       bool toDisplay, const IDefdatenSteuernummer* steuernummerDefinition) const;
  // True when convert from display form answers every value as it is under
  // these settings, so that a caller may skip it; false when unsure.
  virtual bool keepsValuesFromDisplay(const DarstellungsInformation& /*darstellung*/) const { return false; }
  // Negative, 0 or positive.
  virtual int compare(const std::string& a, const std::string& b) const = 0;

 protected:
  const boost::any* leerAttribut() const { return &leer_; }

 private:
  boost::any leer_;
};

}  // namespace dravelrules_51_0

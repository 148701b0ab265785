#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/checks/verifiers/KonvertierungsErgebnis.h"
#include "runtime/checks/verifiers/PruefErgebnis.h"

namespace dravelrules_51_0 {

class IDefdatenSteuernummer;

enum class KonvertierungsRichtung { ZurAnzeige, AusAnzeige };

// The predefined type of one field: its error keys, its conversion and its
// check. The verifier is looked up at each use, so an unknown type name
// fails where the type is used, not where the field is built.
class VordefinierterFeldtyp {
 public:
  // Reports a formal error of the field with key and text; answers the
  // report's result (1, or 2 for "testIDNummer").
  using FormalfehlerMeldung = std::function<int32_t(const std::string& fehlerKey, const std::string& text)>;

  explicit VordefinierterFeldtyp(std::string typName);

  const std::string& getTypName() const { return typName_; }

  // "testIDNummer" for id 705, else the key of the type. Throws
  // std::runtime_error "FeldtypName nicht unterstuetzt!" for an unknown type.
  std::string getErrorKey(int32_t fehlerId) const;

  PruefErgebnis verify(const std::string& wert, const IDefdatenSteuernummer* definitionen) const;

  // konvertiereSteuernummer: the display option "KonvertiereSteuernummer".
  // Only the tax-number types convert, and only with the option on.
  KonvertierungsErgebnis convert(const std::string& wert, bool konvertiereSteuernummer,
                                 KonvertierungsRichtung richtung, const IDefdatenSteuernummer* definitionen) const;
  // Whether convert changes values; else it answers a value as it is (an empty one with an error).
  bool konvertiert(bool konvertiereSteuernummer) const;

  // Converts a tax-number type from display form first (when the option is
  // on); a failed conversion is reported through melde at once and not
  // verified. Otherwise the outcome carries the verifier's id.
  PruefErgebnis checkWithConversion(const std::string& wert, bool konvertiereSteuernummer,
                                    const IDefdatenSteuernummer* definitionen, const FormalfehlerMeldung& melde) const;

 private:
  std::string typName_;
};

}  // namespace dravelrules_51_0

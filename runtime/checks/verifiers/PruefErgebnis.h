#pragma once

#include <cstdint>

namespace dravelrules_51_0 {

// Outcome of checking a value of a predefined type: either a verifier's
// error id that the caller still has to report, or the result of a report
// that was already made.
class PruefErgebnis {
 public:
  static PruefErgebnis ausFehlerId(int32_t fehlerId) { return PruefErgebnis(fehlerId, 1, true); }
  static PruefErgebnis ausMeldung(int32_t meldeErgebnis) { return PruefErgebnis(0, meldeErgebnis, false); }

  int32_t getFehlerId() const { return fehlerId_; }
  int32_t getMeldeErgebnis() const { return meldeErgebnis_; }
  bool isNochZuMelden() const { return nochZuMelden_; }

 private:
  PruefErgebnis(int32_t fehlerId, int32_t meldeErgebnis, bool nochZuMelden)
      : fehlerId_(fehlerId), meldeErgebnis_(meldeErgebnis), nochZuMelden_(nochZuMelden) {}

  int32_t fehlerId_;
  int32_t meldeErgebnis_;
  bool nochZuMelden_;
};

}  // namespace dravelrules_51_0

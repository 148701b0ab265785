/*
 * Turns the raw option texts into checked members. The date options are checked first, while the
 * members are being initialised, and the decimal separator after that in the constructor body.
 * With several bad options, the date error is therefore the one thrown.
 */
#include "runtime/checks/DarstellungsInformation.h"

namespace dravelrules_51_0 {

DarstellungsInformation::DarstellungsInformation(char defaultDezimalTrenner, const DarstellungsOptionen& options,
                                                 int referenceYear)
    : options_(options),
      datumDarstellung_(referenceYear, options_),
      wertWahr_(options_.getOption("WertWahr")),
      wertFalsch_(options_.getOption("WertFalsch")),
      defaultDezimalTrenner_(defaultDezimalTrenner),
      dezimalTrenner_(defaultDezimalTrenner) {
  // Without options the separator and the conversions keep their defaults.
  if (options_.isEmpty()) return;
  // An option explicitly set to the text "null" counts as not set. An empty text does not: it
  // fails the check below and throws.
  const std::string separator = options_.getOption("DezimalTrenner");
  if (separator != "null") {
    if (separator != "." && separator != ",") {
      throw UngueltigeDarstellungsInformationException("Ungueltiger Dezimaltrenner '" + separator +
                                                       "' in Darstellungsinformation.");
    }
    dezimalTrenner_ = separator[0];
    dezimalTrennerGesetzt_ = true;
  }
  // Exactly "j" switches a conversion on; any other text leaves it off without an error.
  konvertiereSteuernummer_ = options_.getOption("KonvertiereSteuernummer") == "j";
  konvertiereEnumerationen_ = options_.getOption("KonvertiereEnumerationen") == "j";
}

// Any index other than 0 gives the comma, which needs no escaping.
const char* dezimalTrennerPattern(int index) { return index == 0 ? "\\." : ","; }

}  // namespace dravelrules_51_0

/*
 * Bundles one set of display options with the values derived from it, so that callers ask a single
 * object about separators, truth texts, conversion switches and dates. The constructor does the
 * reading and checking, and the accessors after it are const. Questions about dates are passed on
 * to the DatumDarstellung member, which keeps its own copies of the date settings.
 */
#pragma once

#include <string>

#include "runtime/checks/DatumDarstellung.h"
#include "runtime/checks/DarstellungsOptionen.h"

namespace dravelrules_51_0 {

// The caller's display options, read and validated once. Invalid options
// throw UngueltigeDarstellungsInformationException before the object exists;
// only the first problem is reported.
class DarstellungsInformation {
 public:
  DarstellungsInformation(char defaultDezimalTrenner, const DarstellungsOptionen& options, int referenceYear);

  // Raw lookup in the stored copy: the text comes back as it was set, and later changes to the
  // caller's options object are not seen.
  std::string getOption(const std::string& name) const { return options_.getOption(name); }
  const DarstellungsOptionen& getOptionen() const { return options_; }
  // "null" when not set.
  const std::string& getWertWahr() const { return wertWahr_; }
  const std::string& getWertFalsch() const { return wertFalsch_; }
  bool isKonvertiereSteuernummer() const { return konvertiereSteuernummer_; }
  bool isKonvertiereEnumerationen() const { return konvertiereEnumerationen_; }
  // The separator in effect: the option when one was given, otherwise the default.
  char getDezimalTrenner() const { return dezimalTrenner_; }
  char getDefaultDezimalTrenner() const { return defaultDezimalTrenner_; }
  // Tells whether the option was given, not whether it differs: option "," with default ',' still
  // gives true.
  bool hasDezimalTrenner() const { return dezimalTrennerGesetzt_; }
  // Looks at the separator in effect, so a default of ',' gives true even when no option was set.
  bool isDezimalTrennerNotDot() const { return dezimalTrenner_ != '.'; }

  const DatumDarstellung& getDatumDarstellung() const { return datumDarstellung_; }
  std::string getDisplayDatumFormat(const std::string& pattern) const {
    return datumDarstellung_.getDisplayDatumFormat(pattern);
  }
  std::string datumToDisplay(const std::string& value, const std::string& pattern, bool fill) const {
    return datumDarstellung_.datumToDisplay(value, pattern, fill);
  }
  // As in datumToDisplay, pattern names the internal format; the format of the displayed value is
  // derived from it.
  std::string datumFromDisplay(const std::string& value, const std::string& pattern, bool fill) const {
    return datumDarstellung_.datumFromDisplay(value, pattern, fill);
  }
  std::string datumBereichToDisplay(const std::string& value, const std::string& pattern, const std::string& separator,
                                    int rangeOption) const {
    return datumDarstellung_.datumBereichToDisplay(value, pattern, separator, rangeOption);
  }
  // Here too separator is the internal one; the displayed one comes from getDatumBereichTrenner.
  std::string datumBereichFromDisplay(const std::string& value, const std::string& pattern,
                                      const std::string& separator, int rangeOption) const {
    return datumDarstellung_.datumBereichFromDisplay(value, pattern, separator, rangeOption);
  }
  std::string getDatumBereichTrenner(const std::string& separator) const {
    return datumDarstellung_.getDatumBereichTrenner(separator);
  }
  bool needsTrailingSeparatorSync(const std::string& pattern) const {
    return datumDarstellung_.needsTrailingSeparatorSync(pattern);
  }
  int getMaxDatumLaenge(const std::string& pattern) const { return datumDarstellung_.getMaxDatumLaenge(pattern); }
  int getMinDatumLaenge(const std::string& pattern) const { return datumDarstellung_.getMinDatumLaenge(pattern); }
  int getMaxDatumBereichLaenge(const std::string& pattern, const std::string& separator) const {
    return datumDarstellung_.getMaxDatumBereichLaenge(pattern, separator);
  }
  int getMinDatumBereichLaenge(const std::string& pattern, const std::string& separator) const {
    return datumDarstellung_.getMinDatumBereichLaenge(pattern, separator);
  }

 private:
  // Must stay declared before datumDarstellung_: members are initialised in declaration order, and
  // that member's constructor reads options_.
  DarstellungsOptionen options_;
  DatumDarstellung datumDarstellung_;
  bool konvertiereSteuernummer_ = false;
  bool konvertiereEnumerationen_ = false;
  // Needed beside dezimalTrenner_, whose value alone does not show whether it came from the option
  // or the default.
  bool dezimalTrennerGesetzt_ = false;
  std::string wertWahr_;
  std::string wertFalsch_;
  char defaultDezimalTrenner_;
  char dezimalTrenner_;
};

// The decimal separator as regular-expression text: 0 the escaped dot, 1 the comma.
const char* dezimalTrennerPattern(int index);

}  // namespace dravelrules_51_0

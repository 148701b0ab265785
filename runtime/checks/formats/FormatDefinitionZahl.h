#pragma once

#include <optional>
#include <string>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/GeneratedTableRecords.h"
#include "runtime/values/RationalNumber.h"

namespace dravelrules_51_0 {

// A plain number ("Zahl") or a money amount ("GeldBetragMitCent",
// "GeldBetragOhneCent").
class FormatDefinitionZahl : public IFormatDefinition {
 public:
  enum Art : int { GELDBETRAG = 0, ZAHL = 1 };

  explicit FormatDefinitionZahl(const FormatParameterZahl& record);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  const boost::any* getAttribut(const std::string& key) const override;
  // "0", or "0" + decimal separator + the required decimal zeros.
  std::string getDefaultValue(const IMetaDatenFuerFormate& meta, const DarstellungsOptionen& options) const override;
  int getFormatTyp() const override { return FORMAT_ZAHL; }
  // Swaps the data kind's decimal separator for the one the caller chose explicitly.
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  bool keepsValuesFromDisplay(const DarstellungsInformation& darstellung) const override;
  int compare(const std::string& a, const std::string& b) const override;

  bool isNumberFormat() const override { return true; }
  bool isSignAllowed() const override { return vorzeichenErlaubt_; }

 private:
  std::string message(int failureCode, char separator, const FormalCheckContext& context) const;
  // Reports the failure under key: out of the line of the values that pass.
  [[gnu::cold]] int fail(int failureCode, const char* key, char separator, const FormalCheckContext& context) const;
  int catalogueId(int failureCode) const;
  int shapeId() const;

  bool vorzeichenErlaubt_;
  bool nullErlaubt_;
  bool fuehrendeNullenErlaubt_;
  int vorkommastellen_;
  int nachkommastellen_;
  int maxNachkommastellen_;
  int minLaenge_;
  int maxLaenge_;
  Art art_;
  std::string minWertText_;
  std::string maxWertText_;
  std::optional<RationalNumber> minWert_;
  std::optional<RationalNumber> maxWert_;
  std::string nullen_;

  boost::any minLaengeAttribut_;
  boost::any maxLaengeAttribut_;
  boost::any feldtyp_;
  boost::any nachkommastellenAttribut_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <string>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/verifiers/VordefinierterFeldtyp.h"
#include "runtime/foundation/GeneratedTableRecords.h"

namespace dravelrules_51_0 {

// A field of a predefined type (tax number, IBAN, e-mail address, ...),
// judged by the type's verifier.
class FormatDefinitionVordefiniert : public IFormatDefinition {
 public:
  explicit FormatDefinitionVordefiniert(const FormatParameterVordefiniert& record);
  // For the rule built-ins; -1 for a missing limit.
  FormatDefinitionVordefiniert(int minLaenge, int maxLaenge, const std::string& typName);

  // Throws std::runtime_error when the verifier answers an id for which the
  // type names no error key.
  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  // 0 accepted, 1 rejected; no conversion, no report, no length test. A
  // pattern of the verifier that hits its match limits is logged when a
  // logger is given.
  int checkValue(const std::string& value, const IDefdatenSteuernummer* steuernummerDefinition,
                 ValidationLogger* logger = nullptr) const;
  const boost::any* getAttribut(const std::string& key) const override;
  const std::string& getVordefinierterTyp() const { return typName_; }
  std::string getDefaultValue(const IMetaDatenFuerFormate&, const DarstellungsOptionen&) const override { return ""; }
  int getFormatTyp() const override { return FORMAT_VORDEFINIERT; }
  // The type's conversion (tax numbers with "KonvertiereSteuernummer"); its error text is dropped.
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  // Case-insensitive.
  int compare(const std::string& a, const std::string& b) const override;

 private:
  // The error key of a verifier id; throws when the type has none.
  std::string fehlerKey(int fehlerId) const;
  int checkEMailLaenge(const FormalCheckContext& context) const;

  boost::any feldtyp_;
  boost::any minLaengeAttribut_;
  boost::any maxLaengeAttribut_;
  int minLaenge_;
  int maxLaenge_;
  std::string typName_;
  VordefinierterFeldtyp typ_;
};

}  // namespace dravelrules_51_0

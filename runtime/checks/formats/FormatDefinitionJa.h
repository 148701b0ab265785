#pragma once

#include <string>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/GeneratedTableRecords.h"

namespace dravelrules_51_0 {

// A yes box: the only value is its true text, or the display option
// "WertWahr" in its place.
class FormatDefinitionJa : public IFormatDefinition {
 public:
  explicit FormatDefinitionJa(const FormatParameterJa& record);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  const boost::any* getAttribut(const std::string& key) const override;
  std::string getDefaultValue(const IMetaDatenFuerFormate&, const DarstellungsOptionen&) const override { return ""; }
  int getFormatTyp() const override { return FORMAT_JA; }
  // A non-empty value becomes the display true text, or back the own true value.
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  int compare(const std::string&, const std::string&) const override { return 0; }

 private:
  boost::any feldtyp_;
  boost::any wertWahr_;
  boost::any laenge_;
  std::string wahr_;
};

// A yes/no box: its true or its false text, or the display options
// "WertWahr" and "WertFalsch" in their place.
class FormatDefinitionJaNein : public IFormatDefinition {
 public:
  explicit FormatDefinitionJaNein(const FormatParameterJaNein& record);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  const boost::any* getAttribut(const std::string& key) const override;
  std::string getDefaultValue(const IMetaDatenFuerFormate&, const DarstellungsOptionen&) const override { return ""; }
  int getFormatTyp() const override { return FORMAT_JA_NEIN; }
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  // The true value orders first.
  int compare(const std::string& a, const std::string& b) const override;

 private:
  boost::any feldtyp_;
  boost::any wertWahr_;
  boost::any wertFalsch_;
  boost::any minLaenge_;
  boost::any maxLaenge_;
  std::string wahr_;
  std::string falsch_;
};

}  // namespace dravelrules_51_0

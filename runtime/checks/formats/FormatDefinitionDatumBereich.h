#pragma once

#include <string>

#include "runtime/checks/formats/FormatDefinitionDatum.h"

namespace dravelrules_51_0 {

// A date range: two dates of one pattern around a separator ("01.12-31.01").
class FormatDefinitionDatumBereich : public FormatDefinitionDatum {
 public:
  explicit FormatDefinitionDatumBereich(const FormatParameterDatumBereich& record);

  int check(const FormalCheckContext& context, const IMetaDatenFuerFormate& meta) const override;
  int getFormatTyp() const override { return FORMAT_DATUM_BEREICH; }
  void convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung, bool toDisplay,
               const IDefdatenSteuernummer* steuernummerDefinition) const override;
  // By start date.
  int compare(const std::string& a, const std::string& b) const override;
  std::string getFormatPlatzhalter() const override { return "<timeIntervalFormat>"; }

  const std::string& getTrenner() const { return trenner_; }
  // 0 no correction, 1 the end lies in the next year, 2 the start in the previous year.
  int getOption() const { return jahrOption_; }

 private:
  std::string trenner_;
  int jahrOption_;
};

}  // namespace dravelrules_51_0

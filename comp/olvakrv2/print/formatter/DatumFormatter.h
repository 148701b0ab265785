#pragma once

#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

// Dates by the field's date pattern ("MM", "TTMM", "TT.MM.", "JJJJMMTT").
// A value shorter than its pattern reads is printed as stored.
class DatumFormatter : public DefaultFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

// Date ranges "TT.MM.JJJJ-TT.MM.JJJJ"; the Kennzahl value of three period
// fields is the part of the range within the tax year.
class DatumBereichFormatter : public DatumFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

// Day and month of the range's start and end within the tax year, "keinWert"
// when the range lies wholly before or after it; the digits of the value for
// a text that is no range of two full dates.
std::string kennzahlWertImSteuerjahr(const std::string& value, const std::string& steuerjahr);

}  // namespace olva::print2::businesslogic::formatter

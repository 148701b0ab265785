#pragma once

#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

// Numbers and amounts: areas "ha/a/m", years "JJJJ", else a decimal comma,
// two decimals where the field has two, and thousands separators.
class ZahlFormatter : public Formatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

class GeldMitCentFormatter : public ZahlFormatter {};
class GeldOhneCentFormatter : public ZahlFormatter {};

// The number text with a decimal comma, two decimals when asked, and
// thousands separators; the sign stays in front.
std::string formatZahl(const std::string& value, int nachkommastellen);
// "12345" gives "1/23/45".
std::string formatFlaeche(const std::string& value);

}  // namespace olva::print2::businesslogic::formatter

#pragma once

#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

// Yes fields: the page description's yes texts with "${wert}" filled in.
class JaFormatter : public DefaultFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

// Yes/no fields: the value that counts as yes is the field's "jaWert".
class JaNeinFormatter : public JaFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

// The text with every "${wert}" replaced by the value, or the value when the
// text is empty.
std::string fillWert(const std::string& text, const std::string& value);

}  // namespace olva::print2::businesslogic::formatter

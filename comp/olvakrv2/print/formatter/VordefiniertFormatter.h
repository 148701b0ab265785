#pragma once

#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

// Predefined field types: tax numbers in their Land's layout, Einheitswert
// file numbers in their notice form, e-mail domains in Unicode.
class VordefiniertFormatter : public DefaultFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

// Enumeration keys, or their display texts where the field asks for them.
class EnumerationFormatter : public DefaultFormatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

}  // namespace olva::print2::businesslogic::formatter

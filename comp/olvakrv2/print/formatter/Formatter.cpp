/*
 * Holds the basics the formatters share: reducing text to its digits, looking up a text variable
 * in one scope of the print state, and passing the stored value on unchanged as print and Kennzahl
 * text.
 */
#include "comp/olvakrv2/print/formatter/Formatter.h"

namespace olva::print2::businesslogic::formatter {

std::string digitsOnlyForPrint(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

std::string FieldContext::variable(int scope, const std::string& name) const {
  std::string value;
  // A missing store also gives empty text, so callers cannot tell it from an empty variable.
  if (const auto store = state_.getVariables(scope)) store->getStringVariable(name, value);
  return value;
}

std::string DefaultFormatter::format(std::string& output, const FieldContext& context,
                                     std::string* kennzahlWert) const {
  output = context.getField().getValue();
  if (kennzahlWert != nullptr) *kennzahlWert = output;
  return output;
}

}  // namespace olva::print2::businesslogic::formatter

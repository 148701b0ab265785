/*
 * Prints yes and yes/no fields with texts taken from global print variables, in which fillWert
 * puts the stored value for a placeholder. The plain yes formatter uses the "true" texts whatever
 * the value is; the yes/no formatter first compares the value with the local variable "jaWert".
 */
#include "comp/olvakrv2/print/formatter/JaFormatter.h"

#include "util/StringUtil.h"

namespace olva::print2::businesslogic::formatter {

namespace {
constexpr const char* kTrueDrucktext = "k_true_drucktext";
constexpr const char* kFalseDrucktext = "k_false_drucktext";
constexpr const char* kTrueKennzahltext = "k_true_kennzahltext";
constexpr const char* kJaWert = "jaWert";
}  // namespace

std::string fillWert(const std::string& text, const std::string& value) {
  // Text "Ja (${wert})" with value "1" gives "Ja (1)"; an empty text gives "1".
  return text.empty() ? value : util::replaceAll(text, "${wert}", value);
}

std::string JaFormatter::format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const {
  const std::string value = context.getField().getValue();
  output = fillWert(context.variable(FormatState::kScopeGlobal, kTrueDrucktext), value);
  if (kennzahlWert != nullptr) {
    *kennzahlWert = fillWert(context.variable(FormatState::kScopeGlobal, kTrueKennzahltext), value);
  }
  return output;
}

std::string JaNeinFormatter::format(std::string& output, const FieldContext& context,
                                    std::string* kennzahlWert) const {
  const std::string value = context.getField().getValue();
  // Without "jaWert" every value counts as no.
  std::string jaWert;
  const auto local = context.getState().getVariables(FormatState::kScopeLocal);
  const bool ja = local && local->getStringVariable(kJaWert, jaWert) && value == jaWert;
  const std::string jaText = context.variable(FormatState::kScopeGlobal, kTrueDrucktext);
  const std::string neinText = context.variable(FormatState::kScopeGlobal, kFalseDrucktext);
  // Literal "true" and "false" print the fixed words, chosen by the comparison with "jaWert" and
  // not by the literal itself.
  if (value == "true" || value == "false") {
    output = fillWert(ja ? "Ja" : "Nein", value);
  } else {
    output = fillWert(ja ? jaText : neinText, value);
  }
  // The Kennzahl uses the configured texts even where the fixed words were printed.
  if (kennzahlWert != nullptr) *kennzahlWert = fillWert(ja ? jaText : neinText, value);
  return output;
}

}  // namespace olva::print2::businesslogic::formatter

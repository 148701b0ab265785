#pragma once

#include "host/print/Components.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The host's conditions. Their parameters are the attributes of the
// "bedingung" element that names them; each reads "negiert": with "ja" (in
// any case) the result is inverted. Variables are looked up in the local
// store (which sees the global one), else in the global store.
//   Bedingung_istWahr        the variable "variable" is "ja", "true" or "1"
//   Bedingung_istGesetzt     the variable "variable" is set (any type, the
//                            empty text included)
//   Bedingung_variablenWert  the variable "variable" is set and reads as the
//                            text "wert"
//   Bedingung_arithmetisch   the variable "variable" holds a number (decimal
//                            comma or point, thousands points allowed) that
//                            compares with the number "wert" by "operator"
//                            (=, !=, <, <=, >, >=; = when absent); false when
//                            either is no number
class HostCondition : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract* instance) final;

 protected:
  virtual bool holds(FormatState& state) const = 0;
  std::string parameter(const char* name) const;
  // The variable named by "variable" as text; false when it is not set.
  bool variable(const FormatState& state, std::string& value) const;
};

class Bedingung_istWahr : public HostCondition {
 protected:
  bool holds(FormatState& state) const override;
};
class Bedingung_istGesetzt : public HostCondition {
 protected:
  bool holds(FormatState& state) const override;
};
class Bedingung_variablenWert : public HostCondition {
 protected:
  bool holds(FormatState& state) const override;
};
class Bedingung_arithmetisch : public HostCondition {
 protected:
  bool holds(FormatState& state) const override;
};

// A number text as the conditions read it; false for no number.
bool readNumber(const std::string& text, long double& number);

}  // namespace olva::print2::engine

#pragma GCC visibility pop

#pragma once

#include <string>

#include "host/print/Components.h"
#include "host/print/ObjectFactory.h"
#include "host/print/PrintElements.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The renderer component: its variable "benutzeKomponenten" lists the
// attendants in the order their hooks run.
class FormatTemplateRendererIndexed : public XMLConfigComponent {};

// Host conditions. Parameters are the attributes of the element that names
// the condition:
//   Bedingung_istWahr        the text variable "variable" is "ja", "true" or "1"
//   Bedingung_istGesetzt     the variable "variable" is set (any type)
//   Bedingung_variablenWert  the variable "variable" reads as the text "wert"
//   Bedingung_arithmetisch   the integer of "variable" (0 when unset or no
//                            number) compared by "operator" (=, !=, <, <=, >,
//                            >=) with the integer "wert"
// Variables are looked up in the local store (which sees the global one).
class Bedingung_istWahr : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) override;
};
class Bedingung_istGesetzt : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) override;
};
class Bedingung_variablenWert : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) override;
};
class Bedingung_arithmetisch : public FormatConditionalAssignmentPredicate {
 public:
  bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) override;
};

// The host's print elements. The engine lays out the plain vocabulary
// itself; the element classes place their attributes as a text ("text" or
// "name"), a line ("laenge", "winkel") or a box ("breite", "hoehe").
class XMLHaruElement : public XMLHaruBasePlaceable {
 public:
  explicit XMLHaruElement(std::string elementName) : XMLHaruBasePlaceable(std::move(elementName)) {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

// Registers the host classes: the renderer, the four conditions and the
// eleven XMLHaru element classes.
void registriereHostKlassen(ObjectFactory& factory);

}  // namespace olva::print2::engine

#pragma GCC visibility pop

#pragma once

#include <string>

#include "host/print/Components.h"

namespace olva::print2 {

// Base of the plug-in's conditions: lookups of the run's service and stores
// and the tests on the field being laid out. Conditions keep no state.
class Basic_Bedingung : public FormatConditionalAssignmentPredicate {
 protected:
  // These log at level 4 when there is none.
  static bool getDataSetService(const FormatState& state, BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service);
  static bool getVariables(const FormatState& state, int scope, BaseIntrusivePtr<FormatStateVariables>& variablen);
  static bool hatKennzahl(const DataField* feld);
  static bool hatMzi1(const DataField* feld);
  static bool hatUSB(const DataItemDataField* feld, const FormatState& state);
  static bool istSachbereichswechsel(const FormatState& state);
  // The field being laid out; null when there is none.
  static const DataField* aktuellesFeld(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service);
  // The field being laid out as a data item field; throws
  // IllegalStateException when it is none.
  static const DataItemDataField& aktuellesDataItemFeld(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service);
};

#define OLVA_BEDINGUNG(name)                                                              \
  class Bedingung_##name : public Basic_Bedingung {                                       \
   public:                                                                                \
    bool evaluate(FormatState& state, const FormatTemplateInstanceAbstract* instance) override; \
  };

// Client mode, not for the tax office, live print of a signed case.
OLVA_BEDINGUNG(nichtFuerFABestimmt)
// Client or unknown mode, not for the tax office, no live print.
OLVA_BEDINGUNG(istVorschau)
OLVA_BEDINGUNG(hatKennzahl)
OLVA_BEDINGUNG(hatKennzahl_istSachbereichswechsel)
OLVA_BEDINGUNG(hatKennzahl_keinSachbereichswechsel)
OLVA_BEDINGUNG(hatKennzahl_istErstesFeld)
OLVA_BEDINGUNG(hatMZI_1)
OLVA_BEDINGUNG(hatMZI_1_istSachbereichswechsel)
OLVA_BEDINGUNG(hatUSB)
OLVA_BEDINGUNG(hatUSB_hatKennzahl)
OLVA_BEDINGUNG(hatUSB_hatMZI_1_istSachbereichswechsel)
OLVA_BEDINGUNG(mitSendAuthVersendet)
// Document type "FZD", "FZDoMStB" or "KEeU", inverted by the parameter
// "negiert" = "ja" (in any case).
OLVA_BEDINGUNG(istFZDoderKEeU)
OLVA_BEDINGUNG(hatHilfsspalte)

#undef OLVA_BEDINGUNG

}  // namespace olva::print2

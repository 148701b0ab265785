#pragma once

#include <string>

#include "host/print/Components.h"

namespace olva::print2 {

// Fills the local stores of the layout for the units the engine walks: the
// spacing before a block's first field, the field's formatted value,
// Kennzahl, Sachbereich and RABE marking, form, Untersachbereich and Mzi
// numbers.
class BasicIteratorAttendant : public IteratorAttendant {
 public:
  void beginBlock(FormatState& state, Instance& instance) override;
  void beginFeld(FormatState& state, Instance& instance, DataField* feld) override;
  void beginVordruck(FormatState& state, Instance& instance, int nummer) override;
  void beginUntersachbereich(FormatState& state, Instance& instance, int nummer) override;
  void beginMziBereich(FormatState& state, Instance& instance, int nummer) override;

  virtual void formatiereWert(FormatState& state, const DataItemDataField& feld, std::string& wert,
                              std::string& kennzahlWert);
  virtual std::string getRechtsformText(const DataField& feld);
  virtual std::string mapReligionSchluessel(FormatState& state, const DataField& feld, int steuerjahr);

 protected:
  // These log at level 4 when there is none.
  static bool getDataSetService(const FormatState& state, BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service);
  static bool getVariables(const FormatState& state, int scope, BaseIntrusivePtr<FormatStateVariables>& variablen);
  static std::string getVeranlagungszeitraum(const FormatState& state);
  static void setzeAbstandVorErstemFeld(FormatStateVariables& lokal);
};

// Stores the Sachbereich of every printed field for the change test of the
// next one.
class ErklIteratorAttendant : public BasicIteratorAttendant {
 public:
  void endFeld(FormatState& state, Instance& instance, DataField* feld) override;
};

// The text of a legal-form key; "Schlüssel unbekannt" for any other text.
std::string rechtsformText(const std::string& schluessel);
// The text of a religion key for the tax year; null for key "10" (the free
// text decides) and the unknown-key text for keys without text.
const char* religionText(const std::string& schluessel, int steuerjahr);
// The identifier of the free religion text belonging to a religion field
// identifier ("0100402" gives "0100422"); empty for other identifiers.
std::string freieReligionKennung(const std::string& kennung);

inline constexpr const char* kSchluesselUnbekannt = "Schlüssel unbekannt";

}  // namespace olva::print2

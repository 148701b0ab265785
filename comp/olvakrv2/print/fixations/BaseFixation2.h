#pragma once

#include <string>
#include <vector>

#include "host/print/Components.h"
#include "host/print/IPrintDaten.h"

namespace olva::krv2 {
class KRVErklDaten;
}

namespace olva::print2::businesslogic {

// The exports every declaration print-out shares: run flags and modes, the
// program-version line, hash code, transmission time, field and debug
// variables, and the text builders of the header.
class BaseFixation2 : public FormatFixationExternalClass {
 public:
  // Five characters that begin the file names of the plug-in family; the
  // program-version line leaves them out of the plug-in name.
  static constexpr const char* kPluginFamilienPrefix = "tobri";

  using Variablen = BaseIntrusivePtr<FormatStateVariables>;
  using Service = BaseIntrusivePtr<DataSetServiceOlvaDataImpl>;
  using Daten = const plugin2::iface::IPrintDaten*;

  // Throws PrintException without data-set service, print data or global
  // variables.
  void fixiere(FormatState& state, std::vector<std::string> exportNames, const SimplyTypedMap& parameters,
               SimplyTypedMap& exportMap) override;
  void nachFixierung(FormatState&) override {}

  virtual bool exportSteuernummerLaenderformat(const plugin2::iface::IHostStNrDefinitionen& definitionen,
                                               const std::string& steuernummer, const SimplyTypedMap& parameters,
                                               SimplyTypedMap& exportMap, const std::string& variable);
  // Long form: a kind (0 to 3), a path prefix, a group of 9 and three groups
  // of 8 field names.
  virtual bool exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                              int nummer, const std::string& ueberschrift, int art, const std::string& pfadPrefix,
                              const std::vector<std::string>& a, const std::vector<std::string>& b,
                              const std::vector<std::string>& c, const std::vector<std::string>& d);
  // Short form: 16 field ids (name1, name2, name3, street, houseNumber,
  // houseNumberSuffix, postcode, place, placeAddition, postcode2, postBox,
  // postBoxPostcode, postBoxPlace, postcode3, telephone, email).
  virtual bool exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                              int nummer, const std::string& ueberschrift, const std::vector<std::string>& felder);
  // Throws boost::bad_lexical_cast for a period code that is no whole number.
  virtual bool exportZeitraum(SimplyTypedMap& exportMap, const std::string& variable, const std::string& jahr,
                              const std::string& zeitraumCode);
  // Throws PrintException without print data.
  virtual bool istSigniert(Daten printDaten);
  virtual void exportBlock103031(bool authentifiziert, bool bescheid, const std::string& nameLangSigniert,
                                 const std::string& nameKurzSigniert, const std::string& nameLangUnsigniert,
                                 const std::string& nameKurzUnsigniert, const std::string& nameUnterschriftlinie,
                                 const SimplyTypedMap& parameters, SimplyTypedMap& exportMap);
  virtual void exportSteuernamen(const Service& service, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap);
  virtual void exportOperatingMode(FormatState& state, FormatStateVariables& globals);
  virtual void exportProgrammversion(Daten printDaten, FormatStateVariables& globals, const SimplyTypedMap& parameters,
                                     SimplyTypedMap& exportMap);
  virtual void exportClientMode(FormatStateVariables&) {}
  virtual void exportServerMode(FormatStateVariables&) {}
  virtual std::string formatVersion(const std::string& version) const;
  virtual std::string formatPluginName(const std::string& name) const;
  virtual void exportHashcode(const std::string& hashcode, SimplyTypedMap& exportMap);
  virtual void exportUebermittlungszeitpunkt(Daten printDaten, SimplyTypedMap& exportMap);
  virtual void exportDebugVariables(FormatState& state, SimplyTypedMap& exportMap, const std::string& basisName);
  virtual void exportIstSigniert(FormatStateVariables& globals, Daten printDaten);
  virtual void exportTestmerker(const Service& service, SimplyTypedMap& exportMap);
  virtual void exportDruckmodus(int druckmodus, SimplyTypedMap& exportMap);
  virtual void exportFeldvariablen(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                                   const std::string& listenName, bool optional);

  void exportFinanzamtname(Daten printDaten, SimplyTypedMap& exportMap);
  void exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& exportMap);
  void exportAusgabedateiname(const plugin2::iface::IControlData* control, const std::string& zeitraum,
                              const std::string& steuernummerTeil, SimplyTypedMap& exportMap);
  // Simple form: 6 field ids (name, street line, postcode, place, telephone, email).
  void exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap, int nummer,
                      const std::string& ueberschrift, const std::string& name, const std::string& strasse,
                      const std::string& plz, const std::string& ort, const std::string& telefon,
                      const std::string& email);
};

// The print mode of the run (the host's print-mode variable, 0 when absent).
int druckmodus(const FormatStateVariables& globals);
// The text of the parameter, empty when absent.
std::string parameter(const SimplyTypedMap& parameters, const std::string& name);
// The value of a field found through the data-set service; false when the id
// is empty or the field is not there.
bool feldWert(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service, const std::string& feldId,
              std::string& wert);

}  // namespace olva::print2::businesslogic

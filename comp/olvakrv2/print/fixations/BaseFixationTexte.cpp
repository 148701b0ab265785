// The header texts of BaseFixation2.
#include <array>

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"
#include "util/Conversions.h"
#include "util/GermanNumberText.h"
#include "util/StringUtil.h"

namespace olva::print2::businesslogic {

using krv2::LogLine;
using namespace variablen;

namespace {

// For nummer 1 and ".name" the result is the prefix followed by "1.name"; the number keeps several
// sender blocks apart in one export map.
std::string absenderVariable(int nummer, const char* teil) { return kAbsenderPrefix + util::toString(nummer) + teil; }

// " " + the value when found, else nothing.
std::string mitBlank(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service, const std::string& feldId) {
  // A found field with an empty value still gives a single blank, so an empty result means the
  // field was not found. The post-box branches of exportAbsender choose their fallback by this.
  std::string wert;
  return feldWert(service, feldId, wert) ? " " + wert : std::string();
}

// The pieces up to and including each ". ", without the blank; the rest last.
std::vector<std::string> saetze(const std::string& text) {
  // "Satz eins. Satz zwei." gives "Satz eins." and "Satz zwei.". A point followed by a blank
  // splits inside an abbreviation too, so "z. B. so" gives three pieces. The result holds at least
  // one piece, an empty one for empty text.
  std::vector<std::string> stuecke;
  std::size_t start = 0;
  for (std::size_t punkt = text.find(". "); punkt != std::string::npos; punkt = text.find(". ", start)) {
    stuecke.push_back(text.substr(start, punkt + 1 - start));
    start = punkt + 2;
  }
  stuecke.push_back(text.substr(start));
  return stuecke;
}

}  // namespace

// The name needs receiver id "F", definitions and a lookup that returns 0. If one of these fails,
// an error is logged and the receiver's number is exported in its place. Null print data or a
// payload block that is absent or no KRVDaten leaves the variable unset.
void BaseFixation2::exportFinanzamtname(Daten daten, SimplyTypedMap& exportMap) {
  if (daten == nullptr) {
    LogLine(krv2::kLogError) << "Steuerfall ist nicht gesetzt!";
    return;
  }
  const auto* block = dynamic_cast<const krv2::KRVDaten*>(daten->getNutzdatenblock());
  if (block == nullptr) {
    LogLine(krv2::kLogError) << "Steuerfalldaten liegen nicht im erwarteten Format vor";
    return;
  }
  const std::string& empfaenger = block->getEmpfaenger();
  const auto* definitionen = daten->getDefinitionen();
  if (block->getEmpfaengerId() == "F" && definitionen != nullptr) {
    std::string zeile1, zeile2, land, kuerzel, reserve;
    if (definitionen->getFinanzamtName(empfaenger, zeile1, zeile2, land, kuerzel, reserve, 0) == 0) {
      exportMap.setStringVariable(kFinanzamtname, zeile2.empty() ? zeile1 : zeile1 + " " + zeile2);
      return;
    }
  }
  LogLine(krv2::kLogError) << "Kann Namen fuer Finanzamt mit Nr=" << empfaenger << " nicht ermitteln - vermerke Nummer";
  exportMap.setStringVariable(kFinanzamtname, empfaenger);
}

// The four name parameters hold field ids, not names. Values "Muster", "Anna", "Muster" and
// "Bernd", surname first, give "Muster Anna und Muster Bernd"; if the second surname field is
// absent, the result is "Muster Anna und Bernd".
void BaseFixation2::exportSteuernamen(const Service& service, const SimplyTypedMap& parameters,
                                      SimplyTypedMap& exportMap) {
  const std::string nachname1 = parameter(parameters, kParamStpfl1Nachname);
  const std::string vorname1 = parameter(parameters, kParamStpfl1Vorname);
  const std::string nachname2 = parameter(parameters, kParamStpfl2Nachname);
  const std::string vorname2 = parameter(parameters, kParamStpfl2Vorname);
  // Without an id for the first person the step ends with no log entry, even if ids for the second
  // are given.
  if (nachname1.empty() && vorname1.empty()) return;
  std::string name;
  std::string wert;
  if (feldWert(service, nachname1, wert)) name = wert;
  if (feldWert(service, vorname1, wert)) name += " " + wert;
  // Removes the blank that a lone first name brings along, and makes blank values count as no
  // name; the second person is then not looked up.
  name = util::trim(name, " \t\r\n");
  if (!name.empty()) {
    bool und = false;
    if (feldWert(service, nachname2, wert)) {
      name += " und " + wert;
      und = true;
    }
    if (feldWert(service, vorname2, wert)) name += (und ? " " : " und ") + wert;
    exportMap.setStringVariable(kSteuernamen, util::trim(name, " \t\r\n"));
    return;
  }
  // Exactly "ja" exports an empty name; otherwise the variable stays unset and the error is
  // logged.
  if (parameter(parameters, kParamNameOptional) == "ja") {
    exportMap.setStringVariable(kSteuernamen, "");
    return;
  }
  LogLine(krv2::kLogError) << "Name(n) fuer Steuerpflichtige(r) nicht exportierbar! Entweder >" << nachname1
                           << "< oder >" << vorname1 << "< muss im Nutzdatensatz vorhanden sein.";
}

void BaseFixation2::exportUnterfallart(const std::string& unterfallart, SimplyTypedMap& exportMap) {
  exportMap.setStringVariable(kUnterfallart, unterfallart);
}

// Signature and bescheid pick one of four parameter names, whose text is exported. The document
// type is read from the export map, so kDokumentTyp must be set there before this call; otherwise
// istFreigabeDokument tests an empty type. The signature line is set for unsigned print-outs only.
void BaseFixation2::exportBlock103031(bool authentifiziert, bool bescheid, const std::string& nameLangSigniert,
                                      const std::string& nameKurzSigniert, const std::string& nameLangUnsigniert,
                                      const std::string& nameKurzUnsigniert, const std::string& nameUnterschriftlinie,
                                      const SimplyTypedMap& parameters, SimplyTypedMap& exportMap) {
  std::string typ;
  exportMap.getStringVariable(kDokumentTyp, typ);
  if (!authentifiziert) {
    exportMap.setStringVariable(kBlock103031, parameter(parameters, bescheid ? nameLangUnsigniert : nameKurzUnsigniert));
    exportMap.setStringVariable(kBlock1030Unterschriftlinie, parameter(parameters, nameUnterschriftlinie));
    return;
  }
  const std::string text = parameter(parameters, bescheid ? nameLangSigniert : nameKurzSigniert);
  if (!istFreigabeDokument(typ)) {
    exportMap.setStringVariable(kBlock103031, text);
    return;
  }
  // These document types get their text sentence by sentence, numbered from 1: "Satz eins. Satz
  // zwei." fills the variables ending in ".1" and ".2". The plain variable then holds "-" instead
  // of the text.
  const std::vector<std::string> stuecke = saetze(text);
  for (std::size_t i = 0; i < stuecke.size(); ++i) {
    exportMap.setStringVariable(std::string(kBlock103031) + "." + util::toString(static_cast<int>(i + 1)), stuecke[i]);
  }
  exportMap.setStringVariable(kBlock103031, "-");
}

// The parts are joined without separators and must bring their own: "2023", "_A" and "_7" give
// "2023_A_7.pdf", or "2023_A_7_Preview.pdf" for a preview. Null control data means no name part
// and no preview.
void BaseFixation2::exportAusgabedateiname(const plugin2::iface::IControlData* control, const std::string& zeitraum,
                                           const std::string& steuernummerTeil, SimplyTypedMap& exportMap) {
  const auto* transfer = control == nullptr ? nullptr : control->getTransferParameters();
  const std::string namensteil = transfer == nullptr ? std::string() : transfer->getAusgabenamenTeil();
  const bool vorschau = control != nullptr && control->isVorschau();
  exportMap.setStringVariable(kAusgabedateiname,
                              zeitraum + namensteil + steuernummerTeil + (vorschau ? "_Preview" : "") + ".pdf");
}

// toLaenderformat reports success with 0. On any other result the variable is not set and the
// caller learns of it by false.
bool BaseFixation2::exportSteuernummerLaenderformat(const plugin2::iface::IHostStNrDefinitionen& definitionen,
                                                    const std::string& steuernummer,
                                                    const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                                                    const std::string& variable) {
  std::string laenderformat;
  if (definitionen.toLaenderformat(steuernummer, laenderformat) != 0) {
    LogLine(krv2::kLogError) << "Kann Steuernummer nicht in das laenderspezifische Format konvertieren";
    return false;
  }
  exportMap.setStringVariable(variable, parameter(parameters, kParamPrefixSteuernummer) + laenderformat);
  return true;
}

// With year "2023", code "03" gives "März 2023", "42" gives "2. Kalendervierteljahr 2023", and
// "19" or an empty code gives "Kalenderjahr 2023". An unlisted number such as 13 is logged and
// leaves " 2023"; the method still returns true.
bool BaseFixation2::exportZeitraum(SimplyTypedMap& exportMap, const std::string& variable, const std::string& jahr,
                                   const std::string& zeitraumCode) {
  static constexpr std::array<const char*, 12> kMonate{"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  std::string zeitraum;
  if (zeitraumCode.empty()) {
    zeitraum = "Kalenderjahr";
  } else {
    // Runs before the export, so a code that cannot be converted throws and leaves the variable
    // untouched.
    const int code = boost::lexical_cast<int>(zeitraumCode);
    if (code >= 1 && code <= 12) {
      zeitraum = kMonate[static_cast<std::size_t>(code - 1)];
    } else if (code == 19) {
      zeitraum = "Kalenderjahr";
    } else if (code >= 41 && code <= 44) {
      zeitraum = util::toString(code - 40) + ". Kalendervierteljahr";
    } else {
      LogLine(krv2::kLogError) << "Quartal/Monat im Veranlagungszeitraum nicht aufloesbar: " << zeitraumCode
                               << " - wird ignoriert";
    }
  }
  exportMap.setStringVariable(variable, zeitraum + " " + jahr);
  return true;
}

// Exports nothing and returns false unless name1 or name3 is found; name2 alone does not suffice.
bool BaseFixation2::exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                                   int nummer, const std::string& ueberschrift, const std::vector<std::string>& f) {
  const Service service = getDataSetService(state);
  if (!service) {
    LogLine(krv2::kLogError) << "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!";
    return false;
  }
  // A list shorter than 16 is allowed: a missing position gives an empty id, which feldWert
  // reports as not found.
  const auto id = [&f](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
  std::string name1, name2, name3, wert;
  const bool hatName1 = feldWert(service, id(0), name1);
  const bool hatName3 = feldWert(service, id(2), name3);
  if (!hatName1 && !hatName3) return false;
  std::string name = hatName1 ? name1 + " " : std::string();
  if (feldWert(service, id(1), name2)) name += name2;
  if (hatName3) name = util::trim(name + " " + name3, " \t\r\n");
  exportMap.setStringVariable(absenderVariable(nummer, ".name"), name);
  exportMap.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);

  std::string strasse;
  feldWert(service, id(3), strasse);
  if (feldWert(service, id(4), wert)) strasse += " " + util::normalizeNumberText(wert);
  strasse += mitBlank(service, id(5));
  std::string plzOrt;
  std::string ort;
  const bool hatOrt = feldWert(service, id(7), ort);
  // The first of these fields found decides the address form: postcode, postcode2, postcode3, then
  // post box. The place addition is used with postcode2 alone. If none is found, .plzort is
  // exported empty even when a place exists.
  if (feldWert(service, id(6), wert)) {
    plzOrt = wert + (hatOrt ? " " + ort : std::string());
  } else if (feldWert(service, id(9), wert)) {
    plzOrt = wert + (hatOrt ? " " + ort : std::string()) + mitBlank(service, id(8));
  } else if (feldWert(service, id(13), wert)) {
    const std::string postfachOrt = mitBlank(service, id(12));
    plzOrt = wert + (!postfachOrt.empty() ? postfachOrt : hatOrt ? " " + ort : std::string());
  } else if (feldWert(service, id(10), wert)) {
    // Replaces the street collected above. Post box "12" with postcode "99999", no post-box place
    // field and the place "Ort" gives "Postfach 12" and "99999 Ort".
    strasse = "Postfach " + wert;
    feldWert(service, id(11), plzOrt);
    const std::string postfachOrt = mitBlank(service, id(12));
    plzOrt += !postfachOrt.empty() ? postfachOrt : hatOrt ? " " + ort : std::string();
  }
  if (!strasse.empty()) exportMap.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), strasse);
  exportMap.setStringVariable(absenderVariable(nummer, ".plzort"), plzOrt);
  exportDataField(state, id(14), exportMap, absenderVariable(nummer, ".telefonnr"), true,
                  parameter(parameters, kParamAbsenderTelefon));
  if (!id(15).empty()) {
    exportDataField(state, id(15), exportMap, absenderVariable(nummer, ".email"), true,
                    parameter(parameters, kParamAbsenderEmail));
  }
  return true;
}

// The kind selects the name entries in group a, and the address comes from the first of b, c and d
// whose key field exists. The heading is exported before kind and name are checked, so a false
// result can leave a heading without a name.
bool BaseFixation2::exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                                   int nummer, const std::string& ueberschrift, int art, const std::string& pfadPrefix,
                                   const std::vector<std::string>& a, const std::vector<std::string>& b,
                                   const std::vector<std::string>& c, const std::vector<std::string>& d) {
  const Service service = getDataSetService(state);
  if (!service) {
    LogLine(krv2::kLogError) << "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!";
    return false;
  }
  // An empty or missing entry must not turn into the bare prefix, which would then be looked up as
  // an id; the empty id makes feldWert return false.
  const auto feld = [&pfadPrefix](const std::vector<std::string>& gruppe, std::size_t i) {
    return i < gruppe.size() && !gruppe[i].empty() ? pfadPrefix + gruppe[i] : std::string();
  };
  const auto wertVon = [&](const std::vector<std::string>& gruppe, std::size_t i) {
    std::string wert;
    feldWert(service, feld(gruppe, i), wert);
    return wert;
  };
  const auto gefunden = [&](const std::vector<std::string>& gruppe, std::size_t i) {
    std::string wert;
    return feldWert(service, feld(gruppe, i), wert);
  };
  exportMap.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);
  std::string name;
  switch (art) {
    case 0:
      // Entries 0, 3 and 4 holding "X", "Y" and "Z" give "X Y Z". The other kinds take a single
      // entry.
      if (gefunden(a, 0)) name = wertVon(a, 0) + " ";
      name += wertVon(a, 3) + mitBlank(service, feld(a, 4));
      break;
    case 1:
    case 3:
      name = wertVon(a, 4);
      break;
    case 2:
      name = wertVon(a, 1);
      break;
    default:
      return false;
  }
  if (name.empty()) return false;
  exportMap.setStringVariable(absenderVariable(nummer, ".name"), util::trim(name, " \t\r\n"));
  std::string strasse;
  std::string plzOrt;
  // Entry 4 must exist for b or c to be chosen, entry 7 for d. Groups are not mixed, so a b
  // without a street still wins over a complete c.
  if (gefunden(b, 4)) {
    strasse = wertVon(b, 0) + mitBlank(service, feld(b, 1)) + mitBlank(service, feld(b, 2));
    plzOrt = wertVon(b, 4) + mitBlank(service, feld(b, 5));
  } else if (gefunden(c, 4)) {
    strasse = wertVon(c, 0) + mitBlank(service, feld(c, 1)) + mitBlank(service, feld(c, 2));
    // Entry 6 goes in front when present: "D", "1000" and "Ort" give "D 1000 Ort". Without it the
    // text starts with a blank, which the trim below removes.
    plzOrt = (gefunden(c, 6) ? wertVon(c, 6) : std::string()) + " " + wertVon(c, 4) + mitBlank(service, feld(c, 5));
  } else if (gefunden(d, 7)) {
    strasse = "Postfach " + wertVon(d, 7);
    plzOrt = wertVon(d, 4) + mitBlank(service, feld(d, 5));
  }
  strasse = util::trim(strasse, " \t\r\n");
  if (!strasse.empty()) exportMap.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), strasse);
  exportMap.setStringVariable(absenderVariable(nummer, ".plzort"), util::trim(plzOrt, " \t\r\n"));
  exportDataField(state, feld(a, 7), exportMap, absenderVariable(nummer, ".telefonnr"), true,
                  parameter(parameters, kParamAbsenderTelefon));
  // Group a may end before entry 8; the e-mail is then skipped.
  if (a.size() > 8 && !a[8].empty()) {
    exportDataField(state, feld(a, 8), exportMap, absenderVariable(nummer, ".email"), true,
                    parameter(parameters, kParamAbsenderEmail));
  }
  return true;
}

// Unlike the other two forms, this one returns no result and does not insist on a name: heading,
// name, street and place are exported even when empty, because a field not found leaves its string
// empty.
void BaseFixation2::exportAbsender(FormatState& state, const SimplyTypedMap& parameters, SimplyTypedMap& exportMap,
                                   int nummer, const std::string& ueberschrift, const std::string& nameId,
                                   const std::string& strasseId, const std::string& plzId, const std::string& ortId,
                                   const std::string& telefonId, const std::string& emailId) {
  const Service service = getDataSetService(state);
  if (!service) {
    LogLine(krv2::kLogError) << "Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!";
    return;
  }
  std::string name, strasse, plz, ort, telefon, email;
  feldWert(service, nameId, name);
  feldWert(service, strasseId, strasse);
  feldWert(service, plzId, plz);
  feldWert(service, ortId, ort);
  feldWert(service, telefonId, telefon);
  feldWert(service, emailId, email);
  exportMap.setStringVariable(absenderVariable(nummer, ".ueberschrift"), ueberschrift);
  exportMap.setStringVariable(absenderVariable(nummer, ".name"), name);
  exportMap.setStringVariable(absenderVariable(nummer, ".strasseMitHausNr"), strasse);
  // "99999" and "Ort" give "99999 Ort"; without a postcode the place stands alone, with no leading
  // blank.
  exportMap.setStringVariable(absenderVariable(nummer, ".plzort"), plz.empty() ? ort : plz + " " + ort);
  // Telephone and e-mail stay unset when empty, so the text the parameters put in front of them is
  // not exported by itself.
  if (!telefon.empty()) {
    exportMap.setStringVariable(absenderVariable(nummer, ".telefonnr"),
                                parameter(parameters, kParamAbsenderTelefon) + telefon);
  }
  if (!email.empty()) {
    exportMap.setStringVariable(absenderVariable(nummer, ".email"), parameter(parameters, kParamAbsenderEmail) + email);
  }
}

}  // namespace olva::print2::businesslogic

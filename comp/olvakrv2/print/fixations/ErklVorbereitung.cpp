/*
 * Fills the export map with the header values of a printed declaration and chooses its document
 * type. fixiere lets the base fixation write into the map first, then adds date of issue,
 * signature block, tax number, period, telephone and output name to that same map.
 * bestimmeDokumenttyp is a separate static step. exportTelefonnummer reads the type it stores, so
 * it has to run before fixiere wherever the telephone variable depends on the type. Without print
 * data or a declaration block fixiere exports nothing.
 */
#include "comp/olvakrv2/print/fixations/ErklVorbereitung.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/print/PrintVariablen.h"
#include "comp/olvakrv2/print/fixations/BaseFixation2.h"
#include "util/GermanNumberText.h"
#include "util/StringUtil.h"
#include "util/date/OlvaDate.h"

namespace olva::print2 {

using businesslogic::BaseFixation2;
using businesslogic::parameter;
using krv2::LogLine;
using namespace variablen;

const krv2::KRVErklDaten* druckErklaerung(plugin2::iface::IPrintDaten* daten, const char* formatMeldung) {
  if (daten == nullptr) {
    LogLine(krv2::kLogError)
        << "Keine Steuerfalldaten vorhanden. Besteht eine OlvaData Anbindung? Klasse nicht funktionsfaehig!";
    return nullptr;
  }
  // dynamic_cast yields null for a missing block as well as for a block of another type, so both
  // end in formatMeldung. The pointer refers to the block held by daten and must not be deleted by
  // the caller.
  const auto* erklaerung = dynamic_cast<const krv2::KRVErklDaten*>(daten->getNutzdatenblock());
  if (erklaerung == nullptr) LogLine(krv2::kLogError) << formatMeldung;
  return erklaerung;
}

// The value is read before the iterator is advanced, so only the entry it starts at is compared; a
// "1" further on does not count.
bool feldIstEins(const plugin2::iface::IPrintDaten& printDaten, const std::string& feld) {
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> it;
  return printDaten.getDatenIteratorAb(feld, it) && it && it->hasNext() && it->getWert() == "1";
}

// Missing control data or missing transfer parameters count as not authenticated.
bool istAuthentifiziert(const plugin2::iface::IPrintDaten& printDaten) {
  const auto* control = printDaten.getControlData();
  const auto* transfer = control == nullptr ? nullptr : control->getTransferParameters();
  return transfer != nullptr && transfer->isAuthenticated();
}

std::string waehleDokumenttyp(plugin2::iface::IPrintDaten& daten, bool mitwirkung) {
  const auto* control = daten.getControlData();
  // The request for no document type is tested first, so it wins over adviser and authentication
  // and leaves the status of the print data untouched.
  if (control != nullptr && control->isOhneDokumenttyp()) return kDokumentOhne;
  // An adviser alone is enough to get past this line; authentication matters only without one.
  if (!mitwirkung && !istAuthentifiziert(daten)) return kDokumentKE;
  daten.setStatus(1);
  return mitwirkung ? kDokumentFZD : kDokumentFZDoMStB;
}

void ErklVorbereitung::fixiere(FormatState& state, std::vector<std::string> exportNames,
                               const SimplyTypedMap& parameters, SimplyTypedMap& exportMap) {
  const auto service = getDataSetService(state);
  // Without a data set service the method ends silently; the cases after it are logged by
  // druckErklaerung.
  if (!service) return;
  plugin2::iface::IPrintDaten* daten = service->getPrintDaten();
  const auto* erklaerung = druckErklaerung(daten, "Steuerfalldaten liegen in einem unbekannten Format vor");
  // A declaration can only come from non-null print data, so daten is dereferenced below without
  // another check.
  if (erklaerung == nullptr) return;
  BaseFixation2 basis;
  // Has to precede the reads of exportMap below, so that a transmission date it may set is seen.
  basis.fixiere(state, exportNames, parameters, exportMap);
  basis.exportFinanzamtname(daten, exportMap);
  basis.exportSteuernamen(service, parameters, exportMap);
  basis.exportUnterfallart(erklaerung->getUnterfallart(), exportMap);

  // The date of issue is the transmission date if the map holds one, else the current date of the
  // machine, as in 05.03.2021.
  std::string ausfertigung;
  exportMap.getStringVariable(kUebermittlungDatum, ausfertigung);
  if (ausfertigung.empty()) {
    LogLine(krv2::kLogProgress) << "Lokale Rechnerzeit ermitteln.";
    ausfertigung = util::OlvaDate().format("%d.%m.%Y");
  }
  exportMap.setStringVariable(kAusfertigungsdatum, ausfertigung);

  std::string wert;
  // Field 0100076 is looked up only when the declaration itself gives neither "ja" nor "1".
  const bool bescheid = erklaerung->getBescheid() == "ja" || erklaerung->getBescheid() == "1" ||
                        (getFeldwert(state, "0100076", wert) && wert == "1");
  basis.exportBlock103031(istAuthentifiziert(*daten), bescheid, kParam1031Lang, kParam1031Kurz, kParam1030Lang,
                          kParam1030Kurz, kParam1030Unterschriftlinie, parameters, exportMap);
  exportSteuernummerOderOrdnungsbegriff(service, *daten, parameters, exportMap);
  exportMap.setStringVariable(kTelenummer, erklaerung->getTeleNummer());
  exportMap.setStringVariable(kVorgang, erklaerung->getVorgang());
  exportVeranlagungszeitraum(erklaerung->getZeitraum(), exportMap);
  exportTelefonnummer(service, parameters, exportMap);
  exportMap.setStringVariable(kCopyright, erklaerung->getCopyright());
  exportAusgabedateiname(daten->getControlData(), *erklaerung, exportMap);
}

bool ErklVorbereitung::getFeldwert(FormatState& state, const std::string& feldId, std::string& wert) {
  return businesslogic::feldWert(getDataSetService(state), feldId, wert);
}

// Fills the three tax number variables (first page, its second variant, following pages) by the
// kind of number: "S", "O" or "A". The result is false only when the block is no declaration; an
// unknown kind or a failed conversion is logged, sets none of the three and still returns true.
bool ErklVorbereitung::exportSteuernummerOderOrdnungsbegriff(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>&,
                                                             const plugin2::iface::IPrintDaten& daten,
                                                             const SimplyTypedMap& parameters,
                                                             SimplyTypedMap& exportMap) {
  const auto* erklaerung = dynamic_cast<const krv2::KRVErklDaten*>(daten.getNutzdatenblock());
  if (erklaerung == nullptr) {
    LogLine(krv2::kLogError) << "Steuerfalldaten liegen in einem unbekannten Format vor";
    return false;
  }
  const auto setze = [&exportMap](const std::string& seite1, const std::string& seite1Sb, const std::string& folge) {
    exportMap.setStringVariable(kStNrSeite1, seite1);
    exportMap.setStringVariable(kStNrSeite1Sb, seite1Sb);
    exportMap.setStringVariable(kStNrSeite2ff, folge);
  };
  const std::string art = erklaerung->getOrdNrArt();
  const auto* definitionen = daten.getDefinitionen();
  if (art == "S") {
    std::string laenderformat;
    // Without definitions the text stays empty and only the prefix is printed.
    if (definitionen != nullptr) definitionen->toLaenderformat(erklaerung->getStNr(), laenderformat);
    const std::string text = parameter(parameters, kParamPrefixSteuernummer) + util::trim(laenderformat, " \t\r\n");
    setze(text, text, text);
  } else if (art == "O") {
    const std::string prefix = parameter(parameters, kParamPrefixOrdnungsbegriff);
    const std::string ersteSeite = parameter(parameters, kParamOrdnungsbegriffSeite1);
    // A first-page parameter replaces the number on page one only. With prefix "Nr. ", number
    // "123" and parameter "siehe Anlage", page one gets "Nr. siehe Anlage" and the following pages
    // "Nr. 123". The second variant is a single blank.
    setze(prefix + (ersteSeite.empty() ? erklaerung->getStNr() : ersteSeite), " ", prefix + erklaerung->getStNr());
  } else if (art == "A") {
    const std::string aktenzeichen = erklaerung->getWert(krv2::KRVIdentifier::fromPath("/Vorsatz/Aktenzeichen", true));
    std::string bescheidform;
    // Zero is the success code of the conversion.
    if (definitionen == nullptr || definitionen->convertToBescheidEWAz(aktenzeichen, bescheidform) != 0) {
      LogLine(krv2::kLogError) << "convertToBescheidEWAz: ";
      return true;
    }
    const std::string text = "Aktenzeichen: " + bescheidform;
    setze(text, text, text);
  } else {
    LogLine(krv2::kLogError) << "Weder Steuernummer oder Einheitswert-Aktenzeichen noch Ordnungsbegriff sind verfuegbar!";
  }
  return true;
}

// Leaves the map unchanged when the field is not found.
void ErklVorbereitung::exportTelefonnummer(const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service,
                                           const SimplyTypedMap& parameters, SimplyTypedMap& exportMap) {
  const std::string feldId = parameter(parameters, kParamTelefonFeldid);
  std::string wert;
  if (!businesslogic::feldWert(service, feldId, wert)) {
    LogLine(krv2::kLogDetail) << "Daten für das Feld " << feldId
                              << " (Telefonnummer im Bereich Mitwirkung) wurden nicht gefunden.";
    return;
  }
  const std::string prefix = parameter(parameters, kParamTelefonPrefix);
  std::string typ;
  exportMap.getStringVariable(kDokumentTyp, typ);
  // The prefix goes only before a plain integer: prefix "0" and value "891234" give "0891234",
  // while a number already written with separators is kept as it is.
  if (!prefix.empty() && util::isInteger(wert)) wert = prefix + wert;
  // The type decides which variable receives the number. It must be in the map by now; if it is
  // absent, typ is empty when it is tested.
  exportMap.setStringVariable(istFreigabeDokument(typ) ? kBeraterTelefonEnde : kBeraterTelefon, wert);
}

void ErklVorbereitung::exportVeranlagungszeitraum(const std::string& zeitraum, SimplyTypedMap& exportMap) {
  exportMap.setStringVariable(kVeranlagungszeitraum, zeitraum);
  // Takes the third and fourth character, so "2021" gives "21". The length test keeps substr from
  // throwing on an empty or one-character period and makes the short form empty.
  exportMap.setStringVariable(kVeranlagungszeitraumKurz, zeitraum.size() > 2 ? zeitraum.substr(2, 2) : std::string());
}

void ErklVorbereitung::exportAusgabedateiname(const plugin2::iface::IControlData* control,
                                              const krv2::KRVErklDaten& erklaerung, SimplyTypedMap& exportMap) {
  // Joins the number and the IDs present with underscores: "123", "45" and "67" give "123_45_67",
  // and without the first ID "123_67". No underscore is left for an absent ID.
  std::string steuernummerTeil = erklaerung.getStNr();
  if (!erklaerung.getID().empty()) steuernummerTeil += "_" + erklaerung.getID();
  if (!erklaerung.getIDEhefrau().empty()) steuernummerTeil += "_" + erklaerung.getIDEhefrau();
  BaseFixation2().exportAusgabedateiname(control, erklaerung.getZeitraum(), steuernummerTeil, exportMap);
}

// Without print data it returns the "no document type" value and writes nothing to the map, not
// even the type.
std::string ErklVorbereitung::bestimmeDokumenttyp(const std::string& mitwirkungFeld, int zeitraum,
                                                  const BaseIntrusivePtr<DataSetServiceOlvaDataImpl>& service,
                                                  const SimplyTypedMap& parameters, SimplyTypedMap& exportMap) {
  plugin2::iface::IPrintDaten* daten = service ? service->getPrintDaten() : nullptr;
  std::string typ = kDokumentOhne;
  if (daten == nullptr) return typ;
  std::string pfad;
  // The field is first translated to its path in the print data; a field without a path counts as
  // no adviser.
  const bool mitwirkung = daten->getPfadName(mitwirkungFeld, pfad) && feldIstEins(*daten, pfad);
  if (mitwirkung) exportMap.setStringVariable(kMitwirkungBerater, parameter(parameters, kParamMitwirkungBerater));
  // For periods before 2017 the type stays "none" and the addition to the signature block is not
  // written. From 2017 on an adviser blanks that addition, otherwise it comes from the parameters.
  if (zeitraum >= 2017) {
    typ = waehleDokumenttyp(*daten, mitwirkung);
    exportMap.setStringVariable(kBlock103031Zusatz, mitwirkung ? std::string() : parameter(parameters, kParamBlock103031Zusatz));
  }
  exportMap.setStringVariable(kDokumentTyp, typ);
  return typ;
}

}  // namespace olva::print2

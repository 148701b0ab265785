/*
 * Turns numeric result codes into the German texts shown in reports. The texts stand in one
 * constant table ordered by code, joined from literal numbers and from constants of the host and
 * the print engine, and lookups search it by halving. That search is right only while the order
 * holds, which the build itself checks. A code without an entry still gets a text, so callers need
 * no failure path. Whether a code counts as a finding or a success is decided apart from the
 * table.
 */
#include "host/cli/ResultCodes.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/api/HostCodes.h"
#include "host/print/engine/HaruEngine.h"

namespace olva::subhost {
namespace {

using Entry = std::pair<std::int32_t, const char*>;

// Sorted by code.
constexpr std::array kMeanings = {
    Entry{0, "ohne Fehler"},
    Entry{10010,
          "Ordnungsnummernart S mit Empfänger-Id F, aber die ersten vier Stellen der Steuernummer sind "
          "nicht der Empfänger"},
    Entry{10150, "ArtRueckuebermittlung passt nicht zur Anforderung des Bescheids"},
    Entry{10422, "der Empfänger fehlt oder hat bei einer Erklärung die Id L"},
    Entry{10441, "nicht authentifizierte Übermittlung mit einem Wert im Feld E3000013"},
    Entry{10442, "authentifizierte Übermittlung ohne Wert im Feld E3000013"},
    Entry{610001001, "Laufzeitfehler beim Lesen der Nutzdaten eines Blocks oder beim Druck"},
    Entry{610001002, "Fehler gefunden und gemeldet"},
    Entry{610001003, "nur Hinweise gefunden"},
    Entry{610001008, "Auswahlliste: nichts gefunden"},
    Entry{610001014, "eine Abfrage beim System ist gescheitert"},
    Entry{610001017, "inkonsistenter Zustand: Nutzdaten nicht im erwarteten Format oder keine Erklärungsdaten"},
    Entry{610001019,
          "in den Einstellungen ist ein Test-Datum gesetzt, die Anfrage ist aber ein Echtfall: --testfall fehlt"},
    Entry{610001032, "interner Fehler des Plug-ins, etwa bei Meta-Daten, Ordnungsbegriff, Validierung oder XML"},
    Entry{610001038, "der Empfänger eines Blocks ist keine gültige Bundesfinanzamtsnummer"},
    Entry{610001048, "der öffentliche Schlüssel in SchluesselRueckuebermittlung ist ungültig"},
    Entry{610001053, "ein Pfad kann nicht gelesen werden"},
    Entry{610001528, "der Empfänger eines Blocks ist kein gültiger Landescode"},
    Entry{610001861, "das Test-Datum der Einstellungen kann nicht ausgewertet werden, erwartet wird JJJJMMTThhmmss"},
    Entry{610001865, "ein NutzdatenTicket kommt mehrfach vor"},
    Entry{610001869, "Empfänger oder Empfänger-Id im NutzdatenHeader passt nicht zur Art des Empfängers"},
    Entry{610301001, "kein Leser für die Nutzdaten"},
    Entry{610301006,
          "Transferdokument oder Block nicht lesbar: kein wohlgeformtes XML oder falsche Struktur, oder ein "
          "Zusatz/Info beginnt mit \"#!\""},
    Entry{610301106, "ein Feld trägt die Einfügemarke \"J\" oder \"P\""},
    Entry{610301107,
          "bei mehreren Blöcken enthält ein NutzdatenTicket ein Zeichen, das in Dateinamen nicht erlaubt ist"},
    Entry{610301109, "mehrere Nutzdaten-Elemente in einem Block"},
    Entry{610301110, "zu viele Nutzdatenblöcke: erlaubt ist nur einer je Transferdokument"},
    Entry{610301115, "zu viele Nutzdatenblöcke"},
    Entry{610301170, "RABE-Daten sind für diese Datenart oder diesen Testmerker nicht erlaubt"},
    Entry{610301171, "RABE-Daten ohne RabeId"},
    Entry{610301172, "RabeId falsch aufgebaut"},
    Entry{610301173, "VerifikationsId zu lang oder mit unzulässigen Zeichen"},
    Entry{610301174,
          "eine ReferenzId ist keine UUID der Version 4, oder ein Feld hat eine ReferenzId, aber keinen Wert"},
    Entry{610301175, "eine ReferenzId an einem Feld oder Formular, das keine tragen darf"},
    Entry{610301176, "eine ReferenzId kommt in einem Block mehrfach vor"},
    Entry{610301200, "mehr als 9 Zusatz/Info-Texte vor dem Anfügen des Mapping-Texts"},
    Entry{610301252, "kein DatenTeil im Transferdokument"},
    Entry{print2::engine::HaruEngine::kSeitenbeschreibungFehlerhaft, "Druck: die Seitenbeschreibung ist fehlerhaft"},
    Entry{print2::engine::HaruEngine::kDruckAbgebrochen, "Druck abgebrochen"},
    Entry{print2::engine::HaruEngine::kPdfNichtGeschrieben, "Druck: die PDF-Datei wurde nicht geschrieben"},
    Entry{kCodePdfNichtBeschreibbar, "die PDF-Datei für den Druck kann nicht angelegt oder beschrieben werden"},
    Entry{kCodeDokumentFehlt, "Transferdokument nicht vorhanden"},
    Entry{kCodeDokumentKeineBerechtigung, "keine Berechtigung, das Transferdokument zu lesen"},
    Entry{kCodeDokumentIstVerzeichnis, "Transferdokument ist ein Verzeichnis"},
    Entry{kCodeDokumentKeineDatei,
          "Transferdokument ist keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder ein Socket"},
    Entry{kCodeDokumentZuGross, "Transferdokument größer als mit host.transfer.maxgroesse erlaubt"},
    Entry{kCodeDokumentLesefehler, "Lesefehler beim Transferdokument"},
    Entry{kCodeAusgabeNichtGeschrieben, "Ausgabedatei kann nicht vollständig geschrieben werden"},
    Entry{kCodePluginAusnahme, "das Plug-in hat eine Ausnahme nicht abgefangen"},
};

// Stops the build when an entry is out of place. This matters most for entries given by named
// constants, whose values cannot be seen in the table: a change to one of them may require moving
// its line. Two entries with the same code would pass this check, and the lookup would then return
// the text of the first.
static_assert(std::is_sorted(kMeanings.begin(), kMeanings.end(),
                             [](const Entry& a, const Entry& b) { return a.first < b.first; }));

}  // namespace

// True for exactly three codes: success, errors found and hints found. Other codes give false,
// even those that have a text in the table.
bool isFindingOrSuccess(std::int32_t code) {
  return code == kCodeOk || code == kCodeErrorsFound || code == kCodeHintsFound;
}

// Takes any value, including negative ones, and does not fail on an unknown code.
std::string codeMeaning(std::int32_t code) {
  // Finds the first entry whose code is not below the one sought. For 10150 that is its own entry;
  // for 10151 it is the next higher one, 10422, which the comparison below then rejects.
  const auto it = std::lower_bound(kMeanings.begin(), kMeanings.end(), code,
                                   [](const Entry& e, std::int32_t c) { return e.first < c; });
  // The end test must come first, as a code above the whole table leaves nothing to dereference. A
  // negative code stops at the entry for 0 and differs from it, so it is unknown as well.
  return it != kMeanings.end() && it->first == code ? it->second : "unbekannter Code";
}

// Code 610001003 gives "610001003 (nur Hinweise gefunden)"; a code not in the table gives its
// number followed by "(unbekannter Code)", so the number is kept for looking it up elsewhere.
std::string codeWithMeaning(std::int32_t code) { return std::to_string(code) + " (" + codeMeaning(code) + ")"; }

}  // namespace olva::subhost

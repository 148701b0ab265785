#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print/HostNames.h"
#include "host/print/PrintEngine.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The substitute host's print engine: reads the page description, runs the
// fixation, walks forms, blocks and fields with the attendants and
// conditions, lays out A4 pages and writes the PDF.
//
// Page-description vocabulary (attributes in parentheses):
//   olvaprint                 root
//   registrierklasse          (klassenname, elementname) binds an element name to a class
//   konfigurationen/konfiguration/komponente (name, klasse) with variable (varname, varstringwert)
//   fixierungen/fixierungsklasse (klasse, exportvariablen) with variable children
//   globalevariablen/variable  global texts; "${name}" is replaced when printed
//   vorlage (name, zeilenhoehe, bedingung): a row of text (x, y, groesse, fett, ausrichtung,
//             breite, bedingung), linie (x, y, laenge, winkel), rechteck (x, y, breite, hoehe)
//             and bound elements
//   ausgabe (vorlageRef, position: kopf, fuss or ende, druckbereich "1", "1-" or "2-")
//   laufdaten/vordruck (name, vorlageRef): a new page, then its blocks
//   block (name, uid, vorlageRef, kontext) with textvariable (name, wert), feld, block,
//             statischerinhalt (vorlageRef), wiederholungsblock (kontext, max) with index
//             (nr), vorlagentrigger (vorlageRef), hinweistext (text)
//   feld (id, vorlageRef, zeilennummer, jaWert, oberflaechenwertDrucken) with textvariable
// A "bedingung" attribute names a condition class; the element's other attributes are
// its parameters.
class HaruEngine : public plugin2::iface::IPrintEngine {
 public:
  // Result codes of run.
  static constexpr int kSeitenbeschreibungFehlerhaft = 610401001;
  static constexpr int kDruckAbgebrochen = 610401002;
  static constexpr int kPdfNichtGeschrieben = 610401003;

  struct Einstellungen {
    int druckmodus = kPrintModePreview;
    std::string betriebsmodus = "2";
    std::string olvaPrintVersion = "1, 0, 0, 0";
  };

  HaruEngine() = default;
  explicit HaruEngine(Einstellungen einstellungen) : einstellungen_(std::move(einstellungen)) {}

  int run(plugin2::iface::ITransferData* context, plugin2::iface::IPrintDaten* printDaten,
          ObjectFactory& factory, const plugin2::iface::ProcessingInfoList& processingInfo,
          const std::string& pageDescription, bool severalBlocks, int reserved, int extra) override;

  // The calls of the last run, one line each ("beginFeld /USt2A/...").
  const std::vector<std::string>& getProtokoll() const { return protokoll_; }
  // PDFs written to the buffer, by output name.
  const std::map<std::string, std::string>& getPuffer() const { return puffer_; }

 private:
  Einstellungen einstellungen_;
  std::vector<std::string> protokoll_;
  std::map<std::string, std::string> puffer_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

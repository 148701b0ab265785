/*
 * Carries out one print run in stages: read and check the page description, walk the print data,
 * turn the pages into PDF bytes, then store these in the buffer or a file. A stage that fails logs
 * a message and returns its result code at once, so no output is delivered from an aborted run; 0
 * means success.
 */
#include "host/print/engine/HaruEngine.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "host/print/engine/Lauf.h"
#include "host/print/engine/Meldung.h"
#include "host/print/engine/Seitenbeschreibung.h"

namespace olva::print2::engine {

using namespace plugin2::iface;

namespace {

std::string ort(const PrintException& e) { return " (" + e.getSourceFile() + ":" + std::to_string(e.getLine()) + ")"; }

}  // namespace

int HaruEngine::run(ITransferData* context, IPrintDaten* printDaten, ObjectFactory& factory, const ProcessingInfoList&,
                    const std::string& pageDescription, bool, int, int) {
  // Only the log starts afresh; PDFs buffered by earlier runs stay in puffer_ until a run with the
  // same output name replaces them.
  protokoll_.clear();
  // Declared outside the try because the second stage still needs them, and in this order because
  // the run refers to the description and must be destroyed first.
  std::unique_ptr<Seitenbeschreibung> seitenbeschreibung;
  std::unique_ptr<Lauf> lauf;
  try {
    seitenbeschreibung = std::make_unique<Seitenbeschreibung>(pageDescription,
                                                              einstellungen_.betriebsmodus == Betriebsmodus::Server);
    lauf = std::make_unique<Lauf>(*seitenbeschreibung, printDaten, factory, einstellungen_, protokoll_);
    // Checked before the walk starts, so a failure here is reported as a print that cannot begin.
    lauf->pruefe();
  } catch (const SeitenbeschreibungFehler& e) {
    melde(4, "Die Seitenbeschreibung kann nicht verwendet werden: " + e.getMessage());
    return kSeitenbeschreibungFehlerhaft;
  } catch (const PrintException& e) {
    melde(4, "Der Druck kann nicht beginnen: " + e.getMessage() + ort(e));
    return kDruckAbgebrochen;
  }
  std::string pdf;
  try {
    lauf->fuehreAus();
    int ersetzt = 0;
    pdf = lauf->dokument().schreibe(ersetzt);
    // Replaced characters are only reported; the run still succeeds.
    if (ersetzt > 0) melde(3, std::to_string(ersetzt) + " Zeichen ausserhalb von ISO 8859-15 wurden durch '?' ersetzt");
  } catch (const PrintException& e) {
    melde(4, "Der Druck wurde abgebrochen: " + e.getMessage() + ort(e));
    return kDruckAbgebrochen;
  }
  // Without print data the name is empty, which the buffer accepts as a key but file output
  // rejects.
  const std::string name = printDaten == nullptr ? std::string() : printDaten->getAusgabedateiname();
  const IControlData* control = context == nullptr ? nullptr : context->getControlData();
  if (control != nullptr && control->getBufferOutput() != 0) {
    puffer_[name] = std::move(pdf);
    return 0;
  }
  if (name.empty()) {
    melde(4, "Die PDF-Datei kann nicht geschrieben werden: der Druck hat keinen Dateinamen");
    return kPdfNichtGeschrieben;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  std::ofstream datei(name, std::ios::binary);
  // The flush forces buffered bytes out, so a write error shows up here and not unnoticed in the
  // destructor.
  if (!(datei << pdf) || !datei.flush()) {
    const std::string grund = errno != 0 ? std::strerror(errno) : "Schreibfehler";
    melde(4, "Die PDF-Datei \"" + name + "\" kann nicht geschrieben werden: " + grund);
    return kPdfNichtGeschrieben;
  }
  return 0;
}

}  // namespace olva::print2::engine

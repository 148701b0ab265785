// The page description and the print driver of PrintUtils.
#include <memory>

#include <zlib.h>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/PrintUtils.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/print/PrintDaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/file/FileSystem.h"

namespace olva::krv2 {

using namespace plugin2::iface;

namespace {

// Failures found by the driver itself return this code, while a non-zero result of the engine is
// passed on unchanged.
constexpr int kDruckFehler = kRuntimeError;

// The settings' template text; empty when there is none.
std::string druckvorlageAusEinstellungen(IHostHandle* host) {
  // A failed factory or object lookup returns this text still empty, which sends
  // getPageDescription on to the compressed template of its caller.
  std::string text;
  if (findFactory<kFactorySettings>() == nullptr) {
    LogLine(kLogError) << "Factory fuer Olva-Einstellungen koennen nicht instanziiert werden";
    return text;
  }
  const auto einstellungen = createHostObject<kFactorySettings>(host);
  if (!einstellungen) {
    LogLine(kLogError) << "Kann Objekt fuer Olva-Einstellungen nicht instanziieren";
    return text;
  }
  // A failed read is only logged and ends nothing here: the caller judges the returned text by its
  // content, not by this result.
  if (einstellungen->getText(kDruckvorlageEinstellung, text) != 0) {
    LogLine(kLogError) << "Die in den Einstellungen uebergebene Druckvorlage konnte nicht ausgelesen werden";
  }
  return text;
}

// An exception from the lookup reads as "no file", so ausDateiLesen needs just one comparison for
// a path that is unusable and one that is no file.
int dateiTyp(const std::string& pfad) {
  try {
    return util::file::getFileType(util::file::FilePath(pfad));
  } catch (const std::exception&) {
    return util::file::FILE_TYPE_NONE;
  }
}

// A text without XML declaration names a file; an existing file is read.
void ausDateiLesen(IHostHandle* host, std::string& text) {
  // The text serves both ways: it is the path on entry and the target of the read. Each failure is
  // logged here and not returned.
  const auto datei = createHostObject<kFactoryFile>(host);
  if (!datei) {
    LogLine(kLogError) << "Interner Fehler: Die Klasse 'IFileSystemObject' konnte nicht instanziiert werden";
    return;
  }
  // Copied because the read gets the same string as its target, while the error message after it
  // still has to name the path.
  const std::string pfad = text;
  datei->setPath(pfad);
  // Tested ahead of the check for a regular file, so that a text naming no file, such as an empty
  // setting, leaves without an error message.
  if (dateiTyp(pfad) != util::file::FILE_TYPE_FILE) return;
  // A device or a pipe would be read without end.
  if (!util::file::isRegularFile(util::file::FilePath(pfad))) {
    LogLine(kLogError) << "Die Druckvorlage \"" << pfad << "\" ist keine regulaere Datei";
    return;
  }
  LogLine(kLogProgress) << "Die in den Einstellungen uebergebene Druckvorlage enthaelt keine XML-Praeambel. "
                           "Interpretiere sie als Dateipfad.";
  if (!datei->read(text)) {
    LogLine(kLogError) << "Die Druckvorlage \"" << pfad << "\" konnte nicht gelesen werden";
  }
}

}  // namespace

// Joins the two parts with a star, so "A" and "2" give "A*2". Neither part is checked for a star
// of its own.
std::string makeDruckvorlageInformation(const std::string& name, const std::string& version) {
  return name + "*" + version;
}

// Delegates so that the format of the joined text is defined in one place.
std::string makeDruckvorlageInformation(const DruckvorlageInformation& information) {
  return makeDruckvorlageInformation(information.name, information.version);
}

// A template from the settings wins, and vorlage is then not looked at. Otherwise vorlage is
// unpacked as zlib data, where groesse must be the exact unpacked size. False means that this
// unpacking failed.
bool PrintUtils::getPageDescription(IHostHandle* host, const unsigned char* vorlage, std::size_t komprimiert,
                                    std::size_t groesse, std::string& seitenbeschreibung) {
  seitenbeschreibung = druckvorlageAusEinstellungen(host);
  // The declaration may stand anywhere in the text, not just at its start. An empty setting also
  // takes this way.
  if (seitenbeschreibung.find("<?xml") == std::string::npos) ausDateiLesen(host, seitenbeschreibung);
  if (!seitenbeschreibung.empty()) {
    LogLine(kLogProgress) << "olva::krv2::PrintUtils::getPageDescription" << "  Externe Druckvorlage verwendet";
    return true;
  }
  // uncompress writes straight into the string's memory, so the string needs its full length
  // beforehand. laenge goes in as the room available and comes back as the bytes written; the
  // string is not cut to it. With too small a groesse, zlib reports an error and the result is
  // false.
  seitenbeschreibung.assign(groesse, '\0');
  uLongf laenge = static_cast<uLongf>(groesse);
  // A null template gets a zlib error code without calling zlib, so both failures leave through
  // the same comparison.
  const int ergebnis = vorlage == nullptr ? Z_DATA_ERROR
                                          : uncompress(reinterpret_cast<Bytef*>(seitenbeschreibung.data()), &laenge,
                                                       vorlage, static_cast<uLong>(komprimiert));
  return ergebnis == Z_OK;
}

bool PrintUtils::getPageDescription(IHostHandle* host, const unsigned char* vorlage, std::size_t komprimiert,
                                    const DruckvorlageInformation& information, std::string& seitenbeschreibung) {
  return getPageDescription(host, vorlage, komprimiert, information.groesse, seitenbeschreibung);
}

// Prints the blocks in list order and stops at the first failure; blocks printed before it are not
// undone. The result is 0, the engine's own code or kDruckFehler. An empty list counts as success
// without a call of the engine.
int PrintUtils::printNutzdaten(IHostHandle* host, ITransferData* context, IPrintEngine* engine,
                               print2::ObjectFactory& factory, const IHostStNrDefinitionen* definitionen,
                               const ProcessingInfoList& processingInfo, const std::string& seitenbeschreibung,
                               const dravelrules_51_0::IMetaDatenartVZApp* meta, bool nurErster, int extra) {
  if (engine == nullptr) {
    LogLine(kLogError) << "Keine Druckkomponente vorhanden";
    return kDruckFehler;
  }
  // The cast also gives null when the context holds no user data or user data of another type, so
  // one test covers these cases.
  auto* liste = context == nullptr ? nullptr : dynamic_cast<KRVNutzdatenListe*>(context->getNutzdaten());
  if (liste == nullptr) {
    LogLine(kLogError) << "Keine Nutzdaten vorhanden";
    return kDruckFehler;
  }
  std::size_t anzahl = liste->size();
  // Lowering the count here also clears mehrere below: of five blocks the first is then named and
  // printed as number 0 of 1, like a single block.
  if (nurErster && anzahl > 1) {
    LogLine(kLogProgress) << "Druck erfolgt nur fuer den ersten von " << anzahl << " Nutzdatenbloecken";
    anzahl = 1;
  }
  LogLine(kLogProgress) << "Beginne PDF-Erstellung von " << anzahl << " Nutzdatenbloecken";
  const bool mehrere = anzahl > 1;
  for (std::size_t i = 0; i < anzahl; ++i) {
    // The try block lies inside the loop and covers reading the block, building its print view and
    // the engine run. Its handlers return, so an exception ends the whole run, not just this
    // block.
    try {
      KRVDaten& block = liste->getNutzdatenblock(i);
      IControlData* control = context->getControlData();
      const std::string ticket = convertUtf8ToFileApiCodePage(block.getNutzdatenTicket());
      const bool puffer = control != nullptr && control->getBufferOutput() != 0;
      const std::string ausgabe = getOutputFileName(host, control == nullptr ? std::string() : control->getOutputPath(),
                                                    ticket, puffer, mehrere);
      // An empty name is accepted for a single block and for buffered output. With several blocks
      // going to files it ends the run, before PrintDaten has changed this block.
      if (ausgabe.empty() && mehrere && !puffer) {
        LogLine(kLogError) << "Kein zulaessiger Dateiname fuer den " << i << "-ten Nutzdatenblock";
        LogLine(kLogProgress) << "Beende PDF-Erstellung: Fehler sind aufgetreten";
        return kDruckFehler;
      }
      // Lives for one pass of the loop and refers to the block instead of copying it, so the
      // engine must be done with it when run returns.
      PrintDaten daten(block, static_cast<int>(i), static_cast<int>(anzahl), meta, control, ausgabe, definitionen);
      LogLine(kLogDetail) << "Beginn PDF-Erstellung des " << i << "-ten Nutzdatenblocks";
      const int ergebnis = engine->run(context, &daten, factory, processingInfo, seitenbeschreibung, mehrere, 0, extra);
      if (ergebnis != 0) {
        LogLine(kLogError) << "Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = " << ergebnis;
        LogLine(kLogProgress) << "Beende PDF-Erstellung: Fehler sind aufgetreten";
        return ergebnis;
      }
      LogLine(kLogDetail) << "Beende PDF-Erstellung des " << i << "-ten Nutzdatenblocks: Keine Fehler";
    } catch (const std::exception& e) {
      LogLine(kLogError) << "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: " << e.what();
      LogLine(kLogProgress) << "Beende PDF-Erstellung: Fehler sind aufgetreten";
      return kDruckFehler;
    } catch (...) {
      // Catches what does not derive from std::exception, so that nothing thrown in the loop
      // reaches the caller.
      LogLine(kLogError) << "Es wurde eine Ausnahme beim Druck erzeugt und gefangen: unbekannte Ausnahme";
      LogLine(kLogProgress) << "Beende PDF-Erstellung: Fehler sind aufgetreten";
      return kDruckFehler;
    }
  }
  LogLine(kLogProgress) << "Beende PDF-Erstellung: Keine Fehler";
  return 0;
}

}  // namespace olva::krv2

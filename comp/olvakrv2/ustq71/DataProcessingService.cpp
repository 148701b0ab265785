/*
 * Answers the host's read, write, process and print calls, each inside guarded, which turns
 * exceptions into kInternalError. Reading fills the transfer and then copies five declaration
 * fields of the first block into its header data; processing runs leased steps over the transfer,
 * and writing makes XML from its block list. The calls share the validator, the field identifiers
 * kept after the first complete lookup, and a pool of steps that use the service's meta cache.
 */
#include "comp/olvakrv2/ustq71/DataProcessingService.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/PrintUtils.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "comp/olvakrv2/io/WriteNutzdaten.h"
#include "comp/olvakrv2/print/Druckklassen.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "runtime/meta/MetaKeys.h"
#include "util/xml/XmlTranscoding.h"

namespace olva::ustq71 {
namespace iface = plugin2::iface;
namespace rt = dravelrules_51_0;
using namespace krv2;

namespace {

// Runs an operation; whatever it throws is logged and answered with 610001032,
// as is a call before the host has initialised the parser library.
template <class Operation>
int guarded(const char* name, const Operation& operation) {
  try {
    if (!util::xml::parserLibraryInitialised()) {
      LogLine(kLogError) << "Interner Fehler in " << name << ": Die XML-Bibliothek ist nicht initialisiert";
      return kInternalError;
    }
    return operation();
  } catch (const std::exception& e) {
    LogLine(kLogError) << "Unerwarteter Fehler in " << name << ": " << e.what();
  } catch (...) {
    LogLine(kLogError) << "Unerwarteter Fehler in " << name;
  }
  return kInternalError;
}

int missingTransfer() {
  hostLog(kLogError, "Inkonsistenter Zustand: Es liegen keine Uebertragungsdaten vor");
  return kInternalError;
}

}  // namespace

std::int32_t UStQ71DataProcessingService::readTransfer(iface::ITransferData& transfer) {
  const rt::IMetaDatenartVZApp& meta = *validator_->getMetaDatenartVZApp();
  // The pointer form of any_cast answers null for a value of another type instead of throwing;
  // readNutzdaten then gets a null reader.
  const auto* reader = boost::any_cast<const rt::IXMLReader*>(&meta.getWert(rt::KEY_XMLReader));
  const std::int32_t code = readNutzdaten(getHost(), transfer, reader ? *reader : nullptr);
  if (code != kOk) return code;
  auto* list = KRVNutzdatenListe::of(transfer.getNutzdaten());
  auto* erklaerung = list && list->size() > 0 ? list->getNutzdatenblock(0).erklaerung() : nullptr;
  // An empty list or a first block without declaration data is no failure: there is nothing to
  // copy, and the read still succeeds.
  if (erklaerung == nullptr) return kOk;
  // Looked up once; should the meta data lack one, every read looks them up
  // one by one and fails where it always did.
  const std::array<KRVIdentifier, kTransferFields.size()>* fields = nullptr;
  try {
    // An exception leaves the flag unset, so the next read tries again. The member is assigned
    // only after all five lookups succeeded, so it never holds a partly filled array.
    std::call_once(transferFieldsFound_, [&] {
      std::array<KRVIdentifier, kTransferFields.size()> found;
      for (std::size_t k = 0; k < found.size(); ++k) found[k] = KRVIdentifier::fromMeta(kTransferFields[k], meta);
      transferFields_ = std::make_unique<const std::array<KRVIdentifier, kTransferFields.size()>>(std::move(found));
    });
    // call_once returns only after a successful run has finished, here or in another thread, so
    // the pointer is complete without a further lock.
    fields = transferFields_.get();
  } catch (...) {
  }
  // In the fallback a failing lookup throws out of readTransfer into guarded. If the third field
  // is the one lacking, the first two setters have already run by then.
  const auto wert = [&](std::size_t k) {
    if (fields != nullptr) return erklaerung->getWert((*fields)[k]);
    return erklaerung->getWert(KRVIdentifier::fromMeta(kTransferFields[k], meta));
  };
  erklaerung->setCopyright(wert(0));
  erklaerung->setBescheid(wert(1));
  erklaerung->setArtRueckuebermittlung(wert(2));
  erklaerung->setAdresseRueckuebermittlung(wert(3));
  erklaerung->setSchluesselRueckuebermittlung(wert(4));
  return kOk;
}

int UStQ71DataProcessingService::read(iface::ITransferData* transfer, int) {
  return guarded("read", [&] { return transfer ? readTransfer(*transfer) : missingTransfer(); });
}

int UStQ71DataProcessingService::readAgain(iface::ITransferData* transfer, int reserved) {
  return read(transfer, reserved);
}

int UStQ71DataProcessingService::write(iface::ITransferData* transfer, int, int) {
  return guarded("write", [&] {
    if (transfer == nullptr) return missingTransfer();
    std::string xml;
    const auto* list = KRVNutzdatenListe::of(transfer->getNutzdaten());
    const std::int32_t code = writeNutzdatenXml(getHost(), *validator_->getMetaDatenartVZApp(), list, xml);
    // Set only on success, so after a failed write the transfer has not been handed incomplete
    // XML.
    if (code == kOk) transfer->setXml(xml);
    return code;
  });
}

int UStQ71DataProcessingService::process(iface::ITransferData* transfer, const iface::IHostStNrDefinitionen* definitionen,
                                         iface::IResultCollector* collector) {
  // The return type is spelled out because the branches return both an int and a ResultCode
  // enumerator, from which a lambda cannot deduce one type.
  return guarded("process", [&]() -> int {
    if (transfer == nullptr || collector == nullptr) return missingTransfer();
    if (definitionen == nullptr) {
      hostLog(kLogError, "Interner Fehler: Der Host hat keine Steuernummer-Definitionen uebergeben");
      return kInternalError;
    }
    ProcessingStepsPool::Lease pipeline = steps_.take(validator_, getDataProcessingInfo(), &ergebnisMeta_);
    const ProcessingContext context(getHost(), definitionen);
    const int code = pipeline.steps().process(*transfer, context, *collector);
    // Reached for every code the steps return, failures included. When they throw, the lease is
    // destroyed instead and its steps with it, so steps interrupted midway are not lent again.
    pipeline.giveBack();
    return code;
  });
}

int UStQ71DataProcessingService::print(iface::ITransferData* transfer, const iface::IHostStNrDefinitionen* definitionen,
                                       iface::IPrintEngine* engine) {
  return guarded("print", [&]() -> int {
    std::string seitenbeschreibung;
    // Without the clamp a negative size would wrap to a huge std::size_t: -1 would become the
    // largest value the type can hold.
    const auto groesse = [](std::int32_t n) { return n < 0 ? std::size_t{0} : static_cast<std::size_t>(n); };
    PrintUtils::getPageDescription(getHost(), templateData_, groesse(templateCompressedSize_), groesse(templateSize_),
                                   seitenbeschreibung);
    print2::ObjectFactory factory;
    print2::registriereDruckklassen(factory);
    const int code = PrintUtils::printNutzdaten(getHost(), transfer, engine, factory, definitionen,
                                                getDataProcessingInfo().getProcessingInfoList(), seitenbeschreibung,
                                                validator_->getMetaDatenartVZApp(), false, 0);
    // A print engine's answer below zero is no result code: the print-out failed.
    if (code < 0) {
      LogLine(kLogError) << "Die Druckkomponente antwortete mit dem ungueltigen Code " << code;
      return kRuntimeError;
    }
    return code;
  });
}

}  // namespace olva::ustq71

/*
 * Derives values and writes them into blocks, declarations or the transfer header, with each
 * process call returning kOk or an error code. What depends only on the data kind is worked out at
 * construction, the rest at each call from the block, the host's definitions or the collector. The
 * TeleNummer and the order key also go to the collector under the declaration's Nutzdaten ticket.
 * The order key depends on the collector's error state, so errors reported after that step has run
 * no longer hold a key back.
 */
#include "comp/olvakrv2/enrich/Enrichments.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/data/MetaAccess.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/Conversions.h"
#include "util/RandomIdGenerator.h"
#include "util/StringUtil.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {
constexpr std::size_t kMaxZusatzInfos = 10;
constexpr std::size_t kTeleNummerLength = 3;

// The forks into this process, counted in each child: a generator seeded
// before the last one would repeat its parent's draws.
std::atomic<unsigned> forks{0};
// Runs in the child only, so the parent's count, and with it the parent's generators, stay as they
// are.
void countFork() { forks.fetch_add(1, std::memory_order_relaxed); }

// Seeding a generator costs far more than drawing from it: one per thread,
// seeded again in a forked process so that it does not repeat its parent's.
// A fork is seen by its count, without asking the system for the process id
// at each draw; should the count not be set up, by the process id.
util::RandomIdGenerator& teleNummerGenerator() {
  // Registered before the first generator is made, so a fork that copies a generator is also
  // counted.
  static const bool forksCounted = ::pthread_atfork(nullptr, nullptr, &countFork) == 0;
  thread_local unsigned seededAfter = 0;
  thread_local pid_t owner = 0;
  thread_local std::optional<util::RandomIdGenerator> generator;
  const unsigned forked = forks.load(std::memory_order_relaxed);
  // A generator seeded at count 0 is copied into a child whose count becomes 1; 0 differs from 1,
  // so the child seeds anew and notes 1. Later draws there find the counts equal and keep the
  // generator.
  if (!generator || (forksCounted ? seededAfter != forked : owner != ::getpid())) {
    generator.emplace();
    seededAfter = forked;
    owner = forksCounted ? 0 : ::getpid();
  }
  // The reference belongs to the calling thread and must not be handed to another one.
  return *generator;
}
}  // namespace

std::int32_t AnreichernContent::process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                                        iface::IResultCollector&) {
  // Trimmed before the test, so that a text of blanks alone adds no field.
  const std::string value = util::trim((block.*accessor_)());
  if (!value.empty()) block.addWert(target_, value);
  return kOk;
}

std::int32_t AnreichernFixedContent::process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                                             iface::IResultCollector&) {
  if (!value_.empty()) block.addWert(target_, value_);
  return kOk;
}

std::string mappingText(const std::string& datenart, const std::string& zeitraum, const std::string& version,
                        const std::string& branchUrsprung) {
  // For example "ABC", "2023" and "4" give "#!ABC_2023_4". A branch origin only adds "_branch";
  // its own text does not appear.
  std::string text = "#!" + datenart + "_" + zeitraum + "_" + version;
  if (!branchUrsprung.empty()) text += "_branch";
  return text;
}

namespace {

std::string mappingTextOf(const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  namespace rt = dravelrules_51_0;
  const std::string& datenart = metaText(meta, rt::KEY_Datenart);
  // The pointer cast lets a missing flag, or one that is no bool, count as false, so that the
  // application version is used.
  const bool* vzBasiert = boost::any_cast<bool>(&meta.getWert(rt::KEY_VZbasiert));
  const std::string& zeitraum = metaText(meta, vzBasiert != nullptr && *vzBasiert ? rt::KEY_VZ : rt::KEY_AppVersion);
  std::string text = mappingText(datenart, zeitraum, metaText(meta, rt::KEY_Version),
                                 metaText(meta, rt::KEY_BranchUrsprung));
  // Tested after the other properties: if one of those is missing, boost::bad_any_cast comes
  // before this error.
  const std::string* kxml = metaTextOrNull(meta, rt::KEY_kXMLSchemaSpecificationVersion);
  if (kxml == nullptr || kxml->empty()) {
    throw std::runtime_error("Interner Fehler: Mapping-Infos sollen nur fuer kXML-Datenarten angereichert werden");
  }
  return text;
}

}  // namespace

// The text is built here once, so faulty meta data throw at construction and not while blocks are
// processed.
AnreichernMappingInfos::AnreichernMappingInfos(const dravelrules_51_0::IMetaDatenartVZApp& meta)
    : mappingText_(mappingTextOf(meta)) {}

std::int32_t AnreichernMappingInfos::process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                                             iface::IResultCollector&) {
  if (block.getZusatzInfos().size() < kMaxZusatzInfos) {
    block.addZusatzInfo(mappingText_);
    return kOk;
  }
  hostLog(kLogError, "Fuer diese Datenartversion sind hoechstens 9 Elemente im Zusatz-Info-Element erlaubt");
  return kTooManyZusatzInfos;
}

// The exclusion list is kept in the step between calls, so one object must not process on two
// threads at the same time.
std::int32_t AnreichernTeleNummer::process(iface::IControlData&, KRVErklDaten& erklaerung,
                                           const ProcessingContext& context, iface::IResultCollector& collector) {
  hostLog(kLogDetail, "Telenummer wird generiert");
  std::vector<std::string> sperrliste;
  // Without a host object the list stays empty and no text is excluded.
  if (const iface::IHostStNrDefinitionen* definitionen = context.getHostObject()) {
    sperrliste = definitionen->getTeleNummerSperrliste();
  }
  // Sorting is repeated only when the host's list differs from the last one, be it just in order.
  if (sperrliste != sperrliste_) {
    // Taken out of a drawn number in the order of a set of them.
    std::vector<std::string> excluded = sperrliste;
    std::sort(excluded.begin(), excluded.end());
    // unique drops only neighbouring equals, hence the sort first: "B", "A", "B" becomes "A", "B",
    // "B" and then "A", "B".
    excluded.erase(std::unique(excluded.begin(), excluded.end()), excluded.end());
    excluded_ = std::move(excluded);
    sperrliste_ = std::move(sperrliste);
  }
  std::string teleNummer;
  try {
    teleNummer = teleNummerGenerator().nextId(kTeleNummerLength, excluded_);
  } catch (const std::exception& e) {
    // An exclusion set that leaves no identifier.
    LogLine(kLogError) << "Telenummer kann nicht generiert werden: " << e.what();
    return kInternalError;
  }
  // Set only after a successful draw; a failed one has returned already and leaves declaration and
  // collector untouched.
  erklaerung.setTeleNummer(teleNummer);
  collector.setTeleNummer(teleNummer, erklaerung.getNutzdatenTicket());
  if (writeIntoData_) {
    static const KRVIdentifier field("/Vorsatz/TeleNummer", {1, 1});
    erklaerung.addWert(field, teleNummer);
  }
  return kOk;
}

std::int32_t AnreichernErklOrdnungsbegriff::process(iface::IControlData& control, KRVErklDaten& erklaerung,
                                                    const ProcessingContext& context,
                                                    iface::IResultCollector& collector) {
  std::string key;
  if (erklaerung.getOrdNrArt() == "O") {
    hostLog(kLogProgress, "Neuaufnahme einer Erklaerungssteuer");
    // In a run that is not full, or after an error, the key stays empty and the step still returns
    // kOk.
    if (control.isFullRun() && collector.getErrorState() == 0) {
      key = builder_->buildOrdnungsbegriff(control, erklaerung, context);
      // An empty key from the builder is refused here too, before anything is stored or reported.
      if (key.size() != kKeyLength) {
        hostLog(kLogError, "Ordnungsmerkmal wurde nicht generiert");
        return kInternalError;
      }
      if (writeIntoData_) {
        // The key goes either into the data or into the StNr, not into both.
        erklaerung.addWert(KRVIdentifier::fromPath("/Vorsatz/Ordnungsbegriff", true), key);
      } else {
        erklaerung.setStNr(key);
      }
    }
  }
  collector.setOrdnungsbegriff(key, erklaerung.getNutzdatenTicket());
  return kOk;
}

std::int32_t AnreichernEmpfaenger::process(iface::ITransferData& transfer, const ProcessingContext& context,
                                           iface::IResultCollector&) {
  const auto* list = KRVNutzdatenListe::of(transfer.getNutzdaten());
  iface::IControlData* control = transfer.getControlData();
  iface::IHostTransferHeader* header = control ? control->getTransferHeader() : nullptr;
  // Also guards the access to block 0 below, which needs a list that is not empty.
  if (list == nullptr || list->size() == 0 || header == nullptr) {
    hostLog(kLogError, "Es liegen keine Nutzdaten vor");
    return kInternalError;
  }
  const KRVDaten& first = list->getNutzdatenblock(0);
  const std::string& e = first.getEmpfaenger();
  if (first.getEmpfaengerId() == "F") {
    // The first two characters are the number of the land: "2801" gives 28. An empty text passes
    // substr as well, and 0 stands in where no number can be read.
    const int land = util::toIntOrDefault(e.substr(0, 2), 0);
    const iface::IHostStNrDefinitionen* definitionen = context.getHostObject();
    // Without the host's definitions the receiver is set to an empty text, and the step still
    // succeeds.
    header->setEmpfaenger(definitionen ? definitionen->getLandeskuerzel(land) : std::string());
  } else {
    header->setEmpfaenger(e);
  }
  // Set in both cases, whatever id the first block has.
  header->setEmpfaengerId("L");
  return kOk;
}

}  // namespace olva::krv2

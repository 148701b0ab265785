/*
 * Runs the formal check and the rules of one data set and answers queries about its meta model and
 * fixed properties. The first `checkAll` or `getMetaDatenartVZApp` goes through `initOnce`, which
 * builds the rule set on the meta data and, if these carry the annotation, an E-Bilanz adapter.
 * That adapter's presence later decides whether data and result are wrapped before the command
 * runs and which meta model is handed out. `getProperty` needs none of this and reads constants
 * from `META_KOPF`.
 */
#include "generated/KRValidator_olva_q71_2022.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "generated/R_olva_q71_2022.h"
#include "runtime/ebilanz/EBilanzDaten.h"
#include "runtime/ebilanz/EBilanzIdentifier.h"
#include "runtime/execution/ValidationCommand.h"
#include "runtime/meta/MetaWertTypen.h"

namespace olva_q71_2022 {

namespace {

// Annotation key under which meta data ask for the E-Bilanz adapters.
constexpr const char* kEBilanzAnnotation = "_Cpp_point_colon_instead_substitute";

// A new stream takes the global locale, which may group digits and turn 2022 into "2.022"; the
// classic locale keeps digits plain.
std::string vzText() {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << META_KOPF.vz;
  return text.str();
}

// The key is wrapped as `std::string`, because `boost::any` would otherwise hold a `const char*`,
// a different type to any cast.
bool hasEBilanzAnnotation(const Meta_olva_q71_2022& meta) {
  const dravelrules_51_0::MetaParameter parameter{boost::any(std::string(kEBilanzAnnotation))};
  return !meta.getWertParams("Annotation", parameter).empty();
}

}  // namespace

KRValidator_olva_q71_2022::KRValidator_olva_q71_2022() = default;

// The rule set goes first, then the adapter.
KRValidator_olva_q71_2022::~KRValidator_olva_q71_2022() {
  // Members die in reverse order of declaration, which would take the adapter first; the explicit
  // resets turn that round.
  rules_.reset();
  ebilanzMeta_.reset();
}

void KRValidator_olva_q71_2022::initOnce() {
  // Fast path without the lock; the acquire pairs with the release store below, so a thread seeing
  // true also sees the finished members.
  if (initialised_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(initMutex_);
  if (initialised_.load(std::memory_order_relaxed)) return;
  const auto* meta = dynamic_cast<const Meta_olva_q71_2022*>(Meta_olva_q71_2022::getInstance());
  if (meta == nullptr) throw std::logic_error("Die Metadaten der Datenart Q71 haben einen unerwarteten Typ.");
  // Built in locals, so an exception leaves members and flag untouched.
  auto rules = std::make_unique<R_olva_q71_2022>(meta);
  std::unique_ptr<dravelrules_51_0::EBilanzMetaDatenartVZApp> ebilanzMeta;
  if (hasEBilanzAnnotation(*meta)) ebilanzMeta = std::make_unique<dravelrules_51_0::EBilanzMetaDatenartVZApp>(*meta);
  meta_ = meta;
  metaValidierung_ = &meta->getMetaDataValidierung();
  rules_ = std::move(rules);
  ebilanzMeta_ = std::move(ebilanzMeta);
  // Must stay last: once the flag is set, other threads read the members without the lock.
  initialised_.store(true, std::memory_order_release);
}

void KRValidator_olva_q71_2022::checkAll(dravelrules_51_0::IDaten* data,
                                         const Applikationsbedingungen& applikationsbedingungen,
                                         dravelrules_51_0::IErgebnis* result, dravelrules_51_0::ValidierungsModus* mode,
                                         dravelrules_51_0::ILogger* logger) {
  // Checked ahead of the `try`, since both handlers use the logger.
  if (logger == nullptr) throw std::invalid_argument("checkAll: kein Logger übergeben.");
  initOnce();
  try {
    if (data == nullptr || result == nullptr || mode == nullptr) {
      throw std::invalid_argument("checkAll: Daten, Ergebnis und Validierungsmodus müssen übergeben werden.");
    }
    dravelrules_51_0::ValidationCommand command(*rules_, *mode, *metaValidierung_, *logger);
    if (!ebilanzMeta_) {
      command.execute(*data, applikationsbedingungen, *result);
    } else {
      if (!applikationsbedingungen.empty()) {
        throw std::runtime_error("applBedingungen für eBilanz noch nicht unterstützt");
      }
      // Shared by both adapters and declared before them, so it outlives them.
      dravelrules_51_0::EBilanzIdentifierMap identifiers;
      dravelrules_51_0::EBilanzDaten daten(*data, identifiers);
      dravelrules_51_0::EBilanzErgebnis ergebnis(*result, identifiers);
      command.execute(daten, applikationsbedingungen, ergebnis);
    }
  } catch (const std::exception& e) {
    if (logger->isWarningEnabled()) {
      logger->logError(std::string("Unerwarteter Fehler in Validator_olva_q71_2022::checkAll(): ") + e.what());
    }
    throw;
  } catch (...) {
    if (logger->isWarningEnabled()) logger->logError("Unbekannte exception in Validator_olva_q71_2022::checkAll().");
    throw;
  }
}

const dravelrules_51_0::IMetaDatenartVZApp* KRValidator_olva_q71_2022::getMetaDatenartVZApp() {
  initOnce();
  // The adapter belongs to this validator, so the returned pointer ends with it.
  if (ebilanzMeta_) return ebilanzMeta_.get();
  return meta_;
}

boost::any KRValidator_olva_q71_2022::getProperty(const std::string& key) const {
  // Building a `std::string` from null is undefined, hence the empty text.
  auto text = [](const char* value) { return boost::any(std::string(value == nullptr ? "" : value)); };
  if (key == "Datenart") return text(META_KOPF.datenart);
  if (key == "AppVersion") return text(META_KOPF.appVersion);
  if (key == "Version") return text(META_KOPF.version);
  if (key == "Anwendung") return text(META_KOPF.anwendung);
  if (key == "BranchUrsprung") return text(META_KOPF.branchUrsprung);
  // Keeps the low byte only: 0x2C gives ','.
  if (key == "Dezimaltrenner") return boost::any(static_cast<char>(META_KOPF.dezimaltrenner & 0xFF));
  if (key == "VZbasiert") return boost::any(META_KOPF.vzBasiert);
  if (key == "A12DV") return boost::any(META_KOPF.a12dv);
  if (key == "VZ") return boost::any(vzText());
  throw std::runtime_error("Der Schlüssel wird nicht unterstützt!");
}

const KRValidator_olva_q71_2022* ErzeugeKRValidator_olva_q71_2022() { return new KRValidator_olva_q71_2022(); }

void ReleaseKRValidator_olva_q71_2022(const KRValidator_olva_q71_2022* validator) { delete validator; }

}  // namespace olva_q71_2022

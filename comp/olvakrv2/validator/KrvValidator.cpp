/*
 * Runs the rule validator over one block and turns the outcome into a result code, with errors
 * ranking above hints. A call first settles the mode and the test date, then reports empty
 * contexts if that check is on, and then lets the validator write its findings through a result
 * adapter. Conditions registered at construction are given the data of the current call before the
 * rules run, since the rules may ask them. Caches for meta data and layout nodes are kept between
 * calls.
 */
#include "comp/olvakrv2/validator/KrvValidator.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/adapters/DefdatenSteuernummerImpl.h"
#include "comp/olvakrv2/adapters/ErgebnisMetaOf.h"
#include "comp/olvakrv2/adapters/KrvErgebnisAdapter.h"
#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/data/MetaAccess.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/CodePointText.h"
#include "util/Conversions.h"
#include "util/StringUtil.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;
namespace rt = dravelrules_51_0;

namespace {

bool isContainer(const rt::IMetaDatenartVZApp& meta, const rt::IIdentifier& identifier) {
  return metaContainer(meta, identifier.getName()) != nullptr;
}

// Whether the meta data know a field of the name; a lookup that fails knows none.
bool isKnownField(const rt::IMetaDatenartVZApp& meta, const std::string& name) {
  try {
    return metaFeld(meta, name) != nullptr;
  } catch (...) {
    return false;
  }
}

// Read views of a block for the result adapter: copies of the block without
// its field values, which they read from the block; a container asked for as
// a field reads "x"; writing field values is refused.
template <class Block>
class ReadView : public Block {
 public:
  // Both arguments are kept as references, so the meta data as well as the block must outlive the
  // view.
  ReadView(const Block& block, const rt::IMetaDatenartVZApp& meta)
      : Block(block, typename Block::WithoutFields{}), block_(block), meta_(meta) {}
  std::string getWert(const rt::IIdentifier& identifier) const override {
    // The name alone decides: for a container the block is not asked at all.
    return isContainer(meta_, identifier) ? "x" : block_.getWert(identifier);
  }
  std::string toText(const rt::IIdentifier& identifier) const override { return block_.toText(identifier); }
  KRVDatenIterator* createIterator() const override { return block_.createIterator(); }
  bool hasWert(const rt::IIdentifier& identifier) const override { return block_.hasWert(identifier); }
  std::size_t getAnzahlWerte() const override { return block_.getAnzahlWerte(); }
  void dump() const override { block_.dump(); }
  void addWert(const rt::IIdentifier&, const std::string&) override { refuse("addWert"); }
  bool insertWert(const rt::IIdentifier&, const std::string&) override { refuse("insertWert"); }
  void replaceWerte(FieldMap) override { refuse("replaceWerte"); }

 protected:
  const Block& block() const { return block_; }

 private:
  [[noreturn]] static void refuse(const char* method) {
    throw std::runtime_error(std::string("Die Methode '") + method + "()' wird vom KRVDatenWrapper nicht unterstuetzt");
  }

  const Block& block_;
  const rt::IMetaDatenartVZApp& meta_;
};

class KRVDatenWrapper final : public ReadView<KRVDaten> {
 public:
  using ReadView::ReadView;
};

// Adds the calls that only declaration data have. They go to the original block because the copy
// beneath the view holds no field values.
class KRVErklDatenWrapper final : public ReadView<KRVErklDaten> {
 public:
  using ReadView::ReadView;
  std::string getStNr() const override { return block().getStNr(); }
  std::string getPrivateKennnummer(const rt::IIdentifier& identifier) const override {
    return block().getPrivateKennnummer(identifier);
  }
};

// Lends the memo to the block for as long as it lives.
class LentLayoutNodes {
 public:
  LentLayoutNodes(KRVDaten& block, LayoutNodeMemo& memo) : block_(block) { block_.useLayoutNodes(&memo); }
  // Takes the memo back also when the validator throws, so the block is never left with a pointer
  // to it.
  ~LentLayoutNodes() { block_.useLayoutNodes(nullptr); }
  LentLayoutNodes(const LentLayoutNodes&) = delete;
  LentLayoutNodes& operator=(const LentLayoutNodes&) = delete;

 private:
  KRVDaten& block_;
};

// 0, or the code of a refused or unreadable test date.
std::int32_t applyTestDatum(const iface::IControlData& control, const ProcessingContext& context,
                            rt::ValidierungsModus& mode) {
  const auto settings = iface::createHostObject<iface::kFactorySettings>(context.getHostHandle());
  // Without a settings object, with an unknown setting or with an empty value, the mode keeps its
  // own reference time and the run goes on.
  if (!settings) return kOk;
  std::string value;
  if (settings->getText(kTestDatumSetting, value) != 0) {
    hostLog(kLogProgress, "Die Einstellung 'test.datum' ist unbekannt.");
    return kOk;
  }
  if (value.empty()) return kOk;
  // A set test date stops a real case with an error instead of being ignored, so that no real case
  // is checked against a shifted time.
  if (!control.isTestCase()) {
    hostLog(kLogError, "Wenn in den Einstellungen ein Test-Datum gesetzt ist, darf kein Echtfall übergeben werden.");
    return kTestDateInRealCase;
  }
  try {
    if (value.size() < 8) throw std::invalid_argument("Das Test-Datum ist kuerzer als acht Zeichen");
    // Puts the "T" of the ISO form between date and time: "20220315120000" becomes
    // "20220315T120000". The length check above keeps both substr calls in range.
    mode.referenzZeit = boost::posix_time::from_iso_string(value.substr(0, 8) + "T" + value.substr(8));
    return kOk;
  } catch (const std::exception& e) {
    LogLine(kLogError) << "Fehler beim Auswerten des Test-Datums '" << value << "': " << e.what();
    return kTestDateUnreadable;
  }
}

}  // namespace

// True keeps the release-date rules running, and each doubtful case ends in true. The arguments
// are not used: the answer rests on the request's control data, which process sets before the
// validator starts.
bool CheckFreigabedatumPruefen::evaluate(const rt::IDaten&, const rt::IIdentifier&,
                                         std::set<rt::RtExternalIdentifier>&, const std::set<const rt::IIdentifier*>&,
                                         rt::ILogger&) {
  // The flag exists only in the extended interface. The cast gives null for a host that offers
  // just the older one, and the rules then stay on.
  const auto* control = dynamic_cast<const iface::IControlData2*>(getControlData());
  if (control == nullptr) {
    hostLog(kLogProgress,
            "Das Bearbeitungsflag \"OLVA_VALIDIERE_OHNE_FREIGABEDATUM\" wird vom Olva-Kern nicht unterstuetzt");
    return true;
  }
  if (!control->isValidateWithoutReleaseDate()) return true;
  const iface::IHostTransferParameters* parameters = control->getTransferParameters();
  // When no approval is required the manufacturer is not looked up. Otherwise missing transfer
  // parameters count as not approved.
  const bool switchedOff =
      !control->isApprovalRequired() || (parameters != nullptr && isApprovedHersteller(parameters->getHerstellerId()));
  if (switchedOff) {
    hostLog(kLogProgress, "Pruefungen zum Freigabedatum werden deaktiviert");
    return false;
  }
  hostLog(kLogWarning, "Pruefungen zum Freigabedatum werden nicht deaktiviert");
  return true;
}

bool CheckFreigabedatumPruefen::isApprovedHersteller(const std::string& herstellerId) const {
  int id = 0;
  try {
    std::size_t used = 0;
    id = std::stoi(herstellerId, &used, 10);
  } catch (const std::exception&) {
    LogLine(kLogError) << "Die Hersteller-ID " << herstellerId << " ist nicht numerisch";
    return false;
  }
  // The approved ids come from the host's settings, never from the plug-in.
  const ProcessingContext* context = getContext();
  const auto settings =
      iface::createHostObject<iface::kFactorySettings>(context ? context->getHostHandle() : nullptr);
  std::string approved;
  // No settings or no such entry means that nobody is approved.
  if (!settings || settings->getText(kFreigabeHerstellerSetting, approved) != 0) return false;
  for (const std::string& entry : util::utf8str::split(approved, "|")) {
    const std::string trimmed = util::trim(entry);
    // Numbers are compared, not texts: with the list "12| 34 |" the id "0034" matches the second
    // entry, and the empty one after the last bar is skipped.
    if (!trimmed.empty() && util::toIntOrDefault(trimmed, -1) == id) return true;
  }
  return false;
}

// Picks the view by what the block really is, so that code asking the view for declaration data
// finds them there too.
std::unique_ptr<KRVDaten> KrvValidator::readView(const KRVDaten& block, const rt::IMetaDatenartVZApp& meta) {
  if (const KRVErklDaten* erklaerung = block.erklaerung()) {
    return std::make_unique<KRVErklDatenWrapper>(*erklaerung, meta);
  }
  return std::make_unique<KRVDatenWrapper>(block, meta);
}

KrvValidator::KrvValidator(rt::IKRValidator* validator, ErgebnisMetaCache* ergebnisMeta)
    : KrvValidator(validator, isEmptyContextCheckActive(*validator->getMetaDatenartVZApp()), ergebnisMeta) {
  // Set in the body because a delegating constructor cannot initialise members itself. It tells
  // repeatConstructionLog that the meta data lines were logged as well.
  checkFromMeta_ = true;
}

KrvValidator::KrvValidator(rt::IKRValidator* validator, bool emptyContextCheck, ErgebnisMetaCache* ergebnisMeta)
    : validator_(validator),
      meta_(validator->getMetaDatenartVZApp()),
      emptyContextCheck_(emptyContextCheck),
      ownErgebnisMeta_(ergebnisMeta == nullptr ? std::make_unique<ErgebnisMetaCache>() : nullptr),
      ergebnisMeta_(ergebnisMeta == nullptr ? ownErgebnisMeta_.get() : ergebnisMeta) {
  logCheckSetting();
  registerBedingung(kFreigabedatumBedingung, std::make_unique<CheckFreigabedatumPruefen>());
}

void KrvValidator::logCheckSetting() const {
  LogLine(kLogDetail) << "Pruefung auf leere Kontexte explizit " << (emptyContextCheck_ ? "aktiviert" : "deaktiviert");
}

void KrvValidator::repeatConstructionLog() const {
  // Called only for the lines it logs; the answer is dropped. The order is that of the
  // construction, where the meta data are read before the setting is logged.
  if (checkFromMeta_) isEmptyContextCheckActive(*meta_);
  logCheckSetting();
}

bool KrvValidator::isEmptyContextCheckActive(const rt::IMetaDatenartVZApp& meta) {
  const std::string* version = metaTextOrNull(meta, rt::KEY_kXMLSchemaSpecificationVersion);
  if (version == nullptr) {
    hostLog(kLogDetail, "Keine K-XML Schemaversion angegeben, Pruefung auf leere Kontexte inaktiv");
    return false;
  }
  // Versions such as "1.2" turn the check off. "2.0" turns it on, and so does "10.1", because its
  // second character is no dot. A missing version has already turned it off above.
  const bool active = !(version->size() >= 2 && version->compare(0, 2, "1.") == 0);
  LogLine(kLogDetail) << "K-XML Schemaversion " << *version << ", Pruefung auf leere Kontexte "
                      << (active ? "aktiv" : "inaktiv");
  return active;
}

void KrvValidator::registerBedingung(const std::string& name, std::unique_ptr<KrvApplikationsbedingung> bedingung) {
  // The map given to the validator holds plain pointers, while the vector owns the conditions, so
  // both must keep the same lifetime. The pointer is read before the move empties the argument.
  bedingungen_[name] = bedingung.get();
  ownedBedingungen_.push_back(std::move(bedingung));
}

// A container that turns up among the block's own values is taken as an empty context and
// reported. The count is raised for each one, and finding some is still kOk: only a failed lookup
// in the meta data ends the loop with an error code.
std::int32_t KrvValidator::reportEmptyContexts(const KRVDaten& block, iface::IResultCollector& collector,
                                               int& count) {
  // The block's own iterator type: its calls are direct.
  for (KRVDatenIterator it = block.ownValues(); it.hasNext(); it.next()) {
    const KRVIdentifier& identifier = it.getIdentifier();
    bool container = false;
    try {
      container = containers_.get(
          identifier.getName(),
          [this](const std::string& name) {
            const bool isContainer = metaContainer(*meta_, name) != nullptr;
            // The second value tells whether the meta data know the name at all, as a container or
            // as a field. The field lookup is made only when the name is no container.
            return std::pair(isContainer, isContainer || isKnownField(*meta_, name));
          },
          identifier.pooledName() != nullptr);
    } catch (const std::exception& e) {
      LogLine(kLogError) << "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu \"" << identifier.getName()
                         << "\" : " << e.what();
      return kInternalError;
    }
    if (!container) continue;
    const std::string text = block.toText(identifier);
    const std::string message = util::replaceAll("Der Kontext '%s' ist leer.", "%s", text);
    collector.addFormalFinding(block.getNutzdatenTicket(), text, "", std::to_string(identifier.getFirstIndex()), "",
                               {}, "", "", "formalePruefung", "kontextLeer", message);
    hostLog(kLogProgress, message);
    ++count;
  }
  return kOk;
}

std::int32_t KrvValidator::process(iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                                   iface::IResultCollector& collector) {
  KrvLoggerAdapter logger(context.getHostHandle());
  rt::ValidierungsModus mode;
  DefdatenSteuernummerImpl definitionen(context.getHostObject());
  mode.steuernummerDefinition = &definitionen;
  // 0 without a hint run, 3 for a hint run that is also a full run, and 1 for a hint run alone.
  mode.regelart = !control.isHintRun() ? 0 : (control.isFullRun() ? 3 : 1);
  if (const std::int32_t code = applyTestDatum(control, context, mode); code != kOk) return code;

  int emptyContexts = 0;
  if (emptyContextCheck_) {
    // Only an internal error returns here. Empty contexts that were found do not stop the rules;
    // they are added to the errors at the end.
    if (const std::int32_t code = reportEmptyContexts(block, collector, emptyContexts); code != kOk) return code;
  }
  // What the findings read: with the check of empty contexts a read view,
  // made at the first finding.
  struct Findings {
    const KRVDaten& block;
    const rt::IMetaDatenartVZApp* viewMeta;
    std::unique_ptr<KRVDaten> view;
  } findings{block, emptyContextCheck_ ? meta_ : nullptr, nullptr};
  const auto daten = [&findings]() -> const KRVDaten& {
    if (findings.viewMeta == nullptr) return findings.block;
    // Each call builds a new view and destroys the one before, so a reference from an earlier call
    // must not be used after the next.
    findings.view = readView(findings.block, *findings.viewMeta);
    return *findings.view;
  };
  // Passed as a function so that the meta data of the results are read only when the adapter asks
  // for them.
  const auto ergebnisMeta = [this]() -> const ErgebnisMeta* { return &ergebnisMeta_->get(*meta_); };
  KrvErgebnisAdapter result(control, daten, ergebnisMeta, collector);
  // These pointers lead to objects of this call, some of them local, so they are set anew for each
  // block and must not be used after the return.
  for (const auto& bedingung : ownedBedingungen_) bedingung->setCallData(&control, &block, &context, &result);
  try {
    // Lives inside the try block, so the memo is taken back before the error is logged.
    const LentLayoutNodes lent(block, layoutNodes_);
    validator_->checkAll(&block, bedingungen_, &result, &mode, &logger);
  } catch (const std::exception& e) {
    LogLine(kLogError) << "Aufruf des Validators scheiterte: " << e.what();
    return kInternalError;
  }
  // Two errors from the validator and one empty context make three. Any error decides the code,
  // even when there are hints too.
  const int errors = result.getAnzahl() + emptyContexts;
  if (errors > 0) {
    LogLine(kLogProgress) << "Es wurden " << errors << " Plausibilisierungsfehler gefunden";
    return kErrorsFound;
  }
  if (result.getAnzahlHinweise() > 0) {
    LogLine(kLogProgress) << "Es wurden " << result.getAnzahlHinweise() << " Hinweise gefunden";
    return kHintsFound;
  }
  hostLog(kLogDetail, "Beende Validierung: Keine Fehler gefunden");
  return kOk;
}

}  // namespace olva::krv2

/*
 * Turns the runtime's findings into entries of the host's collector. addHinweis and addFehler
 * create an entry, let fill describe the field, hand the entry over and then count it; the other
 * forms lead to these. The data and the meta data can come from sources that run at the first
 * finding, so a block without findings does not pay for them. That late loading changes mutable
 * members without a lock, even in const methods, so threads must not share an adapter unguarded.
 */
#include "comp/olvakrv2/adapters/KrvErgebnisAdapter.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "runtime/data/RtExternalIdentifier.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {

constexpr const char* kTestIdNummer = "testIDNummer";

// The non-empty steps of a path, as views of it.
std::vector<std::string_view> pathSteps(std::string_view name) {
  // The views point into the caller's text and are valid only as long as it is. For "/Kz/Feld" the
  // slash at 0 gives no step, then come "Kz" (1 to 3) and "Feld" (4 to 8); start becomes 9, past
  // the size of 8, and the loop ends.
  std::vector<std::string_view> steps;
  steps.reserve(static_cast<std::size_t>(std::count(name.begin(), name.end(), '/')) + 1);
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    if (slash > start) steps.push_back(name.substr(start, slash - start));
    start = slash + 1;
  }
  return steps;
}

const ErgebnisMeta::Container* findContainer(const std::vector<ErgebnisMeta::Container>& list,
                                             std::string_view name) {
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.name == name; });
  return it == list.end() ? nullptr : &*it;
}

// A new entry of the collector; a collector that gives none fails the
// validation (the host's fault: 610001032), it does not crash it.
std::unique_ptr<iface::IHostResultEntry> createEntry(iface::IResultCollector& collector) {
  std::unique_ptr<iface::IHostResultEntry> entry(collector.createEntry());
  if (!entry) throw std::runtime_error("Die Ergebnissammlung des Hosts lieferte keinen Eintrag");
  return entry;
}

}  // namespace

KrvErgebnisAdapter::KrvErgebnisAdapter(const iface::IControlData& control, const KRVDaten& daten,
                                       const ErgebnisMeta* meta, iface::IResultCollector& collector)
    : testCase_(control.isTestCase()), daten_(&daten), meta_(meta), collector_(collector) {}

KrvErgebnisAdapter::KrvErgebnisAdapter(const iface::IControlData& control, const KRVDaten& daten,
                                       MetaSource metaSource, iface::IResultCollector& collector)
    : testCase_(control.isTestCase()),
      daten_(&daten),
      meta_(nullptr),
      metaSource_(std::move(metaSource)),
      collector_(collector) {}

KrvErgebnisAdapter::KrvErgebnisAdapter(const iface::IControlData& control, DatenSource datenSource,
                                       MetaSource metaSource, iface::IResultCollector& collector)
    : testCase_(control.isTestCase()),
      daten_(nullptr),
      datenSource_(std::move(datenSource)),
      meta_(nullptr),
      metaSource_(std::move(metaSource)),
      collector_(collector) {}

const KRVDaten& KrvErgebnisAdapter::daten() const {
  if (daten_ == nullptr) {
    // The source's reference is kept as a pointer, so the data must outlive the adapter's use of
    // it. Clearing the source frees what it captured; if it throws, it stays in place and the next
    // finding asks again.
    daten_ = &datenSource_();
    datenSource_ = nullptr;
  }
  return *daten_;
}

const ErgebnisMeta* KrvErgebnisAdapter::meta() const {
  // The source itself, not a null meta_, marks the pending read: null is a valid answer and must
  // not lead to a second request.
  if (metaSource_) {
    meta_ = metaSource_();
    metaSource_ = nullptr;
  }
  return meta_;
}

void KrvErgebnisAdapter::addInfo(const std::string&, const std::string&, const dravelrules_51_0::IIdentifier&,
                                 const std::string&) {}

void KrvErgebnisAdapter::addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                                    const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) {
  const std::unique_ptr<iface::IHostResultEntry> entry = createEntry(collector_);
  fill(*entry, regelPfad, regelNummer, identifier, meldung);
  collector_.addHint(*entry);
  // Counted only after the collector has taken the entry, so an exception on the way leaves the
  // count as it was.
  ++hints_;
}

void KrvErgebnisAdapter::addFehler(const std::string& regelPfad, const std::string& regelNummer,
                                   const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) {
  // Left before an entry is created, so a dropped error does not count in getAnzahl either.
  if (testCase_ && regelNummer == kTestIdNummer) return;
  const std::unique_ptr<iface::IHostResultEntry> entry = createEntry(collector_);
  fill(*entry, regelPfad, regelNummer, identifier, meldung);
  collector_.addError(*entry);
  ++errors_;
}

void KrvErgebnisAdapter::addFinding(int art, std::string_view regelPfad, std::string_view regelNummer,
                                    const dravelrules_51_0::IIdentifier& identifier, std::string&& meldung) {
  // The methods behind addByKind take std::string references; assigning to the members reuses
  // their capacity, so repeated findings need few allocations.
  regelPfad_.assign(regelPfad);
  regelNummer_.assign(regelNummer);
  addByKind(art, regelPfad_, regelNummer_, identifier, meldung);
}

void KrvErgebnisAdapter::addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                                    const dravelrules_51_0::IIdentifier& identifier, const std::string&,
                                    const std::string& meldung) {
  addHinweis(regelPfad, regelNummer, identifier, meldung);
}

void KrvErgebnisAdapter::addFehler(const std::string& regelPfad, const std::string& regelNummer,
                                   const dravelrules_51_0::IIdentifier& identifier, const std::string&,
                                   const std::string& meldung) {
  addFehler(regelPfad, regelNummer, identifier, meldung);
}

void KrvErgebnisAdapter::fill(iface::IHostResultEntry& entry, const std::string& regelPfad,
                              const std::string& regelNummer, const dravelrules_51_0::IIdentifier& identifier,
                              const std::string& meldung) const {
  // The pool holds the names and index lists of the block's values: no copy.
  KRVIdentifier::checkIndices(identifier.getIndices());
  const KRVIdentifier field = KRVIdentifier::pooled(identifier);
  const ErgebnisMeta* meta = this->meta();
  const bool a12 = meta != nullptr && meta->a12;
  entry.setTicket(daten().getNutzdatenTicket());
  entry.setFeld(a12 ? field.toPathText() : field.lastPathComponent());
  // back and front need a non-empty index list.
  entry.setLetzterIndex(std::to_string(field.getIndices().back()));
  entry.setErsterIndex(indexText(field.getIndices().front()));
  // kNoFirstIndex means that the field has no first index, and the start index is then not set at
  // all. A first index of INT_MIN is passed on as the number of kNoFirstIndex.
  if (field.getFirstIndex() != KRVIdentifier::kNoFirstIndex)
    entry.setStartIndex(std::to_string(field.getFirstIndex() == INT_MIN ? KRVIdentifier::kNoFirstIndex
                                                                        : field.getFirstIndex()));
  if (const KRVErklDaten* erklaerung = daten().erklaerung())
    entry.setPrivateKennnummer(erklaerung->getPrivateKennnummer(field));
  if (meta != nullptr) {
    // The map holds paths as well as plain names, so either form of field name finds its line. An
    // empty number or "0" counts as none.
    const auto zeile = meta->vordruckZeilennummern.find(field.getName());
    if (zeile != meta->vordruckZeilennummern.end() && !zeile->second.empty() && zeile->second != "0")
      entry.setVordruckZeilennummer(zeile->second);
  }
  entry.setKontext(kontextPaare(field, meta));
  entry.setRegelPfad(regelPfad);
  entry.setRegelNummer(regelNummer);
  entry.setText(meldung);
}

// Walks the containers along the field's path (not its own last step) and
// names the index fields of each with their values in this instance.
iface::KontextPaare KrvErgebnisAdapter::kontextPaare(const KRVIdentifier& identifier, const ErgebnisMeta* meta) const {
  iface::KontextPaare paare;
  if (meta == nullptr) return paare;
  const std::vector<std::string_view> steps = pathSteps(identifier.getName());
  const std::vector<ErgebnisMeta::Container>* list = &meta->container;
  std::vector<int> indices;
  // Writing k + 1 < size instead of k < size - 1 keeps the unsigned arithmetic right for a path
  // without steps.
  for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
    const ErgebnisMeta::Container* container = findContainer(*list, steps[k]);
    // An unknown step ends the walk, since its children cannot be found; the pairs collected so
    // far are kept.
    if (container == nullptr) break;
    for (const ErgebnisMeta::IndexFeld& feld : container->indexFelder) {
      const auto levels =
          static_cast<std::size_t>(std::count(feld.pfadName.begin(), feld.pfadName.end(), '/'));
      // An index field needs one index for each slash of its path. Without a slash, indices.back()
      // below would act on an empty list; with more levels than the finding has indices, the
      // instance is not determined.
      if (levels == 0 || levels > identifier.getIndices().size()) continue;
      indices.assign(identifier.getIndices().begin(),
                     identifier.getIndices().begin() + static_cast<std::ptrdiff_t>(levels));
      // The leading indices choose the container instance and the last one belongs to the index
      // field itself, which is read at 1. For a path "/A/B/Nr" and a finding at (1, 2, 3) the
      // value is read at (1, 2, 1).
      indices.back() = 1;
      const std::string value =
          daten().getWert(dravelrules_51_0::ExternalIdentifierView(feld.pfadName, indices, KRVIdentifier::kNoFirstIndex));
      // A value in the data goes before the meta data's sValue; with neither, the field gives no
      // pair.
      if (!value.empty())
        paare.emplace_back(feld.name, value);
      else if (feld.sValue)
        paare.emplace_back(feld.name, *feld.sValue);
    }
    list = &container->container;
  }
  return paare;
}

}  // namespace olva::krv2

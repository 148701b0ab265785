/*
 * Renumbers the repetitions in a block so that they follow the values of their index fields. A
 * table of ranks, keyed by container path, is built first from the meta data and the values in the
 * block. Defaults are then inserted, and last the whole field map is rebuilt under new
 * identifiers. The order matters: renumbering looks up index values that the defaults may have
 * supplied, while ranks come from the values present before. A default outside an enumeration
 * therefore has a rank only if the block already held the same text.
 */
#include "comp/olvakrv2/print/PrintIndexOrder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/PrintMeta.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::krv2 {

using namespace dravelrules_51_0;

namespace {

// What ranks the repetitions of one repeated container.
struct IndexFeldRang {
  // The first two counts come from the slashes in the paths: container "/A/B" with index field
  // "/A/B/C" gives containerEbene 2 and indexAnzahl 3.
  std::string indexFeldPfad;
  std::size_t indexAnzahl;     // indices of an index-field value
  std::size_t containerEbene;  // the index renumbered (counted from 1)
  std::map<std::string, int> raenge;
  std::string vorgabe;
};

using RangTabelle = std::map<std::string, IndexFeldRang>;

// Paths start with a slash, so the count equals the number of path elements and with it the number
// of indices: "/A/B" gives 2.
std::size_t slashes(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')); }

// The whole text must be a decimal integer that fits into long long. Empty text, "+" alone and
// "12a" give no value. The plus sign is skipped by hand because from_chars does not accept it.
std::optional<long long> ganzzahl(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  return value;
}

// Integers first in their order, then the other texts in byte order.
bool zahlKleiner(const std::string& a, const std::string& b) {
  // "10", "x" and "9" sort as "9", "10", "x". "7" and "007" compare as equal, so the stable sort
  // leaves them in block order.
  const auto x = ganzzahl(a);
  const auto y = ganzzahl(b);
  if (x && y) return *x < *y;
  if (x || y) return x.has_value();
  return a < b;
}

// Collects the index field's values over the whole block, across all outer repetitions, so the
// ranks are common to the block and not counted anew under each parent.
std::map<std::string, int> raengeAusWerten(const KRVDaten& block, const std::string& pfad, bool zahl) {
  std::vector<std::string> werte;
  const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
  for (; it->hasNext(); it->next()) {
    if (it->getIdentifier().getName() == pfad) werte.push_back(it->getWert());
  }
  if (zahl) {
    std::stable_sort(werte.begin(), werte.end(), zahlKleiner);
  } else {
    std::stable_sort(werte.begin(), werte.end());
  }
  std::map<std::string, int> raenge;
  // A repeated value keeps its first position, and the later ones still count: "A", "A", "B" gives
  // A rank 1 and B rank 3.
  for (std::size_t i = 0; i < werte.size(); ++i) raenge.try_emplace(werte[i], static_cast<int>(i + 1));
  return raenge;
}

// Enters one container into the table and then descends into its children. A container without an
// index field gets no entry, but its children are still visited; one whose lookup fails is logged
// and skipped with everything below it.
void bearbeiteContainer(const IMetaDatenartVZApp& meta, const KRVDaten& block, const std::string& pfad,
                        RangTabelle& tabelle) {
  const IMetaContainer* container = printmeta::container(meta, pfad);
  if (container == nullptr) {
    LogLine(kLogError) << "Unerwarteter Fehler: MetaContainer für Kontext " << pfad << " ist NULL.";
    return;
  }
  // This property holds a pointer to the list, so the property and the pointer are each tested.
  // Only the first index field takes part in the ranking.
  const MetaFeldListe* const* indexFelder = printmeta::wert<const MetaFeldListe*>(*container, KEY_IndexFields);
  if (indexFelder != nullptr && *indexFelder != nullptr && !(*indexFelder)->empty() &&
      (*indexFelder)->front() != nullptr) {
    const IMetaFeld& feld = *(*indexFelder)->front();
    IndexFeldRang rang;
    rang.indexFeldPfad = printmeta::text(feld, KEY_PfadName);
    rang.indexAnzahl = slashes(rang.indexFeldPfad);
    rang.containerEbene = slashes(pfad);
    rang.vorgabe = printmeta::text(feld, KEY_SValue);
    const std::string typ = printmeta::text(feld, KEY_Feldtyp);
    bool eintragen = true;
    // Enumeration ranks follow the list in the meta data, whatever the block contains. Without
    // such a list the container gets no entry, so it receives neither defaults nor new indices.
    if (typ == "Enumeration") {
      const TextListe* werte = printmeta::wert<TextListe>(feld, KEY_EnumerationWerte);
      eintragen = werte != nullptr && !werte->empty();
      if (eintragen) {
        for (std::size_t i = 0; i < werte->size(); ++i) rang.raenge.try_emplace((*werte)[i], static_cast<int>(i + 1));
      }
    } else {
      rang.raenge = raengeAusWerten(block, rang.indexFeldPfad, typ == "Zahl");
    }
    if (eintragen) tabelle.try_emplace(pfad, std::move(rang));
  }
  const MetaContainerListe* kinder = printmeta::wert<MetaContainerListe>(*container, KEY_ContainerListe);
  if (kinder == nullptr) return;
  for (const IMetaContainer* kind : *kinder) {
    if (kind == nullptr) {
      LogLine(kLogError) << "Unerwarteter Fehler: MetaContainer in Kontext " << pfad << " ist NULL.";
      continue;
    }
    bearbeiteContainer(meta, block, printmeta::text(*kind, KEY_PfadName), tabelle);
  }
}

// Starts at the top-level containers. An absent list gives an empty table, on which the caller
// leaves the block as it is.
RangTabelle baueRangTabelle(const IMetaDatenartVZApp& meta, const KRVDaten& block) {
  RangTabelle tabelle;
  const MetaContainerListe* liste = printmeta::wert<MetaContainerListe>(meta, KEY_ContainerListe);
  if (liste == nullptr) return tabelle;
  for (std::size_t i = 0; i < liste->size(); ++i) {
    const IMetaContainer* container = (*liste)[i];
    if (container == nullptr) {
      LogLine(kLogError) << "Unerwarteter Fehler: MetaContainer[" << i << "] ist NULL.";
      continue;
    }
    bearbeiteContainer(meta, block, printmeta::text(*container, KEY_PfadName), tabelle);
  }
  return tabelle;
}

// The identifier of the index-field value of the repetition a field lies in.
KRVIdentifier indexFeldKennung(const IndexFeldRang& rang, const std::vector<int>& indices) {
  // Keeps the indices down to the container and fills up with 1s to the depth of the index field.
  // Indices {2, 3, 4} with containerEbene 2 and indexAnzahl 3 become {2, 3, 1}.
  std::vector<int> kennung(indices.begin(), indices.begin() + std::min(rang.containerEbene, indices.size()));
  kennung.resize(std::max<std::size_t>(rang.indexAnzahl, 1), 1);
  return KRVIdentifier(rang.indexFeldPfad, std::move(kennung));
}

// Calls f for every entry of the table whose container path is a prefix of
// the field's path ending before one of its '/'.
template <class F>
void fuerJedenContainer(const RangTabelle& tabelle, const std::string& pfad, F f) {
  // The search starts behind the leading slash. "/A/B/C" looks up "/A" and then "/A/B", so f sees
  // outer containers before inner ones; nummeriereUm relies on this order.
  for (std::size_t slash = pfad.find('/', 1); slash != std::string::npos; slash = pfad.find('/', slash + 1)) {
    const auto it = tabelle.find(pfad.substr(0, slash));
    if (it != tabelle.end()) f(it->second);
  }
}

void fuelleVorgaben(KRVDaten& block, const RangTabelle& tabelle) {
  // Gaps are collected first and inserted after the loop, so that the block does not change under
  // its iterator. Two fields of one repetition may collect the same identifier twice. The pointers
  // refer to defaults in the table, which outlives them.
  std::vector<KRVIdentifier> fehlend;
  std::vector<const std::string*> vorgaben;
  const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
  for (; it->hasNext(); it->next()) {
    const KRVIdentifier& feld = it->getIdentifier();
    fuerJedenContainer(tabelle, feld.getName(), [&](const IndexFeldRang& rang) {
      if (rang.vorgabe.empty()) return;
      KRVIdentifier kennung = indexFeldKennung(rang, feld.getIndices());
      if (block.hasWert(kennung)) return;
      fehlend.push_back(std::move(kennung));
      vorgaben.push_back(&rang.vorgabe);
    });
  }
  for (std::size_t i = 0; i < fehlend.size(); ++i) block.insertWert(fehlend[i], *vorgaben[i]);
}

// Only fields with a hierarchy level of at least 0 get a first index. The innermost container's
// index value is used if it is not empty, otherwise the renumbered index at that level.
int ersterIndex(const IMetaDatenartVZApp& meta, const std::string& pfad, const std::vector<int>& indices,
                const std::optional<std::string>& letzterIndexWert) {
  const IMetaFeld* feld = printmeta::feld(meta, pfad);
  int ebene = -1;
  if (feld == nullptr || !printmeta::integer(*feld, KEY_HierarchyLevel4UsbMapping, ebene) || ebene < 0) {
    return KRVIdentifier::kNoFirstIndex;
  }
  if (letzterIndexWert && !letzterIndexWert->empty()) {
    const auto wert = ganzzahl(*letzterIndexWert);
    // An index value that is no integer or does not fit into int gives no first index; it does not
    // fall back to the position.
    if (!wert || *wert < INT32_MIN || *wert > INT32_MAX) return KRVIdentifier::kNoFirstIndex;
    return static_cast<int>(*wert);
  }
  // The level counts from 0 here: level 1 of {2, 3} gives 3.
  return static_cast<std::size_t>(ebene) < indices.size() ? indices[static_cast<std::size_t>(ebene)]
                                                           : KRVIdentifier::kNoFirstIndex;
}

// Builds a complete new map and replaces the old one at the end, because index values must be
// found under the old identifiers until the last field is done.
void nummeriereUm(KRVDaten& block, const IMetaDatenartVZApp& meta, const RangTabelle& tabelle) {
  FieldMap neu;
  // The copy keeps the block's other data of this kind. The reference ids are cleared because they
  // are filed under the old identifiers, and are set again field by field below.
  KRVRabeDaten neueRabe(block.getRabeDaten());
  neueRabe.clearReferenzIds();
  const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
  for (; it->hasNext(); it->next()) {
    const KRVIdentifier& feld = it->getIdentifier();
    // Changes go to this copy, while lookups use the field's original indices. Otherwise a new
    // outer index would lead the lookup for an inner container to the wrong repetition.
    std::vector<int> indices = feld.getIndices();
    std::optional<std::string> letzterIndexWert;
    fuerJedenContainer(tabelle, feld.getName(), [&](const IndexFeldRang& rang) {
      const std::string wert = block.getWert(indexFeldKennung(rang, feld.getIndices()));
      // Overwritten for each container, so the innermost value remains, even when it is empty.
      letzterIndexWert = wert;
      const auto rangIt = rang.raenge.find(wert);
      // A value without rank or a field with too few indices leaves the index alone. With
      // containerEbene 2 and rank 1, {1, 3} becomes {1, 1}.
      if (rangIt != rang.raenge.end() && rang.containerEbene >= 1 && rang.containerEbene <= indices.size()) {
        indices[rang.containerEbene - 1] = rangIt->second;
      }
    });
    // Must come before the next statement, which moves the indices away.
    const int erster = ersterIndex(meta, feld.getName(), indices, letzterIndexWert);
    KRVIdentifier kennung(feld.getName(), std::move(indices), erster);
    // Repetitions with equal index values share their new index: the first
    // one's field is kept and the loss is logged.
    const auto [stelle, eingefuegt] = neu.try_emplace(kennung, it->getWert());
    if (!eingefuegt) {
      LogLine(kLogWarning) << "Feld " << feld.toShortText() << " hat denselben Indexwert wie " << stelle->first.toShortText()
                           << " und wird nicht gedruckt";
      // Skips the reference id too, so the dropped field's id cannot overwrite that of the field
      // kept.
      continue;
    }
    const std::string referenzId = block.getRabeDaten().getReferenzId(feld);
    if (!referenzId.empty()) neueRabe.setReferenzId(stelle->first, referenzId);
  }
  // Both replacements wait until the loop has finished, since the iterator and the lookups read
  // the old contents.
  block.replaceWerte(std::move(neu));
  block.setRabeDaten(neueRabe);
}

}  // namespace

// An empty table means that no container can be ranked, and the block is then not touched at all.
void ordneWiederholungenNachIndexfeld(KRVDaten& block, const IMetaDatenartVZApp& meta) {
  const RangTabelle tabelle = baueRangTabelle(meta, block);
  if (tabelle.empty()) return;
  fuelleVorgaben(block, tabelle);
  nummeriereUm(block, meta, tabelle);
}

}  // namespace olva::krv2

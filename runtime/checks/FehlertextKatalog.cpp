/*
 * Loads the formal error texts from a JSON document and answers lookups from two tables, one by
 * error key and type error id, the other by runtime error id. A lookup with a non-zero id first
 * calls ensureLoaded, which lets one thread at a time run load. Placeholders are translated during
 * loading, so lookups return finished table texts. The tables are filled only after the whole
 * document has passed its checks.
 */
#include "runtime/checks/FehlertextKatalog.h"

#include <boost/algorithm/string/replace.hpp>
#include <boost/iostreams/device/array.hpp>
#include <boost/iostreams/stream.hpp>
#include <boost/optional.hpp>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <stdexcept>
#include <utility>

#include "embedded/formal_error_texts.h"
#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"

namespace dravelrules_51_0 {

namespace {

constexpr const char* kLadeFehlerPrefix = "Fehler beim Initialisieren der Fehlertexte: ";
// Marks a key whose single text applies whatever id is asked for.
constexpr std::int32_t kKeineFehlerIds = IFeldtypVordefiniertFehlerIds::ERRORKEY_VERWENDET_KEINE_FEHLERIDS;

struct Platzhalter {
  const char* deutsch;
  const char* code;
};

// Order matters: the value marker of a field name goes before the plain name.
constexpr Platzhalter kPlatzhalter[] = {
    {"$<FeldName>.Wert$", "$<fieldName>.Value$"},
    {"$<FeldName>$", "$<fieldName>$"},
    {"$<FeldSchluessel>$", "$<fieldName>$"},
    {"$<FeldPfadname>$", "<fieldPathName>"},
    {"$<KontextName>$", "<groupName>"},
    {"<AnzahlIndicesAngegeben>", "<numberOfIndicesSpecified>"},
    {"<AnzahlIndicesErwartet>", "<numberOfIndicesExpected>"},
    {"<KontextIndexAngegeben>", "<groupIndexSpecified>"},
    {"<MaxKontextIndex>", "<maxGroupIndex>"},
    {"<MinLaenge>", "<minLength>"},
    {"<MaxLaenge>", "<maxLength>"},
    {"<MinWert>", "<minValue>"},
    {"<MaxWert>", "<maxValue>"},
    {"<AnzahlVorkommastellen>", "<numberOfDigitsBeforeDecimalPoint>"},
    {"<AnzahlNachkommastellen>", "<numberOfDecimalPlaces>"},
    {"<AnzahlNachkommastellenBis>", "<maxNumberOfDecimalPlaces>"},
    {"<WahrWert>", "<trueValue>"},
    {"<FalschWert>", "<falseValue>"},
    {"<Datumformat>", "<dateFormat>"},
    {"<Datumsbereichsformat>", "<timeIntervalFormat>"},
    {"0<DezimalTrenner>00", "0<decimalSeparator>00"},
    {"0<DezimalTrenner><Nullen>", "0<decimalSeparator><zeros>"},
    {"<DezimalTrennerFalsch>", "<decimalSeparatorInvalid>"},
    {"<NullWert>", "0"},
};

// An absent field gives none, while a field that is present but not an integer throws and so fails
// the load.
boost::optional<std::int32_t> optionalId(const boost::property_tree::ptree& entry, const char* name) {
  const auto child = entry.get_child_optional(name);
  if (!child) return boost::none;
  return child->get_value<std::int32_t>();
}

}  // namespace

std::string translatePlatzhalter(const std::string& text) {
  // This one sentence is matched as a whole and returned with its own marker, before the table
  // could turn it into "$<fieldName>$".
  if (text == "Das Feld '$<FeldName>$' enthält einen ungültigen Wert.")
    return "Das Feld '$Feld$' enthält einen ungültigen Wert.";
  std::string result = text;
  // Each replacement works on the result of the ones before it. "$<FeldPfadname>$" becomes
  // "<fieldPathName>", so the enclosing dollar signs go as well.
  for (const Platzhalter& p : kPlatzhalter) boost::algorithm::replace_all(result, p.deutsch, p.code);
  return result;
}

FehlertextKatalog::FehlertextKatalog(DokumentQuelle quelle) : quelle_(std::move(quelle)) {}

FehlertextKatalog& FehlertextKatalog::eingebaut() {
  static FehlertextKatalog katalog([] {
    // The view points straight at the embedded bytes without copying them. The explicit size means
    // that no terminating zero is needed.
    return std::string_view(reinterpret_cast<const char*>(krv_embedded::formal_error_texts),
                            krv_embedded::formal_error_texts_size);
  });
  return katalog;
}

void FehlertextKatalog::ensureLoaded() {
  // Fast path without the mutex. The acquire here pairs with the release store below, so a thread
  // that sees true also sees the filled tables.
  if (geladen_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(ladeMutex_);
  // Checked again under the lock, since another thread may have finished loading while this one
  // waited. Relaxed order is enough because the mutex already synchronises.
  if (geladen_.load(std::memory_order_relaxed)) return;
  try {
    load();
  } catch (const std::exception& e) {
    // The flag stays false when this is thrown, which is what lets the next lookup try again.
    throw std::runtime_error(std::string(kLadeFehlerPrefix) + e.what());
  }
  geladen_.store(true, std::memory_order_release);
}

void FehlertextKatalog::load() {
  keyTable_.clear();
  runtimeTable_.clear();

  const std::string_view dokument = quelle_();
  // The stream reads the source's memory in place, so the view must stay valid until read_json
  // returns.
  boost::iostreams::stream<boost::iostreams::array_source> in(dokument.data(), dokument.size());
  boost::property_tree::ptree tree;
  boost::property_tree::read_json(in, tree);

  // Filled locally and moved into the members at the end, so an entry that throws halfway leaves
  // no partial catalogue behind.
  std::map<std::string, FehlerIdZuFehlertextMap> keyTable;
  std::map<std::int32_t, std::string> runtimeTable;
  std::int32_t runtimeEintraege = 0;
  for (const auto& [unused, entry] : tree.get_child("formalErrors")) {
    // Both texts are required in every entry; a missing one throws and ends the load.
    const std::string errorKey = entry.get<std::string>("errorKey");
    const std::string errorText = entry.get<std::string>("errorText");
    const auto typId = optionalId(entry, "feldTypVordefiniertFehlerId");
    const auto runtimeId = optionalId(entry, "runtimeFormalError");
    // The type id takes precedence: an entry with both ids goes only into the key table and does
    // not count as a runtime entry. One with neither id is skipped.
    if (typId) {
      FehlerIdZuFehlertextMap& texte = keyTable[errorKey];
      if (texte.count(*typId))
        throw std::runtime_error("Mehrmals verwendete feldTypVordefiniertFehlerId " + std::to_string(*typId));
      // Covers both orders of arrival: the shared text coming after another id of the same key,
      // and another id coming after the shared text.
      if ((*typId == kKeineFehlerIds && !texte.empty()) || (*typId != kKeineFehlerIds && texte.count(kKeineFehlerIds)))
        throw std::runtime_error(
            "feldTypVordefiniertFehlerId ERRORKEY_VERWENDET_KEINE_FEHLERIDS muß einziger Eintrag in der "
            "FehlerIdZuFehlertextMap sein");
      texte.emplace(*typId, translatePlatzhalter(errorText));
    } else if (runtimeId) {
      if (runtimeTable.count(*runtimeId))
        throw std::runtime_error("Mehrmals verwendeter runtimeFormalError " + std::to_string(*runtimeId));
      ++runtimeEintraege;
      runtimeTable.emplace(*runtimeId, translatePlatzhalter(errorText));
    }
  }
  // Duplicates have already thrown, so the counter equals the number of distinct runtime ids.
  // Adding an enum value therefore needs a matching catalogue entry, or the whole load fails.
  if (runtimeEintraege != RUNTIME_FORMAL_ERROR_ANZAHL)
    throw std::runtime_error("Nicht für alle RuntimeFormalErrorEnum ist ein Eintrag vorhanden.");

  keyTable_ = std::move(keyTable);
  runtimeTable_ = std::move(runtimeTable);
}

std::string FehlertextKatalog::getRuntimeFehlertext(std::int32_t id) {
  // Answered before loading, so id 0 gives the empty text even if the catalogue cannot be loaded.
  if (id == 0) return {};
  ensureLoaded();
  const auto it = runtimeTable_.find(id);
  if (it == runtimeTable_.end()) throw std::runtime_error("Unbekannte fehlerId '" + std::to_string(id) + "'\n");
  return it->second;
}

std::string FehlertextKatalog::getFehlertext(const std::string& errorKey, std::int32_t id) {
  if (id == 0) return {};
  ensureLoaded();
  const auto key = keyTable_.find(errorKey);
  if (key != keyTable_.end()) {
    // The shared text is tried first, then the requested id. As load allows no other text beside a
    // shared one, at most one text can apply.
    for (const std::int32_t gesucht : {kKeineFehlerIds, id}) {
      const auto it = key->second.find(gesucht);
      if (it != key->second.end()) return it->second;
    }
  }
  // Reached both for an unknown key and for a known key without a text for this id.
  throw std::runtime_error("Unbekannte Kombination aus errorKey '" + errorKey + "' und fehlerId '" +
                           std::to_string(id) + "'\n");
}

}  // namespace dravelrules_51_0

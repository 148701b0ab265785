/*
 * Answers the keys of one field from its generated record, its format and the model it belongs to.
 * getWert maps a key to a slot, settles the cases without a value, sends format keys to formatWert
 * and leaves the others to berechne, whose results are kept per slot in werte_. getWertParams adds
 * the answers that depend on a parameter. findSbKz turns a set of indices into a key for the map
 * that buildSbKz makes from the record, so these two must build their keys by the same rules.
 */
#include "runtime/meta/MetaFeld.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/RecordText.h"
#include "runtime/meta/SchluesselListe.h"

namespace dravelrules_51_0 {

namespace {

// Slot and key of every key a field accepts; the format keys come from the field's format.
#define KRV_FELD_SCHLUESSEL(X) \
  X(NAME, Name)                                                       \
  X(PFAD_NAME, PfadName)                                              \
  X(MAX_ZEILE, MaxZeile)                                              \
  X(MAX_LAENGE, MaxLaenge)                                            \
  X(MIN_LAENGE, MinLaenge)                                            \
  X(FELDTYP, Feldtyp)                                                 \
  X(FEHLERTEXT, Fehlertext)                                           \
  X(NACHKOMMASTELLEN, Nachkommastellen)                               \
  X(FORMAT, Format)                                                   \
  X(WERT_WAHR, WertWahr)                                              \
  X(WERT_FALSCH, WertFalsch)                                          \
  X(ENUMERATION_WERTE, EnumerationWerte)                              \
  X(DEZIMAL_TRENNER, DezimalTrenner)                                  \
  X(FORMAT_KENNZEICHEN, FormatKennzeichen)                            \
  X(UNIQUE_NAME, UniqueName)                                          \
  X(SONDERDRUCK, Sonderdruck)                                         \
  X(EINGEFUEGT_KENNZEICHEN, EingefuegtKennzeichen)                    \
  X(ENUMERATION_FREITEXT_BEZEICHNUNG, EnumerationFreitextBezeichnung) \
  X(VORDRUCK_ZEILENNUMMER, VordruckZeilennummer)                      \
  X(MAX_INDICES, MaxIndices)                                          \
  X(ENUMERATION_OBERFLAECHENWERTE, EnumerationOberflaechenwerte)      \
  X(S_VALUE, SValue)                                                  \
  X(EXPLICITLY_MANDATORY, ExplicitlyMandatory)                        \
  X(ENUMERATION_CATEGORY_VALUES, EnumerationCategoryValues)           \
  X(INTERNE_NR, InterneNr)                                            \
  X(VALIDIERUNG, Validierung)                                         \
  X(TRANSIENT_FIELD, TransientField)                                  \
  X(SB_KZ_REPETITION1, SbKzRepetition1)                               \
  X(SB_KZ, SbKz)                                                      \
  X(INDEX_FIELD_REQUIRED4SBKZ_QUERY, IndexFieldRequired4SbKzQuery)    \
  X(INDEX_FIELD, IndexField)                                          \
  X(HIERARCHY_LEVEL4USB_MAPPING, HierarchyLevel4UsbMapping)           \
  X(CUSTOM_ERROR_MESSAGE_FOR_REQUIRED, CustomErrorMessageForRequired) \
  X(ANNOTATION, Annotation)

enum Slot : int { KRV_FELD_SCHLUESSEL(KRV_SLOT_ENUM) ANZAHL_SLOTS };

const SchluesselListe& schluessel() {
  static const SchluesselListe liste({KRV_FELD_SCHLUESSEL(KRV_SLOT_KEY)});
  return liste;
}

// Decides which keys formatWert answers. A new format key has to be listed here; otherwise it
// reaches berechne, whose default is the empty value.
bool isFormatSlot(int slot) {
  switch (slot) {
    case MIN_LAENGE:
    case MAX_LAENGE:
    case FELDTYP:
    case FEHLERTEXT:
    case NACHKOMMASTELLEN:
    case FORMAT:
    case WERT_WAHR:
    case WERT_FALSCH:
    case ENUMERATION_WERTE:
    case ENUMERATION_OBERFLAECHENWERTE:
    case ENUMERATION_CATEGORY_VALUES:
    case S_VALUE: return true;
    default: return false;
  }
}

// A lasting empty pair, so that findSbKz can return a reference even when it finds nothing.
const SbKzPaar& leeresSbKzPaar() {
  static const SbKzPaar leer;
  return leer;
}

}  // namespace

const std::set<std::string>& MetaFeld::acceptedKeys() { return schluessel().menge(); }

// A view into the limit vector shared by the whole model, not a copy.
std::span<const long> MetaFeld::getMaxIndices() const { return datenart_->indexListe(maxIndices_); }

std::string MetaFeld::getName() const { return lastPathComponent(record_->pfadName); }

const std::string& MetaFeld::pfadName() const {
  // The cast needs exactly a std::string in the slot, which is why berechne wraps the record's
  // char pointer for this key.
  return boost::any_cast<const std::string&>(werte_.get(PFAD_NAME, [&] { return berechne(PFAD_NAME); }));
}

const std::string& MetaFeld::getFeldtyp() const {
  static const std::string ohneTyp;
  // A format whose type is not held as text reads as "", which matches none of the type names
  // tested in this file.
  const std::string* typ = boost::any_cast<std::string>(&formatAttribut(KEY_Feldtyp));
  return typ == nullptr ? ohneTyp : *typ;
}

const MetaWert& MetaFeld::formatAttribut(const std::string& key) const { return *format_->getAttribut(key); }

const MetaWert& MetaFeld::getWert(const std::string& key) const {
  const int slot = schluessel().slot(key);
  if (slot < 0) throw SchluesselNichtDefiniertException(key, this);
  switch (slot) {
    // The separator is held once for the data kind, not per field.
    case DEZIMAL_TRENNER: return datenart_->getWert(KEY_Dezimaltrenner);
    // Accepted keys that have no value for any field: they give the empty value instead of the
    // exception for unknown keys.
    case ENUMERATION_FREITEXT_BEZEICHNUNG:
    case INTERNE_NR: return leererWert();
    case SB_KZ_REPETITION1:
      if (record_->sbKzRepetition1 == nullptr) return leererWert();
      break;
    case CUSTOM_ERROR_MESSAGE_FOR_REQUIRED:
      // The message is offered for mandatory fields only; the same key is empty elsewhere.
      if (!record_->explicitlyMandatory) return leererWert();
      break;
    case ANNOTATION:
      if (record_->annotationen == nullptr) return leererWert();
      break;
    default:
      if (isFormatSlot(slot)) return formatWert(slot, key);
  }
  return werte_.get(slot, [&] { return berechne(slot); });
}

MetaWert MetaFeld::berechne(int slot) const {
  const MetaFeldDefinition& r = *record_;
  switch (slot) {
    case NAME: return getName();
    case PFAD_NAME: return std::string(r.pfadName);
    case UNIQUE_NAME: return recordText(r.uniqueName);
    // Widened on purpose: a reader's any_cast must name the stored type, here long.
    case MAX_ZEILE: return static_cast<long>(r.maxZeile);
    case VALIDIERUNG: return r.nummer;
    case FORMAT_KENNZEICHEN: return recordText(r.formatKennzeichen);
    case EINGEFUEGT_KENNZEICHEN: return recordText(r.eingefuegtKennzeichen);
    case SONDERDRUCK: return recordText(r.sonderdruck);
    case VORDRUCK_ZEILENNUMMER: return recordText(r.vordruckZeilennummer);
    case TRANSIENT_FIELD: return r.transientField;
    case EXPLICITLY_MANDATORY: return r.explicitlyMandatory;
    case INDEX_FIELD: return r.indexField;
    case HIERARCHY_LEVEL4USB_MAPPING: return r.hierarchyLevel4UsbMapping;
    case INDEX_FIELD_REQUIRED4SBKZ_QUERY:
      return datenart_->getFeldByNameOderPfad(r.indexFieldRequired4SbKzQuery == nullptr ? ""
                                                                                        : r.indexFieldRequired4SbKzQuery);
    case MAX_INDICES: {
      const std::span<const long> maxIndices = getMaxIndices();
      return MetaIndexListe(maxIndices.begin(), maxIndices.end());
    }
    case SB_KZ: return buildSbKz();
    case SB_KZ_REPETITION1:
      // A negative count is treated as 0 and gives an empty list.
      return MetaIndexListe(r.sbKzRepetition1, r.sbKzRepetition1 + std::max(0, r.sbKzRepetition1Anzahl));
    case CUSTOM_ERROR_MESSAGE_FOR_REQUIRED: {
      std::string meldung = recordText(r.customErrorMessageForRequired);
      // A missing or empty message falls back to the general text for mandatory fields.
      if (meldung.empty()) meldung = getFormalErrorText(RuntimeFormalErrorEnum::MANDATORY_FIELD);
      return meldung;
    }
    case ANNOTATION: {
      AnnotationMap annotationen = readAnnotations(r.annotationen);
      // A list without pairs answers like no list at all, with the empty value.
      return annotationen.empty() ? MetaWert() : MetaWert(std::move(annotationen));
    }
    default: return MetaWert();
  }
}

// The format's attribute, except where the field's answer depends on the kind
// of format: those are computed once and kept in the field's slot.
const MetaWert& MetaFeld::formatWert(int slot, const std::string& key) const {
  if (slot == ENUMERATION_CATEGORY_VALUES) {
    return werte_.get(slot, [&] {
      if (getFeldtyp() == "Enumeration") return formatAttribut(key);
      // Other types answer an empty category list, so a reader finds the same type inside as for
      // an enumeration without categories.
      return MetaWert(EnumerationKategorien());
    });
  }
  if (slot != FEHLERTEXT && slot != MIN_LAENGE && slot != MAX_LAENGE) return formatAttribut(key);
  const std::string& typ = getFeldtyp();
  // Null when the format is of another class; the type text alone does not prove the class, so
  // both are tested below.
  const auto* textFormat = dynamic_cast<const FormatDefinitionString*>(format_);
  if (slot == FEHLERTEXT) {
    if (typ != "Enumeration" || textFormat == nullptr) return formatAttribut(key);
    return werte_.get(slot, [&] { return MetaWert(textFormat->getFehlertext()); });
  }
  // The lengths of an enumeration come from its values and not from the format's own attribute.
  if (typ == "Enumeration") return werte_.get(slot, [&] { return MetaWert(enumerationLaenge(slot == MAX_LAENGE)); });
  if (typ == "String" && textFormat != nullptr) {
    return werte_.get(slot, [&] {
      return MetaWert(slot == MIN_LAENGE ? textFormat->getMinLaenge() : textFormat->getMaxLaenge());
    });
  }
  return formatAttribut(key);
}

// Shortest and longest value in characters; 0 without values.
int MetaFeld::enumerationLaenge(bool laengste) const {
  const TextListe* werte = boost::any_cast<TextListe>(&formatAttribut(KEY_EnumerationWerte));
  if (werte == nullptr || werte->empty()) return 0;
  // Starts from the first value, because a start at 0 would always win as minimum. The values "ja"
  // and "nein" give 2 as shortest and 4 as longest.
  int ergebnis = utf8Length(werte->front());
  for (const std::string& wert : *werte) {
    const int laenge = utf8Length(wert);
    ergebnis = laengste ? std::max(ergebnis, laenge) : std::min(ergebnis, laenge);
  }
  return ergebnis;
}

MetaWert MetaFeld::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  // With parameters this key runs the check of a value; getWert answers the same key with the
  // record's number.
  if (key == KEY_Validierung) return pruefeWert(parameter);
  if (key == KEY_MaxLaenge || key == KEY_MinLaenge) {
    if (parameter.size() > 1) {
      throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    }
    const std::string& typ = getFeldtyp();
    // Only types beginning with "Datum" or "Ja" make use of the parameter. For the others it is
    // ignored and the plain length is returned.
    if (parameter.size() == 1 && (typ.starts_with("Datum") || typ.starts_with("Ja"))) {
      return getDisplayLength(key, parameter.front());
    }
  }
  if (key == KEY_Annotation) return annotationAus(getWert(key), parameter);
  return getWert(key);
}

SbKzMap MetaFeld::buildSbKz() const {
  SbKzMap sbKz;
  const int anzahl = record_->sbKz == nullptr ? 0 : record_->sbKzAnzahl;
  for (int i = 0; i < anzahl; ++i) {
    const SbKzDefinition& eintrag = record_->sbKz[i];
    // Taken from the back: p0 for the first repeatable level, then p1, ...
    std::vector<long> positionen(std::rbegin(eintrag.indexPositionen), std::rend(eintrag.indexPositionen));
    MetaIndexListe key;
    // Limits {1, 5, 3} with positions p0 = 2 and p1 = 3 give the key {1, 2, 3}: the first level is
    // not repeatable and uses up no position. Positions left over at the end are dropped.
    for (long limit : getMaxIndices()) {
      if (limit < 2) {
        key.push_back(1);
      } else if (positionen.empty()) {
        key.push_back(-1);  // more repeatable levels than positions: never matches
      } else {
        key.push_back(positionen.back());
        positionen.pop_back();
      }
    }
    // When two entries lead to the same key, the later one replaces the earlier.
    sbKz[key] = SbKzPaar(recordText(eintrag.sachbereich), recordText(eintrag.kennzahl));
  }
  return sbKz;
}

const SbKzPaar& MetaFeld::findSbKz(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  const std::span<const long> maxIndices = getMaxIndices();
  // One index is required for each limit, each from 1 up to that limit; anything else gives the
  // empty pair.
  if (indices.size() != maxIndices.size()) return leeresSbKzPaar();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 1 || indices[i] > maxIndices[i]) return leeresSbKzPaar();
  }
  MetaIndexListe key(indices.begin(), indices.end());
  const IMetaFeld* indexFeld = boost::any_cast<const IMetaFeld*>(getWert(KEY_IndexFieldRequired4SbKzQuery));
  if (indexFeld == nullptr) {
    // A value without an index field to interpret it finds nothing, just as an index field without
    // a value does below.
    if (!indexFeldWert.empty()) return leeresSbKzPaar();
  } else {
    const TextListe* werte = boost::any_cast<TextListe>(&indexFeld->getWert(KEY_EnumerationWerte));
    if (indexFeldWert.empty() || werte == nullptr) return leeresSbKzPaar();
    auto position = std::find(werte->begin(), werte->end(), indexFeldWert);
    if (position == werte->end()) return leeresSbKzPaar();
    const std::string& indexPfad = boost::any_cast<const std::string&>(indexFeld->getWert(KEY_PfadName));
    // Turns the depth of the index field into a 0-based place in the key: "/USt2A/Allg/Nr" has
    // three slashes and gives 1.
    long ebene = static_cast<long>(std::count(indexPfad.begin(), indexPfad.end(), '/')) - 2;
    if (ebene < 0 || ebene >= static_cast<long>(key.size())) return leeresSbKzPaar();
    // The place of the value in the enumeration, counted from 1, replaces the index passed in for
    // that level; the third value gives 3.
    key[ebene] = (position - werte->begin()) + 1;
  }
  // These levels are looked up as if their index were 1, so all repetitions share one entry. This
  // runs after the index field step and wins when both name the same level. The levels count from
  // 0, and those outside the key are skipped.
  if (record_->sbKzRepetition1 != nullptr) {
    for (int i = 0; i < record_->sbKzRepetition1Anzahl; ++i) {
      const long ebene = record_->sbKzRepetition1[i];
      if (ebene >= 0 && ebene < static_cast<long>(key.size())) key[ebene] = 1;
    }
  }
  // Bound by reference to the map kept in the slot, so the pair returned below stays valid after
  // the call.
  const SbKzMap& sbKz = boost::any_cast<const SbKzMap&>(getWert(KEY_SbKz));
  auto it = sbKz.find(key);
  return it == sbKz.end() ? leeresSbKzPaar() : it->second;
}

std::string MetaFeld::getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  // Second part of the pair that buildSbKz stores; "" when no entry matches.
  return findSbKz(indices, indexFeldWert).second;
}

std::string MetaFeld::getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  return findSbKz(indices, indexFeldWert).first;
}

const IMetaContainer* MetaFeld::getSectionContainer() const {
  const std::string_view pfad = getPfad();
  if (pfad.empty()) return nullptr;
  // Cuts before the second slash: "/USt2A/Allg/E1" gives "/USt2A". Without a second slash the
  // whole path is used, and the answer is null when no such container exists.
  return datenart_->getContainerByPfad(pfad.substr(0, pfad.find('/', 1)));
}

}  // namespace dravelrules_51_0

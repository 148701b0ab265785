#include "runtime/meta/MetaFeld.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"
#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/RecordText.h"

namespace dravelrules_51_0 {

namespace {

bool isFormatKey(const std::string& key) {
  static const std::unordered_set<std::string, TextHash, std::equal_to<>> formatKeys = {
      KEY_MinLaenge,
      KEY_MaxLaenge,
      KEY_Feldtyp,
      KEY_Fehlertext,
      KEY_Nachkommastellen,
      KEY_Format,
      KEY_WertWahr,
      KEY_WertFalsch,
      KEY_EnumerationWerte,
      KEY_EnumerationOberflaechenwerte,
      KEY_EnumerationCategoryValues,
      KEY_SValue};
  return formatKeys.count(key) != 0;
}

const SbKzPaar& leeresSbKzPaar() {
  static const SbKzPaar leer;
  return leer;
}

template <class F>
const MetaWert& lazy(std::once_flag& flag, MetaWert& wert, F compute) {
  std::call_once(flag, [&] { wert = compute(); });
  return wert;
}

}  // namespace

const std::set<std::string>& MetaFeld::acceptedKeys() {
  static const std::set<std::string> keys = {KEY_Name,
                                             KEY_PfadName,
                                             KEY_MaxZeile,
                                             KEY_MaxLaenge,
                                             KEY_MinLaenge,
                                             KEY_Feldtyp,
                                             KEY_Fehlertext,
                                             KEY_Nachkommastellen,
                                             KEY_Format,
                                             KEY_WertWahr,
                                             KEY_WertFalsch,
                                             KEY_EnumerationWerte,
                                             KEY_DezimalTrenner,
                                             KEY_FormatKennzeichen,
                                             KEY_UniqueName,
                                             KEY_Sonderdruck,
                                             KEY_EingefuegtKennzeichen,
                                             KEY_EnumerationFreitextBezeichnung,
                                             KEY_VordruckZeilennummer,
                                             KEY_MaxIndices,
                                             KEY_EnumerationOberflaechenwerte,
                                             KEY_SValue,
                                             KEY_ExplicitlyMandatory,
                                             KEY_EnumerationCategoryValues,
                                             KEY_InterneNr,
                                             KEY_Validierung,
                                             KEY_TransientField,
                                             KEY_SbKzRepetition1,
                                             KEY_SbKz,
                                             KEY_IndexFieldRequired4SbKzQuery,
                                             KEY_IndexField,
                                             KEY_HierarchyLevel4UsbMapping,
                                             KEY_CustomErrorMessageForRequired,
                                             KEY_Annotation};
  return keys;
}

MetaFeld::MetaFeld(MetaDatenartVZApp& datenart, const MetaFeldDefinition& record, const AnnotationMap& annotationen)
    : datenart_(&datenart),
      format_(createFormatDefinition(record.formatTyp, record.formatParameter, datenart)),
      bag_(acceptedKeys()),
      sbKzAnzahl_(record.sbKz == nullptr ? 0 : record.sbKzAnzahl),
      sbKz_(record.sbKz) {
  const std::string pfad = recordText(record.pfadName);
  if (format_ == nullptr) {
    throw std::runtime_error("Fehlerhafte Codeerzeugung: Feld <" + pfad + "> hat den unbekannten Formattyp " +
                             std::to_string(record.formatTyp));
  }
  bag_.setWert(KEY_Name, lastPathComponent(pfad));
  bag_.setWert(KEY_UniqueName, recordText(record.uniqueName));
  bag_.setWert(KEY_PfadName, pfad);
  bag_.setWert(KEY_MaxZeile, static_cast<long>(record.maxZeile));
  bag_.setWert(KEY_Validierung, record.nummer);
  bag_.setWert(KEY_FormatKennzeichen, recordText(record.formatKennzeichen));
  bag_.setWert(KEY_EingefuegtKennzeichen, recordText(record.eingefuegtKennzeichen));
  bag_.setWert(KEY_Sonderdruck, recordText(record.sonderdruck));
  bag_.setWert(KEY_VordruckZeilennummer, recordText(record.vordruckZeilennummer));
  bag_.setWert(KEY_TransientField, record.transientField);
  bag_.setWert(KEY_ExplicitlyMandatory, record.explicitlyMandatory);
  bag_.setWert(KEY_IndexFieldRequired4SbKzQuery, recordText(record.indexFieldRequired4SbKzQuery));
  bag_.setWert(KEY_IndexField, record.indexField);
  bag_.setWert(KEY_HierarchyLevel4UsbMapping, record.hierarchyLevel4UsbMapping);
  if (record.sbKzRepetition1 != nullptr) {
    MetaIndexListe ebenen(record.sbKzRepetition1, record.sbKzRepetition1 + std::max(0, record.sbKzRepetition1Anzahl));
    bag_.setWert(KEY_SbKzRepetition1, std::move(ebenen));
  }
  if (!annotationen.empty()) bag_.setWert(KEY_Annotation, annotationen);
  if (record.explicitlyMandatory) {
    std::string meldung = recordText(record.customErrorMessageForRequired);
    if (meldung.empty()) meldung = getFormalErrorText(RuntimeFormalErrorEnum::MANDATORY_FIELD);
    bag_.setWert(KEY_CustomErrorMessageForRequired, std::move(meldung));
  }
}

MetaFeld::~MetaFeld() = default;

void MetaFeld::finishInit(const IMetaDatenartVZApp& datenart) {
  const std::string& pfad = boost::any_cast<const std::string&>(bag_.getWert(KEY_PfadName));
  MetaIndexListe maxIndices;
  for (std::size_t slash = pfad.find('/', 1); slash != std::string::npos; slash = pfad.find('/', slash + 1)) {
    MetaWert c = datenart.getWertParams(KEY_MetaContainer, {MetaWert(pfad.substr(0, slash))});
    const IMetaContainer* container = boost::any_cast<const IMetaContainer*>(c);
    if (container == nullptr) continue;
    if (const long* maxIndex = boost::any_cast<long>(&container->getWert(KEY_MaxIndex))) {
      maxIndices.push_back(*maxIndex);
    }
  }
  maxIndices.push_back(boost::any_cast<long>(bag_.getWert(KEY_MaxZeile)));
  bag_.setWert(KEY_MaxIndices, std::move(maxIndices));
  buildSbKz();
}

void MetaFeld::buildSbKz() {
  const MetaIndexListe& maxIndices = boost::any_cast<const MetaIndexListe&>(bag_.getWert(KEY_MaxIndices));
  SbKzMap sbKz;
  for (int i = 0; i < sbKzAnzahl_; ++i) {
    const SbKzDefinition& eintrag = sbKz_[i];
    // Taken from the back: p0 for the first repeatable level, then p1, ...
    std::vector<long> positionen(std::rbegin(eintrag.indexPositionen), std::rend(eintrag.indexPositionen));
    MetaIndexListe key;
    for (long limit : maxIndices) {
      if (limit < 2) {
        key.push_back(1);
      } else if (positionen.empty()) {
        key.push_back(-1);  // more repeatable levels than positions: never matches
      } else {
        key.push_back(positionen.back());
        positionen.pop_back();
      }
    }
    sbKz[key] = SbKzPaar(recordText(eintrag.sachbereich), recordText(eintrag.kennzahl));
  }
  bag_.setWert(KEY_SbKz, std::move(sbKz));
}

std::string MetaFeld::getName() const { return boost::any_cast<const std::string&>(bag_.getWert(KEY_Name)); }

const std::string& MetaFeld::pfadName() const {
  return boost::any_cast<const std::string&>(bag_.getWert(KEY_PfadName));
}

const std::string& MetaFeld::getFeldtyp() const {
  static const std::string ohneTyp;
  const std::string* typ = boost::any_cast<std::string>(&formatAttribut(KEY_Feldtyp));
  return typ == nullptr ? ohneTyp : *typ;
}

const MetaWert& MetaFeld::formatAttribut(const std::string& key) const { return *format_->getAttribut(key); }

const MetaWert& MetaFeld::getWert(const std::string& key) const {
  if (key == KEY_DezimalTrenner) return datenart_->getWert(KEY_Dezimaltrenner);
  if (key == KEY_Name) return lazy(name_.flag, name_.wert, [&] { return MetaWert(getName()); });
  if (key == KEY_IndexFieldRequired4SbKzQuery) {
    return lazy(indexFieldRequired4SbKzQuery_.flag, indexFieldRequired4SbKzQuery_.wert, [&] {
      return datenart_->getWertParams(KEY_MetaFeld, {bag_.getWert(KEY_IndexFieldRequired4SbKzQuery)});
    });
  }
  if (!isFormatKey(key)) return bag_.getWert(key);
  if (key == KEY_EnumerationCategoryValues) {
    return lazy(enumerationCategoryValues_.flag, enumerationCategoryValues_.wert, [&] {
      if (getFeldtyp() == "Enumeration") return formatAttribut(key);
      return MetaWert(EnumerationKategorien());
    });
  }
  const std::string& typ = getFeldtyp();
  const FormatDefinitionString* textFormat = dynamic_cast<const FormatDefinitionString*>(format_.get());
  if (key == KEY_Fehlertext && typ == "Enumeration" && textFormat != nullptr) {
    return lazy(enumerationFehlertext_.flag, enumerationFehlertext_.wert,
                [&] { return MetaWert(textFormat->getFehlertext()); });
  }
  if (key == KEY_MinLaenge || key == KEY_MaxLaenge) {
    if (typ == "Enumeration") return enumerationLaenge(key);
    if (typ == "String" && textFormat != nullptr) {
      if (key == KEY_MinLaenge) {
        return lazy(stringMinLaenge_.flag, stringMinLaenge_.wert, [&] { return MetaWert(textFormat->getMinLaenge()); });
      }
      return lazy(stringMaxLaenge_.flag, stringMaxLaenge_.wert, [&] { return MetaWert(textFormat->getMaxLaenge()); });
    }
  }
  return formatAttribut(key);
}

const MetaWert& MetaFeld::enumerationLaenge(const std::string& key) const {
  std::call_once(enumerationLaengenFlag_, [&] {
    const TextListe* werte = boost::any_cast<TextListe>(&formatAttribut(KEY_EnumerationWerte));
    int kuerzeste = 0;
    int laengste = 0;
    if (werte != nullptr && !werte->empty()) {
      kuerzeste = laengste = utf8Length(werte->front());
      for (const std::string& wert : *werte) {
        int laenge = utf8Length(wert);
        kuerzeste = std::min(kuerzeste, laenge);
        laengste = std::max(laengste, laenge);
      }
    }
    enumerationMinLaenge_ = kuerzeste;
    enumerationMaxLaenge_ = laengste;
  });
  return key == KEY_MinLaenge ? enumerationMinLaenge_ : enumerationMaxLaenge_;
}

MetaWert MetaFeld::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  if (key == KEY_Validierung) return pruefeWert(parameter);
  if (key == KEY_MaxLaenge || key == KEY_MinLaenge) {
    if (parameter.size() > 1) {
      throw std::runtime_error("Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter darf hoechstens 1 sein");
    }
    const std::string& typ = getFeldtyp();
    if (parameter.size() == 1 && (typ.starts_with("Datum") || typ.starts_with("Ja"))) {
      return getDisplayLength(key, parameter.front());
    }
  }
  if (key == KEY_Annotation) return bag_.getAnnotation(key, parameter);
  return getWert(key);
}

const SbKzPaar& MetaFeld::findSbKz(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  const MetaIndexListe& maxIndices = boost::any_cast<const MetaIndexListe&>(bag_.getWert(KEY_MaxIndices));
  if (indices.size() != maxIndices.size()) return leeresSbKzPaar();
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 1 || indices[i] > maxIndices[i]) return leeresSbKzPaar();
  }
  MetaIndexListe key(indices.begin(), indices.end());
  const IMetaFeld* indexFeld = boost::any_cast<const IMetaFeld*>(getWert(KEY_IndexFieldRequired4SbKzQuery));
  if (indexFeld == nullptr) {
    if (!indexFeldWert.empty()) return leeresSbKzPaar();
  } else {
    const TextListe* werte = boost::any_cast<TextListe>(&indexFeld->getWert(KEY_EnumerationWerte));
    if (indexFeldWert.empty() || werte == nullptr) return leeresSbKzPaar();
    auto position = std::find(werte->begin(), werte->end(), indexFeldWert);
    if (position == werte->end()) return leeresSbKzPaar();
    const std::string& indexPfad = boost::any_cast<const std::string&>(indexFeld->getWert(KEY_PfadName));
    long ebene = static_cast<long>(std::count(indexPfad.begin(), indexPfad.end(), '/')) - 2;
    if (ebene < 0 || ebene >= static_cast<long>(key.size())) return leeresSbKzPaar();
    key[ebene] = (position - werte->begin()) + 1;
  }
  if (const MetaIndexListe* ebenen = boost::any_cast<MetaIndexListe>(&bag_.getWert(KEY_SbKzRepetition1))) {
    for (long ebene : *ebenen) {
      if (ebene >= 0 && ebene < static_cast<long>(key.size())) key[ebene] = 1;
    }
  }
  const SbKzMap& sbKz = boost::any_cast<const SbKzMap&>(bag_.getWert(KEY_SbKz));
  auto it = sbKz.find(key);
  return it == sbKz.end() ? leeresSbKzPaar() : it->second;
}

std::string MetaFeld::getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  return findSbKz(indices, indexFeldWert).second;
}

std::string MetaFeld::getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const {
  return findSbKz(indices, indexFeldWert).first;
}

const IMetaContainer* MetaFeld::getSectionContainer() const {
  const std::string& pfad = boost::any_cast<const std::string&>(bag_.getWert(KEY_PfadName));
  if (pfad.empty()) return nullptr;
  std::size_t slash = pfad.find('/', 1);
  std::string section = slash == std::string::npos ? pfad : pfad.substr(0, slash);
  return boost::any_cast<const IMetaContainer*>(datenart_->getWertParams(KEY_MetaContainer, {MetaWert(section)}));
}

}  // namespace dravelrules_51_0

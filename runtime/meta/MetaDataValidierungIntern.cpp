/*
 * Answers questions about fields and containers in two steps: look the entity up in the data kind,
 * then unpack the value it holds under one key. The require helpers throw when the lookup finds
 * nothing; other methods test the pointer themselves and answer false or an empty set. Unpacking
 * depends on the exact type stored under the key, so an empty value or another type ends in
 * boost::bad_any_cast. Answers returned by reference live in the entities and stay valid only as
 * long as these do.
 */
#include "runtime/meta/MetaDataValidierungIntern.h"

#include <stdexcept>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/RuntimeFormalErrorEnum.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"

namespace dravelrules_51_0 {

namespace {

// Being noreturn, it and its container counterpart may stand as the last statement of getFeldName
// and getPfadName, which have no return after them.
[[noreturn]] void feldNichtDefiniert(const std::string& name) {
  throw std::invalid_argument("Feld <" + name + "> in Regelmenge nicht definiert");
}

[[noreturn]] void containerNichtDefiniert(const std::string& pfad) {
  throw std::invalid_argument("Container <" + pfad + "> in Regelmenge nicht definiert");
}

// The cast to a reference yields the string inside the entity's kept value, not a copy. That is
// what lets getPfadName return a reference itself.
const std::string& textWert(const IMetaEntity& entity, const std::string& key) {
  return boost::any_cast<const std::string&>(entity.getWert(key));
}

}  // namespace

// Keeps the addresses of the data kind, the name list and the date, so none of them may be a
// temporary; each has to outlive this object.
MetaDataValidierungIntern::MetaDataValidierungIntern(const MetaDatenartVZApp& datenart, char dezimaltrenner,
                                                     const std::vector<std::string>& usbIndexFeldNamen, int vz,
                                                     const boost::gregorian::date& referenzDatum)
    : datenart_(&datenart),
      dezimaltrenner_(dezimaltrenner),
      usbIndexFeldNamen_(&usbIndexFeldNamen),
      vz_(vz),
      referenzDatum_(&referenzDatum) {}

MetaDataValidierungIntern::~MetaDataValidierungIntern() = default;

const IMetaFeld& MetaDataValidierungIntern::requireFeldByUniqueName(const std::string& name) const {
  const IMetaFeld* feld = datenart_->getFeldEindeutig(name);
  if (feld == nullptr) feldNichtDefiniert(name);
  return *feld;
}

const IMetaFeld& MetaDataValidierungIntern::requireFeldByNameOderPfad(const std::string& text) const {
  const IMetaFeld* feld = datenart_->getFeldByNameOderPfad(text);
  if (feld == nullptr) feldNichtDefiniert(text);
  return *feld;
}

const IMetaContainer& MetaDataValidierungIntern::requireContainer(const std::string& pfad) const {
  const IMetaContainer* container = datenart_->getContainerByPfad(pfad);
  if (container == nullptr) containerNichtDefiniert(pfad);
  return *container;
}

std::string MetaDataValidierungIntern::getAnwendung() const { return textWert(*datenart_, KEY_Anwendung); }
std::string MetaDataValidierungIntern::getDatenart() const { return textWert(*datenart_, KEY_Datenart); }
bool MetaDataValidierungIntern::isVZbasiert() const { return boost::any_cast<bool>(datenart_->getWert(KEY_VZbasiert)); }
std::string MetaDataValidierungIntern::getVZ() const { return textWert(*datenart_, KEY_VZ); }
std::string MetaDataValidierungIntern::getAppVersion() const { return textWert(*datenart_, KEY_AppVersion); }
std::string MetaDataValidierungIntern::getVersion() const { return textWert(*datenart_, KEY_Version); }
// Uses the number given to the constructor; the text that getVZ reads is not parsed.
int MetaDataValidierungIntern::getVZJahr() const { return isVZbasiert() ? vz_ : 2000; }

// The field lookup comes first, so a name that fits both a field and a container gets the field's
// path.
const std::string& MetaDataValidierungIntern::getPfadName(const std::string& name) const {
  if (const IMetaFeld* feld = datenart_->getFeldEindeutig(name)) return textWert(*feld, KEY_PfadName);
  if (const IMetaContainer* container = datenart_->getContainerByPfad(name)) return textWert(*container, KEY_PfadName);
  containerNichtDefiniert(name);
}

std::string MetaDataValidierungIntern::getFeldName(const std::string& nameOderPfad) const {
  if (const IMetaFeld* feld = datenart_->getFeldByNameOderPfad(nameOderPfad)) return textWert(*feld, KEY_UniqueName);
  // The container is only tested for existence; the caller's own text goes back as the answer.
  if (datenart_->getContainerByPfad(nameOderPfad) != nullptr) return nameOderPfad;
  feldNichtDefiniert(nameOderPfad);
}

bool MetaDataValidierungIntern::isFeld(const std::string& nameOderPfad) const {
  return datenart_->getFeldByNameOderPfad(nameOderPfad) != nullptr;
}

bool MetaDataValidierungIntern::isContainer(const std::string& pfad) const {
  return datenart_->getContainerByPfad(pfad) != nullptr;
}

// The list belongs to the field passed in, so the reference is bound to that field's lifetime.
const MetaIndexListe& MetaDataValidierungIntern::getMaxIndices(const IMetaFeld& feld) const {
  return boost::any_cast<const MetaIndexListe&>(feld.getWert(KEY_MaxIndices));
}

const MetaIndexListe& MetaDataValidierungIntern::getFeldMaxIndices(const std::string& uniqueName) const {
  return getMaxIndices(requireFeldByUniqueName(uniqueName));
}

const MetaIndexListe& MetaDataValidierungIntern::getContainerMaxIndices(const std::string& pfad) const {
  return boost::any_cast<const MetaIndexListe&>(requireContainer(pfad).getWert(KEY_MaxIndices));
}

int MetaDataValidierungIntern::getFeldNummer(const std::string& uniqueName) const {
  // The value has to be stored as int; a long under this key would throw instead of being
  // converted.
  return boost::any_cast<int>(requireFeldByUniqueName(uniqueName).getWert(KEY_Validierung));
}

bool MetaDataValidierungIntern::isUniqueName(const std::string& name) const {
  return datenart_->getFeldEindeutig(name) != nullptr;
}

bool MetaDataValidierungIntern::isNichtA12DV() const { return !boost::any_cast<bool>(datenart_->getWert(KEY_A12DV)); }

const MetaFeldListe& MetaDataValidierungIntern::getIndexFelder(const std::string& pfad) const {
  // The value holds a pointer to the list, unlike the keys for child fields and child containers,
  // whose values hold the lists themselves. Hence the cast to a pointer type and the dereference.
  return *boost::any_cast<const MetaFeldListe*>(requireContainer(pfad).getWert(KEY_IndexFields));
}

bool MetaDataValidierungIntern::isIndexFeld(const std::string& uniqueName) const {
  const IMetaFeld* feld = datenart_->getFeldEindeutig(uniqueName);
  // The null test has to come first: an unknown name answers false and the key is not read.
  return feld != nullptr && boost::any_cast<bool>(feld->getWert(KEY_IndexField));
}

bool MetaDataValidierungIntern::hasIndexFelder() const {
  // On the data kind this key holds a bool, while on a container the same key holds a pointer to a
  // field list.
  return boost::any_cast<bool>(datenart_->getWert(KEY_IndexFields));
}

bool MetaDataValidierungIntern::isExplicitlyMandatory(const std::string& nameOderPfad) const {
  return boost::any_cast<bool>(requireFeldByNameOderPfad(nameOderPfad).getWert(KEY_ExplicitlyMandatory));
}

const IMetaFeld& MetaDataValidierungIntern::getMetaFeld(const std::string& nameOderPfad) const {
  const IMetaFeld* feld = datenart_->getFeldByNameOderPfad(nameOderPfad);
  // Does not go through requireFeldByNameOderPfad, although the lookup is the same, because the
  // message differs.
  if (feld == nullptr) throw std::invalid_argument("The set of fields does not contain <" + nameOderPfad + ">.");
  return *feld;
}

std::set<std::string> MetaDataValidierungIntern::getKindNamen(const std::string& pfad) const {
  std::set<std::string> namen = getKindFelder(pfad);
  // Mixes unique names of fields with paths of containers. merge moves the entries over, and a
  // text found in both sets appears once.
  namen.merge(getKindContainer(pfad));
  return namen;
}

std::set<std::string> MetaDataValidierungIntern::getKindContainer(const std::string& pfad) const {
  std::set<std::string> pfade;
  // An unknown path gives an empty set here and in getKindFelder, whereas getContainerMaxIndices
  // and getIndexFelder throw for it.
  if (const IMetaContainer* container = datenart_->getContainerByPfad(pfad)) {
    for (const IMetaContainer* kind :
         boost::any_cast<const MetaContainerListe&>(container->getWert(KEY_ContainerListe))) {
      pfade.insert(textWert(*kind, KEY_PfadName));
    }
  }
  return pfade;
}

std::set<std::string> MetaDataValidierungIntern::getKindFelder(const std::string& pfad) const {
  std::set<std::string> namen;
  if (const IMetaContainer* container = datenart_->getContainerByPfad(pfad)) {
    for (const IMetaFeld* feld : boost::any_cast<const MetaFeldListe&>(container->getWert(KEY_FelderListe))) {
      // Collects the unique name, not the path, so the entries can be passed on to the methods
      // that take a uniqueName.
      namen.insert(textWert(*feld, KEY_UniqueName));
    }
  }
  return namen;
}

int MetaDataValidierungIntern::getMaxIndex(const std::string& name) const { return datenart_->getSectionLimit(name); }

const IFormatDefinition* MetaDataValidierungIntern::getFormatDefinition(const std::string& uniqueName) const {
  return datenart_->getFormatByUniqueName(uniqueName);
}

int MetaDataValidierungIntern::getMaxZeile(const std::string& uniqueName) const {
  return datenart_->getMaxZeile(uniqueName);
}

std::string MetaDataValidierungIntern::getPflichtfeldFehlertext(const std::string& nameOderPfad) const {
  const IMetaFeld& feld = requireFeldByNameOderPfad(nameOderPfad);
  // An index field that is not explicitly mandatory gets the general text. An explicitly mandatory
  // index field, like a field that is no index field, gets the text stored with the field.
  if (boost::any_cast<bool>(feld.getWert(KEY_IndexField)) &&
      !boost::any_cast<bool>(feld.getWert(KEY_ExplicitlyMandatory))) {
    return getFormalErrorText(RuntimeFormalErrorEnum::MANDATORY_FIELD);
  }
  return textWert(feld, KEY_CustomErrorMessageForRequired);
}

}  // namespace dravelrules_51_0

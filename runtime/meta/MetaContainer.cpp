#include "runtime/meta/MetaContainer.h"

#include <algorithm>

#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/RecordText.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

const std::set<std::string>& MetaContainer::acceptedKeys() {
  static const std::set<std::string> keys = {KEY_Name,        KEY_PfadName,  KEY_ContainerListe, KEY_FelderListe,
                                             KEY_MaxIndices,  KEY_MaxIndex,  KEY_MaxUSB,         KEY_USBIndexFeld,
                                             KEY_IndexFields, KEY_Annotation};
  return keys;
}

MetaContainer::MetaContainer(const MetaContainerDefinition& record, const AnnotationMap& annotationen)
    : bag_(acceptedKeys()) {
  const std::string pfad = recordText(record.pfad);
  bag_.setWert(KEY_Name, lastPathComponent(pfad));
  bag_.setWert(KEY_PfadName, pfad);
  if (record.maxIndex != 0) bag_.setWert(KEY_MaxIndex, static_cast<long>(record.maxIndex));
  if (record.maxUsb != -1) bag_.setWert(KEY_MaxUSB, static_cast<long>(record.maxUsb));
  bag_.setWert(KEY_USBIndexFeld, static_cast<const IMetaFeld*>(nullptr));
  bag_.setWert(KEY_IndexFields, static_cast<const MetaFeldListe*>(&indexFelder_));
  if (record.indexFelder != nullptr && *record.indexFelder != '\0') {
    RtStringUtil::split(record.indexFelder, ',', indexFeldNamen_);
  }
  if (!annotationen.empty()) bag_.setWert(KEY_Annotation, annotationen);
}

std::string MetaContainer::getName() const { return boost::any_cast<const std::string&>(bag_.getWert(KEY_Name)); }

MetaWert MetaContainer::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  if (key == KEY_Annotation) return bag_.getAnnotation(key, parameter);
  return getWert(key);
}

void MetaContainer::addFeld(const IMetaFeld* feld) {
  auto named = [&](const std::string& key) {
    const std::string& name = boost::any_cast<const std::string&>(feld->getWert(key));
    return std::find(indexFeldNamen_.begin(), indexFeldNamen_.end(), name) != indexFeldNamen_.end();
  };
  if (!indexFeldNamen_.empty() && (named(KEY_Name) || named(KEY_PfadName))) indexFelder_.push_back(feld);
  felder_.push_back(feld);
}

void MetaContainer::addContainer(const IMetaContainer* kind) { kinder_.push_back(kind); }

void MetaContainer::addMaxIndices(const IMetaContainer* parent, long n) {
  MetaIndexListe maxIndices;
  if (parent != nullptr) maxIndices = boost::any_cast<const MetaIndexListe&>(parent->getWert(KEY_MaxIndices));
  maxIndices.push_back(n);
  bag_.setWert(KEY_MaxIndices, std::move(maxIndices));
}

void MetaContainer::publishLists() {
  bag_.setWert(KEY_ContainerListe, kinder_);
  bag_.setWert(KEY_FelderListe, felder_);
}

}  // namespace dravelrules_51_0

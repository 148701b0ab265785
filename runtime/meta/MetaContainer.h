#pragma once

#include <set>
#include <string>
#include <vector>

#include "runtime/meta/GeneratedTableRecords.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/MetaEntity.h"

namespace dravelrules_51_0 {

// One container (group) of the data kind, built from its generated record.
// The data kind fills its lists while building and publishes them once.
class MetaContainer : public IMetaContainer {
 public:
  MetaContainer(const MetaContainerDefinition& record, const AnnotationMap& annotationen);
  MetaContainer(const MetaContainer&) = delete;
  MetaContainer& operator=(const MetaContainer&) = delete;

  const std::set<std::string>& getAttributes() const override { return bag_.getAttributes(); }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override { return bag_.getWert(key); }
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;

  // Appends the field; it also becomes an index field when its name or path
  // is among the record's index-field names.
  void addFeld(const IMetaFeld* feld);
  void addContainer(const IMetaContainer* kind);
  void setWert(const std::string& key, MetaWert value) { bag_.setWert(key, std::move(value)); }
  // "MaxIndices": the parent's list (none without parent) followed by n.
  void addMaxIndices(const IMetaContainer* parent, long n);
  // "ContainerListe" and "FelderListe" from the lists built so far.
  void publishLists();
  const std::string& getUsbIndexFeldPfad() const { return usbIndexFeldPfad_; }
  void setUsbIndexFeldPfad(std::string pfad) { usbIndexFeldPfad_ = std::move(pfad); }

  static const std::set<std::string>& acceptedKeys();

 private:
  MetaEntity bag_;
  MetaContainerListe kinder_;
  MetaFeldListe felder_;
  MetaFeldListe indexFelder_;
  std::vector<std::string> indexFeldNamen_;
  std::string usbIndexFeldPfad_;
};

}  // namespace dravelrules_51_0

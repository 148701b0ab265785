#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "runtime/meta/GeneratedTableRecords.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaEntity.h"

namespace dravelrules_51_0 {

class IFormatDefinition;
class MetaDatenartVZApp;

// One field of the data kind, built from its generated record. Read-only
// after finishInit except for the lazily computed values, each filled once.
class MetaFeld : public IMetaFeld {
 public:
  MetaFeld(MetaDatenartVZApp& datenart, const MetaFeldDefinition& record, const AnnotationMap& annotationen);
  ~MetaFeld() override;
  MetaFeld(const MetaFeld&) = delete;
  MetaFeld& operator=(const MetaFeld&) = delete;

  // Second construction step, once every field and container exists:
  // "MaxIndices" and "SbKz".
  void finishInit(const IMetaDatenartVZApp& datenart);

  const std::set<std::string>& getAttributes() const override { return bag_.getAttributes(); }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;
  std::string getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const override;
  std::string getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const override;

  const IFormatDefinition* getFormatDefinition() const { return format_.get(); }
  // The container of the field's first path level; null for an empty path.
  const IMetaContainer* getSectionContainer() const;

  static const std::set<std::string>& acceptedKeys();

 private:
  struct LazyWert {
    std::once_flag flag;
    MetaWert wert;
  };

  const std::string& getFeldtyp() const;
  const MetaWert& formatAttribut(const std::string& key) const;
  const MetaWert& enumerationLaenge(const std::string& key) const;
  const SbKzPaar& findSbKz(const std::vector<int>& indices, const std::string& indexFeldWert) const;
  void buildSbKz();

  mutable std::once_flag enumerationLaengenFlag_;
  mutable MetaWert enumerationMinLaenge_;
  mutable MetaWert enumerationMaxLaenge_;
  mutable LazyWert enumerationFehlertext_;
  mutable LazyWert stringMinLaenge_;
  mutable LazyWert stringMaxLaenge_;
  mutable LazyWert name_;
  mutable LazyWert enumerationCategoryValues_;
  mutable LazyWert indexFieldRequired4SbKzQuery_;

  const IMetaDatenartVZApp* datenart_;
  std::unique_ptr<IFormatDefinition> format_;
  MetaEntity bag_;
  int sbKzAnzahl_;
  const SbKzDefinition* sbKz_;
};

}  // namespace dravelrules_51_0

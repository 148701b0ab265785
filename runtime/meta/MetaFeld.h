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

class DarstellungsInformation;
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
  std::string convert(const std::string& value, const DarstellungsOptionen* optionen, bool toDisplay,
                      const IDefdatenSteuernummer* definition) const override;

  // Never null.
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

  // Value services (single-value check, display lengths, conversion).
  MetaWert pruefeWert(const MetaParameter& parameter) const;
  MetaWert getDisplayLength(const std::string& key, const MetaWert& parameter) const;
  int getVZJahr() const;
  std::unique_ptr<DarstellungsInformation> makeDarstellungsInformation(const DarstellungsOptionen* optionen) const;
  // The message of the first formal error of the value, empty when it passes.
  std::string formalCheck(const std::string& value, const DarstellungsInformation& darstellung,
                          const IDefdatenSteuernummer* definition) const;
  const std::string& pfadName() const;

  mutable std::once_flag enumerationLaengenFlag_;
  mutable MetaWert enumerationMinLaenge_;
  mutable MetaWert enumerationMaxLaenge_;
  mutable LazyWert enumerationFehlertext_;
  mutable LazyWert stringMinLaenge_;
  mutable LazyWert stringMaxLaenge_;
  mutable LazyWert name_;
  mutable LazyWert enumerationCategoryValues_;
  mutable LazyWert indexFieldRequired4SbKzQuery_;

  const MetaDatenartVZApp* datenart_;
  std::unique_ptr<IFormatDefinition> format_;
  MetaEntity bag_;
  int sbKzAnzahl_;
  const SbKzDefinition* sbKz_;
};

}  // namespace dravelrules_51_0

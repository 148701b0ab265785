#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/foundation/GeneratedTableRecords.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IndexBereich.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaEntity.h"
#include "runtime/meta/MetaWertSlots.h"

namespace dravelrules_51_0 {

class DarstellungsInformation;
class IFormatDefinition;
class MetaDatenartVZApp;

// One field of the data kind: a view of its generated record, its format and
// what the data kind derived from the tables. The data kind fills it while it
// is built; read-only afterwards except for the answers of the string-keyed
// interface, each made on its first request.
class MetaFeld : public IMetaFeld {
 public:
  MetaFeld() = default;
  MetaFeld(const MetaFeld&) = delete;
  MetaFeld& operator=(const MetaFeld&) = delete;

  const std::set<std::string>& getAttributes() const override { return acceptedKeys(); }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;
  std::string getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const override;
  std::string getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const override;
  std::string convert(const std::string& value, const DarstellungsOptionen* optionen, bool toDisplay,
                      const IDefdatenSteuernummer* definition) const override;

  // Typed answers straight from the tables.
  int getNummer() const { return record_->nummer; }
  std::string_view getPfad() const { return record_->pfadName; }
  std::span<const long> getMaxIndices() const;
  const MetaFeldDefinition& getRecord() const { return *record_; }
  // Never null; fields with the same format parameters share one.
  const IFormatDefinition* getFormatDefinition() const { return format_; }
  // The container of the field's first path level; null for an empty path.
  const IMetaContainer* getSectionContainer() const;

  static const std::set<std::string>& acceptedKeys();

 private:
  friend class MetaDatenartVZApp;

  MetaWert berechne(int slot) const;
  const std::string& getFeldtyp() const;
  const MetaWert& formatAttribut(const std::string& key) const;
  const MetaWert& formatWert(int slot, const std::string& key) const;
  int enumerationLaenge(bool laengste) const;
  SbKzMap buildSbKz() const;
  const SbKzPaar& findSbKz(const std::vector<int>& indices, const std::string& indexFeldWert) const;

  // Value services (single-value check, display lengths, conversion).
  MetaWert pruefeWert(const MetaParameter& parameter) const;
  MetaWert getDisplayLength(const std::string& key, const MetaWert& parameter) const;
  int getVZJahr() const;
  std::unique_ptr<DarstellungsInformation> makeDarstellungsInformation(const DarstellungsOptionen* optionen) const;
  // The message of the first formal error of the value, empty when it passes.
  std::string formalCheck(const std::string& value, const DarstellungsInformation& darstellung,
                          const IDefdatenSteuernummer* definition) const;
  const std::string& pfadName() const;

  const MetaDatenartVZApp* datenart_ = nullptr;
  const MetaFeldDefinition* record_ = nullptr;
  const IFormatDefinition* format_ = nullptr;
  int container_ = -1;
  int sectionLimit_ = -2;
  IndexBereich maxIndices_;
  MetaWertSlots<34> werte_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/foundation/GeneratedTableRecords.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IndexBereich.h"
#include "runtime/meta/MetaEntity.h"
#include "runtime/meta/MetaWertSlots.h"

namespace dravelrules_51_0 {

class MetaDatenartVZApp;

// One container (group) of the data kind: a view of its generated record and
// of what the data kind derived from the tables. The data kind fills it while
// it is built; read-only afterwards except for the answers made on request.
class MetaContainer : public IMetaContainer {
 public:
  MetaContainer() = default;
  MetaContainer(const MetaContainer&) = delete;
  MetaContainer& operator=(const MetaContainer&) = delete;

  const std::set<std::string>& getAttributes() const override { return acceptedKeys(); }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;

  std::string_view getPfad() const { return record_->pfad; }
  // "MaxIndices": the parent's list (none without parent) followed by the record's maximum.
  std::span<const long> getMaxIndices() const;

  static const std::set<std::string>& acceptedKeys();

 private:
  friend class MetaDatenartVZApp;

  MetaWert berechne(int slot) const;

  const MetaDatenartVZApp* datenart_ = nullptr;
  const MetaContainerDefinition* record_ = nullptr;
  int position_ = -1;
  int eltern_ = -1;
  int sectionLimit_ = -2;
  IndexBereich maxIndices_;
  const IMetaFeld* usbIndexFeld_ = nullptr;
  const char* usbIndexFeldPfad_ = nullptr;
  // The record's index-field names or paths, and the fields they name.
  std::vector<std::string> indexFeldNamen_;
  MetaFeldListe indexFelder_;
  MetaWertSlots<10> werte_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/data/IndexContext.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/RepetitionIndexMapping.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/data/SemanticIndexTables.h"

namespace dravelrules_51_0 {

class DarstellungsInformation;
class IApplikationsBed;
class IDaten;
class IIdentifier;
class IMetaDataValidierung;
class ValidierungsModus;

// The field values of one check run and what the rules need to know about
// which field instances exist: faulty instances and groups, level maxima,
// section occurrences, index prefixes, semantic keys.
class DataStore {
 public:
  // First index -> occurrence numbers of a section that carry values.
  using SectionOccurrences = std::map<int, std::set<int>>;

  DataStore(const IMetaDataValidierung* meta, const ValidierungsModus* mode, const DarstellungsInformation* display);
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  void setDaten(const IDaten* daten) { daten_ = daten; }
  const IDaten* getDaten() const { return daten_; }
  void setApplikationsBedingungen(const std::map<std::string, IApplikationsBed*>& conditions) { conditions_ = conditions; }
  IApplikationsBed* getApplikationsBed(const std::string& name) const;
  IndexContext& getIndexContext() { return indexContext_; }
  RepetitionIndexMapping& getRepetitionIndexMapping() { return mapping_; }
  const RepetitionIndexMapping& getRepetitionIndexMapping() const { return mapping_; }
  const SemanticIndexTables& getSemanticIndexTables() const { return tables_; }

  // Filling, in the order of the formal check.
  void addExternalIdentifier(const IIdentifier& identifier);
  void addExternalIdentifierByName(const IIdentifier& identifier);
  const std::map<std::string, RtExternalIdentifier>& getExternalIdentifiersByName() const { return undeclared_; }
  // The first value stored for an identifier stays.
  void storeValue(const RtInternalIdentifier& identifier, const std::string& inputText, const std::string& internalText);
  void addDefaultIndexValues();
  void registerFaultyIdentifiers();
  void markFaulty(const RtInternalIdentifier& identifier);

  // Reading; an absent instance reads as the empty text. The texts stay
  // valid as long as the store (and the meta data) live.
  const std::string& getValue(const RtInternalIdentifier& identifier) const;
  const std::string& getInputValue(const RtInternalIdentifier& identifier) const;
  bool hasValue(const RtInternalIdentifier& identifier) const;
  bool isFaulty(const RtInternalIdentifier& identifier, bool includeGroups) const;
  bool isFaultyIndexField(const RtInternalIdentifier& identifier) const;
  RtExternalIdentifier toExternalIdentifier(const RtInternalIdentifier& identifier) const;
  RtInternalIdentifier resolveSemanticIndex(const RtInternalIdentifier& identifier) const;
  RtInternalIdentifier indexFieldIdentifierFor(const RtInternalIdentifier& identifier) const;
  int resolveTopLevelKey(const std::string& sectionName, const std::string& key) const;
  std::vector<std::string> getSemanticKeys(const std::vector<std::string>& containerPaths,
                                           const std::vector<int>& indices) const;
  IterationState stateForKey(const IterationState& state, const std::string& containerPath, int level,
                             const std::string& key) const;

  int getLevelMaximum(int level) const;
  int getMaxLastIndex() const { return largestLastIndex_; }
  int getFirstIndexCount() const;
  const SectionOccurrences* findSection(const std::string& sectionName) const;
  bool hasSection(const std::string& sectionName) const;
  int getSectionOccurrences(const std::string& sectionName, int firstIndex) const;
  int getMaxFirstIndexOfSections(const std::vector<std::string>& sectionNames) const;
  void collectFaultyIdentifiers(std::set<const IIdentifier*>& out) const;

 private:
  using Values = std::unordered_map<RtInternalIdentifier, std::pair<std::string, std::string>, RtInternalIdentifierHash>;

  void updateIndexTables(const RtInternalIdentifier& identifier);
  void addFaultyInstance(const RtInternalIdentifier& identifier);
  RtInternalIdentifier resolveByKey(const RtInternalIdentifier& identifier, const std::string& key) const;
  // The stored texts of an instance after semantic resolution; null when none.
  const std::pair<std::string, std::string>* findValue(const RtInternalIdentifier& identifier) const;

  Values values_;
  std::set<RtInternalIdentifier> faulty_;
  std::set<RtExternalIdentifier> faultyExternal_;
  std::map<std::string, RtExternalIdentifier> undeclared_;
  int largestLastIndex_ = 0;
  std::map<std::string, SectionOccurrences> sections_;
  const IDaten* daten_ = nullptr;
  std::map<std::string, IApplikationsBed*> conditions_;
  const IMetaDataValidierung* meta_;
  const ValidierungsModus* mode_;
  const DarstellungsInformation* display_;
  RepetitionIndexMapping mapping_;
  int largestFirstIndex_ = 0;
  bool repeatableData_ = false;
  SemanticIndexTables tables_;
  std::set<RtInternalIdentifier> faultyGroups_;
  std::vector<int> levelMaxima_{1};
  IndexContext indexContext_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ThreadKept.h"
#include "runtime/data/FieldKey.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IndexContext.h"
#include "runtime/data/IterationState.h"
#include "runtime/data/RepetitionIndexMapping.h"
#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/data/SectionOccurrences.h"
#include "runtime/data/SemanticIndexTables.h"
#include "runtime/data/StoreLayout.h"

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
//
// Instances are kept as FieldKeys over the data kind's store layout: a flat
// table of keys with the texts of their values in one buffer. An identifier
// whose name is no store name (a field's unique name or a container's path),
// or that carries a semantic index specification, has no key: it is stored
// nowhere and found nowhere, as no such identifier can be read back; only a
// faulty one is remembered as it is.
class DataStore {
 public:
  DataStore(const IMetaDataValidierung* meta, const ValidierungsModus* mode, const DarstellungsInformation* display);
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;
  ~DataStore();

  void setDaten(const IDaten* daten) { daten_ = daten; }
  const IDaten* getDaten() const { return daten_; }
  using Applikationsbedingungen = std::map<std::string, IApplikationsBed*>;
  // Copies the conditions.
  void setApplikationsBedingungen(const Applikationsbedingungen& conditions) {
    ownConditions_ = conditions;
    conditions_ = &ownConditions_;
  }
  // Refers to the conditions until forgetApplikationsBedingungen: they must
  // outlive every lookup before it.
  void referToApplikationsBedingungen(const Applikationsbedingungen& conditions) { conditions_ = &conditions; }
  void forgetApplikationsBedingungen() {
    ownConditions_.clear();
    conditions_ = &ownConditions_;
  }
  IApplikationsBed* getApplikationsBed(const std::string& name) const;
  IndexContext& getIndexContext() { return indexContext_; }
  RepetitionIndexMapping& getRepetitionIndexMapping() { return mapping_; }
  const RepetitionIndexMapping& getRepetitionIndexMapping() const { return mapping_; }
  const SemanticIndexTables& getSemanticIndexTables() const { return tables_; }
  const StoreLayout& getLayout() const { return layout_; }
  const IMetaDataValidierung& getMetaDaten() const { return *meta_; }

  // The key of an identifier; false when it has none (see above).
  bool keyOf(const RtInternalIdentifier& identifier, FieldKey& key) const;

  // Room for that many values and bytes of their texts.
  void reserve(std::size_t values, std::size_t textBytes);

  // Filling, in the order of the formal check.
  void addExternalIdentifier(const IIdentifier& identifier);
  void addExternalIdentifierByName(const IIdentifier& identifier);
  const std::map<std::string, RtExternalIdentifier>& getExternalIdentifiersByName() const { return undeclared_; }
  // The first value stored for an instance stays.
  void storeValue(const RtInternalIdentifier& identifier, const std::string& inputText, const std::string& internalText);
  void storeValue(const FieldKey& key, std::string_view inputText, std::string_view internalText);
  // A value's texts: where they lie in a text buffer.
  struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  struct StoredTexts {
    TextRef input;
    TextRef internal;
  };
  // What storing keys notes (nodes with values, index maxima, sections),
  // gathered by a walk over the keys that the caller makes anyway; noting a
  // key twice changes nothing. From notesOfKeys, handed to storeValues.
  class KeyNotes {
   public:
    void note(const FieldKey& key, const StoreLayout::ValueFacts& facts);

   private:
    friend class DataStore;
    KeyNotes(std::uint8_t* withValues, SectionOccurrences* sections)
        : withValues_(withValues), sections_(sections) {
      maxima_.fill(1);
    }

    // The maxima are kept here until the last key.
    std::array<int, FieldKey::kMaxLevels> maxima_;
    std::size_t levelsUsed_ = 0;
    int largestFirst_ = 0;
    int largestLast_ = 0;
    bool repeatable_ = false;
    std::uint8_t* withValues_;
    SectionOccurrences* sections_;
  };
  KeyNotes notesOfKeys() { return KeyNotes(nodesWithValues_.data(), sections_.data()); }
  // The values of distinct keys at once, texts[i] those of keys.key(i) in
  // buffer, each key noted in notes. Into a store without values the three
  // are taken over (and left with the store's former, empty tables).
  void storeValues(FieldKeyIndex& keys, std::vector<StoredTexts>& texts, std::string& buffer,
                   const KeyNotes& notes);
  void addDefaultIndexValues();
  void registerFaultyIdentifiers();
  void markFaulty(const RtInternalIdentifier& identifier);

  // Reading; an absent instance reads as the empty text. The texts stay
  // valid until the next value is stored.
  std::string_view getValue(const RtInternalIdentifier& identifier) const;
  std::string_view getInputValue(const RtInternalIdentifier& identifier) const;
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

  // The keys of the stored values, in the order they were stored.
  const std::vector<FieldKey>& getStoredKeys() const { return values_.keys(); }
  // The same by key (no semantic resolution, no second name).
  bool hasValue(const FieldKey& key) const { return holdsNode(key.node) && values_.contains(key); }
  std::string_view getValue(const FieldKey& key) const;
  std::string_view getInputValue(const FieldKey& key) const;
  // Read side of the rule engine (DataStoreReading.cpp).
  // Whether a value is stored for the key; text: its internal text then.
  bool lookupValue(const FieldKey& key, std::string_view& text) const;
  // Whether some value of the node is stored: without, no key of it is.
  bool holdsValuesOf(int node) const { return holdsNode(node); }
  // The same for every layout node at once: by node, nonzero when it holds a value.
  std::span<const std::uint8_t> nodesHoldingValues() const { return nodesWithValues_; }
  // The internal text of the value of getStoredKeys()[position].
  std::string_view storedTextAt(std::size_t position) const { return textOf(texts_[position].internal); }
  // End of the read side of the rule engine.
  bool isFaulty(const FieldKey& key, bool includeGroups) const {
    return (!faulty_.empty() && faulty_.contains(key)) ||
           (includeGroups && !faultyGroups_.empty() && faultyGroups_.contains(key));
  }
  // Some instance is faulty (some group is then faulty too).
  bool hasFaultyInstances() const { return !faulty_.empty() || !faultyOther_.empty(); }

  int getLevelMaximum(int level) const;
  int getMaxLastIndex() const { return largestLastIndex_; }
  int getFirstIndexCount() const;
  // Null when no value of the section was stored.
  const SectionOccurrences* findSection(const std::string& sectionName) const;
  const SectionOccurrences& section(int sectionIndex) const {
    return sections_[static_cast<std::size_t>(sectionIndex)];
  }
  bool hasSection(const std::string& sectionName) const;
  int getSectionOccurrences(const std::string& sectionName, int firstIndex) const;
  int getMaxFirstIndexOfSections(const std::vector<std::string>& sectionNames) const;
  int getMaxFirstIndexOfSection(int sectionIndex) const;
  void collectFaultyIdentifiers(std::set<const IIdentifier*>& out) const;

 private:
  // Some value of the node is stored; most nodes of a form hold none.
  bool holdsNode(int node) const {
    const auto n = static_cast<std::size_t>(node);
    return n < nodesWithValues_.size() && nodesWithValues_[n] != 0;
  }
  TextRef appendText(std::string_view text);
  // Whether a view points into buffer_.
  bool ownsText(std::string_view text) const;
  std::string_view textOf(TextRef ref) const { return {buffer_.data() + ref.offset, ref.length}; }
  // The tables a new key of the node changes.
  void noteStored(const FieldKey& key, const StoreLayout::Node& node);
  // For an identifier without key: as far as its name lets the tables follow.
  void updateIndexTablesWithoutKey(const RtInternalIdentifier& identifier);
  void addFaultyInstance(const RtInternalIdentifier& identifier);
  void addFaultyGroups(FieldKey group);
  RtInternalIdentifier resolveByKey(const RtInternalIdentifier& identifier, const std::string& key) const;
  // The stored texts of an instance after semantic resolution; null when none.
  const StoredTexts* findValue(const RtInternalIdentifier& identifier) const;

  // The tables every run fills, kept per thread with their room and reset
  // when taken: a kept one starts as empty as a new one.
  struct RunTables {
    FieldKeyIndex values;
    std::vector<StoredTexts> texts;
    std::vector<std::uint8_t> nodesWithValues;
    std::string buffer;
    std::vector<SectionOccurrences> sections;
    std::vector<int> levelMaxima;
    void reset(std::size_t nodes, std::size_t sectionCount);
    // Too large to keep for the next run.
    bool oversized() const;
  };
  using RunTablesLease = olva::base::KeptLease<RunTables, 2>;

  const StoreLayout& layout_;
  RunTablesLease run_;
  FieldKeyIndex& values_;
  std::vector<StoredTexts>& texts_;  // by position in values_
  // By node; values are never removed.
  std::vector<std::uint8_t>& nodesWithValues_;
  std::string& buffer_;
  FieldKeyIndex faulty_;
  // Faulty identifiers without key.
  std::set<RtInternalIdentifier> faultyOther_;
  std::set<RtExternalIdentifier> faultyExternal_;
  std::map<std::string, RtExternalIdentifier> undeclared_;
  int largestLastIndex_ = 0;
  std::vector<SectionOccurrences>& sections_;  // by section of the layout
  const IDaten* daten_ = nullptr;
  Applikationsbedingungen ownConditions_;
  const Applikationsbedingungen* conditions_ = &ownConditions_;
  const IMetaDataValidierung* meta_;
  const ValidierungsModus* mode_;
  const DarstellungsInformation* display_;
  RepetitionIndexMapping mapping_;
  int largestFirstIndex_ = 0;
  bool repeatableData_ = false;
  SemanticIndexTables tables_;
  FieldKeyIndex faultyGroups_;
  std::vector<int>& levelMaxima_;  // starts as {1}
  IndexContext indexContext_;
};

namespace detail {

// keptSlots[n]: all bits set in the first n slots of a key's indices, 0 in the others.
inline constexpr auto keptSlots = [] {
  std::array<std::array<std::int32_t, FieldKey::kMaxLevels>, FieldKey::kMaxLevels + 1> masks{};
  for (std::size_t n = 0; n <= FieldKey::kMaxLevels; ++n) {
    for (std::size_t i = 0; i < n; ++i) masks[n][i] = -1;
  }
  return masks;
}();

}  // namespace detail

inline void DataStore::KeyNotes::note(const FieldKey& key, const StoreLayout::ValueFacts& facts) {
  withValues_[static_cast<std::size_t>(key.node)] = 1;
  largestFirst_ = std::max(largestFirst_, key.first);
  repeatable_ |= facts.maxIndex != IndexConstants::kNone;
  if (key.levels <= 0) return;
  const auto levels = static_cast<std::size_t>(key.levels);
  if (facts.uniqueName) largestLast_ = std::max(largestLast_, key.index[levels - 1]);
  const std::size_t counted = facts.uniqueName ? levels - 1 : levels;
  levelsUsed_ = std::max(levelsUsed_, counted);
  // Slots beyond the levels hold 0, below every maximum: all are taken in
  // one sweep, the uncounted last index masked (not overwritten in a copy,
  // which the wide loads of the sweep would have to wait for).
  const std::array<std::int32_t, FieldKey::kMaxLevels>& keep = detail::keptSlots[counted];
  for (std::size_t i = 0; i < FieldKey::kMaxLevels; ++i) maxima_[i] = std::max(maxima_[i], key.index[i] & keep[i]);
  sections_[static_cast<std::size_t>(facts.section)].insert(key.first, key.index[0]);
}

}  // namespace dravelrules_51_0

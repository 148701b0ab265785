/*
 * Stores field values under keys of node, first index and further indices, with their input and
 * internal texts packed into one buffer. Entry i of texts_ belongs to key i of values_ and holds
 * offsets into buffer_, so the three must change together. A newly stored value also raises the
 * index maxima and section occurrences that the later queries read. Faulty fields are kept apart,
 * together with the groups above them. The large tables come from run_, which the constructor
 * resets before use and the destructor discards if they have grown too big.
 */
#include "runtime/data/DataStore.h"

#include <algorithm>
#include <array>
#include <functional>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/foundation/IIdentifier.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/PathHelpers.h"
#include "runtime/checks/ValidierungsModus.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/MetaKeys.h"

namespace dravelrules_51_0 {

DataStore::DataStore(const IMetaDataValidierung* meta, const ValidierungsModus* mode,
                     const DarstellungsInformation* display)
    : layout_(meta->getStoreLayout()),
      run_([] { return std::make_unique<RunTables>(); }),
      values_(run_.get().values),
      texts_(run_.get().texts),
      nodesWithValues_(run_.get().nodesWithValues),
      buffer_(run_.get().buffer),
      sections_(run_.get().sections),
      meta_(meta),
      mode_(mode),
      display_(display),
      mapping_(meta),
      tables_(meta),
      levelMaxima_(run_.get().levelMaxima) {
  // Must come before the first value: noteStored indexes the node flags and the sections without
  // growing them.
  run_.get().reset(layout_.nodeCount(), layout_.sectionNames().size());
  indexContext_.attachInstances(&values_.keys());
}

DataStore::~DataStore() {
  if (run_.get().oversized()) run_.discard();
}

void DataStore::RunTables::reset(std::size_t nodes, std::size_t sectionCount) {
  values.clear();
  texts.clear();
  nodesWithValues.assign(nodes, 0);
  buffer.clear();
  sections.resize(sectionCount);
  // resize leaves sections that already exist as they were, so each one is emptied here.
  for (SectionOccurrences& section : sections) section.clear();
  levelMaxima.assign(1, 1);
}

bool DataStore::RunTables::oversized() const {
  constexpr std::size_t kKeptValues = 1u << 14;
  constexpr std::size_t kKeptTextBytes = 1u << 20;
  // The buffer is judged by capacity, the memory it really holds, not by the text now in it.
  // Exactly 16384 values or 1048576 bytes are still kept.
  return values.size() > kKeptValues || buffer.capacity() > kKeptTextBytes;
}

void DataStore::reserve(std::size_t values, std::size_t textBytes) {
  values_.reserve(values);
  texts_.reserve(values);
  buffer_.reserve(textBytes);
}

IApplikationsBed* DataStore::getApplikationsBed(const std::string& name) const {
  const auto it = conditions_->find(name);
  return it == conditions_->end() ? nullptr : it->second;
}

// Fails for a semantic index, for too many indices and for a name without a store node. key is
// then unchanged, and callers must take a path that works with the whole identifier.
bool DataStore::keyOf(const RtInternalIdentifier& identifier, FieldKey& key) const {
  const std::vector<int>& indices = identifier.getIndices();
  if (!identifier.getSemanticIndexSpec().isNone() || indices.size() > FieldKey::kMaxLevels) return false;
  const int node = layout_.storeNode(identifier.getName());
  if (node < 0) return false;
  key = FieldKey(node, identifier.getFirstIndex(), indices);
  return true;
}

void DataStore::addExternalIdentifier(const IIdentifier& identifier) {
  faultyExternal_.insert(RtExternalIdentifier(identifier));
}

void DataStore::addExternalIdentifierByName(const IIdentifier& identifier) {
  // The first identifier under a name stays; later ones with that name are dropped.
  if (undeclared_.find(identifier.getName()) == undeclared_.end()) {
    undeclared_.emplace(identifier.getName(), RtExternalIdentifier(identifier));
  }
}

// Gives back offset and length instead of a pointer, so the reference survives a growing buffer:
// two characters added after ten bytes give offset 10, length 2. Both are 32 bits wide, which
// limits the buffer to 4 GiB.
DataStore::TextRef DataStore::appendText(std::string_view text) {
  const TextRef ref{static_cast<std::uint32_t>(buffer_.size()), static_cast<std::uint32_t>(text.size())};
  buffer_.append(text);
  return ref;
}

void DataStore::storeValue(const RtInternalIdentifier& identifier, const std::string& inputText,
                           const std::string& internalText) {
  FieldKey key;
  if (keyOf(identifier, key)) {
    storeValue(key, inputText, internalText);
    return;
  }
  // Nothing can read such a value back; the tables still see it.
  tables_.onValueStored(identifier, internalText);
  updateIndexTablesWithoutKey(identifier);
}

bool DataStore::ownsText(std::string_view text) const {
  // std::less_equal orders pointers into unrelated memory too, which the built-in comparison does
  // not promise. The end counts as inside, so an empty view there is also treated as owned.
  const std::less_equal<const char*> notAfter;
  return notAfter(buffer_.data(), text.data()) && notAfter(text.data(), buffer_.data() + buffer_.size());
}

void DataStore::storeValue(const FieldKey& key, std::string_view inputText, std::string_view internalText) {
  if (ownsText(inputText) || ownsText(internalText)) {
    // A value read back from this store: growing the buffer would move what the views show.
    const std::string input(inputText);
    const std::string internal(internalText);
    // The copies lie outside the buffer, so this second call takes the normal path.
    storeValue(key, input, internal);
    return;
  }
  const StoreLayout::Node& node = layout_.node(key.node);
  // Runs before the test for a repeated key, so the index-field tables are told of such a key too.
  // Without index fields the identifier need not be built.
  if (layout_.hasIndexFields()) {
    tables_.onValueStored(RtInternalIdentifier(std::string(node.name), key.indexVector(), key.first),
                          std::string(internalText));
  }
  // A key stored before changes none of the tables.
  if (!values_.insert(key).second) return;
  noteStored(key, node);
  StoredTexts texts;
  texts.input = appendText(inputText);
  // Comparing address and length first saves comparing the characters when the caller passed one
  // view twice. Equal texts share one range of the buffer.
  const bool sameView = internalText.data() == inputText.data() && internalText.size() == inputText.size();
  texts.internal = sameView || internalText == inputText ? texts.input : appendText(internalText);
  // Reached only for a newly inserted key, which keeps the positions in texts_ equal to those in
  // the key index.
  texts_.push_back(texts);
}

void DataStore::noteStored(const FieldKey& key, const StoreLayout::Node& node) {
  nodesWithValues_[static_cast<std::size_t>(key.node)] = 1;
  largestFirstIndex_ = std::max(largestFirstIndex_, key.first);
  if (node.maxIndex != IndexConstants::kNone) repeatableData_ = true;
  if (key.levels > 0) {
    std::size_t levels = static_cast<std::size_t>(key.levels);
    // The last index of a unique name counts apart from the levels: indices 2 and 7 raise level 1
    // to at least 2 and largestLastIndex_ to at least 7. For other names both would count as
    // levels.
    if (node.uniqueName) {
      largestLastIndex_ = std::max(largestLastIndex_, key.index[levels - 1]);
      --levels;
    }
    if (levelMaxima_.size() < levels) levelMaxima_.resize(levels, 1);
    int* maxima = levelMaxima_.data();
    for (std::size_t i = 0; i < levels; ++i) maxima[i] = std::max(maxima[i], key.index[i]);
    sections_[static_cast<std::size_t>(node.section)].insert(key.first, key.index[0]);
  }
}

// Takes over a whole batch of keys and texts. Into an empty store without index fields it is
// swapped in without copying a text, and the arguments receive the store's former tables.
// Otherwise each value goes through storeValue, which handles repeated keys and index fields, and
// the arguments keep their contents.
void DataStore::storeValues(FieldKeyIndex& keys, std::vector<StoredTexts>& texts, std::string& buffer,
                            const KeyNotes& notes) {
  // Merging by maximum means that storeValue may count the same keys again below without changing
  // the result.
  largestFirstIndex_ = std::max(largestFirstIndex_, notes.largestFirst_);
  largestLastIndex_ = std::max(largestLastIndex_, notes.largestLast_);
  repeatableData_ = repeatableData_ || notes.repeatable_;
  if (levelMaxima_.size() < notes.levelsUsed_) levelMaxima_.resize(notes.levelsUsed_, 1);
  for (std::size_t i = 0; i < notes.levelsUsed_; ++i) levelMaxima_[i] = std::max(levelMaxima_[i], notes.maxima_[i]);
  if (!values_.empty() || layout_.hasIndexFields()) {
    const std::string_view all(buffer);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const StoredTexts& at = texts[i];
      storeValue(keys.key(static_cast<std::uint32_t>(i)), all.substr(at.input.offset, at.input.length),
                 all.substr(at.internal.offset, at.internal.length));
    }
    return;
  }
  std::swap(values_, keys);
  texts_.swap(texts);
  buffer_.swap(buffer);
}

// Does the index bookkeeping of noteStored for an identifier that has no key, asking the meta data
// by name instead of reading a layout node. The last index of a unique name is counted apart here
// as well.
void DataStore::updateIndexTablesWithoutKey(const RtInternalIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::vector<int>& x = identifier.getIndices();
  std::size_t levels = x.size();
  if (meta_->isUniqueName(name) && !x.empty()) {
    largestLastIndex_ = std::max(largestLastIndex_, x.back());
    --levels;
  }
  for (std::size_t i = 0; i < levels; ++i) {
    if (levelMaxima_.size() <= i) levelMaxima_.push_back(1);
    levelMaxima_[i] = std::max(levelMaxima_[i], x[i]);
  }
  largestFirstIndex_ = std::max(largestFirstIndex_, identifier.getFirstIndex());
  if (meta_->getMaxIndex(name) != IndexConstants::kNone) repeatableData_ = true;
  if (!x.empty()) {
    // A name the meta data do not know throws here.
    const int section = layout_.sectionOf(firstPathComponent(meta_->getPfadName(name)));
    if (section >= 0) sections_[static_cast<std::size_t>(section)].insert(identifier.getFirstIndex(), x.front());
  }
  indexContext_.registerIdentifier(identifier);
}

// Gives index fields that the tables report as missing the value from their format. That value is
// the internal text, and the format's convert derives the display text from it. A field without a
// format is passed over.
void DataStore::addDefaultIndexValues() {
  for (const RtInternalIdentifier& identifier : tables_.collectMissingIndexFields()) {
    const auto* format = meta_->getFormatDefinition(identifier.getName());
    if (format == nullptr) continue;
    // The attribute must be present and hold a std::string; for another type any_cast throws.
    const std::string& internal = boost::any_cast<const std::string&>(*format->getAttribut(KEY_SValue));
    std::string display;
    format->convert(display, internal, *display_, true, mode_->steuernummerDefinition);
    storeValue(identifier, display, internal);
  }
}

void DataStore::registerFaultyIdentifiers() {
  for (const RtExternalIdentifier& external : faultyExternal_) {
    RtInternalIdentifier identifier = toRtInternalIdentifier(external, *meta_);
    // The first index is part of the key, so it must be in internal numbering before the instance
    // is recorded.
    identifier.setFirstIndex(mapping_.toInternalIndex(identifier));
    addFaultyInstance(identifier);
    if (meta_->isIndexFeld(identifier.getName())) tables_.addFaultyIndexField(identifier);
  }
}

// Here the fault arrives in internal form. Its external form is recorded too, so that
// collectFaultyIdentifiers reports it.
void DataStore::markFaulty(const RtInternalIdentifier& identifier) {
  addFaultyInstance(identifier);
  faultyExternal_.insert(toExternalIdentifier(identifier));
  if (meta_->isIndexFeld(identifier.getName())) tables_.addFaultyIndexField(identifier);
}

// Identifiers with and without a key go into separate sets. In both cases the groups above are
// marked, provided the parent group has a key.
void DataStore::addFaultyInstance(const RtInternalIdentifier& identifier) {
  FieldKey key;
  if (keyOf(identifier, key)) {
    faulty_.insert(key);
    addFaultyGroups(layout_.parentGroup(key));
    return;
  }
  faultyOther_.insert(identifier);
  // A name the meta data do not know throws here.
  const std::optional<RtInternalIdentifier> group =
      parentIdentifier(identifier, meta_->getPfadName(identifier.getName()));
  FieldKey groupKey;
  if (group && keyOf(*group, groupKey)) addFaultyGroups(groupKey);
}

void DataStore::addFaultyGroups(FieldKey group) {
  // The walk stops at the first group already present: its ancestors are present too.
  while (group.node >= 0 && faultyGroups_.insert(group).second) group = layout_.parentGroup(group);
}

// Hands out pointers to the store's own entries, so they must not be used after the store is gone.
void DataStore::collectFaultyIdentifiers(std::set<const IIdentifier*>& out) const {
  for (const RtExternalIdentifier& external : faultyExternal_) out.insert(&external);
}

// Level 0 is the first index, and level n reads entry n - 1. With maxima 3 and 5, level 2 gives 5;
// level 3, like a negative level, gives the default 1.
int DataStore::getLevelMaximum(int level) const {
  if (level == 0) return largestFirstIndex_;
  const auto position = static_cast<std::size_t>(level - 1);
  return level > 0 && position < levelMaxima_.size() ? levelMaxima_[position] : 1;
}

int DataStore::getFirstIndexCount() const {
  if (!repeatableData_) return 0;
  // With group numbering the size of the mapping's table counts, not the largest index stored.
  if (mapping_.isGroupNumbering()) return static_cast<int>(mapping_.getHostToNumbers().size());
  return largestFirstIndex_;
}

const SectionOccurrences* DataStore::findSection(const std::string& sectionName) const {
  const int section = layout_.sectionOf(sectionName);
  // An unknown section and one without occurrences give the same answer, so callers need only one
  // test.
  if (section < 0 || sections_[static_cast<std::size_t>(section)].empty()) return nullptr;
  return &sections_[static_cast<std::size_t>(section)];
}

bool DataStore::hasSection(const std::string& sectionName) const { return findSection(sectionName) != nullptr; }

int DataStore::getSectionOccurrences(const std::string& sectionName, int firstIndex) const {
  const SectionOccurrences* section = findSection(sectionName);
  return section == nullptr ? 0 : static_cast<int>(section->occurrenceCount(firstIndex));
}

int DataStore::getMaxFirstIndexOfSections(const std::vector<std::string>& sectionNames) const {
  // Starts empty instead of at 0, so the first section found sets the value. The 0 at the end
  // stands for no section found.
  std::optional<int> largest;
  for (const std::string& name : sectionNames) {
    const SectionOccurrences* section = findSection(name);
    if (section == nullptr) continue;
    const int last = section->largestFirst();
    largest = largest ? std::max(*largest, last) : last;
  }
  return largest.value_or(0);
}

int DataStore::getMaxFirstIndexOfSection(int sectionIndex) const {
  const SectionOccurrences& occurrences = section(sectionIndex);
  // largestFirst is asked only when there are occurrences, as in the method above, where
  // findSection filters out empty sections.
  return occurrences.empty() ? 0 : occurrences.largestFirst();
}

}  // namespace dravelrules_51_0

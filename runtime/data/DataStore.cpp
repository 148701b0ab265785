#include "runtime/data/DataStore.h"

#include <algorithm>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/IIdentifier.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/execution/ValidierungsModus.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/MetaKeys.h"

namespace dravelrules_51_0 {

DataStore::DataStore(const IMetaDataValidierung* meta, const ValidierungsModus* mode,
                     const DarstellungsInformation* display)
    : meta_(meta), mode_(mode), display_(display), mapping_(meta), tables_(meta) {}

IApplikationsBed* DataStore::getApplikationsBed(const std::string& name) const {
  const auto it = conditions_.find(name);
  return it == conditions_.end() ? nullptr : it->second;
}

void DataStore::addExternalIdentifier(const IIdentifier& identifier) {
  faultyExternal_.insert(RtExternalIdentifier(identifier));
}

void DataStore::addExternalIdentifierByName(const IIdentifier& identifier) {
  if (undeclared_.find(identifier.getName()) == undeclared_.end()) {
    undeclared_.emplace(identifier.getName(), RtExternalIdentifier(identifier));
  }
}

void DataStore::storeValue(const RtInternalIdentifier& identifier, const std::string& inputText,
                           const std::string& internalText) {
  tables_.onValueStored(identifier, internalText);
  updateIndexTables(identifier);
  values_.try_emplace(identifier, inputText, internalText);
}

void DataStore::updateIndexTables(const RtInternalIdentifier& identifier) {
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
  if (!x.empty()) sections_[firstPathComponent(meta_->getPfadName(name))][identifier.getFirstIndex()].insert(x.front());
  indexContext_.registerIdentifier(identifier);
}

void DataStore::addDefaultIndexValues() {
  for (const RtInternalIdentifier& identifier : tables_.collectMissingIndexFields()) {
    const auto* format = meta_->getFormatDefinition(identifier.getName());
    if (format == nullptr) continue;
    const std::string& internal = boost::any_cast<const std::string&>(*format->getAttribut(KEY_SValue));
    std::string display;
    format->convert(display, internal, *display_, true, mode_->steuernummerDefinition);
    storeValue(identifier, display, internal);
  }
}

void DataStore::registerFaultyIdentifiers() {
  for (const RtExternalIdentifier& external : faultyExternal_) {
    RtInternalIdentifier identifier = toRtInternalIdentifier(external, *meta_);
    identifier.setFirstIndex(mapping_.toInternalIndex(identifier));
    addFaultyInstance(identifier);
    if (meta_->isIndexFeld(identifier.getName())) tables_.addFaultyIndexField(identifier);
  }
}

void DataStore::markFaulty(const RtInternalIdentifier& identifier) {
  addFaultyInstance(identifier);
  faultyExternal_.insert(toExternalIdentifier(identifier));
  if (meta_->isIndexFeld(identifier.getName())) tables_.addFaultyIndexField(identifier);
}

void DataStore::addFaultyInstance(const RtInternalIdentifier& identifier) {
  faulty_.insert(identifier);
  std::optional<RtInternalIdentifier> group = parentIdentifier(identifier, meta_->getPfadName(identifier.getName()));
  while (group && faultyGroups_.insert(*group).second) {
    group = parentIdentifier(*group, meta_->getPfadName(group->getName()));
  }
}

void DataStore::collectFaultyIdentifiers(std::set<const IIdentifier*>& out) const {
  for (const RtExternalIdentifier& external : faultyExternal_) out.insert(&external);
}

int DataStore::getLevelMaximum(int level) const {
  if (level == 0) return largestFirstIndex_;
  const auto position = static_cast<std::size_t>(level - 1);
  return level > 0 && position < levelMaxima_.size() ? levelMaxima_[position] : 1;
}

int DataStore::getFirstIndexCount() const {
  if (!repeatableData_) return 0;
  if (mapping_.isGroupNumbering()) return static_cast<int>(mapping_.getHostToNumbers().size());
  return largestFirstIndex_;
}

const DataStore::SectionOccurrences* DataStore::findSection(const std::string& sectionName) const {
  const auto it = sections_.find(sectionName);
  return it == sections_.end() ? nullptr : &it->second;
}

bool DataStore::hasSection(const std::string& sectionName) const {
  const SectionOccurrences* section = findSection(sectionName);
  return section != nullptr && !section->empty();
}

int DataStore::getSectionOccurrences(const std::string& sectionName, int firstIndex) const {
  const SectionOccurrences* section = findSection(sectionName);
  if (section == nullptr) return 0;
  const auto it = section->find(firstIndex);
  return it == section->end() ? 0 : static_cast<int>(it->second.size());
}

int DataStore::getMaxFirstIndexOfSections(const std::vector<std::string>& sectionNames) const {
  std::optional<int> largest;
  for (const std::string& name : sectionNames) {
    const SectionOccurrences* section = findSection(name);
    if (section == nullptr || section->empty()) continue;
    const int last = section->rbegin()->first;
    largest = largest ? std::max(*largest, last) : last;
  }
  return largest.value_or(0);
}

}  // namespace dravelrules_51_0

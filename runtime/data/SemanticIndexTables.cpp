/*
 * Records, while values are stored, which entry of a repeated group carries which key, so that an
 * entry can be found by content instead of by number. onValueStored feeds a key table and an entry
 * table, both addressed by a path and by the indices outside the group. lookupEntry reads the
 * first; collectMissingIndexFields needs both and then empties the second, so it belongs after the
 * values are stored. Keys pass through normalizeKey when stored, and a lookup has to apply the
 * same form to match.
 */
#include "runtime/data/SemanticIndexTables.h"

#include <boost/any.hpp>

#include <algorithm>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace dravelrules_51_0 {

namespace {

// "/A/B/C" gives "/A/B"; "/A" and a text without a slash give an empty string, which ends the
// climb in indexFieldPathsOf.
std::string upToLastSlash(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Throws boost::bad_any_cast when the value under the key is not a std::string.
const std::string& textOf(const IMetaFeld& field, const std::string& key) {
  return boost::any_cast<const std::string&>(field.getWert(key));
}

// Indices [0, count) of the vector; fewer when it is shorter.
SemanticIndexTables::Prefix head(const std::vector<int>& indices, long count) {
  // Callers pass size - 2, which is negative for fewer than two indices; that yields an empty
  // prefix.
  const long kept = std::clamp<long>(count, 0, static_cast<long>(indices.size()));
  return SemanticIndexTables::Prefix(indices.begin(), indices.begin() + kept);
}

}  // namespace

// In an index field's indices the last but one is the entry number and those before it form the
// prefix: {3, 2, 1} stores entry 2 under prefix {3}. If a key occurs twice under one prefix, the
// entry stored last wins.
void SemanticIndexTables::onValueStored(const RtInternalIdentifier& identifier, const std::string& internalText) {
  const std::string& name = identifier.getName();
  const std::vector<int>& x = identifier.getIndices();
  const long m = static_cast<long>(x.size());
  if (m >= 2 && meta_->isIndexFeld(name)) {
    const std::string container = upToLastSlash(meta_->getPfadName(name));
    keyTable_[container][head(x, m - 2)][normalizeKey(name, internalText)] = x[static_cast<std::size_t>(m - 2)];
  }
  if (!meta_->hasIndexFelder()) return;
  const std::string path = meta_->getPfadName(name);
  // The name may stand for a container itself; otherwise the value belongs to the container around
  // its field.
  const std::string container = meta_->isContainer(path) ? path : upToLastSlash(path);
  for (const std::string& indexFieldPath : indexFieldPathsOf(container)) {
    // The depth of the index field's path tells which index counts its group. For "/A/B/C" d is 3,
    // so a value deeper in the group with indices {1, 2, 4, 1} records entry 2 under prefix {1}.
    // Paths with fewer than two slashes have no such level, and identifiers with too few indices
    // are skipped.
    const long d = std::count(indexFieldPath.begin(), indexFieldPath.end(), '/');
    if (d < 2 || d - 2 >= m) continue;
    entryTable_[indexFieldPath][head(x, d - 2)].insert(x[static_cast<std::size_t>(d - 2)]);
  }
}

// Adds the container's own index fields to those of its parent, found recursively, and caches the
// set for each container on the way. The returned reference stays valid while further paths are
// cached, as map nodes do not move, but ends when collectMissingIndexFields clears the cache.
const std::set<std::string>& SemanticIndexTables::indexFieldPathsOf(const std::string& containerPath) {
  static const std::set<std::string> kNone;
  if (containerPath.empty()) return kNone;
  if (const auto it = indexFieldCache_.find(containerPath); it != indexFieldCache_.end()) return it->second;
  std::set<std::string> paths = indexFieldPathsOf(upToLastSlash(containerPath));
  for (const IMetaFeld* field : meta_->getIndexFelder(containerPath)) paths.insert(textOf(*field, KEY_PfadName));
  return indexFieldCache_[containerPath] = std::move(paths);
}

std::set<RtInternalIdentifier> SemanticIndexTables::collectMissingIndexFields() {
  std::set<RtInternalIdentifier> missing;
  for (const auto& [indexFieldPath, byPrefix] : entryTable_) {
    const std::string container = upToLastSlash(indexFieldPath);
    const std::string field = meta_->getFeldName(indexFieldPath);
    for (const auto& [prefix, entries] : byPrefix) {
      // A group with several entries yields nothing. For prefix {1} and the single entry 2 the
      // identifier gets indices {1, 2, 1}.
      if (entries.size() != 1) continue;
      if (!hasNoKeys(container, prefix) || !hasSValue(field) || meta_->isExplicitlyMandatory(field)) continue;
      std::vector<int> indices = prefix;
      indices.push_back(*entries.begin());
      indices.push_back(1);
      missing.insert(RtInternalIdentifier(field, std::move(indices), IndexConstants::kNone));
    }
  }
  // Keys and faulty fields are kept. A second call returns an empty set unless values were stored
  // in between.
  indexFieldCache_.clear();
  entryTable_.clear();
  return missing;
}

bool SemanticIndexTables::hasNoKeys(const std::string& containerPath, const Prefix& parentPrefix) const {
  const KeyMap* keys = getKeyMap(containerPath, parentPrefix);
  return keys == nullptr || keys->empty();
}

bool SemanticIndexTables::hasSValue(const std::string& uniqueName) const {
  const auto* format = meta_->getFormatDefinition(uniqueName);
  if (format == nullptr) return false;
  const boost::any* attribute = format->getAttribut(KEY_SValue);
  // The pointer form of any_cast gives null for another type instead of throwing, so such an
  // attribute counts as absent.
  const std::string* text = attribute ? boost::any_cast<std::string>(attribute) : nullptr;
  return text != nullptr && !text->empty();
}

// Uses find throughout, so a query leaves no empty entries behind.
const SemanticIndexTables::KeyMap* SemanticIndexTables::getKeyMap(const std::string& containerPath,
                                                                  const Prefix& parentPrefix) const {
  const auto byContainer = keyTable_.find(containerPath);
  if (byContainer == keyTable_.end()) return nullptr;
  const auto byPrefix = byContainer->second.find(parentPrefix);
  return byPrefix == byContainer->second.end() ? nullptr : &byPrefix->second;
}

std::string SemanticIndexTables::indexFieldNameOf(const std::string& containerPath) const {
  const auto& fields = meta_->getIndexFelder(containerPath);
  return fields.size() == 1 ? textOf(*fields.front(), KEY_UniqueName) : std::string();
}

int SemanticIndexTables::lookupEntry(const std::string& containerPath, const Prefix& parentPrefix,
                                     const std::string& key) const {
  const KeyMap* keys = getKeyMap(containerPath, parentPrefix);
  if (keys == nullptr) return IndexConstants::kUnresolved;
  const std::string indexField = indexFieldNameOf(containerPath);
  // With exactly one index field the key is brought into that field's form, so "007" finds "7"
  // under a number format; otherwise it is looked up as given.
  const auto it = keys->find(indexField.empty() ? key : normalizeKey(indexField, key));
  return it == keys->end() ? IndexConstants::kUnresolved : it->second;
}

// With a comma as separator "-007,50" becomes "-7,5", "1,00" becomes "1" and "0,5" becomes ",5".
// The results serve as keys, not for display.
std::string SemanticIndexTables::normalizeKey(const std::string& uniqueName, const std::string& text) const {
  if (text.empty()) return text;
  const auto* format = meta_->getFormatDefinition(uniqueName);
  if (format == nullptr || !format->isNumberFormat()) return text;
  const bool negative = text.front() == '-';
  std::string rest = text.substr(negative ? 1 : 0);
  rest.erase(0, rest.find_first_not_of('0') == std::string::npos ? rest.size() : rest.find_first_not_of('0'));
  // Trailing zeros go only when there is a separator; without this test "700" would turn into "7".
  if (rest.find(meta_->getDezimaltrenner()) != std::string::npos) {
    rest.erase(rest.find_last_not_of('0') + 1);
    if (!rest.empty() && rest.back() == meta_->getDezimaltrenner()) rest.pop_back();
  }
  // Nothing is left of "0", "-0" or "0,00"; all become "0" without a sign.
  if (rest.empty()) return "0";
  return negative ? "-" + rest : rest;
}

void SemanticIndexTables::addFaultyIndexField(const RtInternalIdentifier& identifier) {
  const std::vector<int>& x = identifier.getIndices();
  // The entry number and the last index are left out, so marking {1, 2, 1} makes {1, 5, 1} of the
  // same field faulty too.
  faultyIndexFields_[identifier.getName()].insert(head(x, static_cast<long>(x.size()) - 2));
}

bool SemanticIndexTables::isFaultyIndexField(const RtInternalIdentifier& identifier) const {
  const auto it = faultyIndexFields_.find(identifier.getName());
  if (it == faultyIndexFields_.end()) return false;
  const std::vector<int>& x = identifier.getIndices();
  return it->second.count(head(x, static_cast<long>(x.size()) - 2)) != 0;
}

}  // namespace dravelrules_51_0

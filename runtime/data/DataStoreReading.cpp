/*
 * Answers the read questions of a filled store: a key is searched in values_, the position found
 * there picks the entry of texts_, and that entry a slice of buffer_. Identifiers take a longer
 * way, as a semantic index is first replaced by a position from tables_. If the semantic key is
 * itself the value of another identifier, resolving it reads that value through the same path, so
 * the lookup recurses until a specification is none or a plain text. Nothing here stores a value.
 */
#include <boost/any.hpp>

#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/IndexConstants.h"
#include "runtime/data/IndexVectorUtil.h"
#include "runtime/data/PathHelpers.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaWertTypen.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// Has static lifetime because categoryValue returns references to it and getValue turns them into
// views that outlive the call.
const std::string kNoText;

// The value of a text under a category column of an enumeration (held by the
// field's format); empty when the format has no such category value.
const std::string& categoryValue(const IMetaDataValidierung& meta, const std::string& uniqueName,
                                 const std::string& text, const std::string& category) {
  const auto* format = meta.getFormatDefinition(uniqueName);
  if (format == nullptr) return kNoText;
  const boost::any* attribute = format->getAttribut(KEY_EnumerationCategoryValues);
  // The pointer form of any_cast yields null for an attribute of another type instead of throwing,
  // so that case reads like a missing attribute.
  const auto* categories = attribute ? boost::any_cast<EnumerationKategorien>(attribute) : nullptr;
  if (categories == nullptr) return kNoText;
  const auto row = categories->find(text);
  if (row == categories->end()) return kNoText;
  const auto cell = row->second.find(category);
  return cell == row->second.end() ? kNoText : cell->second;
}

}  // namespace

const DataStore::StoredTexts* DataStore::findValue(const RtInternalIdentifier& identifier) const {
  FieldKey key;
  // keyOf refuses an identifier with a semantic specification, so such a one is resolved first;
  // without one, the copy that resolving makes is spared.
  if (identifier.getSemanticIndexSpec().isNone()) {
    if (!keyOf(identifier, key)) return nullptr;
  } else if (!keyOf(resolveSemanticIndex(identifier), key)) {
    return nullptr;
  }
  // A byte test per node that spares the search in values_ when no value of the node is stored.
  if (!holdsNode(key.node)) return nullptr;
  const std::uint32_t position = values_.find(key);
  return position == FieldKeyIndex::npos ? nullptr : &texts_[position];
}

std::string_view DataStore::getValue(const FieldKey& key) const {
  if (!holdsNode(key.node)) return {};
  const std::uint32_t position = values_.find(key);
  // An absent value and a stored empty text both read as empty; lookupValue tells them apart.
  return position == FieldKeyIndex::npos ? std::string_view() : textOf(texts_[position].internal);
}

bool DataStore::lookupValue(const FieldKey& key, std::string_view& text) const {
  if (!holdsNode(key.node)) return false;
  const std::uint32_t position = values_.find(key);
  // On false, text keeps what the caller had in it.
  if (position == FieldKeyIndex::npos) return false;
  text = textOf(texts_[position].internal);
  return true;
}

std::string_view DataStore::getInputValue(const FieldKey& key) const {
  if (!holdsNode(key.node)) return {};
  const std::uint32_t position = values_.find(key);
  return position == FieldKeyIndex::npos ? std::string_view() : textOf(texts_[position].input);
}

std::string_view DataStore::getValue(const RtInternalIdentifier& identifier) const {
  const StoredTexts* texts = findValue(identifier);
  if (texts == nullptr) return {};
  if (identifier.getSecondName().empty()) return textOf(texts->internal);
  // The temporary string serves only as search key: the view returned points into the format's
  // category table or to kNoText, not into buffer_. The unresolved identifier's name will do,
  // since resolving changes indices only.
  return categoryValue(*meta_, identifier.getName(), std::string(textOf(texts->internal)), identifier.getSecondName());
}

std::string_view DataStore::getInputValue(const RtInternalIdentifier& identifier) const {
  const StoredTexts* texts = findValue(identifier);
  return texts == nullptr ? std::string_view() : textOf(texts->input);
}

// Ignores the second name: true for a stored value even if getValue finds no category value for it
// and returns the empty text.
bool DataStore::hasValue(const RtInternalIdentifier& identifier) const { return findValue(identifier) != nullptr; }

bool DataStore::isFaulty(const RtInternalIdentifier& identifier, bool includeGroups) const {
  // A faulty group has a faulty instance below it.
  if (!hasFaultyInstances()) return false;
  FieldKey key;
  if (keyOf(identifier, key)) return isFaulty(key, includeGroups);
  // Semantic indices are not resolved here, unlike in findValue: an identifier without key must
  // match one marked faulty exactly, and includeGroups has no effect on it.
  return faultyOther_.count(identifier) != 0;
}

bool DataStore::isFaultyIndexField(const RtInternalIdentifier& identifier) const {
  return tables_.isFaultyIndexField(identifier);
}

RtInternalIdentifier DataStore::resolveSemanticIndex(const RtInternalIdentifier& identifier) const {
  const SemanticIndexSpec& spec = identifier.getSemanticIndexSpec();
  if (spec.isNone()) return identifier;
  if (spec.isIdentifier()) {
    // The chain of identifiers serving as keys must come to an end, as each link is another nested
    // getValue. A null identifier gives the empty key.
    return resolveByKey(identifier, spec.getIdentifier() ? std::string(getValue(*spec.getIdentifier())) : kNoText);
  }
  return resolveByKey(identifier, spec.getText());
}

RtInternalIdentifier DataStore::resolveByKey(const RtInternalIdentifier& identifier, const std::string& key) const {
  // Built with an empty specification, so that keyOf can give the result a key.
  RtInternalIdentifier resolved(identifier.getName(), identifier.getIndices(), identifier.getFirstIndex(),
                                identifier.getSecondName(), SemanticIndexSpec());
  const int level = indexOf(identifier.getIndices(), IndexConstants::kSemantic);
  // Without a semantic level the identifier names no semantic entry: the instance is positional.
  if (level < 0) return resolved;
  const std::string container = RtStringUtil::pathPrefix(meta_->getPfadName(identifier.getName()), level);
  const std::vector<int> parentPrefix(identifier.getIndices().begin(), identifier.getIndices().begin() + level);
  // Only the semantic level is replaced. With indices {2, kSemantic, 1} the level is 1 and the
  // parent prefix {2}; if the key's entry is 4, the result has {2, 4, 1}.
  resolved.indices()[static_cast<std::size_t>(level)] = tables_.lookupEntry(container, parentPrefix, key);
  return resolved;
}

RtExternalIdentifier DataStore::toExternalIdentifier(const RtInternalIdentifier& identifier) const {
  // Without semantic index the identifier is its own resolution.
  if (identifier.getSemanticIndexSpec().isNone()) {
    return RtExternalIdentifier(meta_->getPfadName(identifier.getName()), identifier.getIndices(),
                                mapping_.toExternalIndex(identifier));
  }
  const RtInternalIdentifier resolved = resolveSemanticIndex(identifier);
  return RtExternalIdentifier(meta_->getPfadName(identifier.getName()), resolved.getIndices(),
                              mapping_.toExternalIndex(resolved));
}

RtInternalIdentifier DataStore::indexFieldIdentifierFor(const RtInternalIdentifier& identifier) const {
  const int level = indexOf(identifier.getIndices(), IndexConstants::kSemantic);
  if (level < 0) return identifier;
  const std::string container = RtStringUtil::pathPrefix(meta_->getPfadName(identifier.getName()), level);
  const MetaFeldListe& indexFields = meta_->getIndexFelder(container);
  // The first index field stands for the container; without one the name stays empty. The
  // reference form of any_cast throws if the unique name is not held as a std::string.
  std::string name =
      indexFields.empty() ? std::string() : boost::any_cast<const std::string&>(indexFields.front()->getWert(KEY_UniqueName));
  // Cut just behind the semantic level, with the last index set to 1: {2, kSemantic, 5, 3} becomes
  // {2, kSemantic, 1}. The specification is passed on, so reading the result still resolves the
  // semantic level.
  std::vector<int> indices = subVector(identifier.getIndices(), 0, level + 2);
  indices.back() = 1;
  return RtInternalIdentifier(std::move(name), std::move(indices), IndexConstants::kNone, std::string(),
                              identifier.getSemanticIndexSpec());
}

int DataStore::resolveTopLevelKey(const std::string& sectionName, const std::string& key) const {
  // A section at the top has no parent levels, hence the empty prefix.
  return tables_.lookupEntry("/" + sectionName, {}, key);
}

std::vector<std::string> DataStore::getSemanticKeys(const std::vector<std::string>& containerPaths,
                                                    const std::vector<int>& indices) const {
  // The set merges keys that occur in several containers and makes the result sorted by byte
  // order.
  std::set<std::string> keys;
  for (const std::string& container : containerPaths) {
    const MetaIndexListe& limits = meta_->getContainerMaxIndices(container);
    const long levels = pathDepth(container);
    std::vector<int> prefix;
    for (long i = 0; i < levels; ++i) {
      const auto position = static_cast<std::size_t>(i);
      const bool single = position < limits.size() && limits[position] == 1;
      // indices[0] belongs to no container level, so level i reads indices[i + 1]. Levels limited
      // to one repetition, and those indices does not reach, get 1: for depth 3, limits {1, 99,
      // 99} and indices {0, 4, 2} the prefix is {1, 2, 1}.
      prefix.push_back(single || position + 1 >= indices.size() ? 1 : indices[position + 1]);
    }
    if (const SemanticIndexTables::KeyMap* keyMap = tables_.getKeyMap(container, prefix)) {
      for (const auto& entry : *keyMap) keys.insert(entry.first);
    }
  }
  return std::vector<std::string>(keys.begin(), keys.end());
}

IterationState DataStore::stateForKey(const IterationState& state, const std::string& containerPath, int level,
                                      const std::string& key) const {
  std::vector<int> indices = state.getIndices();
  // Level 0 would give the parent prefix below an end before its begin, and a level past the last
  // index would be written outside the vector.
  if (level < 1 || static_cast<std::size_t>(level) >= indices.size()) {
    throw std::out_of_range("invalid vector subscript");
  }
  // Slot 0 is left out of the prefix: with indices {0, 3, 5} and level 2 it is {3}, and the 5 is
  // replaced by the key's entry. Indices behind the level stay as they are.
  const std::vector<int> parentPrefix(indices.begin() + 1, indices.begin() + level);
  indices[static_cast<std::size_t>(level)] = tables_.lookupEntry(containerPath, parentPrefix, key);
  return IterationState(std::move(indices), key, state.getParent());
}

}  // namespace dravelrules_51_0

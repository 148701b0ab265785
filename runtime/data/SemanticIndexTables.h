#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class IMetaDataValidierung;

// For repeated groups addressed by the value of their index field: which
// entry carries which key, which entries exist per index field, and which
// index-field instances are faulty.
class SemanticIndexTables {
 public:
  using Prefix = std::vector<int>;
  using KeyMap = std::map<std::string, int>;

  explicit SemanticIndexTables(const IMetaDataValidierung* meta) : meta_(meta) {}

  void onValueStored(const RtInternalIdentifier& identifier, const std::string& internalText);
  void addFaultyIndexField(const RtInternalIdentifier& identifier);
  bool isFaultyIndexField(const RtInternalIdentifier& identifier) const;
  // The index fields of groups that occur once without any key and whose
  // format has a default; empties the entry table and the path cache.
  std::set<RtInternalIdentifier> collectMissingIndexFields();

  // The entry carrying the key, -5 when none.
  int lookupEntry(const std::string& containerPath, const Prefix& parentPrefix, const std::string& key) const;
  // Null when the container has no keys under the prefix.
  const KeyMap* getKeyMap(const std::string& containerPath, const Prefix& parentPrefix) const;
  bool hasNoKeys(const std::string& containerPath, const Prefix& parentPrefix) const;
  // The unique name of the container's only index field; empty otherwise.
  std::string indexFieldNameOf(const std::string& containerPath) const;
  bool hasSValue(const std::string& uniqueName) const;
  // Paths of the index fields of the container and of its enclosing ones.
  const std::set<std::string>& indexFieldPathsOf(const std::string& containerPath);
  // Equal numbers give equal texts when the field has a number format.
  std::string normalizeKey(const std::string& uniqueName, const std::string& text) const;

 private:
  const IMetaDataValidierung* meta_;
  std::map<std::string, std::map<Prefix, KeyMap>> keyTable_;
  std::map<std::string, std::map<Prefix, std::set<int>>> entryTable_;
  std::map<std::string, std::set<std::string>> indexFieldCache_;
  std::map<std::string, std::set<Prefix>> faultyIndexFields_;
};

}  // namespace dravelrules_51_0

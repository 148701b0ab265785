#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/FieldKey.h"
#include "runtime/meta/MetaWertTypen.h"
#include "runtime/meta/TextIndex.h"

namespace dravelrules_51_0 {

class IFormatDefinition;
class IMetaDataValidierung;
class MetaDatenartVZApp;

// The fields and containers of a data kind numbered for the data store: node
// n < fieldCount is the field of table position n, node fieldCount + c the
// container of table position c. A unique name that several field records
// share has the node of its first record; the later records are aliases of
// it. Every answer is the meta data's answer for the node's name, read once
// from the typed tables.
class StoreLayout {
 public:
  struct Node {
    // The store's name: the unique name of a field, the path of a container.
    // Texts point into the data kind's constant tables.
    std::string_view name;
    // getPfadName of the name.
    std::string_view path;
    bool field = false;
    // A later field record of a unique name: use canonical.
    bool alias = false;
    int canonical = -1;
    bool uniqueName = false;  // isUniqueName
    bool indexField = false;  // isIndexFeld
    // The container of the path up to its last "/"; -1 for a top-level one.
    int parent = -1;
    // Position of the first path component among sectionNames().
    int section = -1;
    int maxIndex = -2;  // getMaxIndex: the section limit, -2 none
    const MetaIndexListe* limits = nullptr;
    const IFormatDefinition* format = nullptr;  // fields only
    // A text format without check: the formal check stores "X".
    bool withoutCheck = false;
    // The path of this very record (an alias's own path); a container's path.
    std::string_view recordPath;
    // Positions among texts() of the name and of the record path.
    std::uint32_t nameText = 0;
    std::uint32_t recordPathText = 0;
  };

  // What the formal check and the data store read of a node for every value,
  // in one cache line instead of the node's and its limits' several. Taken
  // from the node: limits[i] is (*limits)[i] held to the range of int, which
  // compares with any int index as the limit itself does.
  struct alignas(64) ValueFacts {
    std::array<std::int32_t, FieldKey::kMaxLevels> limits{};
    std::int32_t levels = 0;  // limits->size()
    std::int32_t maxIndex = -2;
    std::int32_t parent = -1;
    std::int32_t section = -1;
    const IFormatDefinition* format = nullptr;
    bool withoutCheck = false;
    bool uniqueName = false;
  };

  // How a text names a node.
  enum class NameKind : std::uint8_t { kNone, kUniqueName, kFieldPath, kContainer };
  struct NameHit {
    int node = -1;  // canonical
    NameKind kind = NameKind::kNone;
    std::uint32_t text = 0;  // position among texts()
  };

  StoreLayout(const MetaDatenartVZApp& datenart, const IMetaDataValidierung& meta);
  StoreLayout(const StoreLayout&) = delete;
  StoreLayout& operator=(const StoreLayout&) = delete;

  std::size_t nodeCount() const { return nodes_.size(); }
  std::size_t fieldCount() const { return fieldCount_; }
  const Node& node(int n) const { return nodes_[static_cast<std::size_t>(n)]; }
  const ValueFacts& facts(int n) const { return facts_[static_cast<std::size_t>(n)]; }
  bool isField(int n) const { return static_cast<std::size_t>(n) < fieldCount_; }
  // The node of a container's table position.
  int containerNode(std::size_t position) const { return static_cast<int>(fieldCount_ + position); }

  // A unique name, a field path or a container path; kind kNone for any other text.
  NameHit find(std::string_view name) const;
  // The node an identifier of the data store names: the unique name of a
  // field or the path of a container; -1 otherwise.
  int storeNode(std::string_view name) const;
  // The enclosing group of an instance: the parent container with the
  // indices but the last (at least one kept); node -1 above a top-level one.
  FieldKey parentGroup(const FieldKey& key) const {
    FieldKey group = key;
    toParentGroup(group);
    return group;
  }
  // The same in place: a walk up the groups copies no key.
  void toParentGroup(FieldKey& key) const {
    key.node = facts(key.node).parent;
    if (key.levels > 1) key.index[static_cast<std::size_t>(--key.levels)] = 0;
  }

  // The first path components of the nodes' paths ("USt2A", "Vorsatz").
  const std::vector<std::string>& sectionNames() const { return sections_; }
  // -1 when the data kind has no such section.
  int sectionOf(std::string_view sectionName) const;
  // A field is an index field or a container declares index fields.
  bool hasIndexFields() const { return hasIndexFields_; }
  // Some node has a section limit (its first indices are renumbered).
  bool hasSectionLimits() const { return hasSectionLimits_; }

  // Every unique name, field path and container path once.
  std::size_t textCount() const { return texts_.size(); }
  std::string_view text(std::uint32_t position) const { return texts_[position]; }
  // Ranks in byte order, made on first use: even (2 * place + 2) for a text
  // of the layout, odd (2 * texts before it + 1) for any other, so that both
  // mix in byte order.
  std::uint32_t textRank(std::uint32_t position) const;
  std::uint32_t rankOf(std::string_view text) const;
  // A number no other layout of this process had or will have; 0 once they
  // ran out. What is kept for a layout under its serial fits no other.
  std::uint32_t serial() const { return serial_; }

 private:
  std::uint32_t addText(std::string_view text);
  void sortTexts() const;

  std::uint32_t serial_;
  std::vector<Node> nodes_;
  std::vector<ValueFacts> facts_;  // by node
  std::vector<MetaIndexListe> limits_;
  std::size_t fieldCount_ = 0;
  TextIndex<NameHit> names_;
  std::vector<std::string_view> texts_;
  std::vector<std::string> sections_;
  bool hasIndexFields_ = false;
  bool hasSectionLimits_ = false;
  mutable std::once_flag sortOnce_;
  mutable std::vector<std::string_view> sortedTexts_;
  mutable std::vector<std::uint32_t> textRanks_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/TextIndex.h"

namespace dravelrules_51_0 {

// What the kXML writer reads of the meta model, read once when the writer is
// made: every container and field reachable from the top-level containers,
// each with its rank among its siblings (fields first, each group in the order
// of the container's lists), and the constant texts of the written document.
class KXMLWriterLayout {
 public:
  struct Node {
    std::string_view path;
    // The name in the tags; a first-level container may carry the root element's name.
    std::string_view elementName;
    // "<" + elementName + ">" and "</" + elementName + ">".
    std::string_view startTag;
    std::string_view endTag;
    int parent = -1;  // the enclosing container; -1 on the first level
    std::uint32_t rank = 0;
    // Of a field found by its own path: where its chain starts.
    std::uint32_t chainStart = 0;
    // Levels from the first one down to this node: one repetition index each.
    std::uint16_t depth = 0;
    bool field = false;
    bool transient = false;
    // The node find answers for its path.
    bool found = false;
    // A first-level container named "Anhaenge".
    bool attachments = false;
    // A child named "Anhaenge" of such a container.
    bool innerAttachments = false;
  };

  // What a write reads of a node before it sorts the values, packed apart
  // from the nodes: eight to a cache line.
  struct Brief {
    std::uint32_t chainStart = 0;
    std::uint16_t depth = 0;
    bool written = false;  // a field that is not transient
  };

  explicit KXMLWriterLayout(const IMetaDatenartVZApp& metaModel);
  KXMLWriterLayout(const KXMLWriterLayout&) = delete;
  KXMLWriterLayout& operator=(const KXMLWriterLayout&) = delete;

  // The container or field of that path; null when the path is neither.
  const Node* find(std::string_view path) const {
    const int* position = byPath_.find(path);
    return position == nullptr ? nullptr : &nodes_[static_cast<std::size_t>(*position)];
  }
  // The node at position when find answers it for path; null otherwise.
  const Node* foundAt(int position, std::string_view path) const {
    if (position < 0 || static_cast<std::size_t>(position) >= nodes_.size()) return nullptr;
    const Node& candidate = nodes_[static_cast<std::size_t>(position)];
    return candidate.found && candidate.path == path ? &candidate : nullptr;
  }
  const Node& node(int position) const { return nodes_[static_cast<std::size_t>(position)]; }
  const Brief& brief(int position) const { return briefs_[static_cast<std::size_t>(position)]; }
  int position(const Node& node) const { return static_cast<int>(&node - nodes_.data()); }
  // The nodes from the first level down to the field, one per level.
  std::span<const int> chain(const Node& field) const { return {chains_.data() + field.chainStart, field.depth}; }
  // Their ranks.
  std::span<const std::uint32_t> chainRanks(const Brief& field) const {
    return {chainRanks_.data() + field.chainStart, field.depth};
  }

  // A number no other layout of the process has (0 once they ran out):
  // what is kept for a layout under its serial fits no other.
  std::uint32_t serial() const { return serial_; }

  const std::string& rootElementName() const { return rootElementName_; }
  // Whether the root element is written around the main text, or its
  // attributes go into the first element of that text.
  bool ownRoot() const { return ownRoot_; }
  // Schema version set and not "1.8": of an attachments group only its inner
  // "Anhaenge" level is written.
  bool modernSchema() const { return modernSchema_; }
  bool writeRabe() const { return writeRabe_; }
  // The namespace and version attributes of the root element, and those of
  // the attachments; empty with the text of the error when a value cannot be
  // written as an attribute.
  const std::string& rootAttributes() const { return rootAttributes_; }
  const std::optional<std::string>& rootAttributesError() const { return rootAttributesError_; }
  const std::string& attachmentAttributes() const { return attachmentAttributes_; }
  const std::optional<std::string>& attachmentAttributesError() const { return attachmentAttributesError_; }

 private:
  struct Pending;
  void addLevel(const IMetaDatenartVZApp& metaModel, const MetaWert& containers, const MetaWert* fields, int parent,
                std::vector<Pending>& pending);
  void indexNodes(const IMetaDatenartVZApp& metaModel, std::vector<Pending>& pending);

  std::uint32_t serial_;
  std::string rootElementName_;
  bool ownRoot_ = true;
  bool modernSchema_ = false;
  bool writeRabe_ = false;
  std::string rootAttributes_;
  std::optional<std::string> rootAttributesError_;
  std::string attachmentAttributes_;
  std::optional<std::string> attachmentAttributesError_;

  std::string texts_;  // the paths the nodes view
  std::string tags_;   // their tags
  std::vector<Node> nodes_;
  std::vector<Brief> briefs_;  // one per node
  std::vector<int> chains_;
  std::vector<std::uint32_t> chainRanks_;
  TextIndex<int> byPath_;
};

}  // namespace dravelrules_51_0

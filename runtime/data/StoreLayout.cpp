#include "runtime/data/StoreLayout.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/data/FieldKey.h"
#include "runtime/data/PathHelpers.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/MetaDatenartVZApp.h"

namespace dravelrules_51_0 {

namespace {

std::string_view upToLastSlash(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

}  // namespace

StoreLayout::StoreLayout(const MetaDatenartVZApp& datenart, const IMetaDataValidierung& meta)
    : fieldCount_(datenart.getFeldAnzahl()), a12dv_(!meta.isNichtA12DV()) {
  const std::size_t containers = datenart.getContainerAnzahl();
  nodes_.resize(fieldCount_ + containers);
  names_ = TextIndex<NameHit>(2 * fieldCount_ + containers);
  std::size_t depth = 0;

  for (std::size_t c = 0; c < containers; ++c) {
    Node& node = nodes_[fieldCount_ + c];
    node.name = std::string(datenart.getContainer(c).getPfad());
    node.canonical = static_cast<int>(fieldCount_ + c);
    names_[node.name] = NameHit{node.canonical, NameKind::kContainer};
    depth = std::max(depth, meta.getContainerMaxIndices(node.name).size());
  }
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    Node& node = nodes_[f];
    node.name = datenart.getFeld(f).getRecord().uniqueName == nullptr ? "" : datenart.getFeld(f).getRecord().uniqueName;
    node.field = true;
    NameHit& hit = names_[node.name];
    if (hit.kind == NameKind::kUniqueName) {
      node.alias = true;
      node.canonical = hit.node;
    } else {
      hit = NameHit{static_cast<int>(f), NameKind::kUniqueName};
      node.canonical = static_cast<int>(f);
    }
  }
  // Field paths name the field whose unique name the meta data give for them.
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    const std::string_view path = datenart.getFeld(f).getPfad();
    const NameHit* unique = names_.find(meta.getFeldName(std::string(path)));
    if (unique != nullptr && unique->kind == NameKind::kUniqueName) names_[path] = NameHit{unique->node, NameKind::kFieldPath};
  }

  std::vector<std::string_view> sorted;
  sorted.reserve(2 * fieldCount_ + containers);
  for (std::size_t f = 0; f < fieldCount_; ++f) sorted.push_back(datenart.getFeld(f).getPfad());
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    Node& node = nodes_[n];
    if (node.alias) continue;
    node.path = meta.getPfadName(node.name);
    node.uniqueName = meta.isUniqueName(node.name);
    node.indexField = node.field && meta.isIndexFeld(node.name);
    node.maxIndex = meta.getMaxIndex(node.name);
    if (node.field) {
      node.limits = &meta.getFeldMaxIndices(node.name);
      node.format = meta.getFormatDefinition(node.name);
      depth = std::max(depth, node.limits->size());
    } else {
      node.limits = &meta.getContainerMaxIndices(node.name);
    }
    hasIndexFields_ = hasIndexFields_ || node.indexField;
    hasSectionLimits_ = hasSectionLimits_ || node.maxIndex != -2;
    const NameHit* parent = names_.find(upToLastSlash(node.path));
    if (parent != nullptr && parent->kind == NameKind::kContainer) node.parent = parent->node;
    const std::string section = firstPathComponent(node.path);
    auto known = std::find(sections_.begin(), sections_.end(), section);
    if (known == sections_.end()) known = sections_.insert(sections_.end(), section);
    node.section = static_cast<int>(known - sections_.begin());
    sorted.push_back(node.name);
  }
  if (depth > FieldKey::kMaxLevels) {
    throw std::logic_error("Datenart mit mehr Wiederholungsebenen als der Datenspeicher fasst");
  }
  hasIndexFields_ = hasIndexFields_ || meta.hasIndexFelder();

  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  sortedNames_ = std::move(sorted);
  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    Node& node = nodes_[n];
    node.recordPath = node.field ? datenart.getFeld(n).getPfad() : std::string_view(node.name);
    node.nameRank = rankOf(node.name);
    node.pathRank = rankOf(node.recordPath);
    names_[node.name].rank = node.nameRank;
    if (node.field) names_[node.recordPath].rank = node.pathRank;
  }
}

FieldKey StoreLayout::parentGroup(const FieldKey& key) const {
  FieldKey group;
  group.node = node(key.node).parent;
  group.first = key.first;
  group.assign(key.indices().first(static_cast<std::size_t>(key.levels > 1 ? key.levels - 1 : key.levels)));
  return group;
}

StoreLayout::NameHit StoreLayout::find(std::string_view name) const {
  const NameHit* hit = names_.find(name);
  return hit == nullptr ? NameHit{} : *hit;
}

int StoreLayout::storeNode(std::string_view name) const {
  const NameHit* hit = names_.find(name);
  if (hit == nullptr || hit->kind == NameKind::kFieldPath || hit->kind == NameKind::kNone) return -1;
  return hit->node;
}

int StoreLayout::sectionOf(std::string_view sectionName) const {
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i] == sectionName) return static_cast<int>(i);
  }
  return -1;
}

std::uint32_t StoreLayout::rankOf(std::string_view name) const {
  const auto at = std::lower_bound(sortedNames_.begin(), sortedNames_.end(), name);
  const auto position = static_cast<std::uint32_t>(at - sortedNames_.begin());
  return at != sortedNames_.end() && *at == name ? 2 * position + 2 : 2 * position + 1;
}

}  // namespace dravelrules_51_0

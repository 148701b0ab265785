/*
 * Numbers the fields and containers of the meta data once, so that later work can use small
 * integers instead of names. Fields take nodes 0 to fieldCount_ - 1 and containers follow; a field
 * whose unique name occurred earlier becomes an alias of that earlier node. The constructor works
 * in passes that build on each other: names, then field paths, then details and parents, then the
 * compact facts. After that the lookups just read, except that text ranks are sorted on first use.
 */
#include "runtime/data/StoreLayout.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/data/FieldKey.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/MetaDatenartVZApp.h"

namespace dravelrules_51_0 {

namespace {

// Serials start at 1. Once the range is used up every call returns 0 instead of wrapping round to
// numbers already given out. A failed exchange reloads serial, so the limit is tested again;
// relaxed order is enough because uniqueness is all that matters.
std::uint32_t newSerial() {
  static std::atomic<std::uint32_t> last{0};
  std::uint32_t serial = last.load(std::memory_order_relaxed);
  do {
    if (serial == std::numeric_limits<std::uint32_t>::max()) return 0;
  } while (!last.compare_exchange_weak(serial, serial + 1, std::memory_order_relaxed));
  return serial + 1;
}

// The result points into the argument and must not outlive its text.
std::string_view upToLastSlash(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// From the second character up to the next "/".
std::string_view firstComponent(std::string_view path) {
  if (path.empty()) return path;
  // The search starts at 1 to pass over the leading slash: "/A/B" and "/A" both give "A".
  const std::size_t end = path.find('/', 1);
  return path.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1);
}

// The cast is unchecked, so the argument must be null or really a MetaFeld.
const MetaFeld* feldOf(const IMetaFeld* feld) { return static_cast<const MetaFeld*>(feld); }

// Of a node whose limits are at most FieldKey::kMaxLevels.
StoreLayout::ValueFacts factsOf(const StoreLayout::Node& node) {
  StoreLayout::ValueFacts facts;
  const MetaIndexListe& limits = *node.limits;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    // Clamped rather than cut off: a limit of 5000000000 becomes 2147483647 and not some unrelated
    // smaller number.
    facts.limits[i] = static_cast<std::int32_t>(std::clamp<long>(limits[i], std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
  }
  facts.levels = static_cast<std::int32_t>(limits.size());
  facts.maxIndex = node.maxIndex;
  facts.parent = node.parent;
  facts.section = node.section;
  facts.format = node.format;
  facts.withoutCheck = node.withoutCheck;
  facts.uniqueName = node.uniqueName;
  return facts;
}

}  // namespace

StoreLayout::StoreLayout(const MetaDatenartVZApp& datenart, const IMetaDataValidierung& meta)
    : serial_(newSerial()), fieldCount_(datenart.getFeldAnzahl()) {
  const std::size_t containers = datenart.getContainerAnzahl();
  nodes_.resize(fieldCount_ + containers);
  // Sized once and for all, because nodes keep pointers to these elements; growing it later would
  // leave them dangling.
  limits_.resize(nodes_.size());
  // Each field adds at most a name and a path, each container one path.
  names_ = TextIndex<NameHit>(2 * fieldCount_ + containers);
  texts_.reserve(2 * fieldCount_ + containers);
  std::size_t depth = 0;

  for (std::size_t c = 0; c < containers; ++c) {
    Node& node = nodes_[fieldCount_ + c];
    const MetaContainer& container = datenart.getContainer(c);
    node.name = container.getPfad();
    node.canonical = static_cast<int>(fieldCount_ + c);
    node.recordPath = node.name;
    node.nameText = node.recordPathText = addText(node.name);
    names_[node.name] = NameHit{node.canonical, NameKind::kContainer, node.nameText};
    const std::span<const long> limits = container.getMaxIndices();
    limits_[fieldCount_ + c].assign(limits.begin(), limits.end());
  }
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    Node& node = nodes_[f];
    const MetaFeld& feld = datenart.getFeld(f);
    node.name = feld.getRecord().uniqueName == nullptr ? "" : feld.getRecord().uniqueName;
    node.field = true;
    node.recordPath = feld.getPfad();
    const NameHit* known = names_.find(node.name);
    // A container of the same name does not make the field an alias. The field takes over the
    // entry instead, and the name then leads to the field's node.
    if (known != nullptr && known->kind == NameKind::kUniqueName) {
      node.alias = true;
      node.canonical = known->node;
      node.nameText = known->text;
    } else {
      node.canonical = static_cast<int>(f);
      node.nameText = addText(node.name);
      names_[node.name] = NameHit{node.canonical, NameKind::kUniqueName, node.nameText};
    }
  }
  // A field path names the field whose unique name the meta data give for it.
  for (std::size_t f = 0; f < fieldCount_; ++f) {
    Node& node = nodes_[f];
    const IMetaFeld* byPath = datenart.getFeldByPfad(node.recordPath);
    const char* unique = byPath == nullptr ? nullptr : feldOf(byPath)->getRecord().uniqueName;
    // The field found by path may come later in the list, so this pass needs the unique names of
    // all fields registered. Any entry already under the path is replaced.
    const NameHit* hit = names_.find(unique == nullptr ? "" : unique);
    node.recordPathText = addText(node.recordPath);
    if (hit != nullptr && hit->kind == NameKind::kUniqueName) {
      names_[node.recordPath] = NameHit{hit->node, NameKind::kFieldPath, node.recordPathText};
    }
  }

  for (std::size_t n = 0; n < nodes_.size(); ++n) {
    Node& node = nodes_[n];
    // An alias gets its limits from its canonical node further down; details such as path and
    // format are set on the canonical node alone.
    if (node.alias) continue;
    if (node.field) {
      // The meta data answer a unique name with the field getFeldEindeutig finds.
      const MetaFeld* feld = feldOf(datenart.getFeldEindeutig(node.name));
      node.path = feld->getPfad();
      node.uniqueName = true;
      node.indexField = feld->getRecord().indexField;
      node.format = datenart.getFormatByUniqueName(node.name);
      if (node.format != nullptr && node.format->getFormatTyp() == FORMAT_STRING) {
        const auto* text = dynamic_cast<const FormatDefinitionString*>(node.format);
        node.withoutCheck = text != nullptr && text->isOhnePruefung();
      }
      const std::span<const long> limits = feld->getMaxIndices();
      limits_[n].assign(limits.begin(), limits.end());
    } else {
      // A container's path may also be the unique name of a field; the node then takes that
      // field's path, which decides its parent and section.
      const IMetaFeld* asField = datenart.getFeldEindeutig(node.name);
      node.uniqueName = asField != nullptr;
      node.path = asField != nullptr ? feldOf(asField)->getPfad() : node.name;
    }
    node.limits = &limits_[n];
    depth = std::max(depth, limits_[n].size());
    node.maxIndex = datenart.getSectionLimit(node.name);
    hasIndexFields_ = hasIndexFields_ || node.indexField;
    hasSectionLimits_ = hasSectionLimits_ || node.maxIndex != -2;
    const NameHit* parent = names_.find(upToLastSlash(node.path));
    // Found only through a container entry, so all containers must be registered before this pass.
    if (parent != nullptr && parent->kind == NameKind::kContainer) node.parent = parent->node;
    const std::string_view section = firstComponent(node.path);
    // Sections are numbered in order of first appearance, and sectionOf returns the same numbers.
    // "/A/B" and "/A/C" share one.
    auto known = std::find(sections_.begin(), sections_.end(), section);
    if (known == sections_.end()) known = sections_.insert(sections_.end(), std::string(section));
    node.section = static_cast<int>(known - sections_.begin());
  }
  for (Node& node : nodes_) {
    if (node.alias) node.limits = &limits_[static_cast<std::size_t>(node.canonical)];
  }
  // Has to come before factsOf, which writes one limit per level without a bounds check.
  if (depth > FieldKey::kMaxLevels) {
    throw std::logic_error("Datenart mit mehr Wiederholungsebenen als der Datenspeicher fasst");
  }
  facts_.resize(nodes_.size());
  for (std::size_t n = 0; n < nodes_.size(); ++n) facts_[n] = factsOf(nodes_[n]);
  hasIndexFields_ = hasIndexFields_ || meta.hasIndexFelder();
}

// Returns the existing position when names_ already knows the text. A new text is not registered
// here; the caller does that afterwards, or an equal text would get a second position.
std::uint32_t StoreLayout::addText(std::string_view text) {
  const NameHit* known = names_.find(text);
  if (known != nullptr && known->kind != NameKind::kNone) return known->text;
  texts_.push_back(text);
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

StoreLayout::NameHit StoreLayout::find(std::string_view name) const {
  const NameHit* hit = names_.find(name);
  return hit == nullptr ? NameHit{} : *hit;
}

// Answers -1 for a field path although find resolves it: here a node is reached by unique name or
// container path.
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

void StoreLayout::sortTexts() const {
  // Lets const callers on several threads share one sort; the others wait until it is done. Texts
  // added afterwards would have no rank, so all of them must be in place before.
  std::call_once(sortOnce_, [this] {
    std::vector<std::uint32_t> order(texts_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return texts_[a] < texts_[b]; });
    sortedTexts_.reserve(order.size());
    textRanks_.resize(order.size());
    for (std::uint32_t place = 0; place < order.size(); ++place) {
      sortedTexts_.push_back(texts_[order[place]]);
      // Known texts get even ranks from 2 on, which leaves an odd rank free in each gap.
      textRanks_[order[place]] = 2 * place + 2;
    }
  });
}

// The position must be one that addText returned; it is not checked.
std::uint32_t StoreLayout::textRank(std::uint32_t position) const {
  sortTexts();
  return textRanks_[position];
}

// Ranks any text against the known ones. With "b" and "d" known, "b" is 2 and "d" is 4, while "a"
// gives 1, "c" gives 3 and "z" gives 5. Two unknown texts in the same gap share a rank, so equal
// odd ranks do not mean equal texts.
std::uint32_t StoreLayout::rankOf(std::string_view text) const {
  sortTexts();
  const auto at = std::lower_bound(sortedTexts_.begin(), sortedTexts_.end(), text);
  const auto place = static_cast<std::uint32_t>(at - sortedTexts_.begin());
  return at != sortedTexts_.end() && *at == text ? 2 * place + 2 : 2 * place + 1;
}

}  // namespace dravelrules_51_0

/*
 * Turns the meta model into flat tables once, so that later lookups need no walk of the model. The
 * constructor first reads the flags and attribute texts, then addLevel walks the containers into a
 * list of pending nodes, and indexNodes turns that list into nodes, tags, chains and the path
 * index. A node has the same position in the pending list, the nodes and the briefs, and a parent
 * stands before its children. The nodes hold views into the layout's own strings, so those strings
 * must be complete before a view is taken and must not change afterwards.
 */
#include "runtime/xml/KXMLWriterLayout.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/xml/KXMLEscape.h"

namespace dravelrules_51_0 {

namespace {

constexpr std::string_view ANHAENGE = "Anhaenge";

// 1, 2, ... for the layouts in the order they are made; 0 past the last one.
std::uint32_t newSerial() {
  // The counter has 64 bits so that it does not wrap round and hand out an old serial again: after
  // 4294967295 each further layout gets 0. Relaxed order is enough, as only the uniqueness of the
  // number matters.
  static std::atomic<std::uint64_t> made{0};
  const std::uint64_t serial = made.fetch_add(1, std::memory_order_relaxed) + 1;
  return serial > std::numeric_limits<std::uint32_t>::max() ? 0 : static_cast<std::uint32_t>(serial);
}

// The pointer form of any_cast does not throw: an empty value or one of another type gives an
// empty text.
std::string metaText(const MetaWert& value) {
  const std::string* text = boost::any_cast<std::string>(&value);
  return text != nullptr ? *text : std::string();
}

// A missing value or one that is no bool counts as false.
bool metaFlag(const MetaWert& value) {
  const bool* flag = boost::any_cast<bool>(&value);
  return flag != nullptr && *flag;
}

std::string_view lastComponent(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The entries of a "ContainerListe" or "FelderListe" value, whichever it holds.
template <class Visit>
void forEachEntity(const MetaWert& list, Visit&& visit) {
  // A value of neither list type visits nothing. The entries are dereferenced unchecked, so the
  // lists must not hold null.
  if (const auto* containers = boost::any_cast<MetaContainerListe>(&list)) {
    for (const IMetaContainer* c : *containers) visit(*c);
  } else if (const auto* felder = boost::any_cast<MetaFeldListe>(&list)) {
    for (const IMetaFeld* f : *felder) visit(*f);
  }
}

// The "PfadName" of a container or field; empty when it has none. The
// runtime's own entities answer it from their tables.
std::string_view pathOf(const IMetaEntity& entity) {
  // The result is a view of text the entity holds, so a caller that keeps it longer must copy it,
  // as addLevel does.
  if (const auto* feld = dynamic_cast<const MetaFeld*>(&entity)) return feld->getPfad();
  if (const auto* container = dynamic_cast<const MetaContainer*>(&entity)) return container->getPfad();
  const std::string* path = boost::any_cast<std::string>(&entity.getWert(KEY_PfadName));
  return path == nullptr ? std::string_view() : std::string_view(*path);
}

// What "MetaFeld" answers for the path.
const IMetaFeld* feldOfPath(const IMetaDatenartVZApp& metaModel, std::string_view path) {
  if (const MetaDatenartVZApp* model = metaModel.getTypedModel()) return model->getFeldByNameOderPfad(path);
  const MetaWert found = metaModel.getWertParams(KEY_MetaFeld, MetaParameter{boost::any(std::string(path))});
  const auto* feld = boost::any_cast<const IMetaFeld*>(&found);
  return feld == nullptr ? nullptr : *feld;
}

// The attributes, or the text of the error writing them raises.
template <class Build>
std::string attributes(Build&& build, std::optional<std::string>& error) {
  // Only std::invalid_argument is turned into an error text; other exceptions pass through.
  // Half-built text is dropped, and error stays untouched on success.
  std::string text;
  try {
    build(text);
  } catch (const std::invalid_argument& e) {
    error = e.what();
    text.clear();
  }
  return text;
}

}  // namespace

// A node while the tree is read: its path is still its own text.
struct KXMLWriterLayout::Pending {
  // The entity is borrowed from the meta model, and parent is a position in the pending list, -1
  // on the first level.
  std::string path;
  const IMetaEntity* entity;
  int parent;
  std::uint32_t rank;
  bool field;
};

KXMLWriterLayout::KXMLWriterLayout(const IMetaDatenartVZApp& metaModel)
    : serial_(newSerial()),
      rootElementName_(metaText(metaModel.getWert(KEY_kXMLRootElementName))),
      ownRoot_(!metaFlag(metaModel.getWert(KEY_kXMLRootGroupLevelAsRoot))) {
  const std::string anhaengeVersion = metaText(metaModel.getWert(KEY_AnhaengeVersion));
  writeRabe_ = !metaModel.getWertParams(KEY_Annotation, MetaParameter{boost::any(std::string("RABE_DV"))}).empty();
  const std::string appVersion = metaText(metaModel.getWert(KEY_AppVersion));
  const std::string schemaVersion = metaText(metaModel.getWert(KEY_kXMLSchemaSpecificationVersion));
  // The versions are compared as text, not by order: "1.9" gives true, "1.8" and an empty version
  // give false.
  modernSchema_ = !schemaVersion.empty() && schemaVersion != "1.8";

  // Errors are kept instead of thrown, so that a value that cannot be written does not stop the
  // layout from being made.
  std::optional<std::string> namespaceError;
  const std::string rootNamespace = attributes(
      [&](std::string& text) {
        const std::string dvlNamespace = metaText(metaModel.getWert(KEY_DVLNamespace));
        if (!dvlNamespace.empty()) appendXmlAttribute(text, "xmlns", dvlNamespace);
      },
      namespaceError);
  rootAttributesError_ = namespaceError;
  if (!rootAttributesError_) {
    rootAttributes_ = attributes(
        [&](std::string& text) {
          text = rootNamespace;
          appendXmlAttribute(text, "version", appVersion);
        },
        rootAttributesError_);
  }
  // With a modern schema the attachments carry their own namespace, so an error in the root's
  // namespace does not concern them; otherwise they share it and its error.
  attachmentAttributesError_ = modernSchema_ ? std::nullopt : namespaceError;
  if (!attachmentAttributesError_) {
    attachmentAttributes_ = attributes(
        [&](std::string& text) {
          if (modernSchema_) {
            appendXmlAttribute(text, "xmlns", metaText(metaModel.getWert(KEY_AnhaengeNamespace)));
          } else {
            text = rootNamespace;
          }
          appendXmlAttribute(text, "version", anhaengeVersion);
        },
        attachmentAttributesError_);
  }

  std::vector<Pending> pending;
  addLevel(metaModel, metaModel.getWert(KEY_ContainerListe), nullptr, -1, pending);
  indexNodes(metaModel, pending);
}

void KXMLWriterLayout::addLevel(const IMetaDatenartVZApp& metaModel, const MetaWert& containers,
                                const MetaWert* fields, int parent, std::vector<Pending>& pending) {
  // The siblings added by this call start here. They are all added before any group is descended
  // into, so the duplicate search need not look at earlier nodes.
  const std::size_t first = pending.size();
  std::uint32_t rank = 0;
  // A path listed twice keeps its first place.
  const auto add = [&](const IMetaEntity& entity, bool field) {
    const std::string_view path = pathOf(entity);
    if (path.empty()) return false;
    const bool listed = std::any_of(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end(),
                                    [&](const Pending& p) { return p.parent == parent && p.path == path; });
    if (listed) return false;
    // The rank rises only for an entry that is added: fields a, b, a and then container c get the
    // ranks 0, 1, none and 2. A container whose path a sibling already has is dropped with all
    // below it.
    pending.push_back(Pending{std::string(path), &entity, parent, rank++, field});
    return true;
  };
  if (fields != nullptr) forEachEntity(*fields, [&](const IMetaEntity& f) { add(f, true); });
  std::vector<std::size_t> groups;
  forEachEntity(containers, [&](const IMetaEntity& c) {
    if (add(c, false)) groups.push_back(pending.size() - 1);
  });
  // Groups are kept as positions and the entity is taken by reference to the model, because the
  // recursive call grows pending and may move its elements.
  for (const std::size_t group : groups) {
    const IMetaEntity& container = *pending[group].entity;
    addLevel(metaModel, container.getWert(KEY_ContainerListe), &container.getWert(KEY_FelderListe),
             static_cast<int>(group), pending);
  }
}

void KXMLWriterLayout::indexNodes(const IMetaDatenartVZApp& metaModel, std::vector<Pending>& pending) {
  // Offsets are noted first, as texts_ may move while it grows; the views are cut below, once it
  // is complete.
  std::vector<std::size_t> starts;
  starts.reserve(pending.size());
  for (const Pending& p : pending) {
    starts.push_back(texts_.size());
    texts_ += p.path;
  }
  nodes_.resize(pending.size());
  byPath_ = TextIndex<int>(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    Node& node = nodes_[i];
    node.path = std::string_view(texts_).substr(starts[i], p.path.size());
    node.parent = p.parent;
    node.rank = p.rank;
    node.field = p.field;
    // The parent's depth is already set here, because parents come before their children. A
    // first-level node has depth 1.
    node.depth = static_cast<std::uint16_t>(p.parent < 0 ? 1 : nodes_[static_cast<std::size_t>(p.parent)].depth + 1);
    const std::string_view name = lastComponent(node.path);
    // Without a root element of its own, the document gives the root's name to its first-level
    // containers, except the attachments group.
    node.elementName = p.parent < 0 && !ownRoot_ && name != ANHAENGE ? std::string_view(rootElementName_) : name;
    node.attachments = p.parent < 0 && !p.field && name == ANHAENGE;
    node.innerAttachments = p.parent >= 0 && nodes_[static_cast<std::size_t>(p.parent)].attachments && name == ANHAENGE;
  }
  // The views are taken once every tag is written, so that no growth of tags_ can move them.
  for (const Node& node : nodes_) {
    tags_.append("<").append(node.elementName).append("></").append(node.elementName).append(">");
  }
  std::size_t start = 0;
  for (Node& node : nodes_) {
    // For the name "ab", tags_ holds "<ab></ab>": the start tag has 4 characters, the end tag 5,
    // and the next node's tags start 9 further on.
    const std::size_t length = node.elementName.size() + 2;
    node.startTag = std::string_view(tags_).substr(start, length);
    node.endTag = std::string_view(tags_).substr(start + length, length + 1);
    start += 2 * length + 1;
  }
  // A path that is a container is skipped as one, whatever else it is.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i].field && byPath_.find(nodes_[i].path) == nullptr) byPath_[nodes_[i].path] = static_cast<int>(i);
  }
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    Node& node = nodes_[i];
    // A field "/A/B/f" has 3 slashes and must lie at depth 3. A path already indexed, by a
    // container or an earlier field, is passed over, so the first one wins.
    const auto levels = static_cast<std::size_t>(std::count(node.path.begin(), node.path.end(), '/'));
    // Fields found otherwise than by their own path are left to the meta model's answers.
    if (!node.field || node.path.front() != '/' || levels != node.depth || byPath_.find(node.path) != nullptr) continue;
    const IMetaFeld* feld = feldOfPath(metaModel, node.path);
    if (feld == nullptr) continue;
    node.transient = metaFlag(feld->getWert(KEY_TransientField));
    node.chainStart = static_cast<std::uint32_t>(chains_.size());
    chains_.resize(chains_.size() + node.depth);
    chainRanks_.resize(chains_.size());
    // The chain is filled from its end, as the walk goes from the field up to the first level: for
    // field 5 in container 2 in container 0 it becomes 0, 2, 5. The ranks lie at the same offsets,
    // so one chainStart serves both.
    int level = node.depth;
    for (int n = static_cast<int>(i); n >= 0; n = nodes_[static_cast<std::size_t>(n)].parent) {
      chains_[node.chainStart + static_cast<std::size_t>(--level)] = n;
      chainRanks_[node.chainStart + static_cast<std::size_t>(level)] = nodes_[static_cast<std::size_t>(n)].rank;
    }
    byPath_[node.path] = static_cast<int>(i);
  }
  // Where several nodes share a path, only the one in the index is marked, which lets foundAt
  // agree with find without a lookup.
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const int* position = byPath_.find(nodes_[i].path);
    nodes_[i].found = position != nullptr && static_cast<std::size_t>(*position) == i;
  }
  // The briefs copy chainStart and the transient flag, so they are made only after the loop that
  // sets these.
  briefs_.reserve(nodes_.size());
  for (const Node& node : nodes_) briefs_.push_back(Brief{node.chainStart, node.depth, node.field && !node.transient});
}

}  // namespace dravelrules_51_0

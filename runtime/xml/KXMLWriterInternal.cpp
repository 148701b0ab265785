#include "runtime/xml/KXMLWriterInternal.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/xml/KXMLEscape.h"

namespace dravelrules_51_0 {

namespace {

const std::string ANHAENGE = "Anhaenge";

template <class T>
const T* metaValue(const MetaWert& value) {
  return boost::any_cast<T>(&value);
}

std::string metaText(const MetaWert& value) {
  const std::string* text = metaValue<std::string>(value);
  return text != nullptr ? *text : std::string();
}

bool metaFlag(const MetaWert& value) {
  const bool* flag = metaValue<bool>(value);
  return flag != nullptr && *flag;
}

MetaParameter textParameter(const std::string& text) { return MetaParameter{boost::any(text)}; }

std::invalid_argument gapError(std::string_view fullName) {
  return std::invalid_argument("The given data contains gaps (see " + std::string(fullName) + ").");
}

// Names are paths with one repetition index per level.
bool hasIndexPerLevel(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const auto levels = static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
  return !name.empty() && name.front() == '/' && levels == identifier.getIndices().size();
}

// The path text held by the meta entity; empty when it has none.
std::string_view pathOf(const IMetaEntity& entity) {
  const std::string* text = metaValue<std::string>(entity.getWert(KEY_PfadName));
  return text != nullptr ? std::string_view(*text) : std::string_view();
}

void fillPositions(std::unordered_map<std::string_view, int>& positions, const MetaWert& list) {
  int position = 0;
  if (const auto* containers = metaValue<MetaContainerListe>(list)) {
    for (const IMetaContainer* c : *containers) positions.emplace(pathOf(*c), position++);
  } else if (const auto* felder = metaValue<MetaFeldListe>(list)) {
    for (const IMetaFeld* f : *felder) positions.emplace(pathOf(*f), position++);
  }
}

}  // namespace

KXMLWriterInternal::KXMLWriterInternal(const IMetaDatenartVZApp& metaModel)
    : metaModel_(metaModel),
      rootGroupLevelAsRoot_(metaFlag(metaModel.getWert(KEY_kXMLRootGroupLevelAsRoot))),
      rootElementName_(text(KEY_kXMLRootElementName)),
      anhaengeVersion_(text(KEY_AnhaengeVersion)),
      writeRabe_(!metaModel.getWertParams(KEY_Annotation, textParameter("RABE_DV")).empty()),
      appVersion_(text(KEY_AppVersion)) {}

std::string KXMLWriterInternal::text(const std::string& key) const { return metaText(metaModel_.getWert(key)); }

bool KXMLWriterInternal::modernSchema() const {
  const std::string version = text(KEY_kXMLSchemaSpecificationVersion);
  return !version.empty() && version != "1.8";
}

const MetaOrder& KXMLWriterInternal::orderOf(const std::string& containerPath) {
  auto [found, inserted] = orders_.try_emplace(containerPath);
  if (inserted) {
    const MetaWert container = metaModel_.getWertParams(KEY_MetaContainer, textParameter(containerPath));
    if (const auto* c = metaValue<const IMetaContainer*>(container); c != nullptr && *c != nullptr) {
      fillPositions(found->second.containerPositions, (*c)->getWert(KEY_ContainerListe));
      fillPositions(found->second.feldPositions, (*c)->getWert(KEY_FelderListe));
    }
  }
  return found->second;
}

void KXMLWriterInternal::addValue(const IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const MetaParameter path = textParameter(name);
  const MetaWert container = metaModel_.getWertParams(KEY_MetaContainer, path);
  if (const auto* c = metaValue<const IMetaContainer*>(container); c != nullptr && *c != nullptr) return;
  const MetaWert feld = metaModel_.getWertParams(KEY_MetaFeld, path);
  const auto* f = metaValue<const IMetaFeld*>(feld);
  if (f == nullptr || *f == nullptr) {
    throw std::invalid_argument("The field identifier '" + name + "' is not modelled in the meta data.");
  }
  if (metaFlag((*f)->getWert(KEY_TransientField))) return;
  if (!hasIndexPerLevel(identifier)) {
    throw std::invalid_argument("The field identifier '" + name + "' does not carry one index per path level.");
  }
  const std::size_t second = name.find('/', 1);
  const std::string rootPath = name.substr(0, second);
  RtInternalIdentifier key(rootPath, {identifier.getIndices().front()});
  auto found = rootEntities_.find(key);
  if (second == std::string::npos) {
    // A field directly below the root: written as a leaf of the first level.
    if (found != rootEntities_.end()) throw gapError(rootPath);
    rootEntities_.emplace(std::move(key), std::make_unique<Entity>(identifier));
    return;
  }
  if (found == rootEntities_.end()) {
    std::string elementName = rootPath.substr(1);
    if (rootGroupLevelAsRoot_ && elementName != ANHAENGE) elementName = rootElementName_;
    auto root = std::make_unique<Entity>(rootPath, key.getIndices(), std::move(elementName));
    found = rootEntities_.emplace(std::move(key), std::move(root)).first;
  }
  found->second->addChild(identifier);
}

void KXMLWriterInternal::checkAndSort(std::vector<std::unique_ptr<Entity>>& siblings) {
  // Keyed by the entities' own names, which stay in place while the siblings are sorted.
  std::map<std::string_view, std::vector<int>> lastIndices;
  for (const std::unique_ptr<Entity>& node : siblings) {
    lastIndices[node->getFullName()].push_back(node->getIndices().back());
    if (!node->isLeaf()) {
      std::vector<std::unique_ptr<Entity>>& children = node->getChildList();
      std::stable_sort(children.begin(), children.end(), EntityComparator(orderOf(node->getFullName())));
      checkAndSort(children);
    }
  }
  for (auto& [fullName, indices] : lastIndices) {
    std::sort(indices.begin(), indices.end());
    for (std::size_t i = 0; i < indices.size(); ++i) {
      if (indices[i] != static_cast<int>(i) + 1) throw gapError(fullName);
    }
  }
}

void KXMLWriterInternal::writeNode(std::string& out, const Entity& node, const IDaten& daten,
                                   const IRabeDaten* rabeDaten) const {
  out.append("<").append(node.getElementName());
  if (writeRabe_ && rabeDaten != nullptr && node.isLeaf()) {
    const std::string referenzId = rabeDaten->getReferenzId(*node.getIdentifier());
    if (!referenzId.empty()) appendXmlAttribute(out, "referenzId", referenzId);
  }
  out += '>';
  if (node.isLeaf()) {
    appendXmlEscaped(out, daten.getWert(*node.getIdentifier()), false, node.getFullName());
  } else {
    for (const std::unique_ptr<Entity>& child : node.getChildList()) writeNode(out, *child, daten, rabeDaten);
  }
  out.append("</").append(node.getElementName()).append(">");
}

std::string KXMLWriterInternal::write(const IDaten& daten, const IRabeDaten* rabeDaten) {
  {
    const std::unique_ptr<IDatenIterator> it(daten.createIterator());
    for (; it->hasNext(); it->next()) addValue(it->getIdentifier());
  }
  std::vector<std::unique_ptr<Entity>> roots;
  roots.reserve(rootEntities_.size());
  for (auto& [key, root] : rootEntities_) roots.push_back(std::move(root));
  fillPositions(rootOrder_.containerPositions, metaModel_.getWert(KEY_ContainerListe));
  std::stable_sort(roots.begin(), roots.end(), EntityComparator(rootOrder_));
  checkAndSort(roots);

  std::string rootNamespace;
  const std::string dvlNamespace = text(KEY_DVLNamespace);
  if (!dvlNamespace.empty()) appendXmlAttribute(rootNamespace, "xmlns", dvlNamespace);
  std::string rootAttributes = rootNamespace;
  appendXmlAttribute(rootAttributes, "version", appVersion_);
  if (writeRabe_ && rabeDaten != nullptr) {
    const std::string rabeId = rabeDaten->getRabeId();
    if (!rabeId.empty()) appendXmlAttribute(rootAttributes, "rabeId", rabeId);
    const std::string verifikationsId = rabeDaten->getVerifikationsId();
    if (!verifikationsId.empty()) appendXmlAttribute(rootAttributes, "verifikationsId", verifikationsId);
  }

  // The main text goes straight into the result, inside the root element
  // unless its first element is the root.
  const bool modern = modernSchema();
  const bool ownRoot = !rootGroupLevelAsRoot_;
  std::string result;
  if (ownRoot) result.append("<").append(rootElementName_).append(rootAttributes).append(">");
  std::string attachments;
  for (const std::unique_ptr<Entity>& root : roots) {
    if (lastPathComponent(root->getFullName()) != ANHAENGE) {
      writeNode(result, *root, daten, rabeDaten);
    } else if (!modern) {
      writeNode(attachments, *root, daten, rabeDaten);
    } else {
      const auto& children = root->getChildList();
      const auto inner = std::find_if(children.begin(), children.end(), [](const std::unique_ptr<Entity>& child) {
        return lastPathComponent(child->getFullName()) == ANHAENGE;
      });
      if (inner != children.end()) writeNode(attachments, **inner, daten, rabeDaten);
    }
  }
  if (ownRoot) {
    result.append("</").append(rootElementName_).append(">");
  } else if (!result.empty()) {
    result.insert(result.find('>'), rootAttributes);
  } else {
    result = "<" + rootElementName_ + rootAttributes + "></" + rootElementName_ + ">";
  }
  if (!attachments.empty()) {
    std::string attachmentAttributes;
    if (modern) {
      appendXmlAttribute(attachmentAttributes, "xmlns", text(KEY_AnhaengeNamespace));
    } else {
      attachmentAttributes = rootNamespace;
    }
    appendXmlAttribute(attachmentAttributes, "version", anhaengeVersion_);
    attachments.insert(attachments.find('>'), attachmentAttributes);
    result.append(attachments);
  }
  return result;
}

}  // namespace dravelrules_51_0

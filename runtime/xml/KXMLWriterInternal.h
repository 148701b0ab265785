#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/data/IDaten.h"
#include "runtime/data/RtInternalIdentifier.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/xml/IRabeDaten.h"
#include "runtime/xml/KXMLEntity.h"

namespace dravelrules_51_0 {

// The work of one KXMLWriter::write: builds the element tree, orders it,
// checks it for gaps and writes it.
class KXMLWriterInternal {
 public:
  // Reads the meta values it needs once.
  explicit KXMLWriterInternal(const IMetaDatenartVZApp& metaModel);

  // The whole payload; throws std::invalid_argument.
  std::string write(const IDaten& daten, const IRabeDaten* rabeDaten);

 private:
  void addValue(const IIdentifier& identifier);
  const MetaOrder& orderOf(const std::string& containerPath);
  void checkAndSort(std::vector<std::unique_ptr<Entity>>& siblings);
  void writeNode(std::string& out, const Entity& node, const IDaten& daten, const IRabeDaten* rabeDaten) const;
  std::string text(const std::string& key) const;
  bool modernSchema() const;

  const IMetaDatenartVZApp& metaModel_;
  const bool rootGroupLevelAsRoot_;
  const std::string rootElementName_;
  const std::string anhaengeVersion_;
  std::unordered_map<std::string, MetaOrder> orders_;
  MetaOrder rootOrder_;
  const bool writeRabe_;
  const std::string appVersion_;
  std::map<RtInternalIdentifier, std::unique_ptr<Entity>> rootEntities_;
};

}  // namespace dravelrules_51_0

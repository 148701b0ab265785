#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/meta/GeneratedTableRecords.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/MetaDataValidierungIntern.h"
#include "runtime/meta/MetaEntity.h"
#include "runtime/meta/TextMap.h"

namespace dravelrules_51_0 {

class IMetaContainer;
class IMetaFeld;
class ITableCache;
class IXMLReader;
class IXMLWriter;
class MetaContainer;
class MetaFeld;

// The meta model of one data kind, built once from its generated tables. It
// owns every field and container and the validation-side query object.
class MetaDatenartVZApp : public IMetaDatenartVZApp {
 public:
  // fields: null-terminated list of blocks, each ended by a record whose
  // path is null; containers: ended by a record whose path is null, parents
  // before children. The table cache may be null and is not owned.
  MetaDatenartVZApp(const MetaKopfDefinition& kopf, const MetaFeldDefinition* const* felder,
                    const MetaContainerDefinition* container, const ITableCache* tableCache);
  ~MetaDatenartVZApp() override;
  MetaDatenartVZApp(const MetaDatenartVZApp&) = delete;
  MetaDatenartVZApp& operator=(const MetaDatenartVZApp&) = delete;

  const std::set<std::string>& getAttributes() const override { return bag_.getAttributes(); }
  // Anwendung_Datenart_VZ-or-AppVersion_RuntimeVersion.
  std::string getName() const override { return name_; }
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;

  // The kXML reader and writer of the data kind; the model owns them from
  // now on. "XMLReader" and "XMLWriter" answer them as const IXMLReader* and
  // const IXMLWriter*.
  void setXMLReader(std::unique_ptr<IXMLReader> reader);
  void setXMLWriter(std::unique_ptr<IXMLWriter> writer);

  // Throws std::runtime_error when the generated code handed in no table cache.
  const ITableCache& getTableCache() const;

  const IMetaFeld* getFeldByPfad(std::string_view pfad) const;
  const IMetaFeld* getFeldByUniqueName(std::string_view name) const;
  const IMetaFeld* getFeldByNummer(int nummer) const;
  const IMetaContainer* getContainerByPfad(std::string_view pfad) const;
  // What "MetaFeld" answers: a text beginning with "/" is a path, any other a unique name.
  const IMetaFeld* getFeldByNameOderPfad(std::string_view text) const;
  // What "MetaFeldEindeutig" answers: the aliased path of the unique name when
  // there is one, else the field of that unique name.
  const IMetaFeld* getFeldEindeutig(std::string_view name) const;
  // The format of the field of that unique name (the last record of that
  // name); null when none.
  const IFormatDefinition* getFormatByUniqueName(std::string_view name) const;

  IMetaDataValidierung& getMetaDataValidierung() { return *metaDataValidierung_; }
  const IMetaDataValidierung& getMetaDataValidierung() const { return *metaDataValidierung_; }

  static const std::set<std::string>& acceptedKeys();

 private:
  bool buildContainers(const MetaContainerDefinition* container);
  void buildFelder(const MetaKopfDefinition& kopf, const MetaFeldDefinition* const* felder);
  void registerAnnotations(const AnnotationMap& annotationen, const std::string& pfad);
  MetaContainer* containerAt(std::string_view pfad) const;
  int sectionLimit(std::string_view pfad) const;

  std::string name_;
  MetaEntity bag_;
  std::vector<std::unique_ptr<MetaContainer>> alleContainer_;
  std::vector<std::unique_ptr<MetaFeld>> alleFelder_;
  TextMap<MetaContainer*> containerByPfad_;
  std::vector<const IMetaContainer*> topLevelContainer_;
  TextMap<const IMetaContainer*> topLevelBySection_;
  std::vector<std::string> usbIndexFeldNamen_;
  std::map<int, const IMetaFeld*> felderByNummer_;
  TextMap<const IMetaFeld*> felderByPfad_;
  TextMap<const IMetaFeld*> felderByUniqueName_;
  TextMap<const IFormatDefinition*> formateByUniqueName_;
  TextMap<std::string> uniqueNameAliases_;
  boost::gregorian::date referenzDatum_;
  TextMap<int> sectionLimits_;
  TextMap<int> lineLimits_;
  const ITableCache* tableCache_;
  std::map<std::string, AnnotiertePfade> annotierteEntitaeten_;
  std::unique_ptr<MetaDataValidierungIntern> metaDataValidierung_;
  std::unique_ptr<IXMLReader> reader_;
  std::unique_ptr<IXMLWriter> writer_;
};

// Annotation pairs up to the pair whose key is null; a null value reads as "".
AnnotationMap readAnnotations(const AnnotationDefinition* liste);

}  // namespace dravelrules_51_0

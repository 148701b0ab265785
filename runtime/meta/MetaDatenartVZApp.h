#pragma once

#include <array>
#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/foundation/GeneratedTableRecords.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/MetaContainer.h"
#include "runtime/meta/MetaDataValidierungIntern.h"
#include "runtime/meta/MetaEntity.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/TextIndex.h"

namespace dravelrules_51_0 {

class IFormatDefinition;
class ITableCache;
class IXMLReader;
class IXMLWriter;

// The meta model of one data kind over its generated tables. Building it reads
// the tables once into flat arrays and hash indexes (a handful of heap blocks,
// none per field); the entities point into the tables, which must outlive the
// model. It owns every field and container and the validation-side query
// object.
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

  const std::set<std::string>& getAttributes() const override { return acceptedKeys(); }
  // Anwendung_Datenart_VZ-or-AppVersion_RuntimeVersion.
  std::string getName() const override { return name_; }
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;
  const MetaDatenartVZApp* getTypedModel() const override { return this; }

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

  // The fields and the containers in table order.
  std::size_t getFeldAnzahl() const { return feldAnzahl_; }
  std::size_t getContainerAnzahl() const { return containerAnzahl_; }
  const MetaContainer& getContainer(std::size_t position) const { return container_[position]; }
  const MetaFeld& getFeld(std::size_t position) const { return felder_[position]; }
  // The section limit ("MaxUSB" of the section) of a container path or, else,
  // of the first field of that unique name; -2 when none.
  int getSectionLimit(std::string_view name) const;
  // "MaxZeile" of the first field of that unique name; 0 when none.
  int getMaxZeile(std::string_view uniqueName) const;

  IMetaDataValidierung& getMetaDataValidierung() { return *metaDataValidierung_; }
  const IMetaDataValidierung& getMetaDataValidierung() const { return *metaDataValidierung_; }

  static const std::set<std::string>& acceptedKeys();

 private:
  friend class MetaContainer;
  friend class MetaFeld;

  // Position of the first and of the last field of a unique name.
  struct NamensTreffer {
    int erstes = -1;
    int letztes = -1;
  };

  void buildContainers(const MetaContainerDefinition* container, std::size_t anzahl);
  void buildFelder(const MetaFeldDefinition* const* felder, std::size_t anzahl);
  void linkUsbIndexFelder();
  void fillKopf(const MetaKopfDefinition& kopf);
  const IFormatDefinition* formatFor(const MetaFeldDefinition& record);
  void registerAnnotations(const AnnotationDefinition* liste, const std::string& pfad);
  int containerAt(std::string_view pfad) const;
  int sectionLimit(std::string_view pfad) const;
  std::span<const long> indexListe(IndexBereich bereich) const { return {maxIndices_.data() + bereich.start, bereich.laenge}; }
  // "ContainerListe" and "FelderListe" of the container at that position.
  MetaContainerListe kindContainer(int position) const;
  MetaFeldListe kindFelder(int position) const;

  std::string name_;
  boost::gregorian::date referenzDatum_;
  const ITableCache* tableCache_;
  bool a12dv_ = true;
  bool hatIndexFelder_ = false;

  std::size_t containerAnzahl_ = 0;
  std::unique_ptr<MetaContainer[]> container_;
  std::size_t feldAnzahl_ = 0;
  std::unique_ptr<MetaFeld[]> felder_;
  // "MaxIndices" of every container and field, one after the other.
  std::vector<long> maxIndices_;
  // Formats by format code and parameter record.
  std::vector<std::pair<std::pair<int, const void*>, std::unique_ptr<IFormatDefinition>>> formate_;

  TextIndex<int> containerByPfad_;
  TextIndex<int> topLevelBySection_;
  TextIndex<int> felderByPfad_;
  TextIndex<NamensTreffer> felderByUniqueName_;
  // (number, position), by number; the last field of a number.
  std::vector<std::pair<int, int>> felderByNummer_;
  MetaContainerListe topLevelContainer_;
  std::vector<std::string> usbIndexFeldNamen_;
  std::map<std::string, AnnotiertePfade> annotierteEntitaeten_;

  std::array<MetaWert, 23> kopfWerte_;
  std::unique_ptr<MetaDataValidierungIntern> metaDataValidierung_;
  std::unique_ptr<IXMLReader> reader_;
  std::unique_ptr<IXMLWriter> writer_;
};

// Annotation pairs up to the pair whose key is null; a null value reads as "".
AnnotationMap readAnnotations(const AnnotationDefinition* liste);

}  // namespace dravelrules_51_0

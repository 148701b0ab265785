#include "runtime/meta/MetaDatenartVZApp.h"

#include <stdexcept>

#include "runtime/meta/MetaContainer.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/RecordText.h"
#include "runtime/xml/IXMLReader.h"
#include "runtime/xml/IXMLWriter.h"

namespace dravelrules_51_0 {

namespace {

const char* const ANZAHL_FEHLER = "Anzahl der Parameter muss 1 sein";
const char* const ANNOTATION_ANZAHL_FEHLER = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";

// "USt2A" for "/USt2A/Allg/E1": the first path component.
std::string_view sectionName(std::string_view pfad) {
  std::size_t start = pfad.empty() || pfad[0] != '/' ? 0 : 1;
  std::size_t slash = pfad.find('/', start);
  return pfad.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
}

template <class M>
typename M::mapped_type findOrNull(const M& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

std::string anwendungsName(const MetaKopfDefinition& kopf) {
  std::string name = recordText(kopf.anwendung) + "_" + recordText(kopf.datenart) + "_";
  name += kopf.vzBasiert ? std::to_string(kopf.vz) : recordText(kopf.appVersion);
  return name + "_" + recordText(kopf.runtimeVersion);
}

}  // namespace

AnnotationMap readAnnotations(const AnnotationDefinition* liste) {
  AnnotationMap annotationen;
  for (const AnnotationDefinition* a = liste; a != nullptr && a->key != nullptr; ++a) {
    annotationen[a->key] = recordText(a->value);
  }
  return annotationen;
}

const std::set<std::string>& MetaDatenartVZApp::acceptedKeys() {
  static const std::set<std::string> keys = {KEY_Datenart,
                                             KEY_VZ,
                                             KEY_AppVersion,
                                             KEY_Anwendung,
                                             KEY_Version,
                                             KEY_BranchUrsprung,
                                             KEY_Dezimaltrenner,
                                             KEY_VZbasiert,
                                             KEY_MetaContainer,
                                             KEY_ContainerListe,
                                             KEY_MetaFeld,
                                             KEY_XMLReader,
                                             KEY_XMLWriter,
                                             KEY_IndexFields,
                                             KEY_kXMLRootGroupLevelAsRoot,
                                             KEY_kXMLRootElementName,
                                             KEY_kXMLSchemaSpecificationVersion,
                                             KEY_DVLNamespace,
                                             KEY_AnhaengeVersion,
                                             KEY_AnhaengeNamespace,
                                             KEY_A12DV,
                                             KEY_Annotation,
                                             KEY_ALL_AnnotatedEntities};
  return keys;
}

MetaDatenartVZApp::MetaDatenartVZApp(const MetaKopfDefinition& kopf, const MetaFeldDefinition* const* felder,
                                     const MetaContainerDefinition* container, const ITableCache* tableCache)
    : name_(anwendungsName(kopf)),
      bag_(acceptedKeys()),
      referenzDatum_(static_cast<unsigned short>(kopf.referenzJahr & 0xFFFF), 1, 1),
      tableCache_(tableCache) {
  const bool hatIndexFelder = buildContainers(container);
  for (const MetaContainerDefinition* c = container; c != nullptr && c->pfad != nullptr; ++c) {
    sectionLimits_[c->pfad] = sectionLimit(c->pfad);
  }
  buildFelder(kopf, felder);
  for (const IMetaContainer* top : topLevelContainer_) {
    MetaContainer* c = containerAt(boost::any_cast<const std::string&>(top->getWert(KEY_PfadName)));
    const std::string& usbPfad = c->getUsbIndexFeldPfad();
    const IMetaFeld* usbFeld = nullptr;
    if (!usbPfad.empty()) {
      usbFeld = getFeldByPfad(usbPfad);
      usbIndexFeldNamen_.push_back(lastPathComponent(usbPfad));
    }
    c->setWert(KEY_USBIndexFeld, usbFeld);
  }
  for (auto& [pfad, c] : containerByPfad_) c->publishLists();

  bag_.setWert(KEY_Datenart, recordText(kopf.datenart));
  if (kopf.vz != 0) bag_.setWert(KEY_VZ, std::to_string(kopf.vz));
  if (kopf.appVersion != nullptr && *kopf.appVersion != '\0') bag_.setWert(KEY_AppVersion, recordText(kopf.appVersion));
  bag_.setWert(KEY_VZbasiert, kopf.vzBasiert);
  bag_.setWert(KEY_Anwendung, recordText(kopf.anwendung));
  bag_.setWert(KEY_Version, recordText(kopf.version));
  bag_.setWert(KEY_BranchUrsprung, recordText(kopf.branchUrsprung));
  const char dezimaltrenner = static_cast<char>(kopf.dezimaltrenner & 0xFF);
  bag_.setWert(KEY_Dezimaltrenner, dezimaltrenner);
  bag_.setWert(KEY_ContainerListe, MetaContainerListe(topLevelContainer_));
  bag_.setWert(KEY_IndexFields, hatIndexFelder);
  bag_.setWert(KEY_A12DV, kopf.a12dv);
  // The kXML reader and writer are handed in later by the generated code.
  bag_.setWert(KEY_XMLReader, static_cast<const IXMLReader*>(nullptr));
  bag_.setWert(KEY_XMLWriter, static_cast<const IXMLWriter*>(nullptr));
  bag_.setWert(KEY_kXMLRootGroupLevelAsRoot, kopf.kXMLRootGroupLevelAsRoot);
  bag_.setWert(KEY_kXMLRootElementName, recordText(kopf.kXMLRootElementName));
  bag_.setWert(KEY_kXMLSchemaSpecificationVersion, recordText(kopf.kXMLSchemaSpecificationVersion));
  bag_.setWert(KEY_DVLNamespace, recordText(kopf.dvlNamespace));
  bag_.setWert(KEY_AnhaengeVersion, recordText(kopf.anhaengeVersion));
  bag_.setWert(KEY_AnhaengeNamespace, recordText(kopf.anhaengeNamespace));
  if (kopf.annotationen != nullptr) {
    AnnotationMap annotationen = readAnnotations(kopf.annotationen);
    registerAnnotations(annotationen, "");
    bag_.setWert(KEY_Annotation, std::move(annotationen));
  }
  metaDataValidierung_ = std::make_unique<MetaDataValidierungIntern>(*this, dezimaltrenner, usbIndexFeldNamen_, kopf.vz,
                                                                     referenzDatum_, sectionLimits_, lineLimits_);
}

MetaDatenartVZApp::~MetaDatenartVZApp() = default;

void MetaDatenartVZApp::setXMLReader(std::unique_ptr<IXMLReader> reader) {
  bag_.setWert(KEY_XMLReader, static_cast<const IXMLReader*>(reader.get()));
  reader_ = std::move(reader);
}

void MetaDatenartVZApp::setXMLWriter(std::unique_ptr<IXMLWriter> writer) {
  bag_.setWert(KEY_XMLWriter, static_cast<const IXMLWriter*>(writer.get()));
  writer_ = std::move(writer);
}

bool MetaDatenartVZApp::buildContainers(const MetaContainerDefinition* container) {
  bool hatIndexFelder = false;
  for (const MetaContainerDefinition* record = container; record != nullptr && record->pfad != nullptr; ++record) {
    const std::string pfad = record->pfad;
    AnnotationMap annotationen = readAnnotations(record->annotationen);
    if (record->annotationen != nullptr) registerAnnotations(annotationen, pfad);
    alleContainer_.push_back(std::make_unique<MetaContainer>(*record, annotationen));
    MetaContainer* c = alleContainer_.back().get();
    containerByPfad_[pfad] = c;
    const std::string parent = parentPath(pfad);
    if (!parent.empty()) {
      MetaContainer* eltern = containerAt(parent);
      if (eltern == nullptr) {
        throw std::invalid_argument("Container <" + pfad + ">: uebergeordneter Container <" + parent +
                                    "> fehlt in der Containertabelle");
      }
      eltern->addContainer(c);
      c->addMaxIndices(eltern, record->maxIndex);
    } else {
      topLevelContainer_.push_back(c);
      topLevelBySection_[lastPathComponent(pfad)] = c;
      c->setUsbIndexFeldPfad(recordText(record->usbIndexFeld));
      c->addMaxIndices(nullptr, record->maxIndex);
    }
    if (record->indexFelder != nullptr && *record->indexFelder != '\0') hatIndexFelder = true;
  }
  return hatIndexFelder;
}

void MetaDatenartVZApp::buildFelder(const MetaKopfDefinition& kopf, const MetaFeldDefinition* const* felder) {
  for (const MetaFeldDefinition* const* block = felder; block != nullptr && *block != nullptr; ++block) {
    for (const MetaFeldDefinition* record = *block; record->pfadName != nullptr; ++record) {
      const std::string pfad = record->pfadName;
      const std::string uniqueName = recordText(record->uniqueName);
      MetaContainer* eltern = containerAt(parentPath(pfad));
      if (eltern == nullptr) {
        throw std::invalid_argument("Feld <" + pfad + ">: Container <" + parentPath(pfad) +
                                    "> fehlt in der Containertabelle");
      }
      AnnotationMap annotationen = readAnnotations(record->annotationen);
      if (record->annotationen != nullptr) registerAnnotations(annotationen, pfad);
      alleFelder_.push_back(std::make_unique<MetaFeld>(*this, *record, annotationen));
      MetaFeld* f = alleFelder_.back().get();
      felderByNummer_[record->nummer] = f;
      felderByUniqueName_[uniqueName] = f;
      felderByPfad_[pfad] = f;
      formateByUniqueName_[uniqueName] = f->getFormatDefinition();
      if (!kopf.a12dv) uniqueNameAliases_.emplace(uniqueName, pfad);
      eltern->addFeld(f);
      f->finishInit(*this);
      sectionLimits_.emplace(uniqueName, sectionLimit(pfad));
      lineLimits_.emplace(uniqueName, record->maxZeile);
    }
  }
}

int MetaDatenartVZApp::sectionLimit(std::string_view pfad) const {
  auto section = topLevelBySection_.find(sectionName(pfad));
  if (section == topLevelBySection_.end()) return -2;
  const long* maxUsb = boost::any_cast<long>(&section->second->getWert(KEY_MaxUSB));
  return maxUsb == nullptr ? -2 : static_cast<int>(*maxUsb);
}

void MetaDatenartVZApp::registerAnnotations(const AnnotationMap& annotationen, const std::string& pfad) {
  for (const auto& [key, wert] : annotationen) annotierteEntitaeten_[key][pfad] = wert;
}

MetaContainer* MetaDatenartVZApp::containerAt(std::string_view pfad) const {
  return findOrNull(containerByPfad_, pfad);
}

const MetaWert& MetaDatenartVZApp::getWert(const std::string& key) const {
  if (key == KEY_MetaContainer || key == KEY_MetaFeld || key == KEY_MetaFeldUnique) {
    const char* name = key == KEY_MetaContainer ? "KEY_MetaContainer"
                       : key == KEY_MetaFeld    ? "KEY_MetaFeld"
                                                : "KEY_MetaFeldUnique";
    throw std::runtime_error(std::string("Fuer den Schluessel '") + name +
                             "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
  }
  return bag_.getWert(key);
}

MetaWert MetaDatenartVZApp::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  if (key == KEY_MetaFeld) {
    return getFeldByNameOderPfad(einzigerTextParameter(parameter, ANZAHL_FEHLER, "Feldpfad"));
  }
  if (key == KEY_MetaContainer) {
    return getContainerByPfad(einzigerTextParameter(parameter, ANZAHL_FEHLER, "Pfadname"));
  }
  if (key == KEY_MetaFeldUnique) {
    return getFeldEindeutig(einzigerTextParameter(parameter, ANZAHL_FEHLER, "UniqueName"));
  }
  if (key == KEY_Annotation) return bag_.getAnnotation(key, parameter);
  if (key == KEY_ALL_AnnotatedEntities) {
    const std::string& annotationKey = einzigerTextParameter(parameter, ANNOTATION_ANZAHL_FEHLER, "Annotation key");
    auto it = annotierteEntitaeten_.find(annotationKey);
    return it == annotierteEntitaeten_.end() ? MetaWert() : MetaWert(it->second);
  }
  return getWert(key);
}

const ITableCache& MetaDatenartVZApp::getTableCache() const {
  if (tableCache_ == nullptr) {
    throw std::runtime_error(
        "MetaDatenartVZApp::getTableCache() has been called although the generated code has not provided any "
        "ITableCache. This should not happen.");
  }
  return *tableCache_;
}

const IMetaFeld* MetaDatenartVZApp::getFeldByPfad(std::string_view pfad) const {
  return findOrNull(felderByPfad_, pfad);
}

const IMetaFeld* MetaDatenartVZApp::getFeldByUniqueName(std::string_view name) const {
  return findOrNull(felderByUniqueName_, name);
}

const IMetaFeld* MetaDatenartVZApp::getFeldByNummer(int nummer) const {
  auto it = felderByNummer_.find(nummer);
  return it == felderByNummer_.end() ? nullptr : it->second;
}

const IMetaContainer* MetaDatenartVZApp::getContainerByPfad(std::string_view pfad) const { return containerAt(pfad); }

const IMetaFeld* MetaDatenartVZApp::getFeldByNameOderPfad(std::string_view text) const {
  return !text.empty() && text[0] == '/' ? getFeldByPfad(text) : getFeldByUniqueName(text);
}

const IMetaFeld* MetaDatenartVZApp::getFeldEindeutig(std::string_view name) const {
  if (!uniqueNameAliases_.empty()) {
    auto alias = uniqueNameAliases_.find(name);
    if (alias != uniqueNameAliases_.end()) return getFeldByPfad(alias->second);
  }
  return getFeldByUniqueName(name);
}

const IFormatDefinition* MetaDatenartVZApp::getFormatByUniqueName(std::string_view name) const {
  return findOrNull(formateByUniqueName_, name);
}

}  // namespace dravelrules_51_0

/*
 * Turns the generated record tables of one data kind into a queryable model and answers lookups by
 * key, path, unique name and number. The constructor builds the containers first, then the fields,
 * which find their container by path, then the links to index fields, and fills the header values
 * once those are known. Entities sit in two flat arrays, and the indexes hold int positions into
 * them. The index limits of containers and fields share one vector, addressed by start and length.
 * getWert answers from a slot array; getWertParams resolves the keys that need a parameter and
 * hands the others to getWert.
 */
#include "runtime/meta/MetaDatenartVZApp.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionFactory.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/RecordText.h"
#include "runtime/meta/SchluesselListe.h"
#include "runtime/values/RtStringUtil.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/foundation/IXMLWriter.h"

namespace dravelrules_51_0 {

namespace {

const char* const ANZAHL_FEHLER = "Anzahl der Parameter muss 1 sein";
const char* const ANNOTATION_ANZAHL_FEHLER = "Anzahl der zusaetzlich zum Schluessel uebergebenen Parameter muss 1 sein";

// Slot and key of every key the data kind accepts.
#define KRV_DATENART_SCHLUESSEL(X) \
  X(DATENART, Datenart)                                                \
  X(VZ, VZ)                                                            \
  X(APP_VERSION, AppVersion)                                           \
  X(ANWENDUNG, Anwendung)                                              \
  X(VERSION, Version)                                                  \
  X(BRANCH_URSPRUNG, BranchUrsprung)                                   \
  X(DEZIMALTRENNER, Dezimaltrenner)                                    \
  X(VZ_BASIERT, VZbasiert)                                             \
  X(META_CONTAINER, MetaContainer)                                     \
  X(CONTAINER_LISTE, ContainerListe)                                   \
  X(META_FELD, MetaFeld)                                               \
  X(XML_READER, XMLReader)                                             \
  X(XML_WRITER, XMLWriter)                                             \
  X(INDEX_FIELDS, IndexFields)                                         \
  X(KXML_ROOT_GROUP_LEVEL_AS_ROOT, kXMLRootGroupLevelAsRoot)           \
  X(KXML_ROOT_ELEMENT_NAME, kXMLRootElementName)                       \
  X(KXML_SCHEMA_SPECIFICATION_VERSION, kXMLSchemaSpecificationVersion) \
  X(DVL_NAMESPACE, DVLNamespace)                                       \
  X(ANHAENGE_VERSION, AnhaengeVersion)                                 \
  X(ANHAENGE_NAMESPACE, AnhaengeNamespace)                             \
  X(A12DV, A12DV)                                                      \
  X(ANNOTATION, Annotation)                                            \
  X(ALL_ANNOTATED_ENTITIES, ALL_AnnotatedEntities)

// Enum and key list expand from the same macro list, so a slot number is also the index into
// kopfWerte_. The list has 23 entries, the fixed size of that array in the header; a new key needs
// a larger array, because the accesses are not bounds-checked.
enum Slot : int { KRV_DATENART_SCHLUESSEL(KRV_SLOT_ENUM) ANZAHL_SLOTS };

// Built on the first call and then shared by every model.
const SchluesselListe& schluessel() {
  static const SchluesselListe liste({KRV_DATENART_SCHLUESSEL(KRV_SLOT_KEY)});
  return liste;
}

// "USt2A" for "/USt2A/Allg/E1": the first path component.
std::string_view sectionName(std::string_view pfad) {
  // A leading "/" is skipped, so "USt2A/Allg" and "/USt2A/Allg" both give "USt2A". Empty text and
  // a lone "/" give "".
  std::size_t start = pfad.empty() || pfad[0] != '/' ? 0 : 1;
  std::size_t slash = pfad.find('/', start);
  return pfad.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
}

// The text before the last "/" ("" for "/USt2A"); the whole text when it has none.
std::string_view elternPfad(std::string_view pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string_view::npos ? pfad : pfad.substr(0, slash);
}

// "E1" for "/USt2A/Allg/E1"; a text without "/" comes back whole. The result is a view into the
// argument and lives no longer than its text.
std::string_view letzterPfadteil(std::string_view pfad) {
  const std::size_t slash = pfad.rfind('/');
  return slash == std::string_view::npos ? pfad : pfad.substr(slash + 1);
}

std::string anwendungsName(const MetaKopfDefinition& kopf) {
  std::string name = recordText(kopf.anwendung) + "_" + recordText(kopf.datenart) + "_";
  // The flag picks the number vz or the appVersion text as third part: texts "A" and "B", vz 2023
  // and runtime version "51" give "A_B_2023_51".
  name += kopf.vzBasiert ? std::to_string(kopf.vz) : recordText(kopf.appVersion);
  return name + "_" + recordText(kopf.runtimeVersion);
}

std::size_t anzahlContainer(const MetaContainerDefinition* container) {
  std::size_t n = 0;
  // The record with a null path ends the table; a null table counts as 0.
  for (const MetaContainerDefinition* c = container; c != nullptr && c->pfad != nullptr; ++c) ++n;
  return n;
}

std::size_t anzahlFelder(const MetaFeldDefinition* const* felder) {
  std::size_t n = 0;
  // Two end marks are nested here: a null block pointer ends the list, a record with a null path
  // ends its block. A block without records adds 0 and does not end the list. buildFelder walks
  // with the same conditions and writes into an array of exactly this size, so both loops must
  // change together.
  for (const MetaFeldDefinition* const* block = felder; block != nullptr && *block != nullptr; ++block) {
    for (const MetaFeldDefinition* f = *block; f->pfadName != nullptr; ++f) ++n;
  }
  return n;
}


}  // namespace

AnnotationMap readAnnotations(const AnnotationDefinition* liste) {
  AnnotationMap annotationen;
  for (const AnnotationDefinition* a = liste; a != nullptr && a->key != nullptr; ++a) {
    // A key listed twice keeps its last value.
    annotationen[a->key] = recordText(a->value);
  }
  return annotationen;
}

const std::set<std::string>& MetaDatenartVZApp::acceptedKeys() { return schluessel().menge(); }

// The order of the build steps matters. buildFelder looks up containers by path and reads the
// index field names stored by buildContainers; linkUsbIndexFelder needs the finished field index;
// fillKopf copies the top-level list and the index field flag, so both must be final. The
// reference date is 1 January of the year in the low 16 bits of referenzJahr, and Boost throws for
// a year outside its range.
MetaDatenartVZApp::MetaDatenartVZApp(const MetaKopfDefinition& kopf, const MetaFeldDefinition* const* felder,
                                     const MetaContainerDefinition* container, const ITableCache* tableCache)
    : name_(anwendungsName(kopf)),
      referenzDatum_(static_cast<unsigned short>(kopf.referenzJahr & 0xFFFF), 1, 1),
      tableCache_(tableCache),
      a12dv_(kopf.a12dv) {
  buildContainers(container, anzahlContainer(container));
  buildFelder(felder, anzahlFelder(felder));
  linkUsbIndexFelder();
  fillKopf(kopf);
  // The data kind's own annotations are filed under the empty path, those of containers and fields
  // under their own paths.
  if (kopf.annotationen != nullptr) registerAnnotations(kopf.annotationen, "");
  // Comes last because it is given the names collected by linkUsbIndexFelder and a reference to
  // this model.
  metaDataValidierung_ = std::make_unique<MetaDataValidierungIntern>(
      *this, static_cast<char>(kopf.dezimaltrenner & 0xFF), usbIndexFeldNamen_, kopf.vz, referenzDatum_);
}

MetaDatenartVZApp::~MetaDatenartVZApp() = default;

void MetaDatenartVZApp::buildContainers(const MetaContainerDefinition* container, std::size_t anzahl) {
  containerAnzahl_ = anzahl;
  // The array gets its final size here. Later steps keep pointers to its elements, so it must not
  // be reallocated afterwards.
  container_ = std::make_unique<MetaContainer[]>(anzahl);
  containerByPfad_ = TextIndex<int>(anzahl);
  topLevelBySection_ = TextIndex<int>(anzahl);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const MetaContainerDefinition& record = container[i];
    const std::string_view pfad = record.pfad;
    MetaContainer& c = container_[i];
    c.datenart_ = this;
    c.record_ = &record;
    c.position_ = static_cast<int>(i);
    if (record.annotationen != nullptr) registerAnnotations(record.annotationen, std::string(pfad));
    // Entered at once so that the children further down the table find it; a repeated path keeps
    // the last position.
    containerByPfad_[pfad] = static_cast<int>(i);
    const std::size_t start = maxIndices_.size();
    const std::string_view eltern = elternPfad(pfad);
    if (!eltern.empty()) {
      // The index knows just the containers read so far, so a child placed before its parent ends
      // in the exception below, just like one whose parent is absent.
      c.eltern_ = containerAt(eltern);
      if (c.eltern_ < 0) {
        throw std::invalid_argument("Container <" + std::string(pfad) + ">: uebergeordneter Container <" +
                                    std::string(eltern) + "> fehlt in der Containertabelle");
      }
      // A container's limits are those of its parent followed by its own: parent {1, 5} and own
      // limit 3 give {1, 5, 3}. The parent's range is held as start and length, not as a pointer,
      // because push_back may move the vector.
      const IndexBereich von = container_[c.eltern_].maxIndices_;
      for (std::size_t k = 0; k < von.laenge; ++k) maxIndices_.push_back(maxIndices_[von.start + k]);
    } else {
      topLevelContainer_.push_back(&c);
      // Keyed without the slash, "USt2A" for "/USt2A", to match what sectionName returns.
      topLevelBySection_[letzterPfadteil(pfad)] = static_cast<int>(i);
      // Kept as a path for now, since the fields do not exist yet; linkUsbIndexFelder resolves it.
      c.usbIndexFeldPfad_ = record.usbIndexFeld;
    }
    // The own limit is appended even when it is 0, so the list has one entry per level. Fields
    // differ: buildFelder leaves out containers with limit 0.
    maxIndices_.push_back(record.maxIndex);
    c.maxIndices_ = {start, maxIndices_.size() - start};
    if (record.indexFelder != nullptr && *record.indexFelder != '\0') {
      // Comma-separated names, which buildFelder compares with each field of this container.
      RtStringUtil::split(record.indexFelder, ',', c.indexFeldNamen_);
      hatIndexFelder_ = true;
    }
  }
  // A separate pass, so that topLevelBySection_ is complete when sectionLimit searches it.
  for (std::size_t i = 0; i < anzahl; ++i) container_[i].sectionLimit_ = sectionLimit(container_[i].getPfad());
}

void MetaDatenartVZApp::buildFelder(const MetaFeldDefinition* const* felder, std::size_t anzahl) {
  feldAnzahl_ = anzahl;
  felder_ = std::make_unique<MetaFeld[]>(anzahl);
  felderByPfad_ = TextIndex<int>(anzahl);
  felderByUniqueName_ = TextIndex<NamensTreffer>(anzahl);
  felderByNummer_.reserve(anzahl);
  // Runs on across the blocks, so a position counts through the whole field table.
  std::size_t i = 0;
  for (const MetaFeldDefinition* const* block = felder; block != nullptr && *block != nullptr; ++block) {
    for (const MetaFeldDefinition* record = *block; record->pfadName != nullptr; ++record, ++i) {
      const std::string_view pfad = record->pfadName;
      const std::string_view eltern = elternPfad(pfad);
      // The field "/USt2A/Allg/E1" belongs to the container "/USt2A/Allg", which must have a
      // record of its own.
      const int position = containerAt(eltern);
      if (position < 0) {
        throw std::invalid_argument("Feld <" + std::string(pfad) + ">: Container <" + std::string(eltern) +
                                    "> fehlt in der Containertabelle");
      }
      if (record->annotationen != nullptr) registerAnnotations(record->annotationen, std::string(pfad));
      MetaFeld& f = felder_[i];
      f.datenart_ = this;
      f.record_ = record;
      f.container_ = position;
      // Fields with the same format code and parameter record share one format object.
      f.format_ = formatFor(*record);
      f.sectionLimit_ = sectionLimit(pfad);

      const int nummer = static_cast<int>(i);
      felderByNummer_.emplace_back(record->nummer, nummer);
      felderByPfad_[pfad] = nummer;
      // A null unique name is indexed as "". For a name used at positions 4 and 9 the entry
      // becomes erstes 4 and letztes 9. Both are needed: getFeldByUniqueName answers the last,
      // getSectionLimit and getMaxZeile the first.
      NamensTreffer& treffer = felderByUniqueName_[record->uniqueName == nullptr ? "" : record->uniqueName];
      if (treffer.erstes < 0) treffer.erstes = nummer;
      treffer.letztes = nummer;

      MetaContainer& c = container_[position];
      const auto benannt = [&](std::string_view name) {
        return std::find(c.indexFeldNamen_.begin(), c.indexFeldNamen_.end(), name) != c.indexFeldNamen_.end();
      };
      // An index field may be named by its last path part or by its full path. The list follows
      // the order of the field table, not the order of the names.
      if (!c.indexFeldNamen_.empty() && (benannt(letzterPfadteil(pfad)) || benannt(pfad))) c.indexFelder_.push_back(&f);

      // "MaxIndices": the limits of the containers along the path that have one, then the line limit.
      const std::size_t start = maxIndices_.size();
      // The search starts at 1 to pass over the leading slash. "/USt2A/Allg/E1" thus tries
      // "/USt2A" and "/USt2A/Allg"; with limits 0 and 5 and a line limit of 3 the result is {5,
      // 3}.
      for (std::size_t slash = pfad.find('/', 1); slash != std::string_view::npos; slash = pfad.find('/', slash + 1)) {
        const int ebene = containerAt(pfad.substr(0, slash));
        if (ebene >= 0 && container_[ebene].record_->maxIndex != 0) {
          maxIndices_.push_back(container_[ebene].record_->maxIndex);
        }
      }
      // Appended even when 0, so a field has at least one limit.
      maxIndices_.push_back(record->maxZeile);
      f.maxIndices_ = {start, maxIndices_.size() - start};
    }
  }
  // The last field of a number answers it.
  std::stable_sort(felderByNummer_.begin(), felderByNummer_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<int, int>> eindeutig;
  for (const auto& eintrag : felderByNummer_) {
    if (!eindeutig.empty() && eindeutig.back().first == eintrag.first) {
      eindeutig.back() = eintrag;
    } else {
      eindeutig.push_back(eintrag);
    }
  }
  felderByNummer_ = std::move(eindeutig);
}

void MetaDatenartVZApp::linkUsbIndexFelder() {
  for (const IMetaContainer* top : topLevelContainer_) {
    // The list holds pointers to const, so the way to the writable element leads through its path.
    MetaContainer& c = container_[containerAt(static_cast<const MetaContainer*>(top)->getPfad())];
    const std::string usbPfad = recordText(c.usbIndexFeldPfad_);
    if (usbPfad.empty()) continue;
    // An unknown path leaves a null pointer here, while its last component is still collected.
    c.usbIndexFeld_ = getFeldByPfad(usbPfad);
    usbIndexFeldNamen_.push_back(lastPathComponent(usbPfad));
  }
}

void MetaDatenartVZApp::fillKopf(const MetaKopfDefinition& kopf) {
  // Slots without an assignment below keep the empty value, for instance VZ when the number is 0
  // or ANNOTATION without annotations. Readers must ask for exactly the stored type, so a changed
  // type here breaks their any_cast.
  MetaWert* w = kopfWerte_.data();
  w[DATENART] = recordText(kopf.datenart);
  if (kopf.vz != 0) w[VZ] = std::to_string(kopf.vz);
  if (kopf.appVersion != nullptr && *kopf.appVersion != '\0') w[APP_VERSION] = recordText(kopf.appVersion);
  w[VZ_BASIERT] = kopf.vzBasiert;
  w[ANWENDUNG] = recordText(kopf.anwendung);
  w[VERSION] = recordText(kopf.version);
  w[BRANCH_URSPRUNG] = recordText(kopf.branchUrsprung);
  w[DEZIMALTRENNER] = static_cast<char>(kopf.dezimaltrenner & 0xFF);
  // Stores a copy of the list; containers added to the original later would not show up in it.
  w[CONTAINER_LISTE] = topLevelContainer_;
  w[INDEX_FIELDS] = hatIndexFelder_;
  w[A12DV] = kopf.a12dv;
  // The kXML reader and writer are handed in later by the generated code.
  w[XML_READER] = static_cast<const IXMLReader*>(nullptr);
  // A typed null pointer, so that a cast to const IXMLWriter* succeeds and gives null until
  // setXMLWriter is called.
  w[XML_WRITER] = static_cast<const IXMLWriter*>(nullptr);
  w[KXML_ROOT_GROUP_LEVEL_AS_ROOT] = kopf.kXMLRootGroupLevelAsRoot;
  w[KXML_ROOT_ELEMENT_NAME] = recordText(kopf.kXMLRootElementName);
  w[KXML_SCHEMA_SPECIFICATION_VERSION] = recordText(kopf.kXMLSchemaSpecificationVersion);
  w[DVL_NAMESPACE] = recordText(kopf.dvlNamespace);
  w[ANHAENGE_VERSION] = recordText(kopf.anhaengeVersion);
  w[ANHAENGE_NAMESPACE] = recordText(kopf.anhaengeNamespace);
  if (kopf.annotationen != nullptr) w[ANNOTATION] = readAnnotations(kopf.annotationen);
}

const IFormatDefinition* MetaDatenartVZApp::formatFor(const MetaFeldDefinition& record) {
  // The parameter record is compared by address, not by content: equal records at two addresses
  // get two formats.
  const std::pair<int, const void*> key(record.formatTyp, record.formatParameter);
  for (const auto& [vorhanden, format] : formate_) {
    if (vorhanden == key) return format.get();
  }
  // The factory receives this model while it is still being built; at this point the containers
  // are complete but the fields are not.
  std::unique_ptr<IFormatDefinition> format = createFormatDefinition(record.formatTyp, record.formatParameter, *this);
  if (format == nullptr) {
    throw std::runtime_error("Fehlerhafte Codeerzeugung: Feld <" + recordText(record.pfadName) +
                             "> hat den unbekannten Formattyp " + std::to_string(record.formatTyp));
  }
  formate_.emplace_back(key, std::move(format));
  // The pointer stays valid when formate_ grows, because growing moves the owning pointers and not
  // the formats.
  return formate_.back().second.get();
}

void MetaDatenartVZApp::registerAnnotations(const AnnotationDefinition* liste, const std::string& pfad) {
  // Turns the annotations round to key, then path, then value, which lets "ALL_AnnotatedEntities"
  // list the paths of one key. The key "K" with value "x" at "/USt2A" is stored as ["K"]["/USt2A"]
  // = "x".
  for (const auto& [key, wert] : readAnnotations(liste)) annotierteEntitaeten_[key][pfad] = wert;
}

int MetaDatenartVZApp::containerAt(std::string_view pfad) const {
  const int* position = containerByPfad_.find(pfad);
  return position == nullptr ? -1 : *position;
}

int MetaDatenartVZApp::sectionLimit(std::string_view pfad) const {
  const int* section = topLevelBySection_.find(sectionName(pfad));
  // -2 means no limit. It stands for an unknown section as well as for a record whose maxUsb is
  // -1, so callers see a single code for both.
  if (section == nullptr) return -2;
  const int maxUsb = container_[*section].record_->maxUsb;
  return maxUsb == -1 ? -2 : maxUsb;
}

MetaContainerListe MetaDatenartVZApp::kindContainer(int position) const {
  MetaContainerListe kinder;
  for (std::size_t i = 0; i < containerAnzahl_; ++i) {
    // Matches the direct parent only, so grandchildren are not included. Each call scans the whole
    // table and builds a new list.
    if (container_[i].eltern_ == position) kinder.push_back(&container_[i]);
  }
  return kinder;
}

MetaFeldListe MetaDatenartVZApp::kindFelder(int position) const {
  MetaFeldListe kinder;
  for (std::size_t i = 0; i < feldAnzahl_; ++i) {
    if (felder_[i].container_ == position) kinder.push_back(&felder_[i]);
  }
  return kinder;
}

void MetaDatenartVZApp::setXMLReader(std::unique_ptr<IXMLReader> reader) {
  // The raw pointer must be read before the move empties the parameter. Setting a second reader
  // destroys the first, and pointers obtained earlier then dangle.
  kopfWerte_[XML_READER] = static_cast<const IXMLReader*>(reader.get());
  reader_ = std::move(reader);
}

void MetaDatenartVZApp::setXMLWriter(std::unique_ptr<IXMLWriter> writer) {
  kopfWerte_[XML_WRITER] = static_cast<const IXMLWriter*>(writer.get());
  writer_ = std::move(writer);
}

const MetaWert& MetaDatenartVZApp::getWert(const std::string& key) const {
  // These keys have no answer without a parameter and are refused before the slot lookup.
  if (key == KEY_MetaContainer || key == KEY_MetaFeld || key == KEY_MetaFeldUnique) {
    const char* name = key == KEY_MetaContainer ? "KEY_MetaContainer"
                       : key == KEY_MetaFeld    ? "KEY_MetaFeld"
                                                : "KEY_MetaFeldUnique";
    throw std::runtime_error(std::string("Fuer den Schluessel '") + name +
                             "' muss ein Parameter angegeben werden. Dies erfolgt mit getWertParams().");
  }
  const int slot = schluessel().slot(key);
  if (slot < 0) throw SchluesselNichtDefiniertException(key, this);
  // A reference into the model's own array: it lives as long as the model, and its content changes
  // when a reader or writer is set.
  return kopfWerte_[slot];
}

MetaWert MetaDatenartVZApp::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  if (key == KEY_MetaFeld) {
    // When nothing is found, the answer holds a null const IMetaFeld* and is not an empty value;
    // callers have to test the pointer.
    return getFeldByNameOderPfad(einzigerTextParameter(parameter, ANZAHL_FEHLER, "Feldpfad"));
  }
  if (key == KEY_MetaContainer) {
    return getContainerByPfad(einzigerTextParameter(parameter, ANZAHL_FEHLER, "Pfadname"));
  }
  if (key == KEY_MetaFeldUnique) {
    return getFeldEindeutig(einzigerTextParameter(parameter, ANZAHL_FEHLER, "UniqueName"));
  }
  if (key == KEY_Annotation) return annotationAus(getWert(key), parameter);
  if (key == KEY_ALL_AnnotatedEntities) {
    const std::string& annotationKey = einzigerTextParameter(parameter, ANNOTATION_ANZAHL_FEHLER, "Annotation key");
    auto it = annotierteEntitaeten_.find(annotationKey);
    // A key that no entity carries gives the empty value, not an empty map.
    return it == annotierteEntitaeten_.end() ? MetaWert() : MetaWert(it->second);
  }
  // The remaining keys ignore the parameters.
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
  const int* position = felderByPfad_.find(pfad);
  return position == nullptr ? nullptr : &felder_[*position];
}

const IMetaFeld* MetaDatenartVZApp::getFeldByUniqueName(std::string_view name) const {
  const NamensTreffer* treffer = felderByUniqueName_.find(name);
  // With several fields of that name, the last in table order answers.
  return treffer == nullptr ? nullptr : &felder_[treffer->letztes];
}

const IMetaFeld* MetaDatenartVZApp::getFeldByNummer(int nummer) const {
  auto it = std::lower_bound(felderByNummer_.begin(), felderByNummer_.end(), nummer,
                             [](const std::pair<int, int>& eintrag, int n) { return eintrag.first < n; });
  // lower_bound stops at the first number not below the one sought, so equality still has to be
  // checked.
  return it == felderByNummer_.end() || it->first != nummer ? nullptr : &felder_[it->second];
}

const IMetaContainer* MetaDatenartVZApp::getContainerByPfad(std::string_view pfad) const {
  const int position = containerAt(pfad);
  return position < 0 ? nullptr : &container_[position];
}

const IMetaFeld* MetaDatenartVZApp::getFeldByNameOderPfad(std::string_view text) const {
  return !text.empty() && text[0] == '/' ? getFeldByPfad(text) : getFeldByUniqueName(text);
}

const IMetaFeld* MetaDatenartVZApp::getFeldEindeutig(std::string_view name) const {
  // Without a12dv the first field of the name decides, found again through its path; with a12dv
  // the last one does. For a name at positions 4 and 9 with distinct paths that is 4 or 9.
  if (!a12dv_) {
    // The first path of the unique name is its alias.
    if (const NamensTreffer* treffer = felderByUniqueName_.find(name)) return getFeldByPfad(felder_[treffer->erstes].getPfad());
  }
  return getFeldByUniqueName(name);
}

const IFormatDefinition* MetaDatenartVZApp::getFormatByUniqueName(std::string_view name) const {
  const NamensTreffer* treffer = felderByUniqueName_.find(name);
  return treffer == nullptr ? nullptr : felder_[treffer->letztes].getFormatDefinition();
}

int MetaDatenartVZApp::getSectionLimit(std::string_view name) const {
  // Container paths take precedence; the text is tried as a unique name only when no container
  // matches.
  const int container = containerAt(name);
  if (container >= 0) return container_[container].sectionLimit_;
  const NamensTreffer* treffer = felderByUniqueName_.find(name);
  return treffer == nullptr ? -2 : felder_[treffer->erstes].sectionLimit_;
}

int MetaDatenartVZApp::getMaxZeile(std::string_view uniqueName) const {
  const NamensTreffer* treffer = felderByUniqueName_.find(uniqueName);
  return treffer == nullptr ? 0 : felder_[treffer->erstes].record_->maxZeile;
}

}  // namespace dravelrules_51_0

/*
 * Produces an XML document with the permitted values of open enumeration fields, for one named
 * field or for the whole form description. The metadata is first gathered into a map from field
 * key to values, and only a map with content is written out. Results come back as codes, and
 * exceptions are logged and turned into an internal error, so none reaches the caller.
 */
#include "comp/olvakrv2/services/SelectListService.h"

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/MetaAccess.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/xml/XmlStreamWriter.h"

namespace olva::krv2 {
namespace rt = dravelrules_51_0;

namespace {

constexpr const char* kOpenEnumeration = "NichtAbgeschlosseneEnumeration";

bool isOpenEnumeration(const rt::IMetaFeld& feld) {
  const std::string* typ = metaTextOrNull(feld, rt::KEY_Feldtyp);
  return typ != nullptr && *typ == kOpenEnumeration;
}

// Returns a copy, and an empty one when the field has no value list; such a field still gets its
// entry in the document.
std::vector<std::string> enumerationWerte(const rt::IMetaFeld& feld) {
  const rt::TextListe* werte = metaListOrNull<rt::TextListe>(feld, rt::KEY_EnumerationWerte);
  return werte ? *werte : std::vector<std::string>();
}

// The container's fields, then those of its children, depth first.
void collectMetaFelder(const rt::IMetaContainer& container, std::vector<const rt::IMetaFeld*>& felder) {
  // Own fields go in before those of the children, and this order decides which field comes first
  // when keys repeat.
  if (const rt::MetaFeldListe* own = metaListOrNull<rt::MetaFeldListe>(container, rt::KEY_FelderListe))
    felder.insert(felder.end(), own->begin(), own->end());
  if (const rt::MetaContainerListe* children = metaListOrNull<rt::MetaContainerListe>(container, rt::KEY_ContainerListe)) {
    for (const rt::IMetaContainer* child : *children) {
      if (child) collectMetaFelder(*child, felder);
    }
  }
}

// The map is sorted, so the lists appear in key order and not in the order of the form. Values
// keep the order of their metadata list.
void write(const std::map<std::string, std::vector<std::string>>& collection, std::string& document) {
  util::xml::XmlStreamWriter xml(document, "UTF-8", true);
  xml.setDefaultNamespace(kAuswahllistenNamespace);
  xml.writeStartDocument("1.0");
  xml.writeStartElement("OlvaGetAuswahlListen");
  for (const auto& [key, werte] : collection) {
    xml.writeStartElement("AuswahlListe");
    xml.writeTextElement("Feldkennung", key);
    for (const std::string& wert : werte) xml.writeTextElement("ListenElement", wert);
    xml.writeEndElement();
  }
  xml.writeEndDocument();
}

}  // namespace

int SelectListService::getSelectList(const std::string& field, std::string& document) {
  try {
    ScopeTrace trace(kLogProgress, "olva::krv2::SelectListService::getSelectList");
    Collection collection;
    std::int32_t code = kOk;
    if (!field.empty()) {
      const rt::IMetaFeld* feld = metaFeld(meta_, field);
      if (feld == nullptr) {
        LogLine(kLogDetail) << "Keine Informationen zu Feld " << field << " gefunden.";
        return kSelectListEmpty;
      }
      // A known field of another type leaves the collection empty and ends in the same result as
      // an unknown one, through the check further down.
      if (isOpenEnumeration(*feld)) collection.emplace(field, enumerationWerte(*feld));
    } else {
      code = collectAll(collection);
    }
    // This runs before the code is checked, so after a failed collectAll the document can hold the
    // lists gathered up to the failure. An empty collection leaves the document as it was passed
    // in, and the check below relies on it being empty at the start.
    if (!collection.empty()) write(collection, document);
    if (code != kOk) return code;
    if (document.empty()) {
      hostLog(kLogProgress, "Keine Auswahllisten-Daten fuer die angegebene Datenart-Version vorhanden.");
      return kSelectListEmpty;
    }
    return kOk;
  } catch (const std::exception& e) {
    LogLine(kLogError) << "Auswahllisten koennen nicht erstellt werden: " << e.what();
    return kInternalError;
  } catch (...) {
    hostLog(kLogError, "Auswahllisten koennen nicht erstellt werden");
    return kInternalError;
  }
}

std::int32_t SelectListService::collectAll(Collection& collection) const {
  // The pointer form of any_cast gives null instead of throwing when the value is not a bool; the
  // plain name then serves as the key, just as for false.
  const bool* a12 = boost::any_cast<bool>(&meta_.getWert(rt::KEY_A12DV));
  const std::string& keyName = a12 != nullptr && *a12 ? rt::KEY_PfadName : rt::KEY_Name;
  std::vector<const rt::IMetaFeld*> felder;
  if (const rt::MetaContainerListe* top = metaListOrNull<rt::MetaContainerListe>(meta_, rt::KEY_ContainerListe)) {
    for (const rt::IMetaContainer* container : *top) {
      if (container) collectMetaFelder(*container, felder);
    }
  }
  for (const rt::IMetaFeld* feld : felder) {
    const std::string* key = feld ? metaTextOrNull(*feld, keyName) : nullptr;
    // The key is required for every field, not just for open enumerations, so one field without it
    // ends the collection with an error.
    if (key == nullptr) {
      hostLog(kLogError, "Keine Informationen zu Feld Feldkennung gefunden.");
      return kInternalError;
    }
    // With a repeated key emplace keeps the first field's values and drops the later ones.
    if (isOpenEnumeration(*feld)) collection.emplace(*key, enumerationWerte(*feld));
  }
  return kOk;
}

}  // namespace olva::krv2

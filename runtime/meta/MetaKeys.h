/*
 * Holds the texts under which meta entities are asked for their values, grouped by field,
 * container and data kind. The KRV_SLOT_KEY macro pastes a table's key name onto KEY_ and takes
 * the address, so key lists are built from pointers to these strings. A SchluesselListe looks keys
 * up through views into them, not copies, which works because an inline constant exists once per
 * program and has static lifetime.
 */
#pragma once

// Key texts of the meta model. A text may serve more than one entity kind.

#include <string>

namespace dravelrules_51_0 {

// Field keys.
inline const std::string KEY_Name = "Name";
inline const std::string KEY_PfadName = "PfadName";
inline const std::string KEY_MaxZeile = "MaxZeile";
inline const std::string KEY_MaxLaenge = "MaxLaenge";
inline const std::string KEY_MinLaenge = "MinLaenge";
inline const std::string KEY_Feldtyp = "Feldtyp";
inline const std::string KEY_Fehlertext = "Fehlertext";
inline const std::string KEY_Nachkommastellen = "Nachkommastellen";
inline const std::string KEY_Format = "Format";
inline const std::string KEY_WertWahr = "WertWahr";
inline const std::string KEY_WertFalsch = "WertFalsch";
inline const std::string KEY_EnumerationWerte = "EnumerationWerte";
// Not interchangeable with KEY_Dezimaltrenner below: the lookup compares bytes, so the capital T
// makes these two different keys of equal length.
inline const std::string KEY_DezimalTrenner = "DezimalTrenner";
inline const std::string KEY_FormatKennzeichen = "FormatKennzeichen";
inline const std::string KEY_UniqueName = "UniqueName";
inline const std::string KEY_Sonderdruck = "Sonderdruck";
inline const std::string KEY_EingefuegtKennzeichen = "EingefuegtKennzeichen";
inline const std::string KEY_EnumerationFreitextBezeichnung = "EnumerationFreitextBezeichnung";
inline const std::string KEY_VordruckZeilennummer = "VordruckZeilennummer";
// Held as std::vector<long>, so a cast to std::vector<int> throws, although getKennzahl takes its
// indices as ints.
inline const std::string KEY_MaxIndices = "MaxIndices";
inline const std::string KEY_EnumerationOberflaechenwerte = "EnumerationOberflaechenwerte";
inline const std::string KEY_SValue = "SValue";
inline const std::string KEY_ExplicitlyMandatory = "ExplicitlyMandatory";
inline const std::string KEY_EnumerationCategoryValues = "EnumerationCategoryValues";
inline const std::string KEY_InterneNr = "InterneNr";
// The field number (getWert) and, with parameters, the single-value check.
inline const std::string KEY_Validierung = "Validierung";
inline const std::string KEY_TransientField = "TransientField";
inline const std::string KEY_SbKzRepetition1 = "SbKzRepetition1";
inline const std::string KEY_SbKz = "SbKz";
inline const std::string KEY_IndexFieldRequired4SbKzQuery = "IndexFieldRequired4SbKzQuery";
inline const std::string KEY_IndexField = "IndexField";
inline const std::string KEY_HierarchyLevel4UsbMapping = "HierarchyLevel4UsbMapping";
inline const std::string KEY_CustomErrorMessageForRequired = "CustomErrorMessageForRequired";
// The 34th field key. MetaFeld has 34 slots in werte_, so a further field key with its own slot
// needs that count raised too, or the slot would index past the array.
inline const std::string KEY_Annotation = "Annotation";

// Container keys (besides Name, PfadName, MaxIndices, Annotation).
inline const std::string KEY_ContainerListe = "ContainerListe";
// The answer holds a pointer to the list, so the cast must name a pointer type.
inline const std::string KEY_FelderListe = "FelderListe";
inline const std::string KEY_MaxIndex = "MaxIndex";
inline const std::string KEY_MaxUSB = "MaxUSB";
inline const std::string KEY_USBIndexFeld = "USBIndexFeld";
inline const std::string KEY_IndexFields = "IndexFields";

// Data-kind keys (besides ContainerListe, IndexFields, Annotation).
inline const std::string KEY_Datenart = "Datenart";
inline const std::string KEY_VZ = "VZ";
inline const std::string KEY_AppVersion = "AppVersion";
inline const std::string KEY_Anwendung = "Anwendung";
inline const std::string KEY_Version = "Version";
inline const std::string KEY_BranchUrsprung = "BranchUrsprung";
inline const std::string KEY_Dezimaltrenner = "Dezimaltrenner";
inline const std::string KEY_VZbasiert = "VZbasiert";
inline const std::string KEY_MetaContainer = "MetaContainer";
inline const std::string KEY_MetaFeld = "MetaFeld";
// Constant and text differ here: a slot table must say MetaFeldUnique, while a caller's string
// must be MetaFeldEindeutig.
inline const std::string KEY_MetaFeldUnique = "MetaFeldEindeutig";
inline const std::string KEY_XMLReader = "XMLReader";
inline const std::string KEY_XMLWriter = "XMLWriter";
inline const std::string KEY_kXMLRootGroupLevelAsRoot = "kXMLRootGroupLevelAsRoot";
inline const std::string KEY_kXMLRootElementName = "kXMLRootElementName";
inline const std::string KEY_kXMLSchemaSpecificationVersion = "kXMLSchemaSpecificationVersion";
inline const std::string KEY_DVLNamespace = "DVLNamespace";
inline const std::string KEY_AnhaengeVersion = "AnhaengeVersion";
inline const std::string KEY_AnhaengeNamespace = "AnhaengeNamespace";
inline const std::string KEY_A12DV = "A12DV";
// Asked with an annotation key, it yields entity path to value, where KEY_Annotation yields
// annotation key to value. Both are string maps of one C++ type, so mixing them up passes the cast
// unnoticed.
inline const std::string KEY_ALL_AnnotatedEntities = "ALL_AnnotatedEntities";

}  // namespace dravelrules_51_0

#pragma once

// The value types that meta entities answer under their keys. Values are
// type-erased; a caller reads one back under the type it was stored with
// (boost::bad_any_cast otherwise).

#include <boost/any.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dravelrules_51_0 {

class IMetaFeld;
class IMetaContainer;

using MetaWert = boost::any;
using MetaParameter = std::vector<boost::any>;

// "MaxIndices", "SbKzRepetition1".
using MetaIndexListe = std::vector<long>;
// "Annotation": annotation key to value.
using AnnotationMap = std::map<std::string, std::string>;
// "ALL_AnnotatedEntities" with a key: entity path to value.
using AnnotiertePfade = std::map<std::string, std::string>;
// "SbKz": index key to (Sachbereich, Kennzahl).
using SbKzPaar = std::pair<std::string, std::string>;
using SbKzMap = std::map<MetaIndexListe, SbKzPaar>;
// "EnumerationCategoryValues": value to (column name to cell).
using EnumerationKategorien = std::map<std::string, std::map<std::string, std::string>>;
// "EnumerationWerte", "EnumerationOberflaechenwerte".
using TextListe = std::vector<std::string>;

// "FelderListe", "IndexFields" of a container (held as a pointer to the list).
using MetaFeldListe = std::vector<const IMetaFeld*>;
// "ContainerListe".
using MetaContainerListe = std::vector<const IMetaContainer*>;

}  // namespace dravelrules_51_0

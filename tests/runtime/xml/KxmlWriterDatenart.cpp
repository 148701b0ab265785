/*
 * Builds the small model the writer tests run against, from constant tables of fields and
 * containers plus a head filled in per call. The tables have static storage, so the pointers
 * handed to the model stay valid for the whole run, and the caller owns the model returned. Among
 * the fields of a group, the tests expect elements in the order of the field table.
 */
#include "tests/runtime/xml/KxmlWriterDatenart.h"

#include "generated/TableBuilders.h"

namespace krv_test {

using namespace dravelrules_51_0;
using olva_q71_2022::table_builders::feld;
using olva_q71_2022::table_builders::Marken;
using olva_q71_2022::table_builders::nummeriert;

namespace {

constexpr FormatParameterString TEXT{-1, 99, 1, 99, "", "", true, false};
// The pair of null pointers marks the end of the list.
constexpr AnnotationDefinition RABE[] = {{"RABE_DV", ""}, {nullptr, nullptr}};

constexpr auto FELDER = nummeriert(std::array<MetaFeldDefinition, 8>{
    feld("/USt2A/Allg/Name", TEXT),
    feld("/USt2A/Allg/Ort", TEXT),
    feld("/USt2A/Allg/Intern", TEXT, "", {}, Marken{.transient = true}),
    feld("/USt2A/Pos/Betrag", TEXT),
    feld("/USt2A/Pos/Bez", TEXT),
    feld("/USt2A/Pos/Unter/Wert", TEXT),
    feld("/Anhaenge/Anhaenge/Beleg/Datei", TEXT),
    feld("/Anhaenge/Beleg/Datei", TEXT),
});
constexpr const MetaFeldDefinition* const FELD_TABELLE[] = {FELDER.data(), nullptr};

// The number after each path is 99 for the groups the tests repeat. The row with a null path ends
// the table.
constexpr MetaContainerDefinition CONTAINER[] = {
    {"/USt2A", 1, "", -1, "", nullptr},
    {"/USt2A/Allg", 1, "", -1, "", nullptr},
    {"/USt2A/Pos", 99, "", -1, "", nullptr},
    {"/USt2A/Pos/Unter", 1, "", -1, "", nullptr},
    {"/Anhaenge", 1, "", -1, "", nullptr},
    {"/Anhaenge/Anhaenge", 1, "", -1, "", nullptr},
    {"/Anhaenge/Anhaenge/Beleg", 99, "", -1, "", nullptr},
    {"/Anhaenge/Beleg", 99, "", -1, "", nullptr},
    {nullptr, -1, "", -1, "", nullptr},
};

}  // namespace

std::unique_ptr<MetaDatenartVZApp> kxmlWriterDatenart(const KxmlWriterKopf& k) {
  // Only the namespace, schema version, root group switch, a12dv and the annotation follow the
  // caller; everything else is fixed, including the "Q71" and "2022" found in the expected
  // documents.
  const MetaKopfDefinition kopf{
      .runtimeVersion = "51.0.0",
      .dezimaltrenner = ',',
      .datenart = "Q71",
      .vz = 2022,
      .referenzJahr = 2022,
      .appVersion = "2022",
      .anwendung = "Olva",
      .version = "15.0",
      .branchUrsprung = "",
      .vzBasiert = true,
      .kXMLRootGroupLevelAsRoot = k.rootGroupLevelAsRoot,
      .kXMLRootElementName = "Q71",
      .kXMLSchemaSpecificationVersion = k.schemaVersion,
      .dvlNamespace = k.dvlNamespace,
      .anhaengeVersion = "2",
      .anhaengeNamespace = "urn:anhaenge",
      .a12dv = k.a12dv,
      .annotationen = k.rabe ? RABE : nullptr,
      .reserviert = 0,
  };
  return std::make_unique<MetaDatenartVZApp>(kopf, FELD_TABELLE, CONTAINER, nullptr);
}

}  // namespace krv_test

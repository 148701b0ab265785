/*
 * Defines three constant tables of the data kind: the head record, the container rows and the
 * permitted characters. All are constexpr, so the compiler computes them and no start-up order
 * matters. The constructor of Meta_olva_q71_2022 hands the first two to the runtime model and
 * builds its ZulaessigeZeichen from the third. The header included here is needed for linking: its
 * extern declarations give the constants external linkage, which constexpr alone would not. The
 * character ranges must add up to ANZAHL_ZULAESSIGE_ZEICHEN, here 97 up to 0x7E, 83 from 0xA1 to
 * 0xFF and 8 above, or compilation stops at a throw in zeichenAusBereichen.
 */
#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/TableBuilders.h"

namespace olva_q71_2022 {

using dravelrules_51_0::MetaContainerDefinition;
using dravelrules_51_0::MetaKopfDefinition;

// Designated initializers have to keep the member order of MetaKopfDefinition. The year stands
// here several times, as a number in vz and referenzJahr and as text in appVersion and both
// namespaces, and nothing checks that they agree. The same holds for "Q71", which the constructor
// of Meta_olva_q71_2022 also passes to its KXMLReader as a separate literal.
constexpr MetaKopfDefinition META_KOPF{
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
    .kXMLRootGroupLevelAsRoot = false,
    .kXMLRootElementName = "Q71",
    .kXMLSchemaSpecificationVersion = "2.0",
    .dvlNamespace = "urn:olva:ust:q71:2022",
    .anhaengeVersion = "1",
    .anhaengeNamespace = "urn:olva:ust:q71:2022:anhaenge",
    .a12dv = true,
    .annotationen = nullptr,
    .reserviert = 0,
};

namespace {

// Path and maximum occurrences; no container of this data kind has index
// fields, a USB maximum, a USB index field or annotations.
constexpr MetaContainerDefinition container(const char* pfad, int maxIndex = 1) {
    // The values are matched to the members of MetaContainerDefinition by position, so a
    // reordering there must be repeated here. Only pfad and maxIndex vary: container("/UN") yields
    // a maximum of 1, while a second argument of 99 replaces it.
    return {pfad, maxIndex, "", -1, "", nullptr};
}

}  // namespace

// Each parent path comes before its children, under the four roots /USt2A, /UN, /FV and /Vorsatz.
// Only Ang_Grdst and Einz may repeat, up to 99 times. The header declares the array without a
// size, so code that includes it can find the end only by the null path; new rows therefore go
// before the last one. That row is written out because container() would give it a maximum of 1
// instead of -1.
constexpr MetaContainerDefinition META_CONTAINER_TABELLE[] = {
    container("/USt2A"),
    container("/USt2A/Ber_Erkl"),
    container("/USt2A/Allg"),
    container("/USt2A/Allg/Unternehmen"),
    container("/USt2A/Allg/Unternehmen/Adr"),
    container("/USt2A/Allg/Unternehmen/Kontakt"),
    container("/USt2A/Allg/Im_Ausl_ans_Unt"),
    container("/USt2A/Allg/Fiskalvertr"),
    container("/USt2A/Allg/Dauer_Unt_Eig"),
    container("/USt2A/Allg/Best_Art"),
    container("/USt2A/Allg/Verrech"),
    container("/USt2A/Allg/Erg_Ang_Erkl"),
    container("/USt2A/Mitwirk"),
    container("/USt2A/Mitwirk/Kanzlei"),
    container("/USt2A/Mitwirk/Bearb"),
    container("/USt2A/Mitwirk/Adr"),
    container("/USt2A/Mitwirk/Kontakt"),
    container("/USt2A/Mitwirk/Mitwirk_Erkl"),
    container("/USt2A/Kleinuntern"),
    container("/USt2A/Umsaetze"),
    container("/USt2A/Umsaetze/Ums_allg"),
    container("/USt2A/Umsaetze/Ums_erm"),
    container("/USt2A/Umsaetze/Ums_and"),
    container("/USt2A/Umsaetze/Ums_LuF"),
    container("/USt2A/Umsaetze/Wechs_Best_form"),
    container("/USt2A/Umsaetze/Nachst_St_satz_Aend"),
    container("/USt2A/Umsaetze/Ums_Sum"),
    container("/USt2A/Ums_stfrei"),
    container("/USt2A/Ums_stfrei/Mit_VoSt_Abz"),
    container("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ig_Lfg"),
    container("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit"),
    container("/USt2A/Ums_stfrei/Ohne_VoSt_Abz"),
    container("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums"),
    container("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Ges_Ums"),
    container("/USt2A/Ig_Erw"),
    container("/USt2A/Ig_Erw/Stfrei"),
    container("/USt2A/Ig_Erw/Stpfl"),
    container("/USt2A/Ig_Erw/Ig_Erw_Sum"),
    container("/USt2A/Auslag_13a"),
    container("/USt2A/Auslag_13a/Auslag_13a_Sum"),
    container("/USt2A/Ig_Drei"),
    container("/USt2A/Ig_Drei/Lfg_erst_Abn"),
    container("/USt2A/Ig_Drei/Lfg_letzt_Abn"),
    container("/USt2A/Ig_Drei/Ig_Drei_Sum"),
    container("/USt2A/Ums_13b"),
    container("/USt2A/Ums_13b/Ums_13b_Sum"),
    container("/USt2A/Erg_Ang_Ums"),
    container("/USt2A/Abz_VoSt"),
    container("/USt2A/Abz_VoSt/Abz_VoSt_Sum"),
    container("/USt2A/Abz_VoSt/Erg_Ang"),
    container("/USt2A/Ber_VoSt_15a"),
    container("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw"),
    container("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst", 99),
    container("/USt2A/Ber_VoSt_15a/Aend_Verh"),
    container("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh"),
    container("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend"),
    container("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr"),
    container("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/VoSt_Ber_Betr_Sum"),
    container("/USt2A/Berech_USt"),
    container("/USt2A/Berech_USt/Verbl_USt"),
    container("/USt2A/Berech_USt/Zahl_Erstatt"),
    container("/USt2A/Berech_USt/Zahl_Erstatt/Zahl_Info"),
    container("/USt2A/Berech_USt/HinweisUst_Info"),
    container("/UN"),
    container("/UN/Allg"),
    container("/UN/Allg/Bank"),
    container("/UN/Allg/Vollm"),
    container("/UN/Allg/Vollm/Ang_Unterschr"),
    container("/UN/VoSt_Verguet_BZSt"),
    container("/UN/Anrech_Betr"),
    container("/UN/Erg_Ang_Ums"),
    container("/UN/Erg_Ang_Ums/In_stpfl_Ums_ent"),
    container("/FV"),
    container("/FV/Aufst_aller_vertr_Unt"),
    container("/FV/Aufst_aller_vertr_Unt/Einz", 99),
    container("/FV/Aufst_aller_vertr_Unt/Sum"),
    container("/Vorsatz"),
    container("/Vorsatz/Rueckuebermittlung"),
    {nullptr, -1, "", -1, "", nullptr},
};

// Line feed, carriage return and the printable repertoire of ISO 8859-15
// without U+00A0, U+00A9, U+00AD, U+00B6 and U+00B7.
constexpr std::array<int, ANZAHL_ZULAESSIGE_ZEICHEN> ZULAESSIGE_ZEICHEN =
    table_builders::zeichenAusBereichen<ANZAHL_ZULAESSIGE_ZEICHEN>({
        {0x0A, 0x0A}, {0x0D, 0x0D}, {0x20, 0x7E},
        {0xA1, 0xA3}, {0xA5, 0xA5}, {0xA7, 0xA7}, {0xAA, 0xAC}, {0xAE, 0xB3},
        {0xB5, 0xB5}, {0xB9, 0xBB}, {0xBF, 0xFF},
        {0x152, 0x153}, {0x160, 0x161}, {0x178, 0x178}, {0x17D, 0x17E},
        {0x20AC, 0x20AC},
    });

}  // namespace olva_q71_2022

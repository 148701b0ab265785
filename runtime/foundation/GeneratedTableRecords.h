#pragma once

// Record types of the constant tables that the rule generator emits for a data
// kind (header, containers, fields, format parameters). The meta model and the
// format factory read them; generated code writes them as aggregate
// initialisers. Texts are NUL-terminated UTF-8, integers 32-bit, flags bytes.
// Field order is part of the contract with generated code: do not reorder.

#include <type_traits>

namespace dravelrules_51_0 {

// One (key, value) pair of an annotation list. A list is an array of pairs
// ended by a pair whose key is null; a null value reads as the empty text.
struct AnnotationDefinition {
    const char* key;
    const char* value;
};

// Header record of a data kind (one per data kind).
struct MetaKopfDefinition {
    const char* runtimeVersion;
    int dezimaltrenner;            // character code; only the low byte is read
    const char* datenart;
    int vz;                        // 0: none
    int referenzJahr;              // only the low 16 bits are read
    const char* appVersion;        // may be null
    const char* anwendung;
    const char* version;
    const char* branchUrsprung;
    bool vzBasiert;
    bool kXMLRootGroupLevelAsRoot;
    const char* kXMLRootElementName;
    const char* kXMLSchemaSpecificationVersion;
    const char* dvlNamespace;
    const char* anhaengeVersion;
    const char* anhaengeNamespace;
    bool a12dv;
    const AnnotationDefinition* annotationen;  // null: none
    int reserviert;
};

// One Sachbereich/Kennzahl entry of a field.
struct SbKzDefinition {
    int indexPositionen[5];        // -1: any
    const char* sachbereich;
    const char* kennzahl;
};

// One field. A block of fields ends with a record whose pfadName is null;
// the field table is a null-terminated list of pointers to blocks.
struct MetaFeldDefinition {
    int nummer;                    // 0-based position in the table
    const char* uniqueName;
    const char* pfadName;
    int maxZeile;
    int formatTyp;                 // 0 to 9, selects the FormatParameter layout
    const void* formatParameter;   // FormatParameter record of that layout
    const char* formatKennzeichen;
    const char* sonderdruck;
    const char* eingefuegtKennzeichen;
    const char* vordruckZeilennummer;
    bool transientField;
    bool explicitlyMandatory;
    const char* indexFieldRequired4SbKzQuery;  // may be null
    bool indexField;
    int hierarchyLevel4UsbMapping;
    int sbKzRepetition1Anzahl;
    const int* sbKzRepetition1;    // null: none
    int sbKzAnzahl;
    const SbKzDefinition* sbKz;    // null: none
    const char* customErrorMessageForRequired;  // read only when explicitlyMandatory
    const AnnotationDefinition* annotationen;   // null: none
};

// One container. The table ends with a record whose path is null; parents
// come before their children.
struct MetaContainerDefinition {
    const char* pfad;
    int maxIndex;                  // 0: none
    const char* indexFelder;       // comma-separated names or paths; null or empty: none
    int maxUsb;                    // -1: none
    const char* usbIndexFeld;      // read for root containers only
    const AnnotationDefinition* annotationen;  // null: none
};

// FormatParameter layouts, one per format type code. formatTyp is the code a
// field record carries when it points to a record of that layout.

struct FormatParameterZahl {
    static constexpr int formatTyp = 0;
    bool vorzeichenErlaubt;
    bool nullErlaubt;
    bool fuehrendeNullenErlaubt;
    int vorkommastellen;           // -1: no limit
    int nachkommastellen;          // -1: not given
    int maxNachkommastellen;       // -1: not given
    int minLaenge;                 // -1: none
    int minLaengeAttribut;
    int maxLaenge;                 // -1: none
    int maxLaengeAttribut;
    bool geldBetrag;
    const char* minWert;           // decimal text; empty: none
    const char* maxWert;           // decimal text; empty: none
};

struct FormatParameterString {
    static constexpr int formatTyp = 1;
    int minLaenge;                 // checked; -1 or 0: none
    int maxLaenge;                 // checked; -1 or 0: none
    int minLaengeMeta;             // as the meta field reports it
    int maxLaengeMeta;
    const char* muster;            // empty: none
    const char* musterFehlertext;  // may hold "$Feld$" and "$Feld.Wert$"
    bool zeilenumbruchErlaubt;
    bool ohnePruefung;
};

struct FormatParameterDatum {
    static constexpr int formatTyp = 2;
    const char* muster;
    bool zusatzPruefung;           // years before 1900 are formal errors
    int teilbekanntArt;            // 0 Bekannt, 1 TagOptional, 2 MonatOptional, 3 JahrOptional
};

struct FormatParameterDatumBereich {
    static constexpr int formatTyp = 3;
    const char* muster;
    bool zusatzPruefung;
    const char* trenner;
    int jahrOption;                // 0 none, 1 end in next year, 2 start in previous year
};

struct FormatParameterJa {
    static constexpr int formatTyp = 4;
    const char* wertWahr;
};

struct FormatParameterJaNein {
    static constexpr int formatTyp = 5;
    const char* wertWahr;
    const char* wertFalsch;
};

struct FormatParameterVordefiniert {
    static constexpr int formatTyp = 6;
    int minLaenge;
    int maxLaenge;
    const char* typName;
};

// Lists of texts below are null-terminated arrays.
struct FormatParameterEnumeration {
    static constexpr int formatTyp = 7;
    const char* fehlertext;
    const char* const* werte;
    const char* const* anzeigeWerte;     // may be null
    const char* const* spaltenNamen;     // may be null
    const char* const* spaltenWerte;     // value i, column d: entry i * columns + d
    const char* sValue;
};

struct FormatParameterOffeneEnumeration {
    static constexpr int formatTyp = 8;
    int maxLaenge;
    const char* const* werte;            // may be null
};

struct FormatParameterTabellenEnumeration {
    static constexpr int formatTyp = 9;
    const char* fehlertext;
    const char* tabellenName;
    const char* schluesselSpalte;
    const char* const* kategorieSpalten; // may be null
};

namespace generated_records_detail {
template <class... T>
inline constexpr bool allPlainAggregates =
    ((std::is_aggregate_v<T> && std::is_standard_layout_v<T> &&
      std::is_trivially_destructible_v<T>) && ...);
}

static_assert(generated_records_detail::allPlainAggregates<
    AnnotationDefinition, MetaKopfDefinition, SbKzDefinition, MetaFeldDefinition,
    MetaContainerDefinition, FormatParameterZahl, FormatParameterString,
    FormatParameterDatum, FormatParameterDatumBereich, FormatParameterJa,
    FormatParameterJaNein, FormatParameterVordefiniert, FormatParameterEnumeration,
    FormatParameterOffeneEnumeration, FormatParameterTabellenEnumeration>);

}  // namespace dravelrules_51_0

#pragma once

// Compile-time helpers for writing the generated tables compactly: a field row
// is given by its path, its format parameter set (which fixes the format code)
// and the few values that differ between rows; numbers, unique names and the
// end markers are derived, so they cannot drift from the rows.

#include "runtime/foundation/GeneratedTableRecords.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace olva_q71_2022::table_builders {

using dravelrules_51_0::AnnotationDefinition;
using dravelrules_51_0::MetaFeldDefinition;
using dravelrules_51_0::SbKzDefinition;

// A Kennzahl text usable as a template argument: kz<"110"> is the one
// SbKz entry of Sachbereich "11" with that Kennzahl for every index.
template <std::size_t N>
struct KennzahlText {
    char text[N]{};
    constexpr KennzahlText(const char (&s)[N]) { std::copy_n(s, N, text); }
};

template <KennzahlText K>
inline constexpr SbKzDefinition sbKzEintrag{{-1, -1, -1, -1, -1}, "11", K.text};

// The SbKz list of a row: none, or the one entry of kz<...>.
struct SbKzListe {
    const SbKzDefinition* eintraege = nullptr;
    int anzahl = 0;
};

template <KennzahlText K>
inline constexpr SbKzListe kz{&sbKzEintrag<K>, 1};

// Marks that only a few rows carry.
struct Marken {
    const char* eingefuegt = "";
    bool transient = false;
    const AnnotationDefinition* annotationen = nullptr;
};

// The text after the last '/', pointing into the path itself.
constexpr const char* letzterPfadteil(const char* pfad) {
    const char* name = pfad;
    for (const char* p = pfad; *p != '\0'; ++p) {
        if (*p == '/') name = p + 1;
    }
    return name;
}

template <class FormatParameter>
constexpr MetaFeldDefinition feld(const char* pfad, const FormatParameter& format,
                                  const char* vordruckZeile = "",
                                  SbKzListe sbKz = {}, Marken marken = {}) {
    return MetaFeldDefinition{
        .nummer = -1,  // set by nummeriert
        .uniqueName = letzterPfadteil(pfad),
        .pfadName = pfad,
        .maxZeile = 1,
        .formatTyp = FormatParameter::formatTyp,
        .formatParameter = &format,
        .formatKennzeichen = "",
        .sonderdruck = "",
        .eingefuegtKennzeichen = marken.eingefuegt,
        .vordruckZeilennummer = vordruckZeile,
        .transientField = marken.transient,
        .explicitlyMandatory = false,
        .indexFieldRequired4SbKzQuery = nullptr,
        .indexField = false,
        .hierarchyLevel4UsbMapping = -1,
        .sbKzRepetition1Anzahl = 0,
        .sbKzRepetition1 = nullptr,
        .sbKzAnzahl = sbKz.anzahl,
        .sbKz = sbKz.eintraege,
        .customErrorMessageForRequired = "",
        .annotationen = marken.annotationen,
    };
}

// Numbers the rows by position and appends the end-of-block row.
template <std::size_t N>
constexpr std::array<MetaFeldDefinition, N + 1> nummeriert(const std::array<MetaFeldDefinition, N>& felder) {
    std::array<MetaFeldDefinition, N + 1> block{};
    for (std::size_t i = 0; i < N; ++i) {
        block[i] = felder[i];
        block[i].nummer = static_cast<int>(i);
    }
    block[N] = MetaFeldDefinition{};
    block[N].nummer = -1;
    return block;
}

struct ZeichenBereich {
    int von;
    int bis;
};

// Expands ascending, disjoint code-point ranges; N must be the exact total.
template <std::size_t N, std::size_t B>
constexpr std::array<int, N> zeichenAusBereichen(const ZeichenBereich (&bereiche)[B]) {
    std::array<int, N> zeichen{};
    std::size_t n = 0;
    int letztes = -1;
    for (const ZeichenBereich& b : bereiche) {
        if (b.von <= letztes || b.bis < b.von) throw "ranges must be ascending and disjoint";
        for (int c = b.von; c <= b.bis; ++c) {
            if (n == N) throw "more code points than declared";
            zeichen[n++] = c;
        }
        letztes = b.bis;
    }
    if (n != N) throw "fewer code points than declared";
    return zeichen;
}

}  // namespace olva_q71_2022::table_builders

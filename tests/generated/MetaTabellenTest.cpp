/*
 * Checks the generated tables directly, without going through the model object. The tables carry
 * no length and end in null entries, so small helpers walk them into vectors or look up a row by
 * id. Each field row points to an untyped parameter set whose real type follows from the row's
 * format code, and one template helper ties the two together. Some tests sweep all rows for
 * structure, order and totals, while others compare chosen rows with literal expectations. A
 * change to the tables therefore usually needs both a total and a sample adjusted.
 */
#include "generated/MetaTabellen_olva_q71_2022.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace dravelrules_51_0;
using namespace olva_q71_2022;

// Flattens two levels: the outer array lists blocks and ends in a null pointer, and each block
// ends in a row whose pfadName is null. The result holds pointers into the tables, not copies, so
// they stay usable after the vector is gone.
std::vector<const MetaFeldDefinition*> alleFelder() {
    std::vector<const MetaFeldDefinition*> felder;
    for (const MetaFeldDefinition* const* block = META_FELD_TABELLE; *block != nullptr; ++block) {
        for (const MetaFeldDefinition* f = *block; f->pfadName != nullptr; ++f) felder.push_back(f);
    }
    return felder;
}

std::vector<std::string> alleContainer() {
    std::vector<std::string> pfade;
    // The row with a null pfad is the end marker and must not be turned into a string, so the test
    // comes before the copy.
    for (const MetaContainerDefinition* c = META_CONTAINER_TABELLE; c->pfad != nullptr; ++c) {
        pfade.emplace_back(c->pfad);
    }
    return pfade;
}

// Searches linearly by unique id. A misspelt id throws with the id as message, which names the
// culprit in the test output. The returned reference points into the table and outlives the
// temporary vector.
const MetaFeldDefinition& feld(std::string_view id) {
    for (const MetaFeldDefinition* f : alleFelder()) {
        if (id == f->uniqueName) return *f;
    }
    throw std::out_of_range(std::string(id));
}

// Cuts off the last path step: "/USt2A/Allg" gives "/USt2A". A root such as "/USt2A" has its only
// slash at position 0 and gives an empty string, which the container test uses to recognise roots.
std::string elternPfad(const std::string& pfad) { return pfad.substr(0, pfad.rfind('/')); }

// formatParameter is an untyped pointer, so the cast is valid only if the row's code equals the
// one declared by P. Reading a set through this helper therefore also checks the row's format
// code.
template <class P>
const P& parameter(const MetaFeldDefinition& f) {
    EXPECT_EQ(f.formatTyp, P::formatTyp) << f.uniqueName;
    return *static_cast<const P*>(f.formatParameter);
}

TEST(MetaKopf, HoldsTheValuesOfTheDataKind) {
    EXPECT_STREQ(META_KOPF.runtimeVersion, "51.0.0");
    // The mask keeps the low byte and makes the operand an int, so a failure prints a number; 44
    // is the character code of the comma.
    EXPECT_EQ(META_KOPF.dezimaltrenner & 0xFF, 44);
    EXPECT_STREQ(META_KOPF.datenart, "Q71");
    EXPECT_EQ(META_KOPF.vz, 2022);
    EXPECT_EQ(META_KOPF.referenzJahr & 0xFFFF, 2022);
    EXPECT_STREQ(META_KOPF.appVersion, "2022");
    EXPECT_STREQ(META_KOPF.anwendung, "Olva");
    EXPECT_STREQ(META_KOPF.version, "15.0");
    EXPECT_STREQ(META_KOPF.branchUrsprung, "");
    EXPECT_TRUE(META_KOPF.vzBasiert);
    EXPECT_FALSE(META_KOPF.kXMLRootGroupLevelAsRoot);
    EXPECT_STREQ(META_KOPF.kXMLRootElementName, "Q71");
    EXPECT_STREQ(META_KOPF.kXMLSchemaSpecificationVersion, "2.0");
    EXPECT_STREQ(META_KOPF.dvlNamespace, "urn:olva:ust:q71:2022");
    EXPECT_STREQ(META_KOPF.anhaengeVersion, "1");
    EXPECT_STREQ(META_KOPF.anhaengeNamespace, "urn:olva:ust:q71:2022:anhaenge");
    EXPECT_TRUE(META_KOPF.a12dv);
    EXPECT_EQ(META_KOPF.annotationen, nullptr);
}

TEST(MetaContainerTabelle, HasTheFormsContainersParentsFirst) {
    const std::vector<std::string> pfade = alleContainer();
    ASSERT_EQ(pfade.size(), 78u);
    EXPECT_EQ(pfade.front(), "/USt2A");
    EXPECT_EQ(pfade.back(), "/Vorsatz/Rueckuebermittlung");

    std::vector<std::string> wurzeln;
    std::map<std::string, int> jeWurzel;
    for (std::size_t i = 0; i < pfade.size(); ++i) {
        const std::string eltern = elternPfad(pfade[i]);
        if (eltern.empty()) {
            wurzeln.push_back(pfade[i]);
        } else {
            // Only the entries before position i are searched, so a parent that exists but stands
            // later in the table is reported as well as one that does not exist.
            EXPECT_NE(std::find(pfade.begin(), pfade.begin() + i, eltern), pfade.begin() + i)
                << pfade[i] << " comes before its parent";
        }
        // Searching from index 1 skips the leading slash, so "/USt2A/Allg" is counted under
        // "/USt2A". A root has no second slash; find then returns npos and substr keeps the whole
        // path. The four counts add up to 63 + 9 + 4 + 2 = 78.
        ++jeWurzel[pfade[i].substr(0, pfade[i].find('/', 1))];
    }
    EXPECT_EQ(wurzeln, (std::vector<std::string>{"/USt2A", "/UN", "/FV", "/Vorsatz"}));
    EXPECT_EQ(jeWurzel, (std::map<std::string, int>{{"/USt2A", 63}, {"/UN", 9}, {"/FV", 4}, {"/Vorsatz", 2}}));
    // Duplicates collapse in the set, so equal sizes mean that no path occurs twice.
    EXPECT_EQ(std::set<std::string>(pfade.begin(), pfade.end()).size(), pfade.size());
}

TEST(MetaContainerTabelle, RepeatsOnlyTheTwoListsAndSetsNoIndexOrUsbData) {
    const std::set<std::string> wiederholt = {"/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst",
                                              "/FV/Aufst_aller_vertr_Unt/Einz"};
    // Declared outside the loop because its final position, on the end marker, gives the number of
    // rows by pointer difference.
    const MetaContainerDefinition* c = META_CONTAINER_TABELLE;
    for (; c->pfad != nullptr; ++c) {
        // count() on a set is 0 or 1 and serves as the condition: 99 for the two listed paths, 1
        // for the rest.
        EXPECT_EQ(c->maxIndex, wiederholt.count(c->pfad) ? 99 : 1) << c->pfad;
        EXPECT_STREQ(c->indexFelder, "") << c->pfad;
        EXPECT_EQ(c->maxUsb, -1) << c->pfad;
        EXPECT_STREQ(c->usbIndexFeld, "") << c->pfad;
        EXPECT_EQ(c->annotationen, nullptr) << c->pfad;
    }
    EXPECT_EQ(c - META_CONTAINER_TABELLE, 78);
}

TEST(MetaFeldTabelle, HasOneBlockOf216NumberedRows) {
    ASSERT_NE(META_FELD_TABELLE[0], nullptr);
    EXPECT_EQ(META_FELD_TABELLE[1], nullptr);
    const auto felder = alleFelder();
    ASSERT_EQ(felder.size(), 216u);
    // Each row's number equals its position, so inserting or moving a row means renumbering those
    // after it.
    for (std::size_t i = 0; i < felder.size(); ++i) EXPECT_EQ(felder[i]->nummer, static_cast<int>(i));
    EXPECT_STREQ(felder.front()->pfadName, "/USt2A/Ber_Erkl/E3000601");
    EXPECT_STREQ(felder.back()->pfadName, "/Vorsatz/Rueckuebermittlung/AdresseRueckuebermittlung");
}

TEST(MetaFeldTabelle, EveryPathEndsInItsUniqueIdAndLiesInAContainer) {
    const std::vector<std::string> container = alleContainer();
    const std::set<std::string> containerSet(container.begin(), container.end());
    std::set<std::string> ids;
    std::size_t letzteContainerPosition = 0;
    for (const MetaFeldDefinition* f : alleFelder()) {
        const std::string pfad = f->pfadName;
        EXPECT_EQ(pfad.substr(pfad.rfind('/') + 1), f->uniqueName);
        // insert() reports through .second whether the id was new, so the message names the id at
        // its second appearance.
        EXPECT_TRUE(ids.insert(f->uniqueName).second) << "twice: " << f->uniqueName;
        const auto pos = std::find(container.begin(), container.end(), elternPfad(pfad));
        // Stops the test before the position is computed, since the end iterator would give an
        // index that belongs to no container.
        ASSERT_NE(pos, container.end()) << pfad;
        // Rows are grouped by container, containers in table order.
        const auto position = static_cast<std::size_t>(pos - container.begin());
        // Equal positions are fine, because several fields may share a container. Positions 0, 0,
        // 3 pass, whereas 3 followed by 0 would mean that a container's rows are split up or out
        // of order.
        EXPECT_GE(position, letzteContainerPosition) << pfad;
        letzteContainerPosition = position;
    }
}

TEST(MetaFeldTabelle, CountsRowsPerFormatCode) {
    std::map<int, int> zeilen;
    // Collects addresses, so rows count as sharing a parameter set only if they point to the same
    // object; two separate sets with equal contents count as two.
    std::map<int, std::set<const void*>> saetze;
    for (const MetaFeldDefinition* f : alleFelder()) {
        ++zeilen[f->formatTyp];
        saetze[f->formatTyp].insert(f->formatParameter);
        EXPECT_NE(f->formatParameter, nullptr) << f->uniqueName;
    }
    // The row counts add up to all 216 rows, while the 41 distinct sets below show how much is
    // shared: the 123 rows of code 0 use just 6 sets.
    EXPECT_EQ(zeilen, (std::map<int, int>{{0, 123}, {1, 56}, {2, 1}, {3, 2}, {4, 23}, {5, 2}, {6, 7}, {7, 2}}));
    std::map<int, int> saetzeJeCode;
    std::size_t alleSaetze = 0;
    for (const auto& [code, s] : saetze) {
        saetzeJeCode[code] = static_cast<int>(s.size());
        alleSaetze += s.size();
    }
    EXPECT_EQ(alleSaetze, 41u);
    EXPECT_EQ(saetzeJeCode, (std::map<int, int>{{0, 6}, {1, 22}, {2, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 6}, {7, 2}}));
}

TEST(MetaFeldTabelle, CommonValuesHoldInEveryRow) {
    for (const MetaFeldDefinition* f : alleFelder()) {
        SCOPED_TRACE(f->uniqueName);
        EXPECT_EQ(f->maxZeile, 1);
        EXPECT_STREQ(f->formatKennzeichen, "");
        EXPECT_STREQ(f->sonderdruck, "");
        EXPECT_FALSE(f->explicitlyMandatory);
        EXPECT_EQ(f->indexFieldRequired4SbKzQuery, nullptr);
        EXPECT_FALSE(f->indexField);
        EXPECT_EQ(f->hierarchyLevel4UsbMapping, -1);
        EXPECT_EQ(f->sbKzRepetition1Anzahl, 0);
        EXPECT_EQ(f->sbKzRepetition1, nullptr);
        EXPECT_STREQ(f->customErrorMessageForRequired, "");
        // The count and the pointer must agree: 1 with an entry, 0 with null. No row has more than
        // one entry.
        EXPECT_EQ(f->sbKzAnzahl, f->sbKz != nullptr ? 1 : 0);
    }
}

TEST(MetaFeldTabelle, MarksKennzahlenAndLinesWhereTheFormHasThem) {
    std::map<std::string, std::set<std::string>> eingefuegt;
    std::set<std::string> transient, annotiert;
    int mitKennzahl = 0, mitZeile = 0;
    for (const MetaFeldDefinition* f : alleFelder()) {
        // Looks at the first character to skip empty marks, so the map gets a key only for marks
        // that really occur.
        if (*f->eingefuegtKennzeichen != '\0') eingefuegt[f->eingefuegtKennzeichen].insert(f->uniqueName);
        if (f->transientField) transient.insert(f->uniqueName);
        if (f->annotationen != nullptr) {
            annotiert.insert(f->uniqueName);
            EXPECT_STREQ(f->annotationen[0].key, "A12_TDG_UNFILLABLE_OK");
            EXPECT_STREQ(f->annotationen[0].value, "");
            // The annotation list ends in an entry with a null key; finding it at index 1 proves
            // that there is exactly one annotation.
            EXPECT_EQ(f->annotationen[1].key, nullptr);
        }
        if (f->sbKz != nullptr) {
            ++mitKennzahl;
            for (int i : f->sbKz->indexPositionen) EXPECT_EQ(i, -1);
            EXPECT_STREQ(f->sbKz->sachbereich, "11");
            EXPECT_GT(std::string_view(f->sbKz->kennzahl).size(), 0u);
        }
        if (*f->vordruckZeilennummer != '\0') ++mitZeile;
    }
    EXPECT_EQ(eingefuegt["E"], (std::set<std::string>{
        "E3002507", "Unterfallart", "Vorgang", "StNr", "ID", "IDEhefrau", "Zeitraum", "AbsName", "AbsStr",
        "AbsPlz", "AbsOrt", "Copyright", "OrdNrArt", "Bescheid", "ArtRueckuebermittlung",
        "SchluesselRueckuebermittlung", "AdresseRueckuebermittlung"}));
    EXPECT_EQ(eingefuegt["J"], (std::set<std::string>{"Ordnungsbegriff", "TeleNummer", "Bundesfinanzamtsnummer"}));
    EXPECT_EQ(eingefuegt["P"], (std::set<std::string>{"Informationsteil", "HinweisUStBescheid"}));
    // The lookups above create a missing key with an empty set, so a missing mark fails there.
    // What this size check adds is that no fourth mark exists.
    EXPECT_EQ(eingefuegt.size(), 3u);
    EXPECT_EQ(transient, (std::set<std::string>{"Informationsteil", "HinweisUStBescheid", "Bundesfinanzamtsnummer"}));
    EXPECT_EQ(annotiert, (std::set<std::string>{"ID", "IDEhefrau"}));
    EXPECT_EQ(mitKennzahl, 86);
    EXPECT_EQ(mitZeile, 186);
}

TEST(MetaFeldTabelle, SampleRowsCarryLineAndKennzahl) {
    struct Fall {
        const char* id;
        const char* zeile;
        const char* kennzahl;  // nullptr: none
    };
    const Fall faelle[] = {
        {"E3000601", "6", "110"},   {"E3002301", "33", "238"}, {"E3003303", "38", "177"},
        {"E3003304", "38", nullptr}, {"E3006201", "122", "320"}, {"E3011401", "169", "820"},
        {"E3201101", "19", "870"},  {"E3300204", "1", nullptr}, {"E3002509", "", nullptr},
        {"StNr", "", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const MetaFeldDefinition& f = feld(fall.id);
        EXPECT_STREQ(f.vordruckZeilennummer, fall.zeile);
        if (fall.kennzahl == nullptr) {
            EXPECT_EQ(f.sbKz, nullptr);
        } else {
            // Must stop the test here, because the next statement reads through the pointer.
            ASSERT_NE(f.sbKz, nullptr);
            EXPECT_STREQ(f.sbKz->kennzahl, fall.kennzahl);
        }
    }
}

TEST(FormatParameter, NumberSets) {
    struct Fall {
        const char* id;
        bool vorzeichen;
        int vorkomma, nachkomma, minAttribut, maxAttribut;
        bool geld;
        const char* maxWert;
    };
    // With two decimals the maximum adds up from its parts: E3003304 allows 12 digits, a
    // separator, 2 decimals and a sign, giving 16; E3102901 has no sign and gets 15. Both minimums
    // of 4 fit one digit, the separator and 2 decimals. E3002301 does not follow the sum: it stays
    // at 5 although a sign is allowed.
    const Fall faelle[] = {
        {"E3002301", true, 5, 0, 1, 5, true, "22000"},  // P12
        {"E3002401", true, 12, 0, 1, 13, true, ""},     // P13
        {"E3003304", true, 12, 2, 4, 16, true, ""},     // P14
        {"E3102901", false, 12, 2, 4, 15, true, ""},    // P15
        {"E3106101", false, 12, 0, 1, 12, true, ""},    // P16
        {"E3007404", false, -1, 2, 4, 16, false, ""},   // P18
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const auto& p = parameter<FormatParameterZahl>(feld(fall.id));
        EXPECT_EQ(p.vorzeichenErlaubt, fall.vorzeichen);
        EXPECT_TRUE(p.nullErlaubt);
        EXPECT_FALSE(p.fuehrendeNullenErlaubt);
        EXPECT_EQ(p.vorkommastellen, fall.vorkomma);
        EXPECT_EQ(p.nachkommastellen, fall.nachkomma);
        // Both decimal limits are equal in these sets, so one expected column serves for the two.
        EXPECT_EQ(p.maxNachkommastellen, fall.nachkomma);
        EXPECT_EQ(p.minLaengeAttribut, fall.minAttribut);
        EXPECT_EQ(p.maxLaengeAttribut, fall.maxAttribut);
        EXPECT_EQ(p.geldBetrag, fall.geld);
        EXPECT_STREQ(p.minWert, "");
        EXPECT_STREQ(p.maxWert, fall.maxWert);
    }
    // minLaenge and maxLaenge are separate from the attribute lengths checked above: the first set
    // repeats its 1 and 5 here, while the second holds -1 for both although its attribute lengths
    // are 4 and 16.
    const auto& p12 = parameter<FormatParameterZahl>(feld("E3002301"));
    EXPECT_EQ(p12.minLaenge, 1);
    EXPECT_EQ(p12.maxLaenge, 5);
    const auto& p14 = parameter<FormatParameterZahl>(feld("E3003304"));
    EXPECT_EQ(p14.minLaenge, -1);
    EXPECT_EQ(p14.maxLaenge, -1);
}

TEST(FormatParameter, TextSets) {
    // Two pairs of lengths are kept because they can differ within one set: AbsPlz has -1 and 5 in
    // the first pair but 5 and 5 in the second.
    struct Fall {
        const char* id;
        int minLaenge, maxLaenge, minMeta, maxMeta;
        const char* muster;
        const char* fehlertextAnfang;
    };
    const Fall faelle[] = {
        {"E3000901", -1, 999, 1, 999, "", ""},                                   // P02
        {"E3001203", -1, 4, 1, 4, "[0-9]+", "Das Feld '$Feld$' darf nur Ziffern"},  // P03
        {"E3001403", 5, 5, 5, 5, "\\d+", "Das Feld '$Feld$' zum Postfach"},     // P06
        {"E3200902", -1, 10, 1, 10, "[0-9]+[0-9. -]*", "Die Kontonummer im Feld $Feld$"},  // P22
        {"Unterfallart", 2, 2, 2, 2, "50", "Bei der Umsatzsteuererklärung ist die Unterfallart \"50\""},
        {"Ordnungsbegriff", 13, 13, 13, 13, "", ""},                             // P28
        {"Zeitraum", 4, 4, 4, 4, "[0-9]+", "Der Veranlagungszeitraum"},          // P30
        {"AbsPlz", -1, 5, 5, 5, "[0-9]{5}", "Die Angabe der Absenderangabe \"Postleitzahl\""},
        {"TeleNummer", 3, 3, 3, 3, "([A-Z]|[0-9]){3}", "Der angegebene Wert im Feld $Feld$"},
        {"OrdNrArt", 1, 1, 1, 1, "S|O", "Aktuell werden nur die Werte \"S\""},
        {"SchluesselRueckuebermittlung", 1, 2997, 1, 2997, "", ""},              // P40
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const auto& p = parameter<FormatParameterString>(feld(fall.id));
        EXPECT_EQ(p.minLaenge, fall.minLaenge);
        EXPECT_EQ(p.maxLaenge, fall.maxLaenge);
        EXPECT_EQ(p.minLaengeMeta, fall.minMeta);
        EXPECT_EQ(p.maxLaengeMeta, fall.maxMeta);
        EXPECT_STREQ(p.muster, fall.muster);
        // Only the beginning of the message is compared, so later wording can change without
        // failing here. An empty expected beginning matches any text.
        EXPECT_TRUE(std::string_view(p.musterFehlertext).starts_with(fall.fehlertextAnfang)) << p.musterFehlertext;
    }
    for (const MetaFeldDefinition* f : alleFelder()) {
        // The code has to be checked before the cast, because the other rows point to parameter
        // sets of different types.
        if (f->formatTyp != FormatParameterString::formatTyp) continue;
        const auto& p = *static_cast<const FormatParameterString*>(f->formatParameter);
        EXPECT_FALSE(p.zeilenumbruchErlaubt) << f->uniqueName;
        EXPECT_FALSE(p.ohnePruefung) << f->uniqueName;
        // Compares two truth values: a pattern and its error message are either both present or
        // both empty, so adding one without the other fails.
        EXPECT_EQ(*p.muster == '\0', *p.musterFehlertext == '\0') << f->uniqueName;
    }
}

TEST(FormatParameter, BoxDateAndPredefinedSets) {
    EXPECT_STREQ(parameter<FormatParameterJa>(feld("E3000601")).wertWahr, "1");
    EXPECT_STREQ(parameter<FormatParameterJa>(feld("E3007801")).wertWahr, "X");
    std::map<std::string, int> jaWerte;
    for (const MetaFeldDefinition* f : alleFelder()) {
        if (f->formatTyp == FormatParameterJa::formatTyp) {
            ++jaWerte[static_cast<const FormatParameterJa*>(f->formatParameter)->wertWahr];
        }
    }
    // The counts add up to 23 rows. A new row of this type has to be entered under the value it
    // writes when ticked.
    EXPECT_EQ(jaWerte, (std::map<std::string, int>{{"1", 10}, {"X", 13}}));

    for (const char* id : {"E3201101", "Bescheid"}) {
        const auto& p = parameter<FormatParameterJaNein>(feld(id));
        EXPECT_STREQ(p.wertWahr, "1");
        EXPECT_STREQ(p.wertFalsch, "2");
    }

    const auto& datum = parameter<FormatParameterDatum>(feld("E3007402"));
    EXPECT_STREQ(datum.muster, "dd.MM.yyyy");
    EXPECT_TRUE(datum.zusatzPruefung);
    EXPECT_EQ(datum.teilbekanntArt, 0);
    for (const char* id : {"E3001401", "E3001501"}) {
        const auto& bereich = parameter<FormatParameterDatumBereich>(feld(id));
        EXPECT_STREQ(bereich.muster, "dd.MM");
        EXPECT_TRUE(bereich.zusatzPruefung);
        EXPECT_STREQ(bereich.trenner, "-");
        EXPECT_EQ(bereich.jahrOption, 0);
    }

    struct Vordefiniert {
        const char* id;
        int min, max;
        const char* typ;
    };
    const Vordefiniert typen[] = {
        {"E3201001", 5, 34, "IBAN"}, {"E3201002", 8, 11, "BIC"}, {"StNr", 13, 13, "Steuernummer"},
        {"ID", 11, 11, "IDNr"}, {"IDEhefrau", 11, 11, "IDNr"},
        {"Bundesfinanzamtsnummer", 4, 4, "Bundesfinanzamtsnummer"},
        {"AdresseRueckuebermittlung", 1, 290, "EMail"},
    };
    for (const Vordefiniert& t : typen) {
        SCOPED_TRACE(t.id);
        const auto& p = parameter<FormatParameterVordefiniert>(feld(t.id));
        EXPECT_EQ(p.minLaenge, t.min);
        EXPECT_EQ(p.maxLaenge, t.max);
        EXPECT_STREQ(p.typName, t.typ);
    }
}

// Copies a list that ends in a null pointer. A null list is accepted too and gives an empty
// vector, so callers need no check of their own.
std::vector<std::string> texte(const char* const* liste) {
    std::vector<std::string> t;
    for (; liste != nullptr && *liste != nullptr; ++liste) t.emplace_back(*liste);
    return t;
}

TEST(FormatParameter, EnumerationSets) {
    const auto& bestArt = parameter<FormatParameterEnumeration>(feld("E3002203"));
    EXPECT_EQ(texte(bestArt.werte), (std::vector<std::string>{"1", "2", "3"}));
    const auto anzeige = texte(bestArt.anzeigeWerte);
    // Guards the access to index 1 that follows. Values and display texts belong together by
    // position, so the text at index 1 goes with the value "2".
    ASSERT_EQ(anzeige.size(), 3u);
    EXPECT_EQ(anzeige[1], "vereinnahmten Entgelten (§ 20 UStG)");
    // The placeholder $Feld$ stands unreplaced in the table. The texts are compared byte by byte,
    // so umlauts match only if this source and the table use the same encoding.
    EXPECT_STREQ(bestArt.fehlertext,
                 "Bitte wählen Sie im Feld '$Feld$' einen zulässigen Wert aus. Es sind die Werte \"1\", \"2\" "
                 "oder \"3\" erlaubt.");

    const auto& vorgang = parameter<FormatParameterEnumeration>(feld("Vorgang"));
    EXPECT_EQ(texte(vorgang.werte), (std::vector<std::string>{"01"}));
    EXPECT_EQ(texte(vorgang.anzeigeWerte), (std::vector<std::string>{"Veranlagung"}));
    EXPECT_STREQ(vorgang.fehlertext, "Bei der Umsatzsteuererklärung ist im Feld '$Feld$' nur der Wert \"01\" zulässig.");

    for (const auto* p : {&bestArt, &vorgang}) {
        EXPECT_EQ(p->spaltenNamen, nullptr);
        EXPECT_EQ(p->spaltenWerte, nullptr);
        EXPECT_STREQ(p->sValue, "");
    }
}

TEST(ZulaessigeZeichen, AscendingSetOfTheAllowedRepertoire) {
    EXPECT_TRUE(std::is_sorted(ZULAESSIGE_ZEICHEN.begin(), ZULAESSIGE_ZEICHEN.end()));
    // is_sorted accepts equal neighbours; finding none here makes the order strictly ascending, so
    // the set built next loses no entry.
    EXPECT_EQ(std::adjacent_find(ZULAESSIGE_ZEICHEN.begin(), ZULAESSIGE_ZEICHEN.end()), ZULAESSIGE_ZEICHEN.end());
    const std::set<int> zeichen(ZULAESSIGE_ZEICHEN.begin(), ZULAESSIGE_ZEICHEN.end());
    for (int c : {0x0A, 0x0D, 0x20, 0x7E, 0xDF, 0xFF, 0x20AC}) EXPECT_TRUE(zeichen.count(c)) << std::hex << c;
    for (int c : {0x00, 0x09, 0x7F, 0xA0, 0xA4, 0xA9, 0xAD, 0xB4, 0xB6, 0xB7, 0xB8, 0xBC, 0xBE}) {
        EXPECT_FALSE(zeichen.count(c)) << std::hex << c;
    }
    // upper_bound(0xFF) starts at the first code greater than 0xFF, leaving 0xFF itself out. The
    // comparison is exact, so any further character beyond Latin-1 must be added here.
    std::set<int> ueberFF(zeichen.upper_bound(0xFF), zeichen.end());
    EXPECT_EQ(ueberFF, (std::set<int>{0x152, 0x153, 0x160, 0x161, 0x178, 0x17D, 0x17E, 0x20AC}));
}

}  // namespace

/*
 * Lays out the fields of the data kind as compile-time constants that need no set-up at run time.
 * The format parameter sets come first, because each row names the set its value has to meet.
 * `feld` makes one row from path, set, form line, Kennzahl and marks, `nummeriert` turns the rows
 * into one array, and `META_FELD_TABELLE` publishes that array's start. Rows share sets, so
 * editing a set changes the rule for every row naming it; a field that needs a different limit
 * needs a set of its own.
 */
#include "generated/MetaTabellen_olva_q71_2022.h"
#include "generated/TableBuilders.h"

namespace olva_q71_2022 {

using dravelrules_51_0::AnnotationDefinition;
using dravelrules_51_0::FormatParameterDatum;
using dravelrules_51_0::FormatParameterDatumBereich;
using dravelrules_51_0::FormatParameterEnumeration;
using dravelrules_51_0::FormatParameterJa;
using dravelrules_51_0::FormatParameterJaNein;
using dravelrules_51_0::FormatParameterString;
using dravelrules_51_0::FormatParameterVordefiniert;
using dravelrules_51_0::FormatParameterZahl;
using dravelrules_51_0::MetaFeldDefinition;
using table_builders::feld;
using table_builders::kz;

namespace {

// Format parameter sets P01 to P41; rows sharing a set share one record.

// Numbers: sign, zero, leading zeros allowed; digits before the separator,
// decimals, maximum decimals, check minimum length, "MinLaenge", check maximum
// length, "MaxLaenge"; money amount; minimum value, maximum value.
constexpr FormatParameterZahl P12{true, true, false, 5, 0, 0, 1, 1, 5, 5, true, "", "22000"};
// Whole amounts with sign. The reported maximum of 13 is 12 digits plus one place for the sign;
// the two check lengths are -1, so 13 stands only in the reported limit. This set serves the bulk
// of the whole-number rows, so a change here reaches far.
constexpr FormatParameterZahl P13{true, true, false, 12, 0, 0, -1, 1, -1, 13, true, "", ""};
// Signed amounts with exactly two decimals, as decimals and maximum decimals are both 2. The
// reported lengths follow from that: at least 4 as in "0,00", at most 16 from 12 digits,
// separator, 2 decimals and sign.
constexpr FormatParameterZahl P14{true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
// As P14 but without a sign, so the longest value is one shorter: 12 + 1 + 2 = 15. A row moved
// from P14 to this set no longer takes negative amounts.
constexpr FormatParameterZahl P15{false, true, false, 12, 2, 2, -1, 4, -1, 15, true, "", ""};
// As P13 without a sign, hence 12 instead of 13. Only E3106101 uses it.
constexpr FormatParameterZahl P16{false, true, false, 12, 0, 0, -1, 1, -1, 12, true, "", ""};
// Two decimals and no sign, but not marked as a money amount, and with -1 in place of a digit
// count before the separator. The reported maximum of 16 therefore can't be derived from the
// digits as in P14 and P15. Only E3007404 uses it.
constexpr FormatParameterZahl P18{false, true, false, -1, 2, 2, -1, 4, -1, 16, false, "", ""};

// Texts: check minimum and maximum length, reported minimum and maximum
// length, pattern, pattern message, line breaks allowed, without check.
constexpr const char* NUR_ZIFFERN = "Das Feld '$Feld$' darf nur Ziffern enthalten.";
// The general text set: no pattern, at most 999 characters. The check minimum is -1 while the
// reported minimum is 1; the two pairs are separate values, so a new limit has to be entered in
// both.
constexpr FormatParameterString P02{-1, 999, 1, 999, "", "", false, false};
// At most four characters, digits only: "12" fits, "12a" does not. The address rows pair it with
// P04 for a part that may hold other characters.
constexpr FormatParameterString P03{-1, 4, 1, 4, "[0-9]+", NUR_ZIFFERN, false, false};
// Up to six characters without a pattern, so letters are accepted here, unlike in P07, which has
// the same length.
constexpr FormatParameterString P04{-1, 6, 1, 6, "", "", false, false};
// Closes the group P03, P04, P05 that the company address and the /UN/Allg/Vollm rows both use;
// changing one of the three changes both places.
constexpr FormatParameterString P05{-1, 25, 1, 25, "", "", false, false};
// The pattern alone would accept "123", since it asks for one digit or more; the check lengths of
// 5 and 5 are what make it exactly five. Loosening them would contradict the message.
constexpr FormatParameterString P06{
    5, 5, 5, 5, "\\d+",
    "Das Feld '$Feld$' zum Postfach des Unternehmens wurde nicht 5-stellig numerisch angegeben.",
    false, false};
// One to six digits. It shares its message with P03, so that text must stay free of any length.
constexpr FormatParameterString P07{-1, 6, 1, 6, "[0-9]+", NUR_ZIFFERN, false, false};
// Used by the rows under /USt2A/Mitwirk for office, person, address and contact, so one edit moves
// the limit in all four containers.
constexpr FormatParameterString P10{-1, 55, 1, 55, "", "", false, false};
// Five characters more than P10, for two of the three Kanzlei rows; the third, E3002509, stays at
// 55.
constexpr FormatParameterString P11{-1, 60, 1, 60, "", "", false, false};
// The pattern wants a digit first and then any mix of digits, dots, blanks and hyphens:
// "123.456-78" fits and uses up all 10 characters, as separators count towards the length. "-12"
// does not match. The hyphen stands last in the brackets so that it is a plain character and not a
// range.
constexpr FormatParameterString P22{
    -1, 10, 1, 10, "[0-9]+[0-9. -]*",
    "Die Kontonummer im Feld $Feld$ muss mindestens eine Ziffer enthalten. Bei der Angabe der "
    "Kontonummer sind nur die Ziffern 0 bis 9, der Punkt, das Leerzeichen und der Bindestrich "
    "zulässig.",
    false, false};
// Only E3300203 uses it; there is no pattern, so just the length of 14 limits the value.
constexpr FormatParameterString P24{-1, 14, 1, 14, "", "", false, false};
// A fixed value written as a pattern: "50" is the only text that matches both it and the length of
// 2. The message names the value again, so both have to change together.
constexpr FormatParameterString P25{
    2, 2, 2, 2, "50",
    "Bei der Umsatzsteuererklärung ist die Unterfallart \"50\" im Feld '$Feld$' anzugeben.",
    false, false};
// Exactly 13 characters of any kind, for /Vorsatz/Ordnungsbegriff. /Vorsatz/StNr has the same
// length but uses the predefined type in P27 instead.
constexpr FormatParameterString P28{13, 13, 13, 13, "", "", false, false};
// Four digits exactly: the lengths fix the count, the pattern the kind of character. It does not
// limit the year itself, so "1999" meets this set as well as "2022".
constexpr FormatParameterString P30{
    4, 4, 4, 4, "[0-9]+",
    "Der Veranlagungszeitraum ist im Feld '$Feld$' als 4-stellige Jahreszahl im Format JJJJ "
    "anzugeben.",
    false, false};
// The sender fields of /Vorsatz each have their own maximum: 45 here for AbsName, 30 for AbsStr,
// 29 for AbsOrt.
constexpr FormatParameterString P31{-1, 45, 1, 45, "", "", false, false};
// Serves AbsStr alone, so the limit can be changed without touching other rows.
constexpr FormatParameterString P32{-1, 30, 1, 30, "", "", false, false};
// Here the pattern itself fixes the count of five, so the check minimum can be -1; P06 does it the
// other way round, with an open pattern and fixed lengths. Replacing {5} by + would let "123"
// through unless the check minimum were raised too.
constexpr FormatParameterString P33{
    -1, 5, 5, 5, "[0-9]{5}",
    "Die Angabe der Absenderangabe \"Postleitzahl\" im Feld '$Feld$' ist 5-stellig numerisch "
    "vorzunehmen. Bei Auslandspostleitzahlen lassen Sie bitte gegebenenfalls die Angabe der "
    "Postleitzahl in diesem Feld weg und nehmen Sie die Postleitzahl in die Angabe des "
    "Absenderortes mit auf.",
    false, false};
// Serves AbsOrt alone. The message of P33 sends foreign postcodes into this field, so they count
// towards these 29 characters.
constexpr FormatParameterString P34{-1, 29, 1, 29, "", "", false, false};
constexpr FormatParameterString P35{-1, 50, 1, 50, "", "", false, false};
// Three characters, each a capital letter or a digit: "A1B" and "123" match, "a1b" does not, as
// small letters are not in the pattern.
constexpr FormatParameterString P36{
    3, 3, 3, 3, "([A-Z]|[0-9]){3}",
    "Der angegebene Wert im Feld $Feld$ entspricht keiner gültigen Telenummer.", false, false};
// One character, S or O. The message explains both letters, so a further letter needs the pattern
// and the text changed together.
constexpr FormatParameterString P37{
    1, 1, 1, 1, "S|O",
    "Aktuell werden nur die Werte \"S\" für Steuernummer und \"O\" für Ordnungsbegriff "
    "(Beantragung neuer Steuernummer, sogenannte Neuaufnahme) im Feld '$Feld$' unterstützt.",
    false, false};
// Unlike the other open texts above, the check minimum is 1 and not -1, so it equals the reported
// minimum.
constexpr FormatParameterString P39{1, 10, 1, 10, "", "", false, false};
// Also has a real check minimum of 1. The maximum of 2997 goes beyond the 999 of P02, so P02 can't
// stand in for it.
constexpr FormatParameterString P40{1, 2997, 1, 2997, "", "", false, false};

// Yes boxes and the yes/no box.
constexpr FormatParameterJa P01{"1"};
// A ticked box is written "X" here but "1" in P01. The two are not interchangeable: a row given
// the wrong set expects the other mark.
constexpr FormatParameterJa P19{"X"};
// Two values, so a "no" can be stated outright, whereas the boxes P01 and P19 know a single mark.
// E3201101 and /Vorsatz/Rueckuebermittlung/Bescheid use it.
constexpr FormatParameterJaNein P23{"1", "2"};

// Date (pattern, year 1900 or later, known in full) and date range (pattern
// of each end, year 1900 or later, separator, no year correction).
constexpr FormatParameterDatum P17{"dd.MM.yyyy", true, 0};
// Both ends use day and month, joined by a hyphen, as in "01.04-31.12". The ends carry no year of
// their own, in contrast to P17.
constexpr FormatParameterDatumBereich P08{"dd.MM", true, "-", 0};

// Closed enumerations.
constexpr const char* P09_WERTE[] = {"1", "2", "3", nullptr};
// Runs parallel to `P09_WERTE`: the text at an index belongs to the value at the same index, so
// "2" goes with the second text. The third text is a single string spread over two literals; a
// comma between them would add an entry and break the pairing. Both lists end with a null pointer.
constexpr const char* P09_ANZEIGE[] = {
    "vereinbarten Entgelten (§ 16 Absatz 1 Satz 1 UStG)",
    "vereinnahmten Entgelten (§ 20 UStG)",
    "vereinnahmten Entgelten nur für einzelne Unternehmensteile (§ 20 Satz 1 Nummer 2 in "
    "Verbindung mit Satz 2 oder § 20 Satz 1 Nummer 3 UStG)",
    nullptr};
// The permitted values appear in the list and again in the message, so a new value means changing
// `P09_WERTE`, `P09_ANZEIGE` and this text.
constexpr FormatParameterEnumeration P09{
    "Bitte wählen Sie im Feld '$Feld$' einen zulässigen Wert aus. Es sind die Werte \"1\", \"2\" "
    "oder \"3\" erlaubt.",
    P09_WERTE, P09_ANZEIGE, nullptr, nullptr, ""};
// A list with one value; the null pointer marks its end, as no length is passed on.
constexpr const char* P26_WERTE[] = {"01", nullptr};
// Must keep as many entries as `P26_WERTE`, in the same order.
constexpr const char* P26_ANZEIGE[] = {"Veranlagung", nullptr};
// Fixes the value through an enumeration, where P25 does so with a pattern; this way "01" also
// gets a display text.
constexpr FormatParameterEnumeration P26{
    "Bei der Umsatzsteuererklärung ist im Feld '$Feld$' nur der Wert \"01\" zulässig.",
    P26_WERTE, P26_ANZEIGE, nullptr, nullptr, ""};

// Predefined types: minimum length, maximum length, type.
constexpr FormatParameterVordefiniert P20{5, 34, "IBAN"};
// The bounds span 8 to 11, though a BIC has either 8 or 11 characters, so the lengths alone do not
// describe a valid one.
constexpr FormatParameterVordefiniert P21{8, 11, "BIC"};
// A fixed length of 13, given as equal minimum and maximum. P28 has the same length without a
// type.
constexpr FormatParameterVordefiniert P27{13, 13, "Steuernummer"};
// Shared by /Vorsatz/ID and /Vorsatz/IDEhefrau, which also carry the same annotation.
constexpr FormatParameterVordefiniert P29{11, 11, "IDNr"};
// Fixed at four characters; its one row is also marked transient.
constexpr FormatParameterVordefiniert P38{4, 4, "Bundesfinanzamtsnummer"};
// The type is given as a text, so a misspelling would still compile here.
constexpr FormatParameterVordefiniert P41{1, 290, "EMail"};

// The pair of null pointers ends the list and has to stay last; further annotations go before it.
// The rows for ID and IDEhefrau point to this one array, so an entry added here applies to both.
constexpr AnnotationDefinition UNFILLABLE_OK[] = {{"A12_TDG_UNFILLABLE_OK", ""}, {nullptr, nullptr}};

// One row per field: path, format parameter set, line of the paper form,
// Kennzahl, other marks. Grouped by container, in table order.
constexpr auto FELDER = table_builders::nummeriert(std::array{
    // /USt2A/Ber_Erkl
    feld("/USt2A/Ber_Erkl/E3000601", P01, "6", kz<"110">),
    // /USt2A/Allg/Unternehmen
    feld("/USt2A/Allg/Unternehmen/E3000901", P02, "8"),
    feld("/USt2A/Allg/Unternehmen/E3000902", P02, "9"),
    feld("/USt2A/Allg/Unternehmen/E3001001", P02, "10"),
    // /USt2A/Allg/Unternehmen/Adr
    feld("/USt2A/Allg/Unternehmen/Adr/E3001101", P02, "11"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001203", P03, "12"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001204", P04, "12"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001205", P05, "12"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001201", P02, "13"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001403", P06, "14"),
    feld("/USt2A/Allg/Unternehmen/Adr/E3001404", P07, "14"),
    // /USt2A/Allg/Unternehmen/Kontakt
    feld("/USt2A/Allg/Unternehmen/Kontakt/E3001202", P02, "14"),
    feld("/USt2A/Allg/Unternehmen/Kontakt/E3001301", P02, "15"),
    // /USt2A/Allg/Im_Ausl_ans_Unt
    feld("/USt2A/Allg/Im_Ausl_ans_Unt/E3001402", P01, "17", kz<"125">),
    // /USt2A/Allg/Fiskalvertr
    feld("/USt2A/Allg/Fiskalvertr/E3001801", P01, "18", kz<"126">),
    // /USt2A/Allg/Dauer_Unt_Eig
    feld("/USt2A/Allg/Dauer_Unt_Eig/E3001401", P08, "20"),
    feld("/USt2A/Allg/Dauer_Unt_Eig/E3001501", P08, "21"),
    // /USt2A/Allg/Best_Art
    feld("/USt2A/Allg/Best_Art/E3002203", P09, "22", kz<"133">),
    // /USt2A/Allg/Verrech
    feld("/USt2A/Allg/Verrech/E3001701", P01, "25", kz<"129">),
    // /USt2A/Allg/Erg_Ang_Erkl
    feld("/USt2A/Allg/Erg_Ang_Erkl/E3002201", P01, "27", kz<"123">),
    feld("/USt2A/Allg/Erg_Ang_Erkl/E3002202", P02, "28"),
    // /USt2A/Mitwirk/Kanzlei
    feld("/USt2A/Mitwirk/Kanzlei/E3002509", P10),
    feld("/USt2A/Mitwirk/Kanzlei/E3002506", P11),
    feld("/USt2A/Mitwirk/Kanzlei/E3002507", P11, "", {}, {.eingefuegt = "E"}),
    // /USt2A/Mitwirk/Bearb
    feld("/USt2A/Mitwirk/Bearb/E3002501", P10),
    feld("/USt2A/Mitwirk/Bearb/E3002502", P10),
    // /USt2A/Mitwirk/Adr
    feld("/USt2A/Mitwirk/Adr/E3002503", P10),
    feld("/USt2A/Mitwirk/Adr/E3002504", P10),
    // /USt2A/Mitwirk/Kontakt
    feld("/USt2A/Mitwirk/Kontakt/E3002505", P10),
    feld("/USt2A/Mitwirk/Kontakt/E3002508", P10),
    // /USt2A/Mitwirk/Mitwirk_Erkl
    feld("/USt2A/Mitwirk/Mitwirk_Erkl/E3002602", P01, "173"),
    // /USt2A/Kleinuntern
    feld("/USt2A/Kleinuntern/E3002301", P12, "33", kz<"238">),
    feld("/USt2A/Kleinuntern/E3002401", P13, "34", kz<"239">),
    // /USt2A/Umsaetze/Ums_allg
    feld("/USt2A/Umsaetze/Ums_allg/E3003303", P13, "38", kz<"177">),
    feld("/USt2A/Umsaetze/Ums_allg/E3003304", P14, "38"),
    feld("/USt2A/Umsaetze/Ums_allg/E3003405", P13, "39", kz<"178">),
    feld("/USt2A/Umsaetze/Ums_allg/E3003406", P14, "39"),
    feld("/USt2A/Umsaetze/Ums_allg/E3003505", P13, "40", kz<"179">),
    feld("/USt2A/Umsaetze/Ums_allg/E3003506", P14, "40"),
    // /USt2A/Umsaetze/Ums_erm
    feld("/USt2A/Umsaetze/Ums_erm/E3004401", P13, "41", kz<"275">),
    feld("/USt2A/Umsaetze/Ums_erm/E3004402", P14, "41"),
    feld("/USt2A/Umsaetze/Ums_erm/E3003703", P13, "42", kz<"195">),
    feld("/USt2A/Umsaetze/Ums_erm/E3003704", P14, "42"),
    feld("/USt2A/Umsaetze/Ums_erm/E3003803", P13, "43", kz<"196">),
    feld("/USt2A/Umsaetze/Ums_erm/E3003804", P14, "43"),
    // /USt2A/Umsaetze/Ums_and
    feld("/USt2A/Umsaetze/Ums_and/E3005001", P13, "45", kz<"155">),
    feld("/USt2A/Umsaetze/Ums_and/E3005002", P14, "45", kz<"156">),
    // /USt2A/Umsaetze/Ums_LuF
    feld("/USt2A/Umsaetze/Ums_LuF/E3005201", P13, "48", kz<"777">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005301", P13, "49", kz<"255">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005302", P14, "49", kz<"256">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005101", P13, "51", kz<"345">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005102", P14, "51"),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005701", P13, "52", kz<"257">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005702", P14, "52", kz<"258">),
    feld("/USt2A/Umsaetze/Ums_LuF/E3005801", P13, "53", kz<"361">),
    // /USt2A/Umsaetze/Wechs_Best_form
    feld("/USt2A/Umsaetze/Wechs_Best_form/E3102901", P15, "56", kz<"317">),
    // /USt2A/Umsaetze/Nachst_St_satz_Aend
    feld("/USt2A/Umsaetze/Nachst_St_satz_Aend/E3005901", P15, "58", kz<"319">),
    // /USt2A/Umsaetze/Ums_Sum
    feld("/USt2A/Umsaetze/Ums_Sum/E3006001", P14, "60"),
    // /USt2A/Ums_stfrei/Mit_VoSt_Abz/Ig_Lfg
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ig_Lfg/E3103301", P13, "63", kz<"741">),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ig_Lfg/E3103401", P13, "64", kz<"744">),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ig_Lfg/E3103501", P13, "65", kz<"749">),
    // /USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3103801", P13, "67"),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3103901", P02, "68"),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3103902", P13, "68"),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3104001", P13, "69"),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3104101", P13, "70"),
    feld("/USt2A/Ums_stfrei/Mit_VoSt_Abz/Ums_stfrei_weit/E3104201", P13, "71", kz<"237">),
    // /USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums/E3104401", P13, "73", kz<"286">),
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums/E3104501", P02, "74"),
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums/E3104502", P13, "74", kz<"287">),
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Nicht_Ges_Ums/E3104601", P13, "75"),
    // /USt2A/Ums_stfrei/Ohne_VoSt_Abz/Ges_Ums
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Ges_Ums/E3104901", P02, "77"),
    feld("/USt2A/Ums_stfrei/Ohne_VoSt_Abz/Ges_Ums/E3104902", P13, "77", kz<"240">),
    // /USt2A/Ig_Erw/Stfrei
    feld("/USt2A/Ig_Erw/Stfrei/E3100901", P13, "80", kz<"791">),
    // /USt2A/Ig_Erw/Stpfl
    feld("/USt2A/Ig_Erw/Stpfl/E3100902", P13, "82", kz<"781">),
    feld("/USt2A/Ig_Erw/Stpfl/E3100903", P14, "82"),
    feld("/USt2A/Ig_Erw/Stpfl/E3101301", P13, "83", kz<"793">),
    feld("/USt2A/Ig_Erw/Stpfl/E3101302", P14, "83"),
    feld("/USt2A/Ig_Erw/Stpfl/E3101303", P13, "84", kz<"798">),
    feld("/USt2A/Ig_Erw/Stpfl/E3101304", P14, "84", kz<"799">),
    feld("/USt2A/Ig_Erw/Stpfl/E3101401", P13, "85", kz<"794">),
    feld("/USt2A/Ig_Erw/Stpfl/E3101402", P14, "85", kz<"796">),
    // /USt2A/Ig_Erw/Ig_Erw_Sum
    feld("/USt2A/Ig_Erw/Ig_Erw_Sum/E3101501", P14, "86"),
    // /USt2A/Auslag_13a
    feld("/USt2A/Auslag_13a/E3102804", P13, "89", kz<"852">),
    feld("/USt2A/Auslag_13a/E3102805", P14, "89", kz<"853">),
    // /USt2A/Auslag_13a/Auslag_13a_Sum
    feld("/USt2A/Auslag_13a/Auslag_13a_Sum/E3102904", P14, "90"),
    // /USt2A/Ig_Drei/Lfg_erst_Abn
    feld("/USt2A/Ig_Drei/Lfg_erst_Abn/E3101801", P13, "92", kz<"742">),
    // /USt2A/Ig_Drei/Lfg_letzt_Abn
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3101701", P13, "94", kz<"751">),
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3101702", P14, "94"),
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3102301", P13, "95", kz<"746">),
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3102302", P14, "95"),
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3102303", P13, "96", kz<"747">),
    feld("/USt2A/Ig_Drei/Lfg_letzt_Abn/E3102304", P14, "96", kz<"748">),
    // /USt2A/Ig_Drei/Ig_Drei_Sum
    feld("/USt2A/Ig_Drei/Ig_Drei_Sum/E3102401", P14, "97"),
    // /USt2A/Ums_13b
    feld("/USt2A/Ums_13b/E3102205", P13, "99", kz<"846">),
    feld("/USt2A/Ums_13b/E3102206", P14, "99", kz<"847">),
    feld("/USt2A/Ums_13b/E3102307", P13, "100", kz<"873">),
    feld("/USt2A/Ums_13b/E3102308", P14, "100", kz<"874">),
    feld("/USt2A/Ums_13b/E3102503", P13, "101", kz<"877">),
    feld("/USt2A/Ums_13b/E3102504", P14, "101", kz<"878">),
    // /USt2A/Ums_13b/Ums_13b_Sum
    feld("/USt2A/Ums_13b/Ums_13b_Sum/E3102601", P14, "102"),
    // /USt2A/Erg_Ang_Ums
    feld("/USt2A/Erg_Ang_Ums/E3105201", P13, "104"),
    feld("/USt2A/Erg_Ang_Ums/E3105301", P13, "105", kz<"209">),
    feld("/USt2A/Erg_Ang_Ums/E3105101", P13, "108", kz<"213">),
    feld("/USt2A/Erg_Ang_Ums/E3105102", P13, "109", kz<"214">),
    feld("/USt2A/Erg_Ang_Ums/E3105602", P13, "110", kz<"211">),
    feld("/USt2A/Erg_Ang_Ums/E3105702", P13, "111", kz<"721">),
    feld("/USt2A/Erg_Ang_Ums/E3105801", P13, "112", kz<"205">),
    feld("/USt2A/Erg_Ang_Ums/E3105901", P13, "113", kz<"204">),
    feld("/USt2A/Erg_Ang_Ums/E3106001", P13, "114", kz<"212">),
    feld("/USt2A/Erg_Ang_Ums/E3106101", P16, "115", kz<"650">),
    // /USt2A/Abz_VoSt
    feld("/USt2A/Abz_VoSt/E3006201", P14, "122", kz<"320">),
    feld("/USt2A/Abz_VoSt/E3006301", P14, "123", kz<"761">),
    feld("/USt2A/Abz_VoSt/E3006401", P14, "124", kz<"762">),
    feld("/USt2A/Abz_VoSt/E3006503", P14, "125", kz<"466">),
    feld("/USt2A/Abz_VoSt/E3006502", P14, "126", kz<"467">),
    feld("/USt2A/Abz_VoSt/E3006501", P14, "127", kz<"333">),
    feld("/USt2A/Abz_VoSt/E3006601", P14, "128", kz<"334">),
    feld("/USt2A/Abz_VoSt/E3006701", P14, "129", kz<"759">),
    feld("/USt2A/Abz_VoSt/E3006801", P14, "130", kz<"760">),
    // /USt2A/Abz_VoSt/Abz_VoSt_Sum
    feld("/USt2A/Abz_VoSt/Abz_VoSt_Sum/E3006901", P14, "131"),
    // /USt2A/Abz_VoSt/Erg_Ang
    feld("/USt2A/Abz_VoSt/Erg_Ang/E3007001", P15, "132", kz<"637">),
    // /USt2A/Ber_VoSt_15a/Grdst_erstm_Verw
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/E3007301", P01, "134", kz<"370">),
    // /USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007401", P02, "135"),
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007402", P17, "135"),
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007403", P02, "135"),
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007404", P18, "135"),
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007405", P13, "135"),
    feld("/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst/E3007406", P13, "135"),
    // /USt2A/Ber_VoSt_15a/Aend_Verh
    feld("/USt2A/Ber_VoSt_15a/Aend_Verh/E3007601", P01, "137", kz<"371">),
    feld("/USt2A/Ber_VoSt_15a/Aend_Verh/E3008501", P01, "138", kz<"372">),
    feld("/USt2A/Ber_VoSt_15a/Aend_Verh/E3008601", P01, "139", kz<"369">),
    // /USt2A/Ber_VoSt_15a/Grund_Aend_Verh
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/E3007801", P19, "141"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/E3007802", P19, "141"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/E3007803", P19, "141"),
    // /USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend/E3007901", P19, "142"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend/E3008001", P19, "143"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend/E3008202", P19, "144"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend/E3008401", P19, "145"),
    feld("/USt2A/Ber_VoSt_15a/Grund_Aend_Verh/Nutz_aend/E3008402", P02, "145"),
    // /USt2A/Ber_VoSt_15a/VoSt_Ber_Betr
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008701", P15, "147"),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008702", P15, "147"),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008801", P15, "148"),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008802", P15, "148"),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008803", P15, "149"),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/E3008804", P15, "149"),
    // /USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/VoSt_Ber_Betr_Sum
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/VoSt_Ber_Betr_Sum/E3008901", P15, "150", kz<"357">),
    feld("/USt2A/Ber_VoSt_15a/VoSt_Ber_Betr/VoSt_Ber_Betr_Sum/E3008902", P15, "150", kz<"359">),
    // /USt2A/Berech_USt
    feld("/USt2A/Berech_USt/E3009201", P14, "152"),
    feld("/USt2A/Berech_USt/E3009401", P14, "153"),
    feld("/USt2A/Berech_USt/E3009602", P14, "154"),
    feld("/USt2A/Berech_USt/E3009501", P14, "155"),
    feld("/USt2A/Berech_USt/E3009502", P14, "156"),
    feld("/USt2A/Berech_USt/E3009801", P14, "157"),
    feld("/USt2A/Berech_USt/E3009901", P14, "158"),
    feld("/USt2A/Berech_USt/E3010001", P15, "159"),
    feld("/USt2A/Berech_USt/E3010201", P14, "160"),
    feld("/USt2A/Berech_USt/E3009701", P15, "161"),
    feld("/USt2A/Berech_USt/E3010301", P14, "162", kz<"318">),
    feld("/USt2A/Berech_USt/E3010401", P14, "163", kz<"331">),
    feld("/USt2A/Berech_USt/E3010501", P14, "164", kz<"391">),
    feld("/USt2A/Berech_USt/E3010601", P14, "165"),
    feld("/USt2A/Berech_USt/E3010602", P14, "166"),
    // /USt2A/Berech_USt/Verbl_USt
    feld("/USt2A/Berech_USt/Verbl_USt/E3011101", P14, "167", kz<"816">),
    feld("/USt2A/Berech_USt/Verbl_USt/E3011301", P14, "168"),
    // /USt2A/Berech_USt/Zahl_Erstatt
    feld("/USt2A/Berech_USt/Zahl_Erstatt/E3011401", P14, "169", kz<"820">),
    // /USt2A/Berech_USt/Zahl_Erstatt/Zahl_Info
    feld("/USt2A/Berech_USt/Zahl_Erstatt/Zahl_Info/Informationsteil", P19, "", {}, {.eingefuegt = "P", .transient = true}),
    // /USt2A/Berech_USt/HinweisUst_Info
    feld("/USt2A/Berech_USt/HinweisUst_Info/HinweisUStBescheid", P19, "", {}, {.eingefuegt = "P", .transient = true}),
    // /UN/Allg/Bank
    feld("/UN/Allg/Bank/E3201001", P20, "5"),
    feld("/UN/Allg/Bank/E3201002", P21, "6"),
    feld("/UN/Allg/Bank/E3200901", P02, "7"),
    feld("/UN/Allg/Bank/E3200902", P22, "8"),
    feld("/UN/Allg/Bank/E3200904", P19, "9"),
    feld("/UN/Allg/Bank/E3200905", P02, "9"),
    // /UN/Allg/Vollm
    feld("/UN/Allg/Vollm/E3201301", P19, "10"),
    feld("/UN/Allg/Vollm/E3201401", P19, "10"),
    feld("/UN/Allg/Vollm/E3201501", P02, "11"),
    feld("/UN/Allg/Vollm/E3201601", P02, "12"),
    feld("/UN/Allg/Vollm/E3201302", P03, "13"),
    feld("/UN/Allg/Vollm/E3201303", P04, "13"),
    feld("/UN/Allg/Vollm/E3201304", P05, "13"),
    feld("/UN/Allg/Vollm/E3201402", P02, "14"),
    feld("/UN/Allg/Vollm/E3201503", P06, "15"),
    feld("/UN/Allg/Vollm/E3201504", P07, "15"),
    feld("/UN/Allg/Vollm/E3201602", P02, "15"),
    feld("/UN/Allg/Vollm/E3201502", P02, "16"),
    // /UN/Allg/Vollm/Ang_Unterschr
    feld("/UN/Allg/Vollm/Ang_Unterschr/E3201701", P19, "17"),
    // /UN/VoSt_Verguet_BZSt
    feld("/UN/VoSt_Verguet_BZSt/E3201101", P23, "19", kz<"870">),
    // /UN/Anrech_Betr
    feld("/UN/Anrech_Betr/E3201902", P14, "21", kz<"888">),
    feld("/UN/Anrech_Betr/E3202002", P14, "22", kz<"886">),
    feld("/UN/Anrech_Betr/E3202102", P14, "23"),
    // /UN/Erg_Ang_Ums/In_stpfl_Ums_ent
    feld("/UN/Erg_Ang_Ums/In_stpfl_Ums_ent/E3201901", P13, "25", kz<"898">),
    // /FV/Aufst_aller_vertr_Unt/Einz
    feld("/FV/Aufst_aller_vertr_Unt/Einz/E3300201", P02, "1"),
    feld("/FV/Aufst_aller_vertr_Unt/Einz/E3300202", P02, "1"),
    feld("/FV/Aufst_aller_vertr_Unt/Einz/E3300203", P24, "1"),
    feld("/FV/Aufst_aller_vertr_Unt/Einz/E3300204", P13, "1"),
    // /FV/Aufst_aller_vertr_Unt/Sum
    feld("/FV/Aufst_aller_vertr_Unt/Sum/E3300301", P13, "2"),
    // /Vorsatz
    feld("/Vorsatz/Unterfallart", P25, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Vorgang", P26, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/StNr", P27, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Ordnungsbegriff", P28, "", {}, {.eingefuegt = "J"}),
    feld("/Vorsatz/ID", P29, "", {}, {.eingefuegt = "E", .annotationen = UNFILLABLE_OK}),
    feld("/Vorsatz/IDEhefrau", P29, "", {}, {.eingefuegt = "E", .annotationen = UNFILLABLE_OK}),
    feld("/Vorsatz/Zeitraum", P30, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/AbsName", P31, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/AbsStr", P32, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/AbsPlz", P33, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/AbsOrt", P34, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Copyright", P35, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/TeleNummer", P36, "", {}, {.eingefuegt = "J"}),
    feld("/Vorsatz/OrdNrArt", P37, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Bundesfinanzamtsnummer", P38, "", {}, {.eingefuegt = "J", .transient = true}),
    // /Vorsatz/Rueckuebermittlung
    feld("/Vorsatz/Rueckuebermittlung/Bescheid", P23, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Rueckuebermittlung/ArtRueckuebermittlung", P39, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Rueckuebermittlung/SchluesselRueckuebermittlung", P40, "", {}, {.eingefuegt = "E"}),
    feld("/Vorsatz/Rueckuebermittlung/AdresseRueckuebermittlung", P41, "", {}, {.eingefuegt = "E"}),
});

// There are 216 `feld` rows, and `nummeriert` returns one element more. Adding or dropping a row
// stops the build until the number is adjusted, which catches a row lost by accident; it does not
// notice a changed path or a swapped set.
static_assert(FELDER.size() == 216 + 1);

}  // namespace

// A list of tables, here with a single one, closed by a null pointer. It holds only the address of
// the first record and no length, so a reader can't learn the size of 217 from it. `constinit`
// makes the compiler refuse any initialiser that would have to run at start-up, so the list is
// already filled when other static objects are constructed.
constinit const MetaFeldDefinition* const META_FELD_TABELLE[] = {FELDER.data(), nullptr};

}  // namespace olva_q71_2022

/*
 * Gives each name that print code shares one constant, so writer and reader cannot drift apart in
 * spelling. The groups separate variables, the parameters that configure the fixations, and the
 * document types. Since the constants are inline, the header can be included in many places
 * without duplicate definitions. They are plain character pointers: compare them through
 * std::string, as istFreigabeDokument does, because == on two pointers compares addresses. A
 * changed text must also be changed in the page descriptions that use it.
 */
#pragma once

#include <string>

// Names of the print variables that the fixations write and the page
// description, the conditions and the attendants read.
namespace olva::print2::variablen {

// Global variables.
inline constexpr const char* kPluginName = "olva.print.PluginName";
inline constexpr const char* kPluginVersion = "olva.print.PluginVersion";
inline constexpr const char* kIstSigniert = "export.steuerfall.istSigniert";
// This and the next constant are two separate variables; setting one does not set the other.
inline constexpr const char* kBetriebsmodusExport = "export.olvaprint.betriebsmodus";
inline constexpr const char* kBetriebsmodus = "olva.betriebsmodus";
inline constexpr const char* kOlvaPrintVersion = "olva.print.olvaPrintVersion";
// These three names have no dotted prefix, so a search by prefix such as "export." passes them by.
inline constexpr const char* kTrueDrucktext = "k_true_drucktext";
inline constexpr const char* kFalseDrucktext = "k_false_drucktext";
inline constexpr const char* kTrueKennzahltext = "k_true_kennzahltext";

// Export variables.
inline constexpr const char* kTestmerker = "datensatz.testmerker";
inline constexpr const char* kIstTestfall = "export.steuerfall.istTestfall";
inline constexpr const char* kFusstext = "export.meta.fusstext";
inline constexpr const char* kProgrammversion = "export.meta.programmversion";
inline constexpr const char* kHashcode = "export.hashcode";
inline constexpr const char* kUebermittlungDatum = "export.meta.datenuebermittlung.datum";
inline constexpr const char* kUebermittlungZeit = "export.meta.datenuebermittlung.zeit";
// This name is also the beginning of the next one. Match whole names, since a prefix test would
// take both.
inline constexpr const char* kDruckmodus = "export.druckmodus";
inline constexpr const char* kDruckmodusHinweis = "export.druckmodus.hinweis";
inline constexpr const char* kCopyright = "export.meta.copyright";
inline constexpr const char* kFinanzamtname = "export.meta.finanzamtname";
inline constexpr const char* kSteuernamen = "export.steuernamen";
inline constexpr const char* kUnterfallart = "export.meta.unterfallart";
inline constexpr const char* kAusfertigungsdatum = "export.meta.ausfertigungsdatum";
// The name continues in kBlock103031Zusatz below, so the two are told apart only by comparing to
// the end.
inline constexpr const char* kBlock103031 = "export.block103031.beschreibung";
inline constexpr const char* kBlock1030Unterschriftlinie = "export.block1030.unterschriftlinie";
// The three tax number names lack the "export." prefix of their neighbours and must be written
// without it.
inline constexpr const char* kStNrSeite1 = "steuernummer_oder_ordnungsbegriff_seite1";
inline constexpr const char* kStNrSeite1Sb = "steuernummer_oder_ordnungsbegriff_seite1_sb";
inline constexpr const char* kStNrSeite2ff = "steuernummer_oder_ordnungsbegriff_seite2ff";
inline constexpr const char* kTelenummer = "export.meta.telenummer";
inline constexpr const char* kVorgang = "export.meta.vorgang";
// The short form is a variable of its own and extends this name by ".kurzform"; neither is derived
// from the other here.
inline constexpr const char* kVeranlagungszeitraum = "export.meta.veranlagungszeitraum";
inline constexpr const char* kVeranlagungszeitraumKurz = "export.meta.veranlagungszeitraum.kurzform";
inline constexpr const char* kBeraterTelefon = "export.mitwirkung.aufbereiteteTelefonNr";
// Extends the name before it by ".ende", so a prefix test for the telephone variable would match
// this one too.
inline constexpr const char* kBeraterTelefonEnde = "export.mitwirkung.aufbereiteteTelefonNr.ende";
inline constexpr const char* kAusgabedateiname = "olvaprint.output.filename";
inline constexpr const char* kMitwirkungBerater = "export.mitwirkung.berater";
inline constexpr const char* kBlock103031Zusatz = "export.block103031.beschreibung.zusatz";
inline constexpr const char* kDokumentTyp = "export.dokument.typ";
// Ends with a dot, so a name is appended directly: with "ende" it gives exactly kMitwirkungEnde.
// "berater", "aufbereiteteTelefonNr" and "aufbereiteteTelefonNr.ende" are also in use under this
// prefix and should not be chosen for another purpose.
inline constexpr const char* kMitwirkungPrefix = "export.mitwirkung.";
inline constexpr const char* kMitwirkungEnde = "export.mitwirkung.ende";
// Ends with a dot like kMitwirkungPrefix, so the appended part must not begin with one.
inline constexpr const char* kAbsenderPrefix = "export.absender.";

// Fixation parameters.
inline constexpr const char* kParamFeldids = "feldvariablen.feldids";
// Extends kParamFeldids by ".optional"; the two are separate parameters, each with its own text.
inline constexpr const char* kParamFeldidsOptional = "feldvariablen.feldids.optional";
inline constexpr const char* kParamPrefixFeldvariablen = "prefix.feldvariablen";
inline constexpr const char* kParamStpfl1Nachname = "feldid.stpfl1.nachname";
inline constexpr const char* kParamStpfl1Vorname = "feldid.stpfl1.vorname";
inline constexpr const char* kParamStpfl2Nachname = "feldid.stpfl2.nachname";
inline constexpr const char* kParamStpfl2Vorname = "feldid.stpfl2.vorname";
inline constexpr const char* kParamNameOptional = "stpfl.name.optional";
// The four long and short texts differ only in the block number and the ending, so a mix-up of two
// constants still compiles.
inline constexpr const char* kParam1031Lang = "1031_lang";
inline constexpr const char* kParam1031Kurz = "1031_kurz";
inline constexpr const char* kParam1030Lang = "1030_lang";
inline constexpr const char* kParam1030Kurz = "1030_kurz";
inline constexpr const char* kParam1030Unterschriftlinie = "1030_unterschriftlinie";
inline constexpr const char* kParamPrefixSteuernummer = "prefix.steuernummer";
inline constexpr const char* kParamPrefixOrdnungsbegriff = "prefix.ordnungsbegriff";
inline constexpr const char* kParamOrdnungsbegriffSeite1 = "ordnungsbegriff.text.stb_erste_seite_druck";
inline constexpr const char* kParamTelefonFeldid = "mitwirkung.telefon.feldid";
inline constexpr const char* kParamTelefonPrefix = "mitwirkung.telefon.prefixWennNumerisch";
// The parameter lacks the "export." that the variable kMitwirkungBerater carries. The two
// constants are not interchangeable.
inline constexpr const char* kParamMitwirkungBerater = "mitwirkung.berater";
// Written with underscores, whereas the variable kBlock103031Zusatz uses dots and starts with
// "export.".
inline constexpr const char* kParamBlock103031Zusatz = "block103031_beschreibung_zusatz";
inline constexpr const char* kParamAbsenderTelefon = "absender.prefix.telefonnr";
inline constexpr const char* kParamAbsenderEmail = "absender.prefix.email";

// Document types.
inline constexpr const char* kDokumentOhne = "";
// The text is the beginning of the next type as well, so document types must be compared whole.
inline constexpr const char* kDokumentFZD = "FZD";
inline constexpr const char* kDokumentFZDoMStB = "FZDoMStB";
// Not a release type, although "KEeU", which begins with the same letters, is one.
inline constexpr const char* kDokumentKE = "KE";
inline constexpr const char* kDokumentKEeU = "KEeU";

// "FZD", "FZDoMStB" and "KEeU": the types with release texts and split
// signature block.
bool istFreigabeDokument(const std::string& typ);

}  // namespace olva::print2::variablen

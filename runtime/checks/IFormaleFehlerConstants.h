/*
 * Fixes the spelling of the text keys under which formal errors are reported, grouped by what was
 * checked. A check passes one key to reportFormalError, which hands it to the result object
 * together with the rule path. Keys are matched as text, so spelling and case are part of the
 * contract with every reader of a report. reportFormalError writes "formalePruefung" and
 * "testIDNummer" as literals of its own, so FORMALE_PRUEFUNG and TEST_ID_NUMMER must change
 * together with it.
 */
#pragma once

namespace dravelrules_51_0 {

// The error keys of formal errors; a formal error report carries one as its rule number.
class IFormaleFehlerConstants {
 public:
  // The constants need no instance; the virtual destructor matters only for classes that derive
  // from this one and are deleted through a pointer to it.
  virtual ~IFormaleFehlerConstants() = default;

  // field identity and value presence
  static constexpr const char* FELD_LEER = "feldLeer";
  // Excess length has four keys: this one, zahlZuLang, stelligkeitZuLang and stringZuLang. They
  // are not interchangeable, since a reader that selects by key would treat the error as another
  // kind.
  static constexpr const char* WERT_ZU_LANG = "wertZuLang";
  static constexpr const char* FUEHRENDES_BLANK = "fuehrendesBlank";
  static constexpr const char* NACHFOLGENDES_BLANK = "nachfolgendesBlank";
  static constexpr const char* FELD_UNBEKANNT = "feldUnbekannt";
  // The only key that begins with a capital letter. A case-sensitive comparison with
  // "zeichenNichtImZeichensatz" fails, so keep the spelling as it is.
  static constexpr const char* ZEICHEN_NICHT_IM_ZEICHENSATZ = "ZeichenNichtImZeichensatz";
  static constexpr const char* FALSCHE_ANZAHL_INDICES = "falscheAnzahlIndices";
  // Falling below and exceeding a limit are separate keys, so the key alone tells the direction:
  // zuKleineLfdNummer pairs with zuGrosseLfdNummer, and Zeile and Kontextnummer follow the same
  // scheme.
  static constexpr const char* ZU_KLEINE_LFD_NUMMER = "zuKleineLfdNummer";
  static constexpr const char* ZU_KLEINE_ZEILE = "zuKleineZeile";
  static constexpr const char* ZU_KLEINE_KONTEXTNUMMER = "zuKleineKontextnummer";
  static constexpr const char* ZU_GROSSE_LFD_NUMMER = "zuGrosseLfdNummer";
  static constexpr const char* ZU_GROSSE_ZEILE = "zuGrosseZeile";
  static constexpr const char* ZU_GROSSE_KONTEXTNUMMER = "zuGrosseKontextnummer";
  static constexpr const char* KEIN_USB_ANGEGEBEN = "keinUsbAngegeben";
  static constexpr const char* ZU_KLEINER_USB = "zuKleinerUsb";
  static constexpr const char* ZU_GROSSER_USB = "zuGrosserUsb";
  // Separate from zuGrosserUsb, although any positive number also exceeds a maximum of zero; a
  // check has to test for the zero maximum first if it is to report this key.
  static constexpr const char* USB_ANGEGEBEN_BEI_MAX_USB_NULL = "usbAngegebenBeiMaxUsbNull";

  // numbers and money amounts
  static constexpr const char* ZAHL_IST_NULL = "zahlIstNull";
  // Signs have three keys: a plus, a sign in general, and a sign on zero. A text such as "+0"
  // could fit all of them, so the order of the tests decides which one is reported.
  static constexpr const char* ZAHL_MIT_PLUS = "zahlMitPlus";
  static constexpr const char* ZAHL_MIT_VORZEICHEN = "zahlMitVorzeichen";
  static constexpr const char* ZAHL_NULL_ENTHAELT_VORZEICHEN = "zahlNullEnthaeltVorzeichen";
  // This key and the next are opposites: a separator where none may stand, and none where one is
  // needed.
  static constexpr const char* ZAHL_HAT_DEZIMAL_TRENNER = "zahlHatDezimalTrenner";
  static constexpr const char* ZAHL_OHNE_DEZIMAL_TRENNER = "zahlOhneDezimalTrenner";
  static constexpr const char* ZAHL_FALSCHE_ANZAHL_NACHKOMMASTELLEN = "zahlFalscheAnzahlNachkommastellen";
  static constexpr const char* ZAHL_HAT_FUEHRENDE_NULLEN = "zahlHatFuehrendeNullen";
  static constexpr const char* ZAHL_HAT_UNGUELTIGE_ZEICHEN = "zahlHatUngueltigeZeichen";
  static constexpr const char* ZAHL_ZUVIELE_VORKOMMASTELLEN = "zahlZuvieleVorkommastellen";
  // Too large and too small concern the number's value, too short and too long its length: "007"
  // is three characters long but has the value 7.
  static constexpr const char* ZAHL_ZU_GROSS = "zahlZuGross";
  static constexpr const char* ZAHL_ZU_KLEIN = "zahlZuKlein";
  static constexpr const char* ZAHL_ZU_KURZ = "zahlZuKurz";
  static constexpr const char* ZAHL_ZU_LANG = "zahlZuLang";
  static constexpr const char* STELLIGKEIT_ZU_LANG = "stelligkeitZuLang";

  // strings
  static constexpr const char* STRING_FALSCHES_MUSTER = "stringFalschesMuster";
  static constexpr const char* STRING_MIT_NEWLINE = "stringMitNewline";
  static constexpr const char* STRING_ZU_KURZ = "stringZuKurz";
  static constexpr const char* STRING_ZU_LANG = "stringZuLang";

  // dates and date ranges
  static constexpr const char* DATUM_FALSCH = "datumFalsch";
  // FormatDefinitionDatum raises this key when the text can't be read as a date under the pattern,
  // and datumFalsch when it can be read but the date is refused or a partly known date breaks a
  // rule.
  static constexpr const char* DATUM_FORMAT_FALSCH = "datumFormatFalsch";
  // Ranges have their own keys, so an error in one end of a range is not mistaken for an error in
  // a single date field.
  static constexpr const char* DATUM_BEREICH_DATUM_FALSCH = "datumBereichDatumFalsch";
  static constexpr const char* DATUM_BEREICH_FORMAT_FALSCH = "datumBereichFormatFalsch";
  static constexpr const char* DATUM_BEREICH_NICHT_GUELTIG = "datumBereichNichtGueltig";
  static constexpr const char* DATUM_BEREICH_TRENNER_FEHLT = "datumBereichTrennerFehlt";

  // yes and yes/no boxes
  static constexpr const char* FELD_JA_FALSCH = "feldJaFalsch";
  static constexpr const char* FELD_JA_NEIN_FALSCH = "feldJaNeinFalsch";

  // predefined field types
  static constexpr const char* TEST_ID_NUMMER = "testIDNummer";
  static constexpr const char* UNGUELTIGES_DATUM_MMJJ = "ungueltigesDatumMMJJ";
  static constexpr const char* UNGUELTIGES_DATUM_TTMMJJ = "ungueltigesDatumTTMMJJ";
  static constexpr const char* UNGUELTIGES_EINHEITSWERT_AKTENZEICHEN = "ungueltigesEinheitswertAktenzeichen";
  static constexpr const char* UNGUELTIGES_LAENDERKUERZEL = "ungueltigesLaenderkuerzel";
  static constexpr const char* UNGUELTIGES_STRAF_AKTENZEICHEN = "ungueltigesStrafAktenzeichen";
  // One key covers all causes for its field type; the numeric ids of IFeldtypVordefiniertFehlerIds
  // tell the causes apart when the text is looked up.
  static constexpr const char* UNGUELTIGE_BIC = "ungueltigeBIC";
  static constexpr const char* UNGUELTIGE_BUNDESFINANZAMTSNUMMER = "ungueltigeBundesfinanzamtsnummer";
  static constexpr const char* UNGUELTIGE_BUNDESSTEUERNUMMER = "ungueltigeBundessteuernummer";
  static constexpr const char* UNGUELTIGE_DEUTSCHE_USTIDNR = "ungueltigeDeutscheUStIDNr";
  static constexpr const char* UNGUELTIGE_EMAIL = "ungueltigeEmail";
  static constexpr const char* UNGUELTIGE_IBAN = "ungueltigeIBAN";
  // Begins with the whole of "ungueltigeIBAN", so compare complete keys and not prefixes. The same
  // holds for the two keys at the end of this group, which differ only in a final "U".
  static constexpr const char* UNGUELTIGE_IBAN_INTERNATIONAL = "ungueltigeIBANinternational";
  // reportFormalError returns 1 for this key but 2 for testIDNummer, which lets a caller tell a
  // malformed number from a test number.
  static constexpr const char* UNGUELTIGE_ID_NUMMER = "ungueltigeIDNummer";
  static constexpr const char* UNGUELTIGE_STEUERNUMMER = "ungueltigeSteuernummer";
  static constexpr const char* UNGUELTIGE_USTIDNR = "ungueltigeUStIDNr";
  static constexpr const char* UNGUELTIGE_WIRTSCHAFTS_IDENTIFIKATIONSNUMMER = "ungueltigeWirtschaftsIdentifikationsnummer";
  static constexpr const char* UNGUELTIGE_WIRTSCHAFTS_IDENTIFIKATIONSNUMMER_U = "ungueltigeWirtschaftsIdentifikationsnummerU";

  // rule path of every formal error
  static constexpr const char* FORMALE_PRUEFUNG = "formalePruefung";

  // keys that nothing raises
  static constexpr const char* DATUM_BEREICH_ANFANG_VOR1960 = "datumBereichAnfangVor1960";
  static constexpr const char* DATUM_BEREICH_ENDE_NACH_VZ_PLUS_EINS = "datumBereichEndeNachVZPlusEins";
  static constexpr const char* DATUM_BEREICH_ENDE_VOR_ANFANG = "datumBereichEndeVorAnfang";
  static constexpr const char* DATUM_BEREICH_UMFASST_MEHR_ALS_EIN_JAHR = "datumBereichUmfasstMehrAlsEinJahr";
  static constexpr const char* UNIQUE_INDEX = "uniqueIndex";
  static constexpr const char* MANDATORY_FIELD = "mandatoryField";
  static constexpr const char* SOLITARY_INDEX = "solitaryIndex";
  static constexpr const char* PFLICHT_FELD_NICHT_VORHANDEN = "pflichtFeldNichtVorhanden";
  static constexpr const char* PFLICHT_FELD_PRUEFUNG = "pflichtFeldPruefung";
  static constexpr const char* WERT_NUR_LEERZEICHEN = "wertNurLeerzeichen";
};

}  // namespace dravelrules_51_0

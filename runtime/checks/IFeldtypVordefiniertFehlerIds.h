/*
 * Numbers the ways in which a value of a predefined field type can be malformed, so that one error
 * key can lead to several texts. An id is the block of its type times 100 plus a running case, and
 * no two constants share a value. The numbers are lookup keys into the catalogue: renumbering one
 * here without moving its text there separates the two.
 */
#pragma once

#include <cstdint>

namespace dravelrules_51_0 {

// Error ids that the verifiers of the predefined field types return; the
// catalogue files their texts under the type's error key and the id.
class IFeldtypVordefiniertFehlerIds {
 public:
  virtual ~IFeldtypVordefiniertFehlerIds() = default;

  // The key has one text for all of its ids.
  static constexpr std::int32_t ERRORKEY_VERWENDET_KEINE_FEHLERIDS = -1;
  // Zero lies outside the blocks, which start at 101, so an id can be tested with "!= 0".
  static constexpr std::int32_t KEIN_FEHLER = 0;

  // Block 1, case 1: 1 * 100 + 1 = 101. A new case takes a free number in its own block, because
  // existing numbers are already tied to texts.
  static constexpr std::int32_t BIC_FORMAT = 101;
  static constexpr std::int32_t BIC_LAENDERCODE = 102;
  static constexpr std::int32_t BUFANR_FORMAT = 201;
  static constexpr std::int32_t BUFANR_UNBEKANNT = 202;
  static constexpr std::int32_t BUNDESSTEUERNUMMER_UNGUELTIG = 301;
  static constexpr std::int32_t DATUM_UNGUELTIG = 401;
  static constexpr std::int32_t EMAIL_UNGUELTIG = 501;
  static constexpr std::int32_t IBAN_AUFBAU = 601;
  static constexpr std::int32_t IBAN_LAENDERCODE = 602;
  static constexpr std::int32_t IBAN_LAENDERFORMAT = 603;
  static constexpr std::int32_t IBAN_PRUEFZIFFER = 604;
  static constexpr std::int32_t IDNR_MUSTER = 701;
  static constexpr std::int32_t IDNR_ZIFFERNVERTEILUNG = 702;
  static constexpr std::int32_t IDNR_LAENGE = 703;
  static constexpr std::int32_t IDNR_PRUEFZIFFER = 704;
  static constexpr std::int32_t IDNR_TESTNUMMER = 705;
  static constexpr std::int32_t LAENDERKUERZEL_UNGUELTIG = 801;
  static constexpr std::int32_t USTIDNR_AUFBAU = 901;
  static constexpr std::int32_t USTIDNR_DE_LAENGE = 902;
  static constexpr std::int32_t USTIDNR_ZU_KURZ = 903;
  static constexpr std::int32_t USTIDNR_ZU_LANG = 904;
  static constexpr std::int32_t USTIDNR_UNGUELTIG = 905;
  static constexpr std::int32_t STEUERNUMMER_MUSTER = 1001;
  static constexpr std::int32_t STEUERNUMMER_FINANZAMT = 1002;
  static constexpr std::int32_t STEUERNUMMER_BEZIRK = 1003;
  static constexpr std::int32_t STEUERNUMMER_NEGATIVMUSTER = 1004;
  static constexpr std::int32_t STEUERNUMMER_PRUEFZIFFER = 1005;
  // Not the same as USTIDNR_DE_LAENGE (902), despite the similar name: block 11 has texts of its
  // own.
  static constexpr std::int32_t DEUTSCHE_USTIDNR_LAENGE = 1101;
  static constexpr std::int32_t DEUTSCHE_USTIDNR_ERSTE_ZIFFER = 1102;
  static constexpr std::int32_t DEUTSCHE_USTIDNR_UNGUELTIG = 1103;
  static constexpr std::int32_t EWAZ_FORMAT = 1601;
  static constexpr std::int32_t EWAZ_FINANZAMT = 1602;
  static constexpr std::int32_t EWAZ_PRUEFZIFFER = 1603;
  // The cases have gaps: 1606 follows 1603, so don't loop over a block as if it were dense.
  static constexpr std::int32_t EWAZ_ART = 1606;
  static constexpr std::int32_t WIDNR_MUSTER = 1701;
  static constexpr std::int32_t WIDNR_UNGUELTIG = 1702;
  static constexpr std::int32_t STRAFAZ_MUSTER = 1801;
  static constexpr std::int32_t STRAFAZ_PRUEFZIFFER = 1802;
  static constexpr std::int32_t WIDNRU_MUSTER = 1901;
  static constexpr std::int32_t WIDNRU_UNGUELTIG = 1902;
  // These ids can't be derived from the IBAN block by an offset: 601 + 1400 gives 2001, but 604 +
  // 1400 gives 2004, while the check digit case here is 2003.
  static constexpr std::int32_t IBAN_INTERNATIONAL_AUFBAU = 2001;
  static constexpr std::int32_t IBAN_INTERNATIONAL_LAENDERFORMAT = 2002;
  static constexpr std::int32_t IBAN_INTERNATIONAL_PRUEFZIFFER = 2003;
};

}  // namespace dravelrules_51_0

/*
 * Checks a 17-character file number by its pattern and then by its last digit, which must equal a
 * value computed from the fifteen other digits. That computation relies on 64-bit wraparound, so
 * the widths and signedness of its types are part of the rule.
 */
#include "runtime/checks/verifiers/StrafAzVerifier.h"

#include <cstdint>

#include "runtime/checks/IFeldtypVordefiniertFehlerIds.h"
#include "runtime/values/RegexMatcher.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

constexpr std::uint64_t kFaktor = 298765432;

std::int64_t zahl(const std::string& wert, std::size_t von, std::size_t laenge) {
  return RtStringUtil::toLong(std::string_view(wert).substr(von, laenge));
}

}  // namespace

const StrafAzVerifier& StrafAzVerifier::getInstance() {
  static const StrafAzVerifier verifier;
  return verifier;
}

std::int32_t StrafAzVerifier::verify(const std::string& wert, const IDefdatenSteuernummer*) const {
  static const RegexPattern muster("[0-9]{4}D[0-9]{4}[0-9]{7}[0-9]{1}");
  if (!RegexMatcher(muster, wert).matches()) return IFeldtypVordefiniertFehlerIds::STRAFAZ_MUSTER;
  // Joins the digits on both sides of the "D" and makes room for the next seven:
  // "1234D567812345672" gives 12345678 * 10000000.
  const std::int64_t v = (zahl(wert, 0, 4) * 10000 + zahl(wert, 5, 4)) * 10000000;
  // The check digit is defined on signed 64-bit products that wrap modulo 2^64;
  // unsigned arithmetic wraps without undefined behaviour.
  const std::uint64_t gewichtet =
      static_cast<std::uint64_t>(v) * kFaktor + static_cast<std::uint64_t>(zahl(wert, 9, 7)) * kFaktor;
  const std::int64_t w = static_cast<std::int64_t>(gewichtet);
  // w can be negative, so w % 11 runs from -10 to 10 and the difference from 1 to 21; the last
  // step brings it to one digit. Remainder 1 gives 0, remainder -10 gives 1.
  const std::int64_t erwartet = (11 - w % 11) % 10;
  return wert[16] - '0' == erwartet ? IFeldtypVordefiniertFehlerIds::KEIN_FEHLER
                                    : IFeldtypVordefiniertFehlerIds::STRAFAZ_PRUEFZIFFER;
}

}  // namespace dravelrules_51_0

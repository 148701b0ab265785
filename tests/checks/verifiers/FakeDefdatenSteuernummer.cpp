/*
 * Supplies rule data for German tax numbers to tests, keyed by two-digit state prefix and filled
 * in the constructor. The lookups return references into public maps, so a test can alter one rule
 * and the next call sees it. Requests for a check-digit method are also logged in call order.
 * Layout and method lookups throw for an unknown state, while the lookup of negative patterns
 * falls back to an empty list.
 */
#include "tests/checks/verifiers/FakeDefdatenSteuernummer.h"

#include <stdexcept>

namespace krv_test {

namespace {

// Weights for the first twelve digits by index; index 4 is the fixed 0 and weighs nothing. For
// 9181081508155 the products sum to 138, 138 mod 11 = 6, and 11 - 6 = 5 is the last digit.
const std::vector<std::int32_t> kElfer = {0, 5, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
const std::vector<std::int32_t> kElferHbHh = {0, 0, 4, 3, 0, 2, 7, 6, 5, 4, 3, 2};
const std::vector<std::int32_t> kElferNi = {0, 0, 2, 9, 0, 8, 7, 6, 5, 4, 3, 2};
const std::vector<std::int32_t> kBerlinA = {0, 0, 0, 0, 0, 7, 6, 5, 8, 4, 3, 2};
// Here the remainder itself is the digit: for 5133081508159 the sum is 130, and 130 mod 11 = 9.
const std::vector<std::int32_t> kNrw = {0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
const std::vector<std::int32_t> kZweierFaktoren = {0, 0, 512, 256, 0, 128, 64, 32, 16, 8, 4, 2};
// Added to the digit before the factor of the same index applies. In 2893081508152 index 2 gives
// (9 + 9) mod 10 = 8, then 8 * 512 = 4096 with repeated digit sum 1; all these values total 28,
// and 30 - 28 = 2.
const std::vector<std::int32_t> kZweierSummanden = {0, 0, 9, 8, 0, 7, 6, 5, 4, 3, 2, 1};
// Two-digit products count as their digit sum, so 2 * 9 = 18 adds 9. For 2722089999992 the total
// is 68, and 70 - 68 = 2.
const std::vector<std::int32_t> kRheinlandPfalz = {0, 0, 1, 2, 0, 1, 2, 1, 2, 1, 2, 1};

}  // namespace

// The layouts must be complete before the last loop, which derives one negative pattern for each
// state found there.
FakeDefdatenSteuernummer::FakeDefdatenSteuernummer() : berlinB_("11er-Verfahren", kElferNi) {
  const FakeFormatierung zweiStellen("", 2, "/", 3, "/", 4);
  const FakeFormatierung dreiStellen("", 3, "/", 3, "/", 4);
  for (std::int32_t land : {11, 21, 22, 23, 27}) layouts[land] = zweiStellen;
  for (std::int32_t land : {10, 30, 31, 32, 40, 41, 91, 92}) layouts[land] = dreiStellen;
  layouts[24] = FakeFormatierung("", 2, " ", 3, " ", 4);
  // The leading "0" is display text, not a digit of the number: 2613... is shown as 013.
  layouts[26] = FakeFormatierung("0", 2, " ", 3, " ", 4);
  layouts[28] = FakeFormatierung("", 2, "", 3, "/", 4);
  for (std::int32_t land : {51, 52, 53}) layouts[land] = FakeFormatierung("", 3, "/", 4, "/", 3);

  for (std::int32_t land : {10, 30, 31, 32, 40, 41, 91, 92}) verfahren[land] = {"11er-Verfahren", kElfer};
  for (std::int32_t land : {22, 24}) verfahren[land] = {"11er-Verfahren", kElferHbHh};
  verfahren[23] = {"11er-Verfahren", kElferNi};
  verfahren[11] = {"11er-Verfahren", kBerlinA};
  for (std::int32_t land : {21, 26, 28}) verfahren[land] = {"2er-Verfahren", kZweierFaktoren, kZweierSummanden};
  for (std::int32_t land : {51, 52, 53}) verfahren[land] = {"11er-Verfahren-NRW", kNrw};
  verfahren[27] = {"modifiziertes 11er-Verfahren", kRheinlandPfalz};

  // Offices of the published examples (2202, 3101 and 3201 no longer exist).
  finanzaemter = {1010, 1115, 1121, 2129, 2324, 2475, 2613, 2722, 2893, 3048, 4079, 4151, 5133, 9116, 9181};

  // District 998 or 999 never occurs; NRW has four district digits.
  for (const auto& [land, layout] : layouts)
    negativmuster[land] = layout.bezirk == 4 ? std::vector<Negativmuster>{{"[0-9]{5}099[89][0-9]{4}", "Bezirk"}}
                                             : std::vector<Negativmuster>{{"[0-9]{5}99[89][0-9]{5}", "Bezirk"}};
}

const IFormatierung& FakeDefdatenSteuernummer::getFormatierung(std::int32_t landesPrefix) const {
  const auto it = layouts.find(landesPrefix);
  if (it == layouts.end()) throw std::runtime_error("keine Formatierung fuer " + std::to_string(landesPrefix));
  return it->second;
}

const IPruefziffernverfahrenDefinition& FakeDefdatenSteuernummer::getPruefziffernverfahren(
    std::int32_t landesPrefix, std::int32_t finanzamt, std::int32_t bezirk) const {
  // Logged before the lookup, so a request that ends in an exception is recorded too.
  anfragen.push_back({landesPrefix, finanzamt, bezirk});
  static const std::set<std::int32_t> berlinImmerB = {1115, 1118, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138};
  // These offices use variant B just for districts 201 to 693, both included; 1121 with district
  // 815 keeps variant A.
  static const std::set<std::int32_t> berlinTeilweiseB = {1113, 1114, 1117, 1120, 1121, 1123, 1124, 1125};
  if (landesPrefix == 11 &&
      (berlinImmerB.count(finanzamt) || (berlinTeilweiseB.count(finanzamt) && bezirk >= 201 && bezirk <= 693)))
    return berlinB_;
  const auto it = verfahren.find(landesPrefix);
  if (it == verfahren.end()) throw std::runtime_error("kein Pruefziffernverfahren fuer " + std::to_string(landesPrefix));
  return it->second;
}

const std::vector<IDefdatenSteuernummer::Negativmuster>& FakeDefdatenSteuernummer::getNegativmuster(
    std::int32_t landesPrefix) const {
  const auto it = negativmuster.find(landesPrefix);
  // The fallback is a member because the returned reference would dangle on a local vector.
  return it == negativmuster.end() ? keineMuster_ : it->second;
}

}  // namespace krv_test

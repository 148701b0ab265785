/*
 * Accepts eight digits and a closing capital letter that encodes their sum modulo 26, digits at
 * even indexes being mapped through a table first.
 */
#include "runtime/checks/ustidnr/LaenderValidatoren.h"
#include "runtime/checks/ustidnr/UstIdNrHilfen.h"

namespace dravelrules_51_0 {

using namespace ustidnr;

bool ZypernValidator::isValid(std::string_view teil) const {
  if (teil.size() != 9) return false;
  const auto d = getZiffern(teil.substr(0, 8));
  if (d.empty() || d[0] == 7 || d[0] == 8 || (d[0] == 1 && d[1] == 2)) return false;
  static constexpr int t[] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
  // 00532445 sums to 40, remainder 14, letter O.
  const int s = t[d[0]] + d[1] + t[d[2]] + d[3] + t[d[4]] + d[5] + t[d[6]] + d[7];
  return teil[8] == static_cast<char>('A' + s % 26);
}

}  // namespace dravelrules_51_0

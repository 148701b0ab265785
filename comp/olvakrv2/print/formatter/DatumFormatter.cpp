/*
 * Turns stored dates and date ranges into print text and into the digits shown beside the
 * Kennzahl. The single-date class picks a rearrangement by the field's pattern; the range class
 * prints the value unchanged and, for certain period fields, cuts the Kennzahl digits to the tax
 * year through kennzahlWertImSteuerjahr.
 */
#include "comp/olvakrv2/print/formatter/DatumFormatter.h"

#include <array>

#include "util/StringUtil.h"

namespace olva::print2::businesslogic::formatter {

// With tax year 2021, "MM" turns "03" into "03.2021" for both texts, and "TT.MM." turns "05.03."
// into "05.03.2021" with Kennzahl "0503". An unknown pattern prints the stored value and its
// digits.
std::string DatumFormatter::format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const {
  const DataItemDataField& field = context.getField();
  const std::string value = field.getValue();
  const std::string& pattern = field.getDatumsformat();
  std::string second = digitsOnlyForPrint(value);
  output = value;
  if (pattern == "MM") {
    output = value + "." + context.getSteuerjahr();
    second = output;
  } else if (pattern == "TTMM") {
    // "0503" becomes "05.03."; the Kennzahl text is blank for this pattern.
    if (value.size() >= 4) output = value.substr(0, 2) + "." + value.substr(2, 2) + ".";
    second.clear();
  } else if (pattern == "TT.MM.") {
    output = value + context.getSteuerjahr();
  } else if (pattern == "JJJJMMTT") {
    // "20210305" becomes "05.03.2021". The length test is needed because substr throws when its
    // start lies beyond the end.
    if (value.size() >= 8) output = value.substr(6, 2) + "." + value.substr(4, 2) + "." + value.substr(0, 4);
    second.clear();
  }
  if (kennzahlWert != nullptr) *kennzahlWert = second;
  return output;
}

std::string kennzahlWertImSteuerjahr(const std::string& value, const std::string& steuerjahr) {
  const std::string d = digitsOnlyForPrint(value);
  // Sixteen digits are two dates of day, month and year, with the years at positions 4 and 12.
  if (d.size() != 16) return d;
  const std::string startJahr = d.substr(4, 4);
  const std::string endJahr = d.substr(12, 4);
  if ((startJahr < steuerjahr && endJahr < steuerjahr) || (startJahr > steuerjahr && endJahr > steuerjahr)) {
    return "keinWert";
  }
  // For 2021, "01.07.2020-31.03.2021" gives "01013103": the early start moves to 1 January. An end
  // after the tax year becomes 31 December.
  return (startJahr < steuerjahr ? std::string("0101") : d.substr(0, 4)) +
         (endJahr > steuerjahr ? std::string("3112") : d.substr(8, 4));
}

std::string DatumBereichFormatter::format(std::string& output, const FieldContext& context,
                                          std::string* kennzahlWert) const {
  static constexpr std::array<const char*, 3> kZeitraumFelder{"/0500703", "/0501903", "/0503903"};
  const DataItemDataField& field = context.getField();
  output = field.getValue();
  if (kennzahlWert == nullptr) return output;
  const std::string kennung = field.getKennung();
  bool zeitraumFeld = false;
  // The leading slash makes a suffix match only a whole last path part. The length 21 tested next
  // is two ten-character dates and one separator.
  for (const char* suffix : kZeitraumFelder) zeitraumFeld = zeitraumFeld || util::endsWith(kennung, suffix);
  *kennzahlWert = output.size() == 21 && zeitraumFeld ? kennzahlWertImSteuerjahr(output, context.getSteuerjahr())
                                                      : digitsOnlyForPrint(output);
  return output;
}

}  // namespace olva::print2::businesslogic::formatter

/*
 * Formats numeric fields by their pattern: years pass unchanged, areas are split by slashes, and
 * other values get a decimal comma and thousands separators. The two free functions do the text
 * work without needing a field, and the format method chooses between them.
 */
#include "comp/olvakrv2/print/formatter/ZahlFormatter.h"

#include <algorithm>

#include "util/CodePointText.h"
#include "util/GermanNumberText.h"

namespace olva::print2::businesslogic::formatter {

// Padding to five digits keeps n - 4 at 1 or more, so the first part is never empty: "7" becomes
// "00007" and then "0/00/07".
std::string formatFlaeche(const std::string& value) {
  const std::string padded = util::utf8str::padLeft(value, 5, '0');
  const std::size_t n = padded.size();
  return padded.substr(0, n - 4) + "/" + padded.substr(n - 4, 2) + "/" + padded.substr(n - 2);
}

std::string formatZahl(const std::string& value, int nachkommastellen) {
  std::string text = value;
  // This comes before the grouping, because German thousands separators are dots and would be
  // turned into commas too.
  std::replace(text.begin(), text.end(), '.', ',');
  // Without a comma the value counts as hundredths: "12345" becomes "123,45" and "5" becomes
  // "0,05". A value that already has a decimal part is not shifted.
  if (nachkommastellen == 2 && text.find(',') == std::string::npos) {
    // The sign stays in front of the digits: "-5" gives "-0,05".
    const bool negative = !text.empty() && text.front() == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (digits.empty()) digits = "0,00";
    else if (digits.size() == 1) digits = "0,0" + digits;
    else if (digits.size() == 2) digits = "0," + digits;
    else digits.insert(digits.size() - 2, ",");
    text = negative ? "-" + digits : digits;
  }
  return util::insertThousandsSeparators(text);
}

std::string ZahlFormatter::format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const {
  const DataItemDataField& field = context.getField();
  output = field.getValue();
  const std::string pattern = field.getFormat();
  // A year returns before the second value is written, so kennzahlWert stays as the caller passed
  // it.
  if (pattern == "JJJJ") return output;
  output = pattern == "ha/a/m" ? formatFlaeche(output) : formatZahl(output, field.getNachkommastellen());
  if (kennzahlWert != nullptr) *kennzahlWert = output;
  return output;
}

}  // namespace olva::print2::businesslogic::formatter

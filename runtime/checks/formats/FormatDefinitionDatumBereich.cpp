/*
 * Checks, converts and orders values that hold two dates around a separator. The constructor hands
 * one date pattern to the base class and publishes the doubled pattern as the format attribute. A
 * check works on the display form of pattern and separator: it splits the text, lets the date
 * utility correct the years, then compares the parsed dates. Ordering uses the stored separator
 * instead and leaves the comparison of the start dates to the base class.
 */
#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <stdexcept>
#include <vector>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/values/PartialDate.h"

namespace dravelrules_51_0 {

// Art 0 marks the dates as fully known, so isTeilbekannt() is false.
FormatDefinitionDatumBereich::FormatDefinitionDatumBereich(const FormatParameterDatumBereich& r)
    : FormatDefinitionDatum(r.muster, r.zusatzPruefung, 0),
      trenner_(r.trenner != nullptr ? r.trenner : ""),
      jahrOption_(r.jahrOption) {
  // Pattern "TT.MM" with separator "-" gives "dd.MM-dd.MM" and length 11.
  const std::string format = alsFormat(muster_ + trenner_ + muster_);
  setAttribute("DatumBereich", format, static_cast<int>(format.size()));
}

int FormatDefinitionDatumBereich::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& meta) const {
  const std::string displayPattern = c.darstellung.getDisplayDatumFormat(muster_);
  const std::string displayTrenner = c.darstellung.getDatumBereichTrenner(trenner_);
  // Messages show the whole range: "dd.MM.yyyy" and "-" read "TT.MM.JJJJ-TT.MM.JJJJ".
  const auto fail = [&](int fehlerId, const char* key) {
    return melde(fehlerId, key, displayPattern + displayTrenner + displayPattern, c);
  };
  // Tested before the split so that a missing separator is reported under its own key.
  if (c.value.find(displayTrenner) == std::string::npos) return fail(64, "datumBereichTrennerFehlt");
  const auto teile = RtDateUtil::splitRange(c.valueText(), displayTrenner);
  if (teile.first.empty() || teile.second.empty()) return fail(64, "datumBereichFormatFalsch");
  std::vector<DatumMitMuster> daten;
  boost::posix_time::ptime start, ende;
  // The year correction parses both parts too: a part that does not parse is
  // a formal error of the value there as well, not a failure of the run.
  try {
    // With year option 1, "01.12-31.01" gets its end in the following year; without that
    // correction the end would precede the start.
    RtDateUtil::splitDatumBereichValue(c.valueText(), displayTrenner, displayPattern,
                                       c.darstellung.needsTrailingSeparatorSync(muster_), meta.getVZJahr(), jahrOption_,
                                       daten);
    start = RtDateUtil::parseDateStrict(daten[0]);
    ende = RtDateUtil::parseDateStrict(daten[1]);
  } catch (const std::runtime_error&) {
    return fail(64, "datumBereichFormatFalsch");
  }
  // Equal dates pass, so a range may cover a single day.
  if (ende < start) return fail(65, "datumBereichNichtGueltig");
  if (zusatzPruefung_) {
    // The start is enough for the lower limit because the end is no earlier here. A start on
    // 31.12.1899 fails.
    return start.date().year() < 1900 ? fail(67, "datumBereichDatumFalsch") : 0;
  }
  return vorGueltigemBereich(start) ? fail(66, "datumBereichDatumFalsch") : 0;
}

void FormatDefinitionDatumBereich::convert(std::string& out, const std::string& value,
                                           const DarstellungsInformation& darstellung, bool toDisplay,
                                           const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  if (value.empty()) {
    out = value;
    return;
  }
  out = toDisplay ? darstellung.datumBereichToDisplay(value, muster_, trenner_, jahrOption_)
                  : darstellung.datumBereichFromDisplay(value, muster_, trenner_, jahrOption_);
}

// The end dates play no part in the order.
int FormatDefinitionDatumBereich::compare(const std::string& a, const std::string& b) const {
  return FormatDefinitionDatum::compare(RtDateUtil::splitRange(a, trenner_).first,
                                        RtDateUtil::splitRange(b, trenner_).first);
}

}  // namespace dravelrules_51_0

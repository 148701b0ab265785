/*
 * Checks, converts and compares date values that follow one pattern. check reads the value in its
 * display form, completes the pattern, treats partly known dates if the field allows them, parses
 * strictly and then tests the lower limits. The first failure ends it with one report and a
 * nonzero code. convert translates between stored and display form, while compare expects both
 * values in the stored form.
 */
#include "runtime/checks/formats/FormatDefinitionDatum.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <stdexcept>
#include <vector>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/foundation/ValidationLogger.h"
#include "runtime/values/PartialDate.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

// The order matters: single and double letters are first reduced to one, so that "d.M.yy" and
// "dd.MM.yy" both give "TT.MM.JJ". "a" comes last because its replacement contains an "M", which
// the step before would double.
std::string toGermanPatternText(const std::string& displayPattern) {
  static const std::string M = "M";
  static const std::string MM = "MM";
  std::string text = RtStringUtil::replaceAll(displayPattern, "dd", "d");
  text = RtStringUtil::replaceAll(text, "d", "TT");
  text = RtStringUtil::replaceAll(text, MM, M);
  text = RtStringUtil::replaceAll(text, "y", "J");
  text = RtStringUtil::replaceAll(text, M, MM);
  return RtStringUtil::replaceAll(text, "a", "AM/PM");
}

std::string FormatDefinitionDatum::alsFormat(const std::string& pattern) {
  return RtStringUtil::replaceChar(RtStringUtil::replaceChar(pattern, 'T', 'd'), 'J', 'y');
}

bool FormatDefinitionDatum::vorGueltigemBereich(const boost::posix_time::ptime& t) {
  // The limit is inclusive: day 2299526 is still refused, 2299527 is the first one accepted.
  return t.date().day_number() <= 2299526;
}

FormatDefinitionDatum::FormatDefinitionDatum(const FormatParameterDatum& r)
    : FormatDefinitionDatum(r.muster, r.zusatzPruefung, r.teilbekanntArt) {
  // Quote marks belong to the pattern but not to the value: a pattern of 12 characters with two
  // quotes describes a value of 10.
  setAttribute("Datum", alsFormat(muster_), static_cast<int>(muster_.size() - RtStringUtil::countChar(muster_, '\'')));
}

// Leaves the attributes unset; whoever delegates to this constructor has to call setAttribute
// afterwards. A null pattern becomes an empty one.
FormatDefinitionDatum::FormatDefinitionDatum(const char* muster, bool zusatzPruefung, int art)
    : muster_(muster != nullptr ? muster : ""), zusatzPruefung_(zusatzPruefung), art_(art) {}

void FormatDefinitionDatum::setAttribute(const std::string& typName, const std::string& format, int laenge) {
  feldtyp_ = typName;
  format_ = format;
  laenge_ = laenge;
}

int FormatDefinitionDatum::melde(int fehlerId, const std::string& key, const std::string& displayPattern,
                                 const FormalCheckContext& c) const {
  // The pattern is inserted here; the field name follows in reportFormalError.
  const std::string text = RtStringUtil::replaceAll(getFormalErrorText(fehlerId), getFormatPlatzhalter(),
                                                    toGermanPatternText(displayPattern));
  return reportFormalError(key, text, c);
}

int FormatDefinitionDatum::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& meta) const {
  if (wantsDebug(c.logger)) c.logger.logDebug("Validiere Datum <###> .");
  const std::string displayPattern = c.darstellung.getDisplayDatumFormat(muster_);
  DatumMitMuster datum{c.valueText(), displayPattern};
  // Must come before the steps below, which all work on the completed date and pattern.
  RtDateUtil::completeDatePattern(datum, muster_, c.darstellung.needsTrailingSeparatorSync(muster_), meta.getVZJahr());
  if (art_ != 0) {
    if (!RtDateUtil::hasDatumParts(datum)) return melde(51, "datumFormatFalsch", displayPattern, c);
    const int id = RtDateUtil::teilbekanntesDatumFehlerId(datum, art_);
    if (id != 0) {
      const std::string text = getFormalErrorText(id);
      // An id without a text reports nothing, and the value goes on to the strict parse.
      if (!text.empty()) return reportFormalError("datumFalsch", text, c);
    }
    std::vector<const DatumsTeil*> ersetzt;
    // Filled in only now, so that the tests above see the parts as they were entered.
    RtDateUtil::fillMissingDateParts(datum, ersetzt);
  }
  boost::posix_time::ptime t;
  try {
    t = RtDateUtil::parseDateStrict(datum);
  } catch (const std::runtime_error&) {
    return melde(51, "datumFormatFalsch", displayPattern, c);
  }
  // Tested before the general limit, so with the additional check a date in 1500 reports 53,
  // without it 52.
  if (zusatzPruefung_ && t.date().year() < 1900) return melde(53, "datumFalsch", displayPattern, c);
  if (vorGueltigemBereich(t)) return melde(52, "datumFalsch", displayPattern, c);
  return 0;
}

const boost::any* FormatDefinitionDatum::getAttribut(const std::string& key) const {
  // Both lengths come from one field, as the pattern fixes the length. The pointer refers to a
  // member and is valid only as long as this object.
  if (key == "MinLaenge" || key == "MaxLaenge") return &laenge_;
  if (key == "Feldtyp") return &feldtyp_;
  if (key == "Format") return &format_;
  return leerAttribut();
}

void FormatDefinitionDatum::convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung,
                                    bool toDisplay, const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  // An empty value stays empty and never reaches the date conversion.
  if (value.empty()) {
    out = value;
    return;
  }
  out = toDisplay ? darstellung.datumToDisplay(value, muster_, isTeilbekannt())
                  : darstellung.datumFromDisplay(value, muster_, isTeilbekannt());
}

int FormatDefinitionDatum::compare(const std::string& a, const std::string& b) const {
  // Parsing makes the order chronological; as text, "02.01.2020" would sort before "31.12.2019".
  const auto x = RtDateUtil::parseDate({a, muster_});
  const auto y = RtDateUtil::parseDate({b, muster_});
  if (x < y) return -1;
  if (y < x) return 1;
  return 0;
}

}  // namespace dravelrules_51_0

/*
 * Implements the yes box and the yes/no box as comparisons with fixed texts. Each format holds its
 * own texts from the record, and the display settings can replace them for a run. Checks expect
 * the display form where one is set, conversion translates between the two forms, and the order of
 * yes/no values is decided on the own true text.
 */
#include "runtime/checks/formats/FormatDefinitionJa.h"

#include <algorithm>

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/formats/FormalErrorReporting.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// The display settings mark an absent option with this text. An empty option therefore counts as
// set.
constexpr const char* kNichtGesetzt = "null";

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string text(const char* t) { return t != nullptr ? std::string(t) : std::string(); }

// The display settings' text where the run gives one, else the format's own.
const std::string& anzeigeText(const std::string& option, const std::string& eigenerWert) {
  return option != kNichtGesetzt ? option : eigenerWert;
}

}  // namespace

FormatDefinitionJa::FormatDefinitionJa(const FormatParameterJa& r) : wahr_(text(r.wertWahr)) {
  // Wrapped as std::string because boost::any keeps the exact type; a bare literal would be stored
  // as a char pointer.
  feldtyp_ = std::string("Ja");
  wertWahr_ = wahr_;
  laenge_ = static_cast<int>(wahr_.size());
}

// A display text replaces the own one: with "X" set and "1" as own value, "1" is rejected.
int FormatDefinitionJa::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& /*meta*/) const {
  const std::string& wahr = anzeigeText(c.darstellung.getWertWahr(), wahr_);
  if (c.value == wahr) return 0;
  return reportFormalError("feldJaFalsch", RtStringUtil::replaceAll(getFormalErrorText(50), "<trueValue>", wahr), c);
}

const boost::any* FormatDefinitionJa::getAttribut(const std::string& key) const {
  if (key == "MinLaenge" || key == "MaxLaenge") return &laenge_;
  if (key == "Feldtyp") return &feldtyp_;
  if (key == "WertWahr") return &wertWahr_;
  return leerAttribut();
}

void FormatDefinitionJa::convert(std::string& out, const std::string& value, const DarstellungsInformation& darstellung,
                                 bool toDisplay, const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  const std::string& anzeige = darstellung.getWertWahr();
  if (value.empty() || anzeige == kNichtGesetzt) {
    out = value;
    return;
  }
  // The value itself is not compared, so any non-empty text is mapped. Check has to come first if
  // wrong texts are to be noticed.
  out = toDisplay ? anzeige : wahr_;
}

FormatDefinitionJaNein::FormatDefinitionJaNein(const FormatParameterJaNein& r)
    : wahr_(text(r.wertWahr)), falsch_(text(r.wertFalsch)) {
  feldtyp_ = std::string("JaNein");
  wertWahr_ = wahr_;
  wertFalsch_ = falsch_;
  // Lengths are in bytes: "Ja" and "Nein" give 2 and 4.
  minLaenge_ = static_cast<int>(std::min(wahr_.size(), falsch_.size()));
  maxLaenge_ = static_cast<int>(std::max(wahr_.size(), falsch_.size()));
}

// Each text is replaced on its own, so a run may set only one of the two options.
int FormatDefinitionJaNein::check(const FormalCheckContext& c, const IMetaDatenFuerFormate& /*meta*/) const {
  const std::string& wahr = anzeigeText(c.darstellung.getWertWahr(), wahr_);
  const std::string& falsch = anzeigeText(c.darstellung.getWertFalsch(), falsch_);
  if (c.value == wahr || c.value == falsch) return 0;
  const std::string text =
      RtStringUtil::replaceAll(RtStringUtil::replaceAll(getFormalErrorText(49), "<trueValue>", wahr), "<falseValue>", falsch);
  return reportFormalError("feldJaNeinFalsch", text, c);
}

const boost::any* FormatDefinitionJaNein::getAttribut(const std::string& key) const {
  if (key == "MinLaenge") return &minLaenge_;
  if (key == "MaxLaenge") return &maxLaenge_;
  if (key == "Feldtyp") return &feldtyp_;
  if (key == "WertWahr") return &wertWahr_;
  if (key == "WertFalsch") return &wertFalsch_;
  return leerAttribut();
}

// Unlike the yes box, a text that matches neither side stays as it is. With own values "1" and "2"
// shown as "Ja" and "Nein", "1" becomes "Ja" for display and "Nein" comes back as "2".
void FormatDefinitionJaNein::convert(std::string& out, const std::string& value,
                                     const DarstellungsInformation& darstellung, bool toDisplay,
                                     const IDefdatenSteuernummer* /*steuernummerDefinition*/) const {
  out = value;
  if (value.empty()) return;
  const std::string& anzeigeWahr = darstellung.getWertWahr();
  const std::string& anzeigeFalsch = darstellung.getWertFalsch();
  if (toDisplay) {
    if (anzeigeWahr != kNichtGesetzt && value == wahr_) out = anzeigeWahr;
    if (anzeigeFalsch != kNichtGesetzt && value == falsch_) out = anzeigeFalsch;
  } else {
    if (anzeigeWahr != kNichtGesetzt && value == anzeigeWahr) out = wahr_;
    if (anzeigeFalsch != kNichtGesetzt && value == anzeigeFalsch) out = falsch_;
  }
}

int FormatDefinitionJaNein::compare(const std::string& a, const std::string& b) const {
  // For a true and b not, this is 0 - 1 = -1, which puts a first. Two values that are both not the
  // true text are equal.
  return (b == wahr_ ? 1 : 0) - (a == wahr_ ? 1 : 0);
}

}  // namespace dravelrules_51_0

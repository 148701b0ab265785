/*
 * Fills placeholders in block texts with data that is known only once a field is reached.
 * verarbeiteBlocktext queues the contexts whose text holds a placeholder, and the next beginFeld
 * works through the queue, first replacing values and then indices, and writes the text back.
 * Between these steps a '$' inside a substituted value is held as a control character, so both
 * phases must work on the same protected text.
 */
#include "comp/olvakrv2/print/attendants/BlockVariableAttendant.h"

#include <algorithm>

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "util/Conversions.h"

namespace olva::print2 {

using krv2::LogLine;

namespace {

constexpr const char* kBlockText = "block.text";
// Stands for '$' in substituted values until the block text is written
// back; XML texts cannot hold it, so it never meets a page-description text.
constexpr char kDollarErsatz = '\x01';

// Keeps a value such as "5 $" from supplying the delimiter of a new placeholder, which the search
// loop would then try to resolve.
std::string geschuetzt(std::string wert) {
  std::replace(wert.begin(), wert.end(), '$', kDollarErsatz);
  return wert;
}

std::string freigegeben(std::string text) {
  std::replace(text.begin(), text.end(), kDollarErsatz, '$');
  return text;
}

std::string textVon(const FormatStateVariables& variablen, const std::string& name) {
  std::string wert;
  variablen.getStringVariable(name, wert);
  return wert;
}

// The index stays 1 when the field publishes none for this level. PropertyPublisherAttendant
// writes variables with this prefix in its mapping mode.
int indexAufEbene(const FormatStateVariables& lokal, std::size_t ebene) {
  int index = 1;
  lokal.getIntVariable("feld.index." + util::toString(static_cast<unsigned>(ebene)), index);
  return index;
}

std::size_t slashes(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

}  // namespace

// Group 1 of the two capturing patterns is the bare name: "$Name.Wert$" gives "Name" and "$#/A/B$"
// gives "/A/B". Names cannot contain '{', '.' or '$'.
BlockVariableAttendant::BlockVariableAttendant()
    : irgendeinPlatzhalter_("(?:\\$[^{.\\$]+.Wert\\$|\\$#[^{.\\$]+\\$)", true, 0),
      wertPlatzhalter_("\\$([^{.\\$]+)\\.Wert\\$", true, 0),
      indexPlatzhalter_("\\$#([^{.\\$]+)\\$", true, 0) {}

void BlockVariableAttendant::verarbeiteBlocktext(FormatState&, FormatContext& kontext) {
  const std::string text = textVon(kontext, kBlockText);
  if (text.empty()) return;
  util::RegExpMatcher suche(irgendeinPlatzhalter_, text);
  // Texts without placeholders are not queued. The queue holds an owning pointer, so the context
  // outlives this call until a field arrives.
  if (suche.findFirst()) offen_.emplace_back(&kontext);
}

void BlockVariableAttendant::beginFeld(FormatState& state, Instance&, DataField*) {
  const auto lokal = state.getVariables(FormatState::kScopeLocal);
  if (!lokal) {
    LogLine(krv2::kLogError) << "Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch";
    return;
  }
  // Works from the most recently queued context backwards. The data is checked before the entry is
  // removed, so without a service the contexts stay queued for the next field.
  while (!offen_.empty()) {
    const BaseIntrusivePtr<FormatContext> kontext = offen_.back();
    std::string text = textVon(*kontext, kBlockText);
    const auto service = findDataSetService(state);
    if (!service || service->getPrintDaten() == nullptr) {
      LogLine(krv2::kLogError) << "Es kann kein Steuerfallobjekt im BasicIteratorAttendant ermittelt werden.";
      return;
    }
    offen_.pop_back();
    ersetzeWerte(text, *kontext, *lokal, *service->getPrintDaten());
    ersetzeIndizes(text, *lokal, *service->getPrintDaten());
    kontext->setStringVariable(kBlockText, freigegeben(text));
  }
}

void BlockVariableAttendant::ersetzeWerte(std::string& text, FormatContext& kontext, const FormatStateVariables& lokal,
                                          const plugin2::iface::IPrintDaten& daten) const {
  for (;;) {
    util::RegExpMatcher suche(wertPlatzhalter_, text);
    if (!suche.findFirst()) return;
    const std::string name = suche.group(1);
    std::string ersatz;
    std::string anhang;
    if (daten.istA12DV()) {
      std::string pfad = name;
      // A name starting with '/' is already a full path; otherwise it is appended to the block's
      // path, so "C" under "/A/B" becomes "/A/B/C".
      if (name.empty() || name.front() != '/') {
        std::string basis;
        if (!kontext.getStringVariable("kontext", basis)) {
          LogLine(krv2::kLogError) << "Kein Kontext für Variablenersetzung im Blocktext vorhanden! (" << name << ")";
        }
        pfad = basis + "/" + name;
      }
      // One index is needed per path step: "/A/B/C" has three slashes, so levels 0 and 1 come from
      // the current field and the last step gets 1. Writing ebene + 1 < anzahl avoids an unsigned
      // underflow when there is no slash.
      const std::size_t anzahl = slashes(pfad);
      std::vector<int> indices;
      for (std::size_t ebene = 0; ebene + 1 < anzahl; ++ebene) indices.push_back(indexAufEbene(lokal, ebene));
      indices.push_back(1);
      const std::string wert = daten.getWert(krv2::KRVIdentifier(pfad, indices));
      ersatz = daten.getEnumerationText(pfad, wert);
      if (ersatz.empty()) {
        LogLine(krv2::kLogError) << "Kein Wert für Variablenersetzung im Blocktext vorhanden! (" << pfad << ")";
        return;
      }
      // The looked-up name goes to the end of the whole block text, not directly behind the
      // placeholder.
      if (name == "Beteiligter") {
        const std::string beteiligter = daten.getWert(krv2::KRVIdentifier("/_Beteiligter_/" + ersatz, {1, 1}));
        if (!beteiligter.empty()) anhang = " (" + beteiligter + ")";
      }
    } else {
      // Both variables must hold integers, because boost::lexical_cast throws on any other text,
      // including an empty one.
      const int usb = boost::lexical_cast<int>(textVon(kontext, "untersachbereich.aktuellerUSB"));
      const int vordruck = boost::lexical_cast<int>(textVon(kontext, "vordrucknr"));
      std::string kennung;
      // An unknown name leaves ersatz empty, so the placeholder is dropped and the loop goes on;
      // the branch above stops instead and keeps its placeholder.
      if (!daten.getPfadName(name, kennung)) {
        LogLine(krv2::kLogError) << "Kein Wert für Variablenersetzung im Blocktext vorhanden! (" << name << ")";
      } else {
        ersatz = daten.getWert(krv2::KRVIdentifier(kennung, {vordruck, 1}, usb));
      }
    }
    text = suche.textBefore() + geschuetzt(ersatz) + suche.textAfter() + geschuetzt(anhang);
    kontext.setStringVariable(kBlockText, freigegeben(text));
  }
}

void BlockVariableAttendant::ersetzeIndizes(std::string& text, const FormatStateVariables& lokal,
                                            const plugin2::iface::IPrintDaten& daten) const {
  for (;;) {
    util::RegExpMatcher suche(indexPlatzhalter_, text);
    if (!suche.findFirst()) return;
    if (!daten.istA12DV()) {
      LogLine(krv2::kLogError) << "Keine Ersetzung von Indexvariablen bei dieser Datenart!";
      return;
    }
    const std::string pfad = suche.group(1);
    const std::string kennung = textVon(lokal, "feld.kennung");
    // The index comes from the current field, so it is valid only if the field's identifier starts
    // with the placeholder's path.
    if (kennung.compare(0, pfad.size(), pfad) != 0) {
      LogLine(krv2::kLogError) << "Indexkontext im Feld passt nicht zum Blockkontext (" << pfad << ")";
      return;
    }
    const std::size_t anzahl = slashes(pfad);
    // Levels count from 0: "/A/B" has two slashes and reads "feld.index.1". A path without a slash
    // uses level 0.
    const int index = indexAufEbene(lokal, anzahl == 0 ? 0 : anzahl - 1);
    text = suche.textBefore() + util::toString(index) + suche.textAfter();
  }
}

}  // namespace olva::print2

/*
 * Gathers the findings, host errors and per-ticket numbers of a request. Findings built as entries
 * and formal findings passed as plain arguments come in by different ways, but both hand
 * findings_.add a function that answers the text for a given place, and both then call count. The
 * error state is read from the counters and the host errors alone, so a new way of adding findings
 * has to count them too.
 */
#include "host/api/ResultCollector.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace olva::subhost {

void ResultCollector::addHostError(const std::string& ticket, int code) { hostErrors_.push_back({ticket, code}); }

void ResultCollector::add(const plugin2::iface::IHostResultEntry& entry, Finding::Kind kind) {
  const auto* own = dynamic_cast<const ResultEntry*>(&entry);
  // text() and kontext() exist only on ResultEntry, so another implementation is refused before
  // anything is stored or counted.
  if (own == nullptr) throw std::invalid_argument("Ergebniseintrag stammt nicht aus createEntry");
  // The views this function answers point into the entry's buffer; they hold only while the entry
  // lives and is not set again.
  findings_.add(kind, [own](std::size_t i) { return own->text(i); }, own->kontext());
  count(kind);
}

void ResultCollector::addError(const plugin2::iface::IHostResultEntry& entry) { add(entry, Finding::Kind::kError); }

void ResultCollector::addHint(const plugin2::iface::IHostResultEntry& entry) { add(entry, Finding::Kind::kHint); }

void ResultCollector::addFormalFinding(const std::string& ticket, const std::string& feld, const std::string& feldName,
                                       const std::string& ersterIndex, const std::string& letzterIndex,
                                       const plugin2::iface::KontextPaare& kontext,
                                       const std::string& privateKennnummer,
                                       const std::string& vordruckZeilennummer, const std::string& pruefung,
                                       const std::string& fehlerart, const std::string& text) {
  // Places that get no argument here, such as startIndex, regelPfad and regelNummer, stay empty
  // views.
  std::array<std::string_view, kPackedTextCount> texts{};
  texts[packedPlace(&Finding::ticket)] = ticket;
  texts[packedPlace(&Finding::feld)] = feld;
  texts[packedPlace(&Finding::feldName)] = feldName;
  texts[packedPlace(&Finding::ersterIndex)] = ersterIndex;
  texts[packedPlace(&Finding::letzterIndex)] = letzterIndex;
  texts[packedPlace(&Finding::privateKennnummer)] = privateKennnummer;
  texts[packedPlace(&Finding::vordruckZeilennummer)] = vordruckZeilennummer;
  texts[packedPlace(&Finding::pruefung)] = pruefung;
  texts[packedPlace(&Finding::fehlerart)] = fehlerart;
  texts[packedPlace(&Finding::text)] = text;
  const auto textOf = [&texts](std::size_t i) { return texts[i]; };
  findings_.add(Finding::Kind::kFormal, textOf, kontext);
  count(Finding::Kind::kFormal);
}

void ResultCollector::setTeleNummer(const std::string& teleNummer, const std::string& ticket) {
  // The ticket is the key although it is the second argument; a later number for the same ticket
  // replaces the earlier one.
  teleNummern_[ticket] = teleNummer;
}

void ResultCollector::setOrdnungsbegriff(const std::string& ordnungsbegriff, const std::string& ticket) {
  ordnungsbegriffe_[ticket] = ordnungsbegriff;
}

int ResultCollector::getErrorState() const {
  // Hints do not count: three hints alone give 0, a single formal finding gives 1.
  const bool anyError = !hostErrors_.empty() || countOf(Finding::Kind::kError) > 0 ||
                        countOf(Finding::Kind::kFormal) > 0;
  return anyError ? 1 : 0;
}

}  // namespace olva::subhost

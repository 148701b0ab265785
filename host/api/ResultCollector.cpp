#include "host/api/ResultCollector.h"

#include <stdexcept>

namespace olva::subhost {

void ResultCollector::addHostError(const std::string& ticket, int code) { hostErrors_.push_back({ticket, code}); }

void ResultCollector::keep(const Finding& finding, Finding::Kind kind) {
  findings_.add(finding, kind);
  ++counts_[static_cast<std::size_t>(kind)];
}

void ResultCollector::add(const plugin2::iface::IHostResultEntry& entry, Finding::Kind kind) {
  const auto* own = dynamic_cast<const ResultEntry*>(&entry);
  if (own == nullptr) throw std::invalid_argument("Ergebniseintrag stammt nicht aus createEntry");
  keep(own->finding(), kind);
}

void ResultCollector::addError(const plugin2::iface::IHostResultEntry& entry) { add(entry, Finding::Kind::kError); }

void ResultCollector::addHint(const plugin2::iface::IHostResultEntry& entry) { add(entry, Finding::Kind::kHint); }

void ResultCollector::addFormalFinding(const std::string& ticket, const std::string& feld, const std::string& feldName,
                                       const std::string& ersterIndex, const std::string& letzterIndex,
                                       const plugin2::iface::KontextPaare& kontext,
                                       const std::string& privateKennnummer,
                                       const std::string& vordruckZeilennummer, const std::string& pruefung,
                                       const std::string& fehlerart, const std::string& text) {
  Finding finding;
  finding.ticket = ticket;
  finding.feld = feld;
  finding.feldName = feldName;
  finding.ersterIndex = ersterIndex;
  finding.letzterIndex = letzterIndex;
  finding.kontext = kontext;
  finding.privateKennnummer = privateKennnummer;
  finding.vordruckZeilennummer = vordruckZeilennummer;
  finding.pruefung = pruefung;
  finding.fehlerart = fehlerart;
  finding.text = text;
  keep(finding, Finding::Kind::kFormal);
}

void ResultCollector::setTeleNummer(const std::string& teleNummer, const std::string& ticket) {
  teleNummern_[ticket] = teleNummer;
}

void ResultCollector::setOrdnungsbegriff(const std::string& ordnungsbegriff, const std::string& ticket) {
  ordnungsbegriffe_[ticket] = ordnungsbegriff;
}

int ResultCollector::getErrorState() const {
  const bool anyError = !hostErrors_.empty() || countOf(Finding::Kind::kError) > 0 ||
                        countOf(Finding::Kind::kFormal) > 0;
  return anyError ? 1 : 0;
}

}  // namespace olva::subhost

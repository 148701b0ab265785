#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "host/api/FindingList.h"
#include "host/iface/ResultCollector.h"

namespace olva::subhost {

struct HostError {
  std::string ticket;
  int code;
};

class ResultEntry final : public plugin2::iface::IHostResultEntry {
 public:
  void setTicket(const std::string& v) override { finding_.ticket = v; }
  void setFeld(const std::string& v) override { finding_.feld = v; }
  void setLetzterIndex(const std::string& v) override { finding_.letzterIndex = v; }
  void setErsterIndex(const std::string& v) override { finding_.ersterIndex = v; }
  void setStartIndex(const std::string& v) override { finding_.startIndex = v; }
  void setPrivateKennnummer(const std::string& v) override { finding_.privateKennnummer = v; }
  void setVordruckZeilennummer(const std::string& v) override { finding_.vordruckZeilennummer = v; }
  void setKontext(const plugin2::iface::KontextPaare& v) override { finding_.kontext = v; }
  void setRegelPfad(const std::string& v) override { finding_.regelPfad = v; }
  void setRegelNummer(const std::string& v) override { finding_.regelNummer = v; }
  void setText(const std::string& v) override { finding_.text = v; }

  const Finding& finding() const { return finding_; }

 private:
  Finding finding_;
};

// Collects what the plug-in reports for one request, in order; the findings
// packed (FindingList).
class ResultCollector final : public plugin2::iface::IResultCollector {
 public:
  void addHostError(const std::string& ticket, int code) override;
  plugin2::iface::IHostResultEntry* createEntry() override { return new ResultEntry; }
  // Entries must come from createEntry; others raise std::invalid_argument.
  void addError(const plugin2::iface::IHostResultEntry& entry) override;
  void addHint(const plugin2::iface::IHostResultEntry& entry) override;
  void addFormalFinding(const std::string& ticket, const std::string& feld, const std::string& feldName,
                        const std::string& ersterIndex, const std::string& letzterIndex,
                        const plugin2::iface::KontextPaare& kontext, const std::string& privateKennnummer,
                        const std::string& vordruckZeilennummer, const std::string& pruefung,
                        const std::string& fehlerart, const std::string& text) override;
  void setTeleNummer(const std::string& teleNummer, const std::string& ticket) override;
  void setOrdnungsbegriff(const std::string& ordnungsbegriff, const std::string& ticket) override;
  // 1 once an error, a formal finding or a host error has been reported.
  int getErrorState() const override;

  const std::vector<HostError>& hostErrors() const { return hostErrors_; }
  const FindingList& findings() const { return findings_; }
  const std::map<std::string, std::string>& teleNummern() const { return teleNummern_; }
  const std::map<std::string, std::string>& ordnungsbegriffe() const { return ordnungsbegriffe_; }
  int countOf(Finding::Kind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

 private:
  void add(const plugin2::iface::IHostResultEntry& entry, Finding::Kind kind);
  void keep(const Finding& finding, Finding::Kind kind);

  std::vector<HostError> hostErrors_;
  FindingList findings_;
  std::array<int, 3> counts_{};
  std::map<std::string, std::string> teleNummern_;
  std::map<std::string, std::string> ordnungsbegriffe_;
};

}  // namespace olva::subhost

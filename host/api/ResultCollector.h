#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/api/FindingList.h"
#include "host/iface/ResultCollector.h"

namespace olva::subhost {

struct HostError {
  std::string ticket;
  int code;
};

// One finding as the plug-in fills it in. Its texts lie one after another in
// one buffer (a text set again is appended anew), so that the texts of an
// entry take one allocation.
class ResultEntry final : public plugin2::iface::IHostResultEntry {
 public:
  void setTicket(const std::string& v) override { set<&Finding::ticket>(v); }
  void setFeld(const std::string& v) override { set<&Finding::feld>(v); }
  void setLetzterIndex(const std::string& v) override { set<&Finding::letzterIndex>(v); }
  void setErsterIndex(const std::string& v) override { set<&Finding::ersterIndex>(v); }
  void setStartIndex(const std::string& v) override { set<&Finding::startIndex>(v); }
  void setPrivateKennnummer(const std::string& v) override { set<&Finding::privateKennnummer>(v); }
  void setVordruckZeilennummer(const std::string& v) override { set<&Finding::vordruckZeilennummer>(v); }
  void setKontext(const plugin2::iface::KontextPaare& v) override { kontext_ = v; }
  void setRegelPfad(const std::string& v) override { set<&Finding::regelPfad>(v); }
  void setRegelNummer(const std::string& v) override { set<&Finding::regelNummer>(v); }
  void setText(const std::string& v) override { set<&Finding::text>(v); }

  // The text last set at a place among kPackedTexts; empty when none was set.
  std::string_view text(std::size_t place) const {
    const Span span = spans_[place];
    return std::string_view(texts_).substr(span.begin, span.size);
  }
  const plugin2::iface::KontextPaare& kontext() const { return kontext_; }

 private:
  struct Span {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };
  // Room for the texts of a usual finding: its rule path, field and message.
  static constexpr std::size_t kTextRoom = 256;

  template <std::string Finding::*Field>
  void set(const std::string& v) {
    constexpr std::size_t place = packedPlace(Field);
    if (texts_.empty()) texts_.reserve(std::max(kTextRoom, v.size()));
    spans_[place] = {static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(v.size())};
    texts_ += v;
  }

  std::string texts_;
  std::array<Span, kPackedTextCount> spans_{};
  plugin2::iface::KontextPaare kontext_;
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
  void count(Finding::Kind kind) { ++counts_[static_cast<std::size_t>(kind)]; }

  std::vector<HostError> hostErrors_;
  FindingList findings_;
  std::array<int, 3> counts_{};
  std::map<std::string, std::string> teleNummern_;
  std::map<std::string, std::string> ordnungsbegriffe_;
};

}  // namespace olva::subhost

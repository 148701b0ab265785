#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "comp/olvakrv2/adapters/ErgebnisMeta.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "host/iface/ResultCollector.h"
#include "host/iface/TransferData.h"
#include "runtime/foundation/IErgebnis.h"

namespace olva::krv2 {

// The runtime's result over the host's collection: each error and hint
// becomes one host entry. Infos are not passed on. In a test case, errors of
// the rule "testIDNummer" are dropped.
class KrvErgebnisAdapter final : public dravelrules_51_0::IErgebnis {
 public:
  // meta may be null: no path names, line numbers or context pairs then.
  KrvErgebnisAdapter(const plugin2::iface::IControlData& control, const KRVDaten& daten, const ErgebnisMeta* meta,
                     plugin2::iface::IResultCollector& collector);
  // The meta needs are taken from the source at the first finding only.
  using MetaSource = std::function<const ErgebnisMeta*()>;
  KrvErgebnisAdapter(const plugin2::iface::IControlData& control, const KRVDaten& daten, MetaSource metaSource,
                     plugin2::iface::IResultCollector& collector);
  // As well the data the findings read, taken from the source at the first finding only.
  using DatenSource = std::function<const KRVDaten&()>;
  KrvErgebnisAdapter(const plugin2::iface::IControlData& control, DatenSource datenSource, MetaSource metaSource,
                     plugin2::iface::IResultCollector& collector);

  void addInfo(const std::string& regelPfad, const std::string& regelNummer,
               const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) override;
  void addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                  const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) override;
  void addFehler(const std::string& regelPfad, const std::string& regelNummer,
                 const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) override;
  // As addFehler, addHinweis or addInfo, with rule path and number in buffers
  // kept from finding to finding.
  void addFinding(int art, std::string_view regelPfad, std::string_view regelNummer,
                  const dravelrules_51_0::IIdentifier& identifier, std::string&& meldung) override;
  // Errors handed to the host.
  int getAnzahl() const override { return errors_; }

  // The forms with a further argument, which is ignored.
  void addHinweis(const std::string& regelPfad, const std::string& regelNummer,
                  const dravelrules_51_0::IIdentifier& identifier, const std::string& ignored,
                  const std::string& meldung);
  void addFehler(const std::string& regelPfad, const std::string& regelNummer,
                 const dravelrules_51_0::IIdentifier& identifier, const std::string& ignored,
                 const std::string& meldung);

  int getAnzahlHinweise() const { return hints_; }

 private:
  void fill(plugin2::iface::IHostResultEntry& entry, const std::string& regelPfad, const std::string& regelNummer,
            const dravelrules_51_0::IIdentifier& identifier, const std::string& meldung) const;
  plugin2::iface::KontextPaare kontextPaare(const KRVIdentifier& identifier, const ErgebnisMeta* meta) const;
  const ErgebnisMeta* meta() const;
  const KRVDaten& daten() const;

  bool testCase_;
  mutable const KRVDaten* daten_;
  mutable DatenSource datenSource_;
  mutable const ErgebnisMeta* meta_;
  mutable MetaSource metaSource_;
  plugin2::iface::IResultCollector& collector_;
  int hints_ = 0;
  int errors_ = 0;
  std::string regelPfad_;
  std::string regelNummer_;
};

}  // namespace olva::krv2

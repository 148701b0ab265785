#pragma once

#include <string>
#include <vector>

#include "host/iface/StNrDefinitionen.h"
#include "runtime/checks/verifiers/IDefdatenSteuernummer.h"

namespace olva::krv2 {

// A Land layout copied from the host.
class FormatierungImpl final : public dravelrules_51_0::IFormatierung {
 public:
  FormatierungImpl() = default;
  explicit FormatierungImpl(const plugin2::iface::IHostFormatierung& host);

  int32_t getStellenBezirk() const override { return stellenBezirk_; }
  int32_t getStellenFinanzamt() const override { return stellenFinanzamt_; }
  int32_t getStellenPruefziffer() const override { return stellenPruefziffer_; }
  int32_t getStellenUnterscheidung() const override { return stellenUnterscheidung_; }
  const std::string& getText1() const override { return text1_; }
  const std::string& getText2() const override { return text2_; }
  const std::string& getText3() const override { return text3_; }
  const std::string& getText4() const override { return text4_; }

 private:
  int32_t stellenBezirk_ = 0;
  int32_t stellenFinanzamt_ = 0;
  int32_t stellenPruefziffer_ = 0;
  int32_t stellenUnterscheidung_ = 0;
  std::string text1_, text2_, text3_, text4_;
};

// A check-digit method copied from the host.
class PruefziffernverfahrenDefinitionImpl final : public dravelrules_51_0::IPruefziffernverfahrenDefinition {
 public:
  PruefziffernverfahrenDefinitionImpl() = default;
  explicit PruefziffernverfahrenDefinitionImpl(const plugin2::iface::IHostPruefziffernverfahren& host);

  const std::string& getBezeichnung() const override { return bezeichnung_; }
  const std::vector<int32_t>& getFaktoren() const override { return faktoren_; }
  const std::vector<int32_t>& getSummanden() const override { return summanden_; }

 private:
  std::string bezeichnung_;
  std::vector<int32_t> faktoren_;
  std::vector<int32_t> summanden_;
};

// The runtime's tax-number definitions over the host's. Every call asks the
// host; the answers of getFormatierung, getPruefziffernverfahren and
// getNegativmuster stay valid until the next call of the same operation.
// Without host definitions, or where the host has no object for a Land, the
// answers are empty records and false.
class DefdatenSteuernummerImpl final : public dravelrules_51_0::IDefdatenSteuernummer {
 public:
  explicit DefdatenSteuernummerImpl(const plugin2::iface::IHostStNrDefinitionen* host) : host_(host) {}

  const dravelrules_51_0::IFormatierung& getFormatierung(int32_t landesPrefix) const override;
  bool isGueltigeBundesfinanzamtsnummer(int32_t finanzamtsnummer) const override;
  const dravelrules_51_0::IPruefziffernverfahrenDefinition& getPruefziffernverfahren(
      int32_t landesPrefix, int32_t finanzamtsnummer, int32_t bezirksnummer) const override;
  void getLandeskuerzel(std::string& kuerzel, int32_t landesPrefix) const override;
  const std::vector<Negativmuster>& getNegativmuster(int32_t landesPrefix) const override;
  bool isGueltigesLaenderkuerzel(const std::string& kuerzel) const override;
  bool isGueltigeEWAzFinanzamtsnummer(int32_t nummer) const override;

 private:
  const plugin2::iface::IHostStNrDefinitionen* host_;
  mutable FormatierungImpl formatierung_;
  mutable PruefziffernverfahrenDefinitionImpl verfahren_;
  mutable std::vector<Negativmuster> negativmuster_;
};

}  // namespace olva::krv2

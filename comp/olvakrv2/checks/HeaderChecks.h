#pragma once

#include <string>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"

namespace olva::krv2 {

// Settings key: the manufacturer ids (separated by "|") for which an
// ArtRueckuebermittlung "PK" passes; without the setting "200", an empty
// value exempts none.
inline constexpr const char* kPkHerstellerSetting = "krv.rueckuebermittlung.pk.hersteller";
inline constexpr const char* kPkHerstellerDefault = "200";

// The block's receiver against the receiver kind of the processing
// information ('F' tax office, 'L' Land, 'C', 'O', 'X' no check).
class CheckEmpfaenger : public INutzdatenProcessingStep {
 public:
  explicit CheckEmpfaenger(const DataProcessingInfo& info) : kind_(info.getValidReceiver()) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  virtual std::int32_t checkEmpfaenger(const std::string& empfaenger, const std::string& empfaengerId,
                                       const plugin2::iface::IHostStNrDefinitionen* definitionen) const;

 private:
  char kind_;
};

// The receiver against the declaration's tax number, then CheckEmpfaenger.
class CheckErklEmpfaenger final : public IErklProcessingStep {
 public:
  explicit CheckErklEmpfaenger(const DataProcessingInfo& info) : empfaenger_(info) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override;

 private:
  CheckEmpfaenger empfaenger_;
};

// The kind of return transmission against the Bescheid request.
class CheckRueckuebermittlungE final : public IErklProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override;
};

// The key for the return transmission: a public key checked by the host, or
// a manufacturer number. A key the host offers no checker for is refused.
class CheckSchluesselRueckuebermittlungE final : public IErklProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override;
};

}  // namespace olva::krv2

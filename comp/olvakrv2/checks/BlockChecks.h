#pragma once

#include <string>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"

namespace olva::krv2 {

// Senders may not supply a Zusatz/Info text beginning with "#!": the plug-in
// appends its mapping text in that form.
class CheckNdhZusatzInfo final : public INutzdatenProcessingStep {
 public:
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
};

// An authenticated transfer needs a value in the authentication field, an
// unauthenticated one must not have one.
class CheckAuthentification final : public INutzdatenProcessingStep {
 public:
  explicit CheckAuthentification(KRVIdentifier field) : field_(std::move(field)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  KRVIdentifier field_;
};

// 32 characters "rc", a day number 1 to 366, and a check character over the
// alphabet without "l".
bool isRabeIdFormat(const std::string& rabeId);

// Empty when the text is a version 4 UUID, else the reason of the first
// failing test.
std::string uuidFormatError(const std::string& text);

}  // namespace olva::krv2

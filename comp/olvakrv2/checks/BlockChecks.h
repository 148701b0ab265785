#pragma once

#include <string>

#include "comp/olvakrv2/checks/MetaAnswerCache.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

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

// The RABE data of a block: whether they are allowed, the RabeId, the
// VerifikationsId and the ReferenzIds of single fields.
class CheckRabeDaten final : public INutzdatenProcessingStep {
 public:
  // allowedTestmerker: several separated by "|"; empty allows every marker.
  CheckRabeDaten(const dravelrules_51_0::IMetaDatenartVZApp* meta, bool rabeAllowed, bool testmerkerRestricted,
                 std::string allowedTestmerker)
      : meta_(meta),
        rabeAllowed_(rabeAllowed),
        testmerkerRestricted_(testmerkerRestricted),
        allowedTestmerker_(std::move(allowedTestmerker)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  bool isTestmerkerAllowed(const plugin2::iface::IControlData& control) const;
  std::int32_t checkReferenzIds(const KRVDaten& block) const;

  const dravelrules_51_0::IMetaDatenartVZApp* meta_;
  bool rabeAllowed_;
  bool testmerkerRestricted_;
  std::string allowedTestmerker_;
};

// No field may carry the inserted-mark "J" or "P"; every such field is named.
class CheckEingefuegtKennzeichen final : public INutzdatenProcessingStep {
 public:
  explicit CheckEingefuegtKennzeichen(const dravelrules_51_0::IMetaDatenartVZApp* meta) : meta_(meta) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  enum class Mark { kUnknownField, kNone, kInserted };

  const dravelrules_51_0::IMetaDatenartVZApp* meta_;
  MetaAnswerCache<Mark> marks_;
};

// 32 characters "rc", a day number 1 to 366, and a check character over the
// alphabet without "l".
bool isRabeIdFormat(const std::string& rabeId);

// Empty when the text is a version 4 UUID, else the reason of the first
// failing test.
std::string uuidFormatError(const std::string& text);

}  // namespace olva::krv2

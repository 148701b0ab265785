#pragma once

#include <memory>

#include "comp/olvakrv2/adapters/ErgebnisMetaOf.h"
#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/steps/Composite.h"
#include "runtime/execution/IKRValidator.h"

namespace olva::krv2 {
class KrvValidator;
}  // namespace olva::krv2

namespace olva::ustq71 {

// The processing of the annual VAT return: transfer checks, then per block
// the header and block checks, the enrichments and the validator, last the
// receiver of the transfer header.
class UStQ71ProcessingSteps final : public krv2::IProcessingStep {
 public:
  // Throws when the data kind's "VZ" is no text or holds no year. The
  // validator step takes the result adapter's meta data from the cache when
  // one is given (see KrvValidator).
  UStQ71ProcessingSteps(dravelrules_51_0::IKRValidator* validator, const krv2::DataProcessingInfo& info,
                        krv2::ErgebnisMetaCache* ergebnisMeta = nullptr);

  // Logs again what the construction logged, for steps used by several requests.
  void repeatConstructionLog() const;

  std::int32_t process(plugin2::iface::ITransferData& transfer, const krv2::ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  int countSteps(const std::string& typeName) const override { return steps_.countSteps(typeName); }

 private:
  krv2::ProcessingSteps steps_;
  const krv2::KrvValidator* validatorStep_ = nullptr;
};

}  // namespace olva::ustq71

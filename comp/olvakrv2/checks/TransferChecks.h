#pragma once

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"

namespace olva::krv2 {

// The number of blocks against the processing information's maximum.
class CheckMaxNumSammeldaten final : public IProcessingStep {
 public:
  // hostErrorCode 0: too many blocks end the run instead of being reported.
  CheckMaxNumSammeldaten(const DataProcessingInfo& info, int hostErrorCode)
      : maxBlocks_(info.getMaxNutzdatenbloecke()), hostErrorCode_(hostErrorCode) {}
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  int maxBlocks_;
  int hostErrorCode_;
};

// Tickets are unique; with several blocks they must fit into file names.
class CheckNutzdatenTickets final : public IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
};

// With a print-out into files, every block's PDF can be created or written.
class CheckPrintWriteAccess final : public IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
};

}  // namespace olva::krv2

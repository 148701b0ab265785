#pragma once

#include <memory>

#include "comp/olvakrv2/steps/Composite.h"

namespace olva::krv2 {

// Runs a block-level list once per block of the transfer, reporting progress.
class LoopNutzdaten : public IProcessingStep {
 public:
  explicit LoopNutzdaten(std::unique_ptr<NutzdatenProcessingSteps> steps) : steps_(std::move(steps)) {}
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  int countSteps(const std::string& typeName) const override;

 private:
  std::unique_ptr<NutzdatenProcessingSteps> steps_;
};

// Runs a declaration-level list on a block that carries declaration data.
class ErklProcessingStepAdapter : public INutzdatenProcessingStep {
 public:
  explicit ErklProcessingStepAdapter(std::unique_ptr<ErklProcessingSteps> steps) : steps_(std::move(steps)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  int countSteps(const std::string& typeName) const override;

 private:
  std::unique_ptr<ErklProcessingSteps> steps_;
};

}  // namespace olva::krv2

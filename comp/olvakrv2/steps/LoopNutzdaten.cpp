/*
 * Links the three step levels: each class here holds a list of the next lower level and hands it
 * the matching data. LoopNutzdaten goes from a transfer to its blocks, ErklProcessingStepAdapter
 * from a block to its declaration data, and result codes travel back up the same way. Where the
 * data for the lower level is missing, the step ends with kInconsistentState before its list runs.
 */
#include "comp/olvakrv2/steps/LoopNutzdaten.h"

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/NutzdatenOf.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

std::int32_t LoopNutzdaten::process(iface::ITransferData& transfer, const ProcessingContext& context,
                                    iface::IResultCollector& collector) {
  KRVNutzdatenListe* list = nutzdatenOf(transfer);
  if (list == nullptr) return kInconsistentState;
  iface::IControlData* control = transfer.getControlData();
  if (control == nullptr) {
    hostLog(kLogError, "Inkonsistenter Zustand: Es liegen keine Steuerdaten vor");
    return kInconsistentState;
  }
  const int count = static_cast<int>(list->size());
  const auto progress = iface::createHostObject<iface::kFactoryProgress>(context.getHostHandle());
  std::int32_t running = kOk;
  for (int i = 0; i < count; ++i) {
    if (progress) progress->report(iface::kProgressProcessing, i, count);
    // Keeps the gravest result over the blocks: hints (610001003) from block 0 and errors
    // (610001002) from block 1 give 610001002, which a later kOk leaves standing.
    running = combineResults(running, steps_->process(*control, list->getNutzdatenblock(static_cast<std::size_t>(i)),
                                                      context, collector));
    if (!continueProcessing(running)) break;
  }
  // Also reached after the break, so progress ends at count of count even when a failure skipped
  // the remaining blocks.
  if (progress) progress->report(iface::kProgressProcessing, count, count);
  return running;
}

int LoopNutzdaten::countSteps(const std::string& typeName) const {
  // The list does not count itself, so only the steps it holds and this step add up.
  return steps_->countSteps(typeName) + IProcessingStep::countSteps(typeName);
}

std::int32_t ErklProcessingStepAdapter::process(iface::IControlData& control, KRVDaten& block,
                                                const ProcessingContext& context,
                                                iface::IResultCollector& collector) {
  KRVErklDaten* erklaerung = block.erklaerung();
  if (erklaerung == nullptr) {
    hostLog(kLogError, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
    return kInconsistentState;
  }
  return steps_->process(control, *erklaerung, context, collector);
}

int ErklProcessingStepAdapter::countSteps(const std::string& typeName) const {
  return steps_->countSteps(typeName) + INutzdatenProcessingStep::countSteps(typeName);
}

}  // namespace olva::krv2

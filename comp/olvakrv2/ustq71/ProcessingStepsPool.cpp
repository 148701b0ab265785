/*
 * Lends each request its own set of steps, reusing a free one whose processing information equals
 * the request's and building one otherwise. The mutex guards only the free list; a lent entry
 * belongs to its lease alone until it is given back.
 */
#include "comp/olvakrv2/ustq71/ProcessingStepsPool.h"

#include <algorithm>

namespace olva::ustq71 {

ProcessingStepsPool::Lease ProcessingStepsPool::take(dravelrules_51_0::IKRValidator* validator,
                                                     const krv2::DataProcessingInfo& info,
                                                     krv2::ErgebnisMetaCache* ergebnisMeta) {
  std::unique_ptr<Entry> entry;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto fits = std::find_if(free_.begin(), free_.end(), [&](const std::unique_ptr<Entry>& e) {
      return e->info == info.getProcessingInfoList();
    });
    if (fits != free_.end()) {
      entry = std::move(*fits);
      free_.erase(fits);
    } else {
      // Built for other information: not lent again.
      free_.clear();
    }
  }
  // Outside the lock, so a slow construction does not hold up other requests; two requests finding
  // no free entry each build their own.
  if (entry) {
    entry->steps.repeatConstructionLog();
  } else {
    entry.reset(new Entry{info.getProcessingInfoList(), UStQ71ProcessingSteps(validator, info, ergebnisMeta)});
  }
  return Lease(*this, std::move(entry));
}

void ProcessingStepsPool::giveBack(std::unique_ptr<Entry> entry) {
  const std::lock_guard<std::mutex> lock(mutex_);
  free_.push_back(std::move(entry));
}

}  // namespace olva::ustq71

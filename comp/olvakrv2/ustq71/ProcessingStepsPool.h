#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "comp/olvakrv2/ustq71/UStQ71ProcessingSteps.h"

namespace olva::ustq71 {

// Processing steps built once and lent to one request at a time. The steps
// keep nothing from one request to the next, so lent steps answer as new
// ones; they log again what their construction logged. Steps built for other
// processing information than a request's are not lent to it.
class ProcessingStepsPool {
 public:
  class Lease;

  // Lends free steps or builds new ones (whatever construction throws, this throws).
  Lease take(dravelrules_51_0::IKRValidator* validator, const krv2::DataProcessingInfo& info,
             krv2::ErgebnisMetaCache* ergebnisMeta);

 private:
  struct Entry {
    krv2::ProcessingInfoList info;
    UStQ71ProcessingSteps steps;
  };
  void giveBack(std::unique_ptr<Entry> entry);

  std::mutex mutex_;
  std::vector<std::unique_ptr<Entry>> free_;
};

// Steps lent to one request; given back when the request ended normally.
class ProcessingStepsPool::Lease {
 public:
  Lease(ProcessingStepsPool& pool, std::unique_ptr<Entry> entry) : pool_(pool), entry_(std::move(entry)) {}
  Lease(Lease&&) = default;
  ~Lease() = default;

  UStQ71ProcessingSteps& steps() const { return entry_->steps; }
  void giveBack() { pool_.giveBack(std::move(entry_)); }

 private:
  ProcessingStepsPool& pool_;
  std::unique_ptr<Entry> entry_;
};

}  // namespace olva::ustq71

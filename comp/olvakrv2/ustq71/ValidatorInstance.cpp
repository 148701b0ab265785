/*
 * Creates one shared validator under a lock and returns it to each caller; the lock covers the
 * creation only, not later use of the reference.
 */
#include "comp/olvakrv2/ustq71/ValidatorInstance.h"

#include <memory>
#include <mutex>

#include "generated/KRValidator_olva_q71_2022.h"

namespace olva::ustq71 {

dravelrules_51_0::IKRValidator& getValidatorInstance() {
  static std::mutex mutex;
  static std::unique_ptr<olva_q71_2022::KRValidator_olva_q71_2022> instance;
  const std::lock_guard<std::mutex> lock(mutex);
  if (!instance) instance = std::make_unique<olva_q71_2022::KRValidator_olva_q71_2022>();
  return *instance;
}

}  // namespace olva::ustq71

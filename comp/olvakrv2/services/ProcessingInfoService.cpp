/*
 * Holds the values in a map where the first value set for a key wins, so defaults must be set
 * after overriding values.
 */
#include "comp/olvakrv2/services/ProcessingInfoService.h"

namespace olva::krv2 {

bool ProcessingInfoService::getValue(const std::string& key, std::string& value) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return false;
  value = found->second;
  return true;
}

void ProcessingInfoService::setValue(const std::string& key, const std::string& value) {
  values_.emplace(key, value);
}

}  // namespace olva::krv2

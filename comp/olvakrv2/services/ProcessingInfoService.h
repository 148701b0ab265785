#pragma once

#include <map>
#include <string>

#include "comp/olvakrv2/services/BasePluginService.h"
#include "host/iface/Services.h"

namespace olva::krv2 {

// The processing information for the host (service kind 4).
class ProcessingInfoService final : public BasePluginService<plugin2::iface::IProcessingInfoService> {
 public:
  using BasePluginService::BasePluginService;

  // False when the key is absent; the value is then left untouched.
  bool getValue(const std::string& key, std::string& value) const override;
  // Adds the pair when the key is absent; an existing key keeps its value.
  void setValue(const std::string& key, const std::string& value) override;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace olva::krv2

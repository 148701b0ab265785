#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "comp/olvakrv2/services/BasePluginService.h"
#include "host/iface/Services.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// The namespace of the select-list document.
inline constexpr const char* kAuswahllistenNamespace = "urn:olva:auswahllisten";

// Lists of suggested values of fields with an open enumeration, as the
// document "OlvaGetAuswahlListen" (service kind 1).
class SelectListService final : public BasePluginService<plugin2::iface::ISelectListService> {
 public:
  // The meta data of the validator; not owned.
  SelectListService(const dravelrules_51_0::IMetaDatenartVZApp& meta, plugin2::iface::IHostHandle* host)
      : BasePluginService(host), meta_(meta) {}

  // An empty field name lists every field. 0 with the document, 610001008
  // when there is nothing to list, 610001032 for a field without a key.
  int getSelectList(const std::string& field, std::string& document) override;

 private:
  using Collection = std::map<std::string, std::vector<std::string>>;

  std::int32_t collectAll(Collection& collection) const;

  const dravelrules_51_0::IMetaDatenartVZApp& meta_;
};

}  // namespace olva::krv2

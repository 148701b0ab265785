#pragma once

#include <mutex>
#include <optional>

#include "comp/olvakrv2/adapters/ErgebnisMeta.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// What the result adapter needs of the meta data, read once: whether fields
// are named by path, the form line numbers by path and by name, and the
// container tree with its index fields.
ErgebnisMeta ergebnisMetaOf(const dravelrules_51_0::IMetaDatenartVZApp& meta);

// The ErgebnisMeta of one data kind, read at the first request and kept for
// every later one, also of other threads. The meta data must not change.
class ErgebnisMetaCache {
 public:
  const ErgebnisMeta& get(const dravelrules_51_0::IMetaDatenartVZApp& meta);

 private:
  std::once_flag read_;
  std::optional<ErgebnisMeta> meta_;
};

}  // namespace olva::krv2

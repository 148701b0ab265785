#pragma once

#include <functional>
#include <memory>

#include "runtime/checks/formats/IFormatDefinition.h"

namespace dravelrules_51_0 {

class ITableCache;

// Asked only for a table-backed enumeration (code 9).
using TableCacheZugriff = std::function<const ITableCache&()>;

// The format of one generated field record: its format type code and its
// FormatParameter record. Null for a code outside 0 to 9. Throws
// std::invalid_argument when a known code comes without its record.
std::unique_ptr<IFormatDefinition> createFormatDefinition(int formatTyp, const void* formatParameter,
                                                          const TableCacheZugriff& tableCache);

// The same over the data kind's meta model, whose getTableCache() is asked for code 9.
template <class MetaApp>
  requires requires(const MetaApp& app) { app.getTableCache(); }
std::unique_ptr<IFormatDefinition> createFormatDefinition(int formatTyp, const void* formatParameter,
                                                          const MetaApp& metaApp) {
  return createFormatDefinition(formatTyp, formatParameter,
                                TableCacheZugriff([&metaApp]() -> const ITableCache& { return metaApp.getTableCache(); }));
}

}  // namespace dravelrules_51_0

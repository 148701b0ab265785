#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/iface/TransferData.h"
#include "host/print/IPrintDaten.h"
#include "host/print/ObjectFactory.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

using ProcessingInfoList = std::vector<std::pair<std::string, std::string>>;

// Lays out one block by a page description and writes its PDF.
class IPrintEngine {
 public:
  virtual ~IPrintEngine() = default;
  // 0 on success, else an error code. The factory holds the plug-in's print
  // classes by name.
  virtual int run(ITransferData* context, IPrintDaten* printDaten, print2::ObjectFactory& factory,
                  const ProcessingInfoList& processingInfo, const std::string& pageDescription, bool severalBlocks,
                  int reserved, int extra) = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "comp/olvakrv2/adapters/ErgebnisMetaOf.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/services/BasePluginService.h"
#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/ustq71/ProcessingStepsPool.h"
#include "host/iface/Services.h"
#include "runtime/execution/IKRValidator.h"

namespace olva::krv2 {

// The data-processing service of a data kind with its processing information.
class DravelDataProcessingService : public BasePluginService<plugin2::iface::IDravelDataProcessingService> {
 public:
  DravelDataProcessingService(const ProcessingInfoList& info, plugin2::iface::IHostHandle* host)
      : BasePluginService(host), info_(info) {}

  virtual DataProcessingInfo& getDataProcessingInfo() { return info_; }
  virtual const DataProcessingInfo& getDataProcessingInfo() const { return info_; }

 private:
  DataProcessingInfo info_;
};

}  // namespace olva::krv2

namespace olva::ustq71 {

// Reads, processes, writes and prints transfers of the annual VAT return.
// No exception leaves an operation: a failure is logged and answered with
// 610001032.
class UStQ71DataProcessingService final : public krv2::DravelDataProcessingService {
 public:
  UStQ71DataProcessingService(dravelrules_51_0::IKRValidator* validator, const unsigned char* templateData,
                              std::int32_t templateCompressedSize, std::int32_t templateSize,
                              const krv2::ProcessingInfoList& info, plugin2::iface::IHostHandle* host)
      : DravelDataProcessingService(info, host),
        validator_(validator),
        templateData_(templateData),
        templateCompressedSize_(templateCompressedSize),
        templateSize_(templateSize) {}

  int read(plugin2::iface::ITransferData* transfer, int reserved) override;
  int readAgain(plugin2::iface::ITransferData* transfer, int reserved) override;
  int write(plugin2::iface::ITransferData* transfer, int reserved1, int reserved2) override;
  int process(plugin2::iface::ITransferData* transfer, const plugin2::iface::IHostStNrDefinitionen* definitionen,
              plugin2::iface::IResultCollector* collector) override;
  int print(plugin2::iface::ITransferData* transfer, const plugin2::iface::IHostStNrDefinitionen* definitionen,
            plugin2::iface::IPrintEngine* engine) override;

 private:
  std::int32_t readTransfer(plugin2::iface::ITransferData& transfer);

  // The declaration's fields that reading copies into its header data, in
  // the order they are copied.
  static constexpr std::array<const char*, 5> kTransferFields = {
      "Copyright", "Bescheid", "ArtRueckuebermittlung", "AdresseRueckuebermittlung", "SchluesselRueckuebermittlung"};

  dravelrules_51_0::IKRValidator* validator_;
  const unsigned char* templateData_;
  std::int32_t templateCompressedSize_;
  std::int32_t templateSize_;
  // Of the validator's meta data, for every request.
  krv2::ErgebnisMetaCache ergebnisMeta_;
  // Their identifiers, looked up at the first read.
  std::once_flag transferFieldsFound_;
  std::unique_ptr<const std::array<krv2::KRVIdentifier, kTransferFields.size()>> transferFields_;
  // Declared after the cache the steps use.
  ProcessingStepsPool steps_;
};

}  // namespace olva::ustq71

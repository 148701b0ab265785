#pragma once

#include "comp/olvakrv2/steps/ProcessingContext.h"
#include "host/iface/TransferData.h"
#include "runtime/execution/IApplikationsBed.h"

namespace olva::krv2 {

class KRVDaten;
class KrvErgebnisAdapter;

// A named application condition that knows the data of the current
// validator call; they are set before every call and valid only during it.
class KrvApplikationsbedingung : public dravelrules_51_0::IApplikationsBed {
 public:
  void setCallData(const plugin2::iface::IControlData* control, const KRVDaten* block,
                   const ProcessingContext* context, KrvErgebnisAdapter* result) {
    control_ = control;
    block_ = block;
    context_ = context;
    result_ = result;
  }
  const plugin2::iface::IControlData* getControlData() const { return control_; }
  const KRVDaten* getBlock() const { return block_; }
  const ProcessingContext* getContext() const { return context_; }
  KrvErgebnisAdapter* getResult() const { return result_; }

 private:
  const plugin2::iface::IControlData* control_ = nullptr;
  const KRVDaten* block_ = nullptr;
  const ProcessingContext* context_ = nullptr;
  KrvErgebnisAdapter* result_ = nullptr;
};

}  // namespace olva::krv2

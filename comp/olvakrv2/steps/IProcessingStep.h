#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "comp/olvakrv2/steps/ProcessingContext.h"
#include "comp/olvakrv2/steps/StepTypeName.h"
#include "host/iface/ResultCollector.h"
#include "host/iface/TransferData.h"

namespace olva::krv2 {

class KRVDaten;
class KRVErklDaten;

// Counts a step when the type name is that of its own dynamic type.
template <class Step>
int countOwnType(const Step& step, const std::string& typeName) {
  return readableTypeName(typeid(step)) == typeName ? 1 : 0;
}

// A step over a whole transfer.
class IProcessingStep {
 public:
  virtual ~IProcessingStep() = default;
  virtual std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                               plugin2::iface::IResultCollector& collector) = 0;
  virtual int countSteps(const std::string& typeName) const { return countOwnType(*this, typeName); }
};

// A step over one block of a transfer.
class INutzdatenProcessingStep {
 public:
  virtual ~INutzdatenProcessingStep() = default;
  virtual std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block,
                               const ProcessingContext& context, plugin2::iface::IResultCollector& collector) = 0;
  virtual int countSteps(const std::string& typeName) const { return countOwnType(*this, typeName); }
};

// A step over the declaration data of one block.
class IErklProcessingStep {
 public:
  virtual ~IErklProcessingStep() = default;
  virtual std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                               const ProcessingContext& context, plugin2::iface::IResultCollector& collector) = 0;
  virtual int countSteps(const std::string& typeName) const { return countOwnType(*this, typeName); }
};

}  // namespace olva::krv2

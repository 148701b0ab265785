#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"
#include "comp/olvakrv2/steps/ResultCodes.h"

namespace olva::krv2 {

// A list of steps of one level, run in insertion order. The list itself is
// not counted by countSteps, only what it holds.
template <class T>
class Composite : public T {
 public:
  void add(std::unique_ptr<T> step) { steps_.push_back(std::move(step)); }

  int countSteps(const std::string& typeName) const override {
    int count = 0;
    for (const auto& step : steps_) count += step->countSteps(typeName);
    return count;
  }

  const std::string& getName() const { return name_; }

 protected:
  explicit Composite(std::string name) : name_(std::move(name)) {}

  // Runs the steps with the list's arguments until a step's result stops
  // processing; writes the begin and end lines when asked to.
  template <class... Args>
  std::int32_t runSteps(bool writeLines, Args&... args) {
    if (writeLines) LogLine(kLogDetail) << "Beginne Verarbeitung von " << name_;
    std::int32_t running = kOk;
    for (const auto& step : steps_) {
      running = combineResults(running, step->process(args...));
      if (!continueProcessing(running)) break;
    }
    if (writeLines) LogLine(kLogDetail) << "Beende Verarbeitung von " << name_;
    return running;
  }

 private:
  std::vector<std::unique_ptr<T>> steps_;
  std::string name_;
};

class ProcessingSteps : public Composite<IProcessingStep> {
 public:
  explicit ProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override {
    return runSteps(true, transfer, context, collector);
  }
};

// Writes its begin and end lines only when it has a name.
class NutzdatenProcessingSteps : public Composite<INutzdatenProcessingStep> {
 public:
  NutzdatenProcessingSteps() : Composite(std::string()) {}
  explicit NutzdatenProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override {
    return runSteps(!getName().empty(), control, block, context, collector);
  }
};

class ErklProcessingSteps : public Composite<IErklProcessingStep> {
 public:
  explicit ErklProcessingSteps(std::string name) : Composite(std::move(name)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override {
    return runSteps(true, control, erklaerung, context, collector);
  }
};

}  // namespace olva::krv2

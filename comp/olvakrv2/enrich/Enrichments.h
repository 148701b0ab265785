#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// Stores a header text of the block, trimmed, under a field when not empty.
class AnreichernContent final : public INutzdatenProcessingStep {
 public:
  using Accessor = const std::string& (KRVDaten::*)() const;
  AnreichernContent(Accessor accessor, KRVIdentifier target) : accessor_(accessor), target_(std::move(target)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  Accessor accessor_;
  KRVIdentifier target_;
};

// Stores a fixed value under a field when the value is not empty.
class AnreichernFixedContent final : public INutzdatenProcessingStep {
 public:
  AnreichernFixedContent(std::string value, KRVIdentifier target)
      : value_(std::move(value)), target_(std::move(target)) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;

 private:
  std::string value_;
  KRVIdentifier target_;
};

// "#!" + data kind + "_" + tax year (or application version) + "_" + version,
// and "_branch" when there is a branch origin.
std::string mappingText(const std::string& datenart, const std::string& zeitraum, const std::string& version,
                        const std::string& branchUrsprung);

// Appends the mapping text to the block's Zusatz/Info texts (at most ten).
class AnreichernMappingInfos final : public INutzdatenProcessingStep {
 public:
  explicit AnreichernMappingInfos(std::string mappingText) : mappingText_(std::move(mappingText)) {}
  // From the data kind's properties; boost::bad_any_cast when one is missing or
  // of another type, std::runtime_error for a data kind that is not kXML.
  explicit AnreichernMappingInfos(const dravelrules_51_0::IMetaDatenartVZApp& meta);
  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  const std::string& getMappingText() const { return mappingText_; }

 private:
  std::string mappingText_;
};

// Draws the declaration's TeleNummer: three symbols holding none of the
// host's excluded texts.
class AnreichernTeleNummer final : public IErklProcessingStep {
 public:
  explicit AnreichernTeleNummer(bool writeIntoData) : writeIntoData_(writeIntoData) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override;

 private:
  bool writeIntoData_;
  // The host's exclusion list seen last, and its words sorted, each once.
  std::vector<std::string> sperrliste_;
  std::vector<std::string> excluded_;
};

// Builds the order key of a declaration.
class IErklOrdnungsbegriff {
 public:
  virtual ~IErklOrdnungsbegriff() = default;
  virtual std::string buildOrdnungsbegriff(const plugin2::iface::IControlData& control,
                                           const KRVErklDaten& erklaerung, const ProcessingContext& context) = 0;
};

// The order key of a new registration (OrdNrArt "O") in a full run without
// errors; every block's key (empty when none) goes to the collector.
class AnreichernErklOrdnungsbegriff final : public IErklProcessingStep {
 public:
  static constexpr std::size_t kKeyLength = 13;
  AnreichernErklOrdnungsbegriff(std::unique_ptr<IErklOrdnungsbegriff> builder, bool writeIntoData)
      : builder_(std::move(builder)), writeIntoData_(writeIntoData) {}
  std::int32_t process(plugin2::iface::IControlData& control, KRVErklDaten& erklaerung,
                       const ProcessingContext& context, plugin2::iface::IResultCollector& collector) override;

 private:
  std::unique_ptr<IErklOrdnungsbegriff> builder_;
  bool writeIntoData_;
};

// The receiver of the first block becomes the receiver of the transfer header.
class AnreichernEmpfaenger final : public IProcessingStep {
 public:
  std::int32_t process(plugin2::iface::ITransferData& transfer, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
};

}  // namespace olva::krv2

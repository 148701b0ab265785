#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/adapters/ErgebnisMeta.h"
#include "comp/olvakrv2/adapters/ErgebnisMetaOf.h"
#include "comp/olvakrv2/adapters/KrvApplikationsbedingung.h"
#include "comp/olvakrv2/checks/MetaAnswerCache.h"
#include "comp/olvakrv2/data/LayoutNodeMemo.h"
#include "comp/olvakrv2/steps/IProcessingStep.h"
#include "runtime/execution/IKRValidator.h"

namespace olva::krv2 {

// Settings keys: the test date ("JJJJMMTT" + time "hhmmss", only in test
// cases) and the manufacturer ids (separated by "|") whose requests may
// switch the release-date rules off; without the latter none may.
inline constexpr const char* kTestDatumSetting = "test.datum";
inline constexpr const char* kFreigabeHerstellerSetting = "krv.freigabedatum.hersteller";

// The condition "OLVA_DV_Freigabedatum_pruefen": false, so that the
// release-date rules do not run, when the request asks to validate without
// the release date and needs no approval or comes from an approved
// manufacturer.
class CheckFreigabedatumPruefen final : public KrvApplikationsbedingung {
 public:
  bool evaluate(const dravelrules_51_0::IDaten& daten, const dravelrules_51_0::IIdentifier& identifier,
                std::set<dravelrules_51_0::RtExternalIdentifier>& eigene,
                const std::set<const dravelrules_51_0::IIdentifier*>& fehlerhafte,
                dravelrules_51_0::ILogger& logger) override;

 private:
  bool isApprovedHersteller(const std::string& herstellerId) const;
};

// Runs the validator over one block and turns its findings into the host's
// collection and a result code.
class KrvValidator final : public INutzdatenProcessingStep {
 public:
  static constexpr const char* kFreigabedatumBedingung = "OLVA_DV_Freigabedatum_pruefen";

  // The result adapter's meta data come from the cache when one is given
  // (it must outlive the step and belong to the validator's meta data), else
  // from a cache of this step.
  explicit KrvValidator(dravelrules_51_0::IKRValidator* validator, ErgebnisMetaCache* ergebnisMeta = nullptr);
  KrvValidator(dravelrules_51_0::IKRValidator* validator, bool emptyContextCheck,
               ErgebnisMetaCache* ergebnisMeta = nullptr);

  std::int32_t process(plugin2::iface::IControlData& control, KRVDaten& block, const ProcessingContext& context,
                       plugin2::iface::IResultCollector& collector) override;
  // Logs again the lines the constructor logged, for a step built once and
  // used by several requests.
  void repeatConstructionLog() const;

  // Unless the kXML schema version begins with "1.".
  static bool isEmptyContextCheckActive(const dravelrules_51_0::IMetaDatenartVZApp& meta);
  // What the result adapter reads while the empty-context check is on: a view
  // that answers as the block does (of declaration data when the block is
  // one), except that a container asked for as a field reads "x" and field
  // values cannot be written. It must not outlive the block.
  static std::unique_ptr<KRVDaten> readView(const KRVDaten& block, const dravelrules_51_0::IMetaDatenartVZApp& meta);

 private:
  void logCheckSetting() const;
  void registerBedingung(const std::string& name, std::unique_ptr<KrvApplikationsbedingung> bedingung);
  std::int32_t reportEmptyContexts(const KRVDaten& block, plugin2::iface::IResultCollector& collector, int& count);

  dravelrules_51_0::IKRValidator* validator_;
  const dravelrules_51_0::IMetaDatenartVZApp* meta_;
  bool emptyContextCheck_;
  bool checkFromMeta_ = false;  // the check's setting was read from the meta data
  // Read from the meta data at the first finding.
  std::unique_ptr<ErgebnisMetaCache> ownErgebnisMeta_;
  ErgebnisMetaCache* ergebnisMeta_;
  dravelrules_51_0::IKRValidator::Applikationsbedingungen bedingungen_;
  std::vector<std::unique_ptr<KrvApplikationsbedingung>> ownedBedingungen_;
  // Whether a name is a container's.
  MetaAnswerCache<bool> containers_;
  // The check's layout nodes of the names of the blocks.
  LayoutNodeMemo layoutNodes_;
};

}  // namespace olva::krv2

#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/ebilanz/EBilanzMeta.h"
#include "runtime/execution/IKRValidator.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace olva_q71_2022 {

class Meta_olva_q71_2022;
class R_olva_q71_2022;

// The validator of the annual VAT return 2022: formal check and rules of one
// data set, the meta model of the data kind and its fixed properties. The
// meta data and the rule set are made on first use; a failed attempt is
// repeated by the next call.
class KRValidator_olva_q71_2022 : public dravelrules_51_0::IKRValidator {
 public:
  KRValidator_olva_q71_2022();
  KRValidator_olva_q71_2022(const KRValidator_olva_q71_2022&) = delete;
  KRValidator_olva_q71_2022& operator=(const KRValidator_olva_q71_2022&) = delete;
  ~KRValidator_olva_q71_2022() override;

  void checkAll(dravelrules_51_0::IDaten* data, const Applikationsbedingungen& applikationsbedingungen,
                dravelrules_51_0::IErgebnis* result, dravelrules_51_0::ValidierungsModus* mode,
                dravelrules_51_0::ILogger* logger) override;
  const dravelrules_51_0::IMetaDatenartVZApp* getMetaDatenartVZApp() override;
  // "Datenart", "AppVersion", "Version", "Anwendung", "BranchUrsprung" as
  // texts, "Dezimaltrenner" as a char, "VZbasiert" and "A12DV" as bools,
  // "VZ" as text; any other key throws std::runtime_error.
  boost::any getProperty(const std::string& key) const override;

 private:
  void initOnce();

  std::mutex initMutex_;
  std::atomic<bool> initialised_{false};
  const Meta_olva_q71_2022* meta_ = nullptr;
  const dravelrules_51_0::IMetaDataValidierung* metaValidierung_ = nullptr;
  std::unique_ptr<R_olva_q71_2022> rules_;
  // Only for meta data that ask for host-form names; never with these tables.
  std::unique_ptr<dravelrules_51_0::EBilanzMetaDatenartVZApp> ebilanzMeta_;
};

// Exported: a new validator the caller owns, and its release (null is ignored).
__attribute__((visibility("default"))) const KRValidator_olva_q71_2022* ErzeugeKRValidator_olva_q71_2022();
__attribute__((visibility("default"))) void ReleaseKRValidator_olva_q71_2022(const KRValidator_olva_q71_2022* validator);

}  // namespace olva_q71_2022

#pragma once

#include <string>

#include "comp/olvakrv2/data/KRVDaten.h"
#include "runtime/xml/KXMLNameMemo.h"

namespace olva::krv2 {

// A block as the kXML reader's data that keep the pool's entry of each
// name in the memo of its element path: a name keeps its entry for good.
class KRVMemoData final : public dravelrules_51_0::KXMLMemoData {
 public:
  explicit KRVMemoData(KRVDaten& daten) : daten_(daten) {}

  void addNamedWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value,
                    dravelrules_51_0::KXMLNameMemo& memo) override;

 private:
  KRVDaten& daten_;
};

}  // namespace olva::krv2

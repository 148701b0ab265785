#pragma once

#include <set>
#include <string>

#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/MetaDatenartVZApp.h"

namespace olva_q71_2022 {

// The meta model of the data kind Q71, built from the generated tables. It
// only forwards to the embedded runtime model.
class Meta_olva_q71_2022 : public dravelrules_51_0::IMetaDatenartVZApp {
 public:
  // The one instance of the process, built on first use. A failed build
  // leaves none behind; the next call tries again.
  static const dravelrules_51_0::IMetaDatenartVZApp* getInstance();

  Meta_olva_q71_2022();
  Meta_olva_q71_2022(const Meta_olva_q71_2022&) = delete;
  Meta_olva_q71_2022& operator=(const Meta_olva_q71_2022&) = delete;

  const std::set<std::string>& getAttributes() const override { return model_.getAttributes(); }
  std::string getName() const override { return model_.getName(); }
  const dravelrules_51_0::MetaWert& getWert(const std::string& key) const override { return model_.getWert(key); }
  dravelrules_51_0::MetaWert getWertParams(const std::string& key,
                                           const dravelrules_51_0::MetaParameter& parameter) const override {
    return model_.getWertParams(key, parameter);
  }
  const dravelrules_51_0::MetaDatenartVZApp* getTypedModel() const override { return &model_; }

  const dravelrules_51_0::MetaDatenartVZApp& getModel() const { return model_; }
  const dravelrules_51_0::IMetaDataValidierung& getMetaDataValidierung() const {
    return model_.getMetaDataValidierung();
  }

 private:
  dravelrules_51_0::MetaDatenartVZApp model_;
};

}  // namespace olva_q71_2022

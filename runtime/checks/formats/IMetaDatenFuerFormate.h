#pragma once

namespace dravelrules_51_0 {

// What the field formats read of the data kind's meta data: its decimal
// separator and its year (2000 for data kinds without one). The data kind's
// validation interface (IMetaDataValidierung) derives from it, so a check is
// handed that object directly.
class IMetaDatenFuerFormate {
 public:
  virtual char getDezimaltrenner() const = 0;
  virtual int getVZJahr() const = 0;

 protected:
  ~IMetaDatenFuerFormate() = default;
};

}  // namespace dravelrules_51_0

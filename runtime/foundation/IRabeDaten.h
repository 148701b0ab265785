#pragma once

#include <string>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// Walks the (identifier, referenzId) entries of RABE data.
class IRabeDatenIterator {
 public:
  virtual ~IRabeDatenIterator() = default;
  virtual bool hasNext() const = 0;
  virtual void next() = 0;
  virtual const IIdentifier& getIdentifier() const = 0;
  virtual std::string getReferenzId() const = 0;
};

// The RABE data of a block; implemented by the caller. Absent texts are empty.
class IRabeDaten {
 public:
  virtual ~IRabeDaten() = default;
  virtual std::string getReferenzId(const IIdentifier& identifier) const = 0;
  virtual void setReferenzId(const IIdentifier& identifier, const std::string& referenzId) = 0;
  virtual std::string getRabeId() const = 0;
  virtual void setRabeId(const std::string& rabeId) = 0;
  virtual std::string getVerifikationsId() const = 0;
  virtual void setVerifikationsId(const std::string& verifikationsId) = 0;
  // The caller owns the iterator.
  virtual IRabeDatenIterator* createIterator() const = 0;
};

}  // namespace dravelrules_51_0

#pragma once

#include <map>
#include <string>

#include "runtime/data/IDaten.h"
#include "runtime/data/RtExternalIdentifier.h"

namespace dravelrules_51_0 {

// The runtime's own data: values by identifier; the first value of an
// identifier stays.
class DatenImpl : public IDaten {
 public:
  using Werte = std::map<RtExternalIdentifier, std::string, ExternalIdentifierLess>;

  std::string getWert(const IIdentifier& identifier) const override;
  std::string toText(const IIdentifier& identifier) const override;
  IDatenIterator* createIterator() const override;
  void addWert(const IIdentifier& identifier, const std::string& value) override;

 private:
  Werte werte_;
};

class DatenIteratorImpl : public IDatenIterator {
 public:
  DatenIteratorImpl(DatenImpl::Werte::const_iterator position, DatenImpl::Werte::const_iterator end)
      : position_(position), end_(end) {}

  bool hasNext() const override { return position_ != end_; }
  void next() override { ++position_; }
  const IIdentifier& getIdentifier() const override { return position_->first; }
  std::string getWert() const override { return position_->second; }

 private:
  DatenImpl::Werte::const_iterator position_;
  DatenImpl::Werte::const_iterator end_;
};

// "/[" first index (unless -2) "]/" then each "/"-segment of the name with its index in brackets.
std::string identifierDisplayText(const IIdentifier& identifier);

}  // namespace dravelrules_51_0

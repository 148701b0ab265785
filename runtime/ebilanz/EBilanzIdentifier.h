#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// A field instance with its name in host form.
class EBilanzExternalIdentifier : public IIdentifier {
 public:
  explicit EBilanzExternalIdentifier(const IIdentifier& other);
  EBilanzExternalIdentifier(const EBilanzExternalIdentifier&) = default;

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  EBilanzExternalIdentifier* clone() const override { return new EBilanzExternalIdentifier(*this); }

 private:
  std::string name_;
  std::vector<int> indices_;
  int firstIndex_;
};

// Name bytes, then the indices lexicographically (a proper prefix first), then the first index.
struct EBilanzIdentifierOrder {
  bool operator()(const IIdentifier& a, const IIdentifier& b) const;
};

// A field instance as the runtime sees it: the generated name over the
// host's identifier.
class EBilanzIdentifier : public IIdentifier {
 public:
  explicit EBilanzIdentifier(const IIdentifier& other);

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return hostForm_.getIndices(); }
  int getFirstIndex() const override { return hostForm_.getFirstIndex(); }
  EBilanzIdentifier* clone() const override { return new EBilanzIdentifier(*this); }

  const EBilanzExternalIdentifier& getHostForm() const { return hostForm_; }

 private:
  std::string name_;
  EBilanzExternalIdentifier hostForm_;
};

// The identifiers of one run: one generated-form object per host identifier.
// Stored objects keep their addresses for the map's lifetime.
class EBilanzIdentifierMap {
 public:
  // The argument itself when it already is generated-form, else the stored one of its host form.
  const EBilanzIdentifier& wrap(const IIdentifier& identifier);
  const IIdentifier& hostFormOf(const IIdentifier& identifier) { return wrap(identifier).getHostForm(); }
  void wrapAll(const std::vector<const IIdentifier*>& identifiers, std::set<const IIdentifier*>& out);

 private:
  struct KeyOrder {
    bool operator()(const EBilanzExternalIdentifier& a, const EBilanzExternalIdentifier& b) const {
      return EBilanzIdentifierOrder()(a, b);
    }
  };
  std::map<EBilanzExternalIdentifier, EBilanzIdentifier, KeyOrder> identifiers_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <string>
#include <vector>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// The runtime's plain identifier for the outside world. Ordered by name
// (byte-wise), then first index, then indices lexicographically.
class RtExternalIdentifier : public IIdentifier {
 public:
  explicit RtExternalIdentifier(const IIdentifier& other)
      : firstIndex_(other.getFirstIndex()), indices_(other.getIndices()), name_(other.getName()) {}
  RtExternalIdentifier(const RtExternalIdentifier&) = default;
  RtExternalIdentifier(RtExternalIdentifier&&) = default;
  RtExternalIdentifier& operator=(const RtExternalIdentifier&) = default;
  RtExternalIdentifier& operator=(RtExternalIdentifier&&) = default;
  RtExternalIdentifier(std::string name, std::vector<int> indices, int firstIndex = -2)
      : firstIndex_(firstIndex), indices_(std::move(indices)), name_(std::move(name)) {}
  RtExternalIdentifier(std::string name, int index0, int index1, int firstIndex)
      : RtExternalIdentifier(std::move(name), std::vector<int>{index0, index1}, firstIndex) {}

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  RtExternalIdentifier* clone() const override { return new RtExternalIdentifier(*this); }
  virtual void setFirstIndex(int firstIndex) { firstIndex_ = firstIndex; }
  void setIndices(std::vector<int> indices) { indices_ = std::move(indices); }

  friend bool operator==(const RtExternalIdentifier& a, const RtExternalIdentifier& b) {
    return a.name_ == b.name_ && a.firstIndex_ == b.firstIndex_ && a.indices_ == b.indices_;
  }
  friend bool operator<(const RtExternalIdentifier& a, const RtExternalIdentifier& b);

 private:
  int firstIndex_;
  std::vector<int> indices_;
  std::string name_;
};

// An identifier over a name and indices that outlive it: for handing an
// instance over without copying it. A clone owns its copy.
class ExternalIdentifierView final : public IIdentifier {
 public:
  ExternalIdentifierView(const std::string& name, const std::vector<int>& indices, int firstIndex)
      : firstIndex_(firstIndex), indices_(&indices), name_(&name) {}

  const std::string& getName() const override { return *name_; }
  const std::vector<int>& getIndices() const override { return *indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  RtExternalIdentifier* clone() const override { return new RtExternalIdentifier(*this); }

 private:
  int firstIndex_;
  const std::vector<int>* indices_;
  const std::string* name_;
};

// The order of RtExternalIdentifier over any IIdentifier, so that ordered
// containers can be searched without building a key first.
struct ExternalIdentifierLess {
  using is_transparent = void;
  bool operator()(const IIdentifier& a, const IIdentifier& b) const;
};

}  // namespace dravelrules_51_0

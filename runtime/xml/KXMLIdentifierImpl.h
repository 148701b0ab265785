#pragma once

#include <string>
#include <vector>

#include "runtime/foundation/IIdentifier.h"

namespace dravelrules_51_0 {

// Identifier of a value read from kXML: the element path (/A/B/C) and one
// 1-based repetition index per path level; never a leading index.
class KXMLIdentifierImpl : public IIdentifier {
 public:
  KXMLIdentifierImpl(std::string name, std::vector<int> indices) : name_(std::move(name)), indices_(std::move(indices)) {}
  KXMLIdentifierImpl(const KXMLIdentifierImpl&) = default;
  explicit KXMLIdentifierImpl(const IIdentifier& other) : name_(other.getName()), indices_(other.getIndices()) {}

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return -2; }
  KXMLIdentifierImpl* clone() const override { return new KXMLIdentifierImpl(*this); }

  friend bool operator==(const KXMLIdentifierImpl& a, const KXMLIdentifierImpl& b);
  // Name first, then the common prefix of the index vectors; lengths do not count.
  friend bool operator<(const KXMLIdentifierImpl& a, const KXMLIdentifierImpl& b);

 private:
  std::string name_;
  std::vector<int> indices_;
};

// The identifier of a value read from kXML over a name and indices held
// elsewhere, handed on without a copy; clone gives a KXMLIdentifierImpl.
class KXMLIdentifierRef : public IIdentifier {
 public:
  KXMLIdentifierRef(const std::string& name, const std::vector<int>& indices) : name_(name), indices_(indices) {}

  const std::string& getName() const override { return name_; }
  const std::vector<int>& getIndices() const override { return indices_; }
  int getFirstIndex() const override { return -2; }
  KXMLIdentifierImpl* clone() const override { return new KXMLIdentifierImpl(name_, indices_); }

 private:
  const std::string& name_;
  const std::vector<int>& indices_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dravelrules_51_0 {

class RtInternalIdentifier;

// How an entry of a repeated group is chosen by content: not at all (kind 0),
// by the value of a field instance (kind 1) or by a given key text (kind 2).
// Owns its identifier and copies it deeply.
class SemanticIndexSpec {
 public:
  enum Kind : int { kNone = 0, kIdentifier = 1, kText = 2 };

  SemanticIndexSpec() noexcept;
  explicit SemanticIndexSpec(const RtInternalIdentifier& identifier);
  explicit SemanticIndexSpec(std::string text) noexcept;
  SemanticIndexSpec(const SemanticIndexSpec& other);
  SemanticIndexSpec(SemanticIndexSpec&& other) noexcept;
  SemanticIndexSpec& operator=(SemanticIndexSpec other) noexcept;
  virtual ~SemanticIndexSpec();

  void swap(SemanticIndexSpec& other) noexcept;

  int getKind() const { return kind_; }
  bool isNone() const { return kind_ == kNone; }
  bool isIdentifier() const { return kind_ == kIdentifier; }
  bool isText() const { return kind_ == kText; }
  // Null unless the kind is 1.
  const RtInternalIdentifier* getIdentifier() const { return identifier_.get(); }
  const std::string& getText() const { return text_; }

  std::uint32_t hash() const;
  // Negative, zero or positive as this sorts before, with or after other.
  int compare(const SemanticIndexSpec& other) const;
  friend bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b);
  friend bool operator<(const SemanticIndexSpec& a, const SemanticIndexSpec& b) { return a.compare(b) < 0; }

 private:
  int kind_;
  std::unique_ptr<RtInternalIdentifier> identifier_;
  std::string text_;
};

// The key of a field instance inside the runtime: unique name (or a group's
// path), first index (-2: none), one index per repetition level, a semantic
// index specification and a second name (a category the value is read under).
// The second name takes no part in equality, order or hash.
//
// Order: name length, index count, first index, indices, name bytes,
// specification. Not alphabetical: "Kz" sorts before "AbsName".
class RtInternalIdentifier {
 public:
  RtInternalIdentifier() noexcept;
  RtInternalIdentifier(std::string name, std::vector<int> indices, int firstIndex = -2) noexcept;
  RtInternalIdentifier(std::string name, std::vector<int> indices, int firstIndex, std::string secondName,
                       SemanticIndexSpec spec) noexcept;
  // Element 0 of allIndices is the first index, the rest the repetition indices.
  RtInternalIdentifier(std::string name, const std::vector<int>& allIndices, std::string secondName,
                       SemanticIndexSpec spec);
  // As above, with the hash of the name known to the caller (it must equal
  // IdentifierHash::fnv1a(name)), so that lookups need not hash the name.
  RtInternalIdentifier(std::string name, std::uint32_t nameHash, std::vector<int> indices, int firstIndex,
                       std::string secondName, SemanticIndexSpec spec) noexcept;
  RtInternalIdentifier(const RtInternalIdentifier&) = default;
  RtInternalIdentifier(RtInternalIdentifier&& other) noexcept;
  RtInternalIdentifier& operator=(const RtInternalIdentifier&) = default;
  RtInternalIdentifier& operator=(RtInternalIdentifier&& other) noexcept;
  virtual ~RtInternalIdentifier() = default;

  const std::string& getName() const { return name_; }
  const std::vector<int>& getIndices() const { return indices_; }
  std::vector<int>& indices() { return indices_; }
  void setIndices(std::vector<int> indices) { indices_ = std::move(indices); }
  int getFirstIndex() const { return firstIndex_; }
  void setFirstIndex(int firstIndex) { firstIndex_ = firstIndex; }
  const std::string& getSecondName() const { return secondName_; }
  const SemanticIndexSpec& getSemanticIndexSpec() const { return spec_; }
  void setSemanticIndexSpec(SemanticIndexSpec spec) { spec_ = std::move(spec); }
  // The first index followed by the repetition indices.
  std::vector<int> getAllIndices() const;
  RtInternalIdentifier* clone() const { return new RtInternalIdentifier(*this); }

  std::uint32_t hash() const;
  int compare(const RtInternalIdentifier& other) const;
  friend bool operator==(const RtInternalIdentifier& a, const RtInternalIdentifier& b);
  friend bool operator!=(const RtInternalIdentifier& a, const RtInternalIdentifier& b) { return !(a == b); }
  friend bool operator<(const RtInternalIdentifier& a, const RtInternalIdentifier& b) { return a.compare(b) < 0; }

 private:
  int firstIndex_;
  std::vector<int> indices_;
  std::string name_;
  SemanticIndexSpec spec_;
  std::string secondName_;
  std::uint32_t nameHash_ = 0;
  bool nameHashKnown_ = false;
};

struct RtInternalIdentifierHash {
  std::size_t operator()(const RtInternalIdentifier& identifier) const { return identifier.hash(); }
};

}  // namespace dravelrules_51_0

/*
 * Implements two mutually nested value types that serve as keys in sorted and hashed containers:
 * an identifier holds a specification, which may in turn own another identifier on the heap.
 * Copying, hashing and comparing therefore run down the whole chain. Order, equality and hash have
 * to agree: compare must return 0 exactly when operator== holds, and equal identifiers must hash
 * alike.
 */
#include "runtime/data/RtInternalIdentifier.h"

#include <cstring>
#include <utility>

#include "runtime/data/IdentifierHash.h"

namespace dravelrules_51_0 {

namespace {

int compareInts(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Byte-wise, unsigned (char_traits<char> compares like memcmp).
int compareBytes(const std::string& a, const std::string& b) {
  // The result of compare may have any magnitude, so it is reduced to -1, 0 or 1.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

SemanticIndexSpec::SemanticIndexSpec() noexcept : kind_(kNone) {}

SemanticIndexSpec::SemanticIndexSpec(const RtInternalIdentifier& identifier)
    : kind_(kIdentifier), identifier_(std::make_unique<RtInternalIdentifier>(identifier)) {}

SemanticIndexSpec::SemanticIndexSpec(std::string text) noexcept : kind_(kText), text_(std::move(text)) {}

SemanticIndexSpec::SemanticIndexSpec(const SemanticIndexSpec& other)
    : kind_(other.kind_),
      identifier_(other.identifier_ ? std::make_unique<RtInternalIdentifier>(*other.identifier_) : nullptr),
      text_(other.text_) {}

// The source drops to kind 0, because a kind of 1 without an identifier would claim something it
// no longer owns.
SemanticIndexSpec::SemanticIndexSpec(SemanticIndexSpec&& other) noexcept
    : kind_(other.kind_), identifier_(std::move(other.identifier_)), text_(std::move(other.text_)) {
  other.kind_ = kNone;
}

// The parameter is built by copy or move at the call, so a throwing copy leaves this object
// untouched. The old contents end up in the parameter and die with it, and self-assignment needs
// no test.
SemanticIndexSpec& SemanticIndexSpec::operator=(SemanticIndexSpec other) noexcept {
  swap(other);
  return *this;
}

// Defaulted here because destroying the owned pointer needs the complete RtInternalIdentifier,
// which the header merely declares at that point.
SemanticIndexSpec::~SemanticIndexSpec() = default;

void SemanticIndexSpec::swap(SemanticIndexSpec& other) noexcept {
  std::swap(kind_, other.kind_);
  identifier_.swap(other.identifier_);
  text_.swap(other.text_);
}

// Kind 0 gives 0. The kind itself is not mixed in, which costs collisions at worst, since
// operator== compares it.
std::uint32_t SemanticIndexSpec::hash() const {
  std::uint32_t seed = 0;
  if (kind_ == kText) {
    IdentifierHash::combine(seed, IdentifierHash::fnv1a(text_));
  } else if (kind_ == kIdentifier && identifier_) {
    IdentifierHash::combine(seed, IdentifierHash::fnv1a(identifier_->hash()));
  }
  return seed;
}

// Kinds sort 0, 1, 2. Within a kind a missing identifier comes before a present one, and the text
// decides last.
int SemanticIndexSpec::compare(const SemanticIndexSpec& other) const {
  if (kind_ != other.kind_) return compareInts(kind_, other.kind_);
  if (identifier_ && other.identifier_) {
    if (const int byIdentifier = identifier_->compare(*other.identifier_); byIdentifier != 0) return byIdentifier;
  } else if (identifier_ || other.identifier_) {
    return identifier_ ? 1 : -1;
  }
  return compareBytes(text_, other.text_);
}

bool operator==(const SemanticIndexSpec& a, const SemanticIndexSpec& b) {
  if (a.kind_ != b.kind_) return false;
  if (a.identifier_ && b.identifier_) {
    if (!(*a.identifier_ == *b.identifier_)) return false;
  } else if (a.identifier_ || b.identifier_) {
    return false;
  }
  return a.text_ == b.text_;
}

RtInternalIdentifier::RtInternalIdentifier() noexcept : firstIndex_(-2) {}

RtInternalIdentifier::RtInternalIdentifier(std::string name, std::vector<int> indices, int firstIndex) noexcept
    : firstIndex_(firstIndex), indices_(std::move(indices)), name_(std::move(name)) {}

RtInternalIdentifier::RtInternalIdentifier(std::string name, std::vector<int> indices, int firstIndex,
                                           std::string secondName, SemanticIndexSpec spec) noexcept
    : firstIndex_(firstIndex),
      indices_(std::move(indices)),
      name_(std::move(name)),
      spec_(std::move(spec)),
      secondName_(std::move(secondName)) {}

// {3, 1, 2} becomes first index 3 and indices {1, 2}; an empty list becomes first index -2 without
// indices, so getAllIndices then returns {-2} rather than an empty list.
RtInternalIdentifier::RtInternalIdentifier(std::string name, const std::vector<int>& allIndices,
                                           std::string secondName, SemanticIndexSpec spec)
    : firstIndex_(allIndices.empty() ? -2 : allIndices.front()),
      indices_(allIndices.empty() ? std::vector<int>{} : std::vector<int>(allIndices.begin() + 1, allIndices.end())),
      name_(std::move(name)),
      spec_(std::move(spec)),
      secondName_(std::move(secondName)) {}

// The given hash is not verified. A wrong one would make equal identifiers hash differently, and
// lookups in hashed containers would miss.
RtInternalIdentifier::RtInternalIdentifier(std::string name, std::uint32_t nameHash, std::vector<int> indices,
                                           int firstIndex, std::string secondName, SemanticIndexSpec spec) noexcept
    : firstIndex_(firstIndex),
      indices_(std::move(indices)),
      name_(std::move(name)),
      spec_(std::move(spec)),
      secondName_(std::move(secondName)),
      nameHash_(nameHash),
      nameHashKnown_(true) {}

RtInternalIdentifier::RtInternalIdentifier(RtInternalIdentifier&& other) noexcept
    : firstIndex_(other.firstIndex_),
      indices_(std::move(other.indices_)),
      name_(std::move(other.name_)),
      spec_(std::move(other.spec_)),
      secondName_(std::move(other.secondName_)),
      nameHash_(other.nameHash_),
      nameHashKnown_(other.nameHashKnown_) {
  other.nameHashKnown_ = false;  // its name is no longer the hashed one
}

RtInternalIdentifier& RtInternalIdentifier::operator=(RtInternalIdentifier&& other) noexcept {
  // A self-move would otherwise clear nameHashKnown_ and might empty the members.
  if (this == &other) return *this;
  firstIndex_ = other.firstIndex_;
  indices_ = std::move(other.indices_);
  name_ = std::move(other.name_);
  spec_ = std::move(other.spec_);
  secondName_ = std::move(other.secondName_);
  nameHash_ = other.nameHash_;
  nameHashKnown_ = other.nameHashKnown_;
  other.nameHashKnown_ = false;
  return *this;
}

std::vector<int> RtInternalIdentifier::getAllIndices() const {
  std::vector<int> all;
  all.reserve(indices_.size() + 1);
  all.push_back(firstIndex_);
  all.insert(all.end(), indices_.begin(), indices_.end());
  return all;
}

// A known name hash replaces just the fnv1a call, so identifiers built with and without it hash
// alike. Nothing else is cached, which is why the setters for indices and specification have
// nothing to invalidate.
std::uint32_t RtInternalIdentifier::hash() const {
  std::uint32_t seed = 0;
  IdentifierHash::combine(seed, nameHashKnown_ ? nameHash_ : IdentifierHash::fnv1a(name_));
  IdentifierHash::combine(seed, IdentifierHash::ofIndices(indices_));
  IdentifierHash::combine(seed, IdentifierHash::fnv1a(firstIndex_));
  IdentifierHash::combine(seed, IdentifierHash::fnv1a(spec_.hash()));
  return seed;
}

// Lengths and integers are decided before the name bytes are read. With equal first indices, "B9"
// with {2} sorts before "A1" with {3}: the sizes match, and 2 < 3 settles it before the names
// count.
int RtInternalIdentifier::compare(const RtInternalIdentifier& other) const {
  if (name_.size() != other.name_.size()) return name_.size() < other.name_.size() ? -1 : 1;
  if (indices_.size() != other.indices_.size()) return indices_.size() < other.indices_.size() ? -1 : 1;
  if (firstIndex_ != other.firstIndex_) return compareInts(firstIndex_, other.firstIndex_);
  // The index counts are equal here, so i is valid in both lists.
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    if (indices_[i] != other.indices_[i]) return compareInts(indices_[i], other.indices_[i]);
  }
  // The name lengths are equal by now, so one size covers both buffers. The value may be larger
  // than 1 in magnitude; callers may use its sign alone.
  if (const int byName = std::memcmp(name_.data(), other.name_.data(), name_.size()); byName != 0) return byName;
  return spec_.compare(other.spec_);
}

bool operator==(const RtInternalIdentifier& a, const RtInternalIdentifier& b) {
  return a.name_ == b.name_ && a.firstIndex_ == b.firstIndex_ && a.indices_ == b.indices_ && a.spec_ == b.spec_;
}

}  // namespace dravelrules_51_0

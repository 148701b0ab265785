#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/iface/PrintData.h"
#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/IIdentifier.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// The parts of an identifier, read once for a search among KRVIdentifiers.
struct IdentifierParts {
  explicit IdentifierParts(const dravelrules_51_0::IIdentifier& identifier)
      : name(identifier.getName()), firstIndex(identifier.getFirstIndex()), indices(identifier.getIndices()) {}
  IdentifierParts(std::string_view name, int firstIndex, std::span<const int> indices, std::uint64_t order = 0)
      : name(name), firstIndex(firstIndex), indices(indices), order(order) {}
  std::string_view name;
  int firstIndex;
  std::span<const int> indices;
  // The name's IdentifierPool order, 0 when not known.
  std::uint64_t order = 0;
};

// One field instance: a field name or path, one index per repetition level
// (outermost first) and a first index (-2: none). The key of the frame's
// field maps, and the identifier it hands to the runtime and the print engine.
class KRVIdentifier final : public dravelrules_51_0::IIdentifier, public plugin2::iface::IPrintIdentifier {
 public:
  static constexpr int kNoFirstIndex = -2;

  // Empty name, indices 1, 1.
  KRVIdentifier();
  // These check that there is at least one index.
  KRVIdentifier(std::string name, std::vector<int> indices, int firstIndex = kNoFirstIndex);
  explicit KRVIdentifier(const dravelrules_51_0::IIdentifier& other);
  // A copy for a store of values: name and indices from the IdentifierPool
  // where it has them, so that storing allocates nothing. No index check.
  // name and indices, when given, are the pool's copies of other's (a given
  // name's order is other's).
  static KRVIdentifier pooled(const dravelrules_51_0::IIdentifier& other, const std::string* name = nullptr,
                              const std::vector<int>* indices = nullptr);
  static KRVIdentifier pooled(const IdentifierParts& other, const std::string* name = nullptr,
                              const std::vector<int>* indices = nullptr);
  // The name and the indices when they are shared; null when the identifier holds its own.
  const std::string* pooledName() const { return ownsName() ? nullptr : name_; }
  const std::vector<int>* pooledIndices() const { return ownsIndices() ? nullptr : indices_; }
  // The pooled name's IdentifierPool order; 0 for none.
  std::uint64_t nameOrder() const { return nameOrder_; }
  // A null identifier gives the default values.
  explicit KRVIdentifier(const plugin2::iface::IPrintIdentifier* other);
  KRVIdentifier(const KRVIdentifier& other);
  KRVIdentifier(KRVIdentifier&& other) noexcept;
  KRVIdentifier& operator=(const KRVIdentifier& other);
  KRVIdentifier& operator=(KRVIdentifier&& other) noexcept;
  ~KRVIdentifier() override = default;

  // As many 1s as the text has '/' with the path flag, else the indices 1, 1;
  // no index check.
  static KRVIdentifier fromPath(const std::string& text, bool pathFlag);
  // The field's path from the meta data, with a 1 per path step.
  static KRVIdentifier fromMeta(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta);

  void assign(const dravelrules_51_0::IIdentifier& other);
  // Throws std::invalid_argument for an empty index list.
  static void checkIndices(std::span<const int> indices);

  const std::string& getName() const override { return *name_; }
  const std::vector<int>& getIndices() const override { return *indices_; }
  int getFirstIndex() const override { return firstIndex_; }
  KRVIdentifier* clone() const override { return new KRVIdentifier(*this); }
  const std::string& getArt() const override;

  bool equals(const dravelrules_51_0::IIdentifier& other) const;
  // Name, then first index, then the indices (a proper prefix first).
  bool less(const dravelrules_51_0::IIdentifier& other) const;

  std::string lastPathComponent() const;
  std::string firstPathComponent() const;
  // "/Vorsatz/StNr" with 1, 1 gives "/Vorsatz[1]/StNr[1]".
  std::string toPathText() const;
  // "/Vorsatz/StNr" with 1, 1 gives "StNr/1.1".
  std::string toShortText() const;

 private:
  // Null name or indices: copies of the other's into the own ones.
  KRVIdentifier(const std::string* name, std::uint64_t nameOrder, const std::vector<int>* indices,
                const IdentifierParts& other);

  void setIndices(std::span<const int> indices);
  void setIndices(std::vector<int>&& indices);
  // As many ones as count.
  void setOnes(std::size_t count);
  void setName(std::string name);
  bool ownsIndices() const { return indices_ == &ownIndices_; }
  bool ownsName() const { return name_ == &ownName_; }

  // The name: the own one, or one of the IdentifierPool.
  std::string ownName_;
  const std::string* name_ = &ownName_;
  // Of a pooled name, where the pool has one (see IdentifierPool::Name).
  std::uint64_t nameOrder_ = 0;
  // Lists of ones, the most common ones, are shared and never copied.
  std::vector<int> ownIndices_;
  const std::vector<int>* indices_ = &ownIndices_;
  int firstIndex_;
};

// The path of a field from the meta data; std::runtime_error when they know no
// such field, fail, or answer in another form.
std::string getPfadName(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta);

// Orders identifiers as KRVIdentifier::less; finds map entries by any
// identifier, or by its parts, without copying it.
struct IdentifierLess {
  using is_transparent = void;
  bool operator()(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b) const;
  bool operator()(const IdentifierParts& a, const IdentifierParts& b) const { return compare(a, b) < 0; }
  // Below, at or above 0 as a comes before b, equals it or follows it.
  static int compare(const IdentifierParts& a, const IdentifierParts& b) {
    if (a.order != 0 && b.order != 0) {
      // Pooled names, ordered by the pool.
      if (a.order != b.order) return a.order < b.order ? -1 : 1;
    } else if (a.name.data() != b.name.data() || a.name.size() != b.name.size()) {
      // Names in one text are equal.
      if (const int byName = a.name.compare(b.name); byName != 0) return byName;
    }
    return compareIndices(a, b);
  }
  // The order of identifiers of one name.
  static bool indicesBefore(const IdentifierParts& a, const IdentifierParts& b) { return compareIndices(a, b) < 0; }
  static int compareIndices(const IdentifierParts& a, const IdentifierParts& b) {
    if (a.firstIndex != b.firstIndex) return a.firstIndex < b.firstIndex ? -1 : 1;
    // Lexicographic: a proper prefix first.
    const std::size_t common = std::min(a.indices.size(), b.indices.size());
    for (std::size_t k = 0; k < common; ++k) {
      if (a.indices[k] != b.indices[k]) return a.indices[k] < b.indices[k] ? -1 : 1;
    }
    return a.indices.size() < b.indices.size() ? -1 : (a.indices.size() > b.indices.size() ? 1 : 0);
  }
  bool operator()(const KRVIdentifier& a, const KRVIdentifier& b) const { return (*this)(parts(a), parts(b)); }
  bool operator()(const IdentifierParts& a, const KRVIdentifier& b) const { return (*this)(a, parts(b)); }
  bool operator()(const KRVIdentifier& a, const IdentifierParts& b) const { return (*this)(parts(a), b); }

  // Read without virtual calls: the class is final.
  static IdentifierParts parts(const KRVIdentifier& identifier) {
    return {identifier.getName(), identifier.getFirstIndex(), identifier.getIndices(), identifier.nameOrder()};
  }
};

bool identifierLess(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b);

// KRVIdentifier::toPathText and toShortText of any identifier.
std::string pathText(const dravelrules_51_0::IIdentifier& identifier);
std::string shortText(const dravelrules_51_0::IIdentifier& identifier);

// Writes an index as it appears in texts: -5 as "0".
std::string indexText(int index);

// True as soon as a field of the data lies under the first path step given.
bool hasFieldUnder(const dravelrules_51_0::IDaten& daten, const std::string& firstStep);

}  // namespace olva::krv2

/*
 * Implements the key of the field maps, its ordering and its text forms. Name and index list each
 * lie either in the object itself or in shared storage, with name_ and indices_ pointing at the
 * one in use; constructors, assignments and setters must keep pointer and storage in step. Lists
 * of ones come from a table here, other shared parts from IdentifierPool, and what neither has is
 * copied into the object. The free functions work on any IIdentifier, so the class and outside
 * callers share one implementation.
 */
#include "comp/olvakrv2/data/KRVIdentifier.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "comp/olvakrv2/data/MetaAccess.h"

namespace olva::krv2 {

namespace {

// Only indexText replaces this value. It is stored and compared as -5, so it stays distinct from a
// real 0, and shortText prints it unchanged.
constexpr int kShownAsZero = -5;

// Equals the number of steps in a path with a leading slash: "/Vorsatz/StNr" gives 2.
std::size_t slashes(std::string_view text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')); }

}  // namespace

namespace {

// The shared list of that many ones, or null for none or too many.
const std::vector<int>* onesOf(std::size_t count) {
  constexpr std::size_t kLongest = 12;
  // Never destroyed: identifiers in static storage point here until the end.
  static const auto* const ones = [] {
    auto* lists = new std::vector<std::vector<int>>();
    // Starts at length 0 so that the position in the outer list is the length: entry 2 is {1, 1}.
    for (std::size_t n = 0; n <= kLongest; ++n) lists->emplace_back(n, 1);
    return lists;
  }();
  if (count == 0 || count > kLongest) return nullptr;
  return &(*ones)[count];
}

// The shared list of as many ones as indices has, or null.
const std::vector<int>* sharedOnes(std::span<const int> indices) {
  // {1, 1} is shared, whereas {1, 2} and an empty list give null and leave the caller to keep its
  // own copy.
  if (indices.empty()) return nullptr;
  for (int index : indices)
    if (index != 1) return nullptr;
  return onesOf(indices.size());
}

// The path of a field from the meta data, as getPfadName.
const std::string& pfadNameOf(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  // The message parts are lambdas so that the strings are built only when a lookup fails.
  const auto quoted = [&] { return "\"" + feldName + "\""; };
  const auto missing = [&] { return "Es liegen keine entsprechenden Meta-Informationen zum Feld " + quoted() + " vor: "; };
  // Runs a meta query, turning its failures into the texts of this lookup.
  const auto ask = [&](const auto& query) -> decltype(auto) {
    try {
      // decltype(auto) passes a returned reference through, so the path text is not copied and the
      // caller gets no reference to a temporary.
      return query();
    } catch (const boost::bad_any_cast& e) {
      // boost::bad_any_cast is not a std::runtime_error and needs its own handler. Exceptions of
      // other types pass through unchanged.
      throw std::runtime_error("Meta-Informationen zum Feld " + quoted() + " liegen nicht im richtigen Format vor: " +
                               e.what());
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(missing() + e.what());
    }
  };
  const dravelrules_51_0::IMetaFeld* feld = ask([&] { return metaFeld(meta, feldName); });
  // A null result is a failure without an exception. It is thrown outside ask, which would
  // otherwise put the introductory text in front a second time.
  if (feld == nullptr) {
    throw std::runtime_error(missing() + "Meta-Informationen zum Feld " + quoted() + " koennen nicht geladen werden");
  }
  return ask([&]() -> const std::string& { return metaText(*feld, dravelrules_51_0::KEY_PfadName); });
}

}  // namespace

// Points at the static list of two ones; the temporary array is only read during the call.
KRVIdentifier::KRVIdentifier() : indices_(sharedOnes(std::array{1, 1})), firstIndex_(kNoFirstIndex) {}

KRVIdentifier::KRVIdentifier(std::string name, std::vector<int> indices, int firstIndex)
    : ownName_(std::move(name)), firstIndex_(firstIndex) {
  // Checked first, since setIndices itself accepts an empty list.
  checkIndices(indices);
  setIndices(std::move(indices));
}

// Copies the name text even if the source has a pooled one, so the order stays 0 and comparisons
// use the text.
KRVIdentifier::KRVIdentifier(const dravelrules_51_0::IIdentifier& other)
    : dravelrules_51_0::IIdentifier(),
      plugin2::iface::IPrintIdentifier(),
      ownName_(other.getName()),
      firstIndex_(other.getFirstIndex()) {
  checkIndices(other.getIndices());
  setIndices(other.getIndices());
}

KRVIdentifier::KRVIdentifier(const std::string* name, std::uint64_t nameOrder, const std::vector<int>* indices,
                             const IdentifierParts& other)
    : dravelrules_51_0::IIdentifier(),
      plugin2::iface::IPrintIdentifier(),
      name_(name),
      nameOrder_(nameOrder),
      indices_(indices),
      firstIndex_(other.firstIndex) {
  // setName also clears the order, which is valid only for a pooled name.
  if (name_ == nullptr) setName(std::string(other.name));
  if (indices_ == nullptr) setIndices(other.indices);
}

KRVIdentifier KRVIdentifier::pooled(const dravelrules_51_0::IIdentifier& other, const std::string* name,
                                    const std::vector<int>* indices) {
  // Parts read through the interface carry order 0, so a name given here is later compared by its
  // text.
  return pooled(IdentifierParts(other), name, indices);
}

KRVIdentifier KRVIdentifier::pooled(const IdentifierParts& other, const std::string* name,
                                    const std::vector<int>* indices) {
  // The cheapest source comes first: the caller's list, then the shared ones, then the pool. If
  // the pool gives null, the constructor copies the indices.
  const std::vector<int>* kept = indices;
  if (kept == nullptr) kept = sharedOnes(other.indices);
  if (kept == nullptr) kept = IdentifierPool::indices(other.indices);
  // A given name saves the pool search, and its order must then come with other.
  if (name != nullptr) return KRVIdentifier(name, other.order, kept, other);
  const IdentifierPool::Name* pooled = IdentifierPool::pooledName(other.name);
  return pooled != nullptr ? KRVIdentifier(&pooled->text, pooled->order, kept, other)
                           : KRVIdentifier(nullptr, 0, kept, other);
}

// Takes over the indices without a check, so an empty list from the print side is kept as it is.
KRVIdentifier::KRVIdentifier(const plugin2::iface::IPrintIdentifier* other) : KRVIdentifier() {
  if (other == nullptr) return;
  setName(other->getName());
  setIndices(other->getIndices());
  firstIndex_ = other->getFirstIndex();
}

// An owned part needs the pointer to this object's own member; copying the pointer would tie the
// copy to the source's lifetime. Shared parts are copied as pointers only.
KRVIdentifier::KRVIdentifier(const KRVIdentifier& other)
    : dravelrules_51_0::IIdentifier(),
      plugin2::iface::IPrintIdentifier(),
      ownName_(other.ownsName() ? other.ownName_ : std::string()),
      name_(other.ownsName() ? &ownName_ : other.name_),
      nameOrder_(other.nameOrder_),
      ownIndices_(other.ownsIndices() ? other.ownIndices_ : std::vector<int>()),
      indices_(other.ownsIndices() ? &ownIndices_ : other.indices_),
      firstIndex_(other.firstIndex_) {}

// ownsName and ownsIndices compare addresses, not contents, so they still answer correctly after
// the strings and lists have been moved out. The source keeps pointing at its own, now moved-from
// members.
KRVIdentifier::KRVIdentifier(KRVIdentifier&& other) noexcept
    : dravelrules_51_0::IIdentifier(),
      plugin2::iface::IPrintIdentifier(),
      ownName_(std::move(other.ownName_)),
      name_(other.ownsName() ? &ownName_ : other.name_),
      nameOrder_(other.nameOrder_),
      ownIndices_(std::move(other.ownIndices_)),
      indices_(other.ownsIndices() ? &ownIndices_ : other.indices_),
      firstIndex_(other.firstIndex_) {}

KRVIdentifier& KRVIdentifier::operator=(const KRVIdentifier& other) {
  if (this == &other) return *this;
  // With a shared source the old own text stays in ownName_ unused, because name_ decides which
  // text counts.
  if (other.ownsName()) {
    ownName_ = other.ownName_;
    name_ = &ownName_;
  } else {
    name_ = other.name_;
  }
  if (other.ownsIndices()) {
    ownIndices_ = other.ownIndices_;
    indices_ = &ownIndices_;
  } else {
    indices_ = other.indices_;
  }
  nameOrder_ = other.nameOrder_;
  firstIndex_ = other.firstIndex_;
  return *this;
}

KRVIdentifier& KRVIdentifier::operator=(KRVIdentifier&& other) noexcept {
  // Moving a string or list onto itself could lose its contents.
  if (this == &other) return *this;
  if (other.ownsName()) {
    ownName_ = std::move(other.ownName_);
    name_ = &ownName_;
  } else {
    name_ = other.name_;
  }
  if (other.ownsIndices()) {
    ownIndices_ = std::move(other.ownIndices_);
    indices_ = &ownIndices_;
  } else {
    indices_ = other.indices_;
  }
  nameOrder_ = other.nameOrder_;
  firstIndex_ = other.firstIndex_;
  return *this;
}

// Looks for a shared list first and copies only when there is none, for example for {1, 2}.
void KRVIdentifier::setIndices(std::span<const int> indices) {
  indices_ = sharedOnes(indices);
  if (indices_ != nullptr) return;
  ownIndices_.assign(indices.begin(), indices.end());
  indices_ = &ownIndices_;
}

void KRVIdentifier::setOnes(std::size_t count) {
  // Null for 0 and for more than 12, in which case the object holds its own list. A count of 0
  // leaves that list empty.
  indices_ = onesOf(count);
  if (indices_ != nullptr) return;
  ownIndices_.assign(count, 1);
  indices_ = &ownIndices_;
}

void KRVIdentifier::setName(std::string name) {
  ownName_ = std::move(name);
  name_ = &ownName_;
  // An own text has no place in the pool's order; a stale number would make the comparison ignore
  // the text.
  nameOrder_ = 0;
}

// Same choice as the span overload, but takes over the caller's storage instead of copying it.
void KRVIdentifier::setIndices(std::vector<int>&& indices) {
  indices_ = sharedOnes(indices);
  if (indices_ != nullptr) return;
  ownIndices_ = std::move(indices);
  indices_ = &ownIndices_;
}

KRVIdentifier KRVIdentifier::fromPath(const std::string& text, bool pathFlag) {
  KRVIdentifier identifier;
  identifier.setName(text);
  // "/Vorsatz/StNr" gets two ones. A text without a slash gets an empty index list, which
  // checkIndices would refuse.
  if (pathFlag) identifier.setOnes(slashes(text));
  return identifier;
}

KRVIdentifier KRVIdentifier::fromMeta(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  const std::string& pfad = pfadNameOf(feldName, meta);
  const std::size_t steps = slashes(pfad);
  // The empty list makes checkIndices throw std::invalid_argument, so the code below runs with at
  // least one step.
  if (steps == 0) checkIndices({});  // refused as a path without steps always was
  KRVIdentifier identifier;
  identifier.setOnes(steps);
  // Sets pointer and order together, as the order belongs to exactly this pooled text.
  if (const IdentifierPool::Name* pooled = IdentifierPool::pooledName(pfad)) {
    identifier.name_ = &pooled->text;
    identifier.nameOrder_ = pooled->order;
  } else {
    identifier.setName(pfad);
  }
  return identifier;
}

// Returns a copy, so the caller does not depend on the lifetime of the meta data.
std::string getPfadName(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  return pfadNameOf(feldName, meta);
}

void KRVIdentifier::assign(const dravelrules_51_0::IIdentifier& other) {
  // Comes before any change, so a refused identifier leaves this one as it was.
  checkIndices(other.getIndices());
  // Assigning to itself would turn a pooled name into an own copy and lose its order.
  if (&other != this) {
    setName(other.getName());
    setIndices(other.getIndices());
  }
  firstIndex_ = other.getFirstIndex();
}

void KRVIdentifier::checkIndices(std::span<const int> indices) {
  if (indices.empty()) throw std::invalid_argument("Es muss immer mindestens ein Index angegeben werden");
}

const std::string& KRVIdentifier::getArt() const {
  static const std::string art = "DEFAULT";
  return art;
}

// Compares the texts, so a pooled and an own name with the same characters are equal.
bool KRVIdentifier::equals(const dravelrules_51_0::IIdentifier& other) const {
  return *name_ == other.getName() && firstIndex_ == other.getFirstIndex() && *indices_ == other.getIndices();
}

bool KRVIdentifier::less(const dravelrules_51_0::IIdentifier& other) const { return identifierLess(*this, other); }

bool identifierLess(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b) {
  // Parts built from the interface have no pool order, so the names are compared by text here.
  return IdentifierLess()(IdentifierParts(a), IdentifierParts(b));
}

bool IdentifierLess::operator()(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b) const {
  return identifierLess(a, b);
}

namespace {

// A name without a slash is returned whole, one ending in a slash gives an empty view. The view is
// valid only as long as the name's text.
std::string_view lastComponent(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// "/Vorsatz/StNr" gives "Vorsatz". The first character is skipped unseen, and "/StNr" gives an
// empty view because no second slash closes the step.
std::string_view firstComponent(std::string_view name) {
  if (name.size() < 2) return {};
  const auto next = name.find('/', 1);
  if (next == std::string_view::npos) return {};
  return name.substr(1, next - 1);
}

}  // namespace

std::string KRVIdentifier::lastPathComponent() const { return std::string(lastComponent(*name_)); }

std::string KRVIdentifier::firstPathComponent() const { return std::string(firstComponent(*name_)); }

std::string indexText(int index) { return index == kShownAsZero ? "0" : std::to_string(index); }

// The last step gets the last index, the steps before it take the others in turn, and "*" fills
// the gaps. "/Vorsatzdat/Vorsatzdaten/StNr" with 1, 1 gives
// "/Vorsatzdat[1]/Vorsatzdaten[*]/StNr[1]". A name without a slash gives an empty text.
std::string pathText(const dravelrules_51_0::IIdentifier& identifier) {
  const std::string& name = identifier.getName();
  const std::vector<int>& indices = identifier.getIndices();
  std::string result;
  std::size_t counter = 0;
  std::size_t slash = name.find('/');
  while (slash != std::string::npos) {
    const std::size_t next = name.find('/', slash + 1);
    result.append(name, slash, next == std::string::npos ? std::string::npos : next - slash);
    result += '[';
    if (next == std::string::npos) {
      result += indices.empty() ? "*" : indexText(indices.back());
    } else if (counter + 1 < indices.size()) {
      result += indexText(indices[counter++]);
    } else {
      result += '*';
    }
    result += ']';
    slash = next;
  }
  return result;
}

std::string shortText(const dravelrules_51_0::IIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  const int firstIndex = identifier.getFirstIndex();
  std::string text(lastComponent(identifier.getName()));
  // Shows only the outermost and innermost index: 2, 3, 5 becomes "/2.5", and a single 7 becomes
  // "/7.7".
  if (!indices.empty()) text += "/" + std::to_string(indices.front()) + "." + std::to_string(indices.back());
  // A first index of 3 adds "@3". INT_MIN differs from the marker for none, so it does get a
  // suffix, but is written as "@-2".
  if (firstIndex != KRVIdentifier::kNoFirstIndex)
    text += "@" + std::to_string(firstIndex == INT_MIN ? KRVIdentifier::kNoFirstIndex : firstIndex);
  return text;
}

std::string KRVIdentifier::toPathText() const { return pathText(*this); }

std::string KRVIdentifier::toShortText() const { return shortText(*this); }

bool hasFieldUnder(const dravelrules_51_0::IDaten& daten, const std::string& firstStep) {
  // The caller owns the iterator; the unique_ptr frees it on the early return and on an exception
  // as well.
  const std::unique_ptr<dravelrules_51_0::IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next()) {
    const dravelrules_51_0::IIdentifier& identifier = it->getIdentifier();
    // An empty index list throws even if a later field would match; fields after the first match
    // are not checked.
    KRVIdentifier::checkIndices(identifier.getIndices());
    // firstStep is given without slashes, as "Vorsatz". A field with a single step, such as
    // "/StNr", has an empty first component and does not match it.
    if (firstComponent(identifier.getName()) == firstStep) return true;
  }
  return false;
}

}  // namespace olva::krv2

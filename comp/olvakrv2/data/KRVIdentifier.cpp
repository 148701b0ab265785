#include "comp/olvakrv2/data/KRVIdentifier.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "comp/olvakrv2/data/MetaAccess.h"

namespace olva::krv2 {

namespace {

constexpr int kShownAsZero = -5;

std::vector<int> onesPerSlash(const std::string& text) {
  return std::vector<int>(static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')), 1);
}

}  // namespace

KRVIdentifier::KRVIdentifier() : indices_{1, 1}, firstIndex_(kNoFirstIndex) {}

KRVIdentifier::KRVIdentifier(std::string name, std::vector<int> indices, int firstIndex)
    : name_(std::move(name)), indices_(std::move(indices)), firstIndex_(firstIndex) {
  checkIndices(indices_);
}

KRVIdentifier::KRVIdentifier(const dravelrules_51_0::IIdentifier& other)
    : dravelrules_51_0::IIdentifier(),
      plugin2::iface::IPrintIdentifier(),
      name_(other.getName()),
      indices_(other.getIndices()),
      firstIndex_(other.getFirstIndex()) {
  checkIndices(indices_);
}

KRVIdentifier::KRVIdentifier(const plugin2::iface::IPrintIdentifier* other) : KRVIdentifier() {
  if (other == nullptr) return;
  name_ = other->getName();
  indices_ = other->getIndices();
  firstIndex_ = other->getFirstIndex();
}

KRVIdentifier KRVIdentifier::fromPath(const std::string& text, bool pathFlag) {
  KRVIdentifier identifier;
  identifier.name_ = text;
  if (pathFlag) identifier.indices_ = onesPerSlash(text);
  return identifier;
}

KRVIdentifier KRVIdentifier::fromMeta(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  std::string pfad = getPfadName(feldName, meta);
  std::vector<int> indices = onesPerSlash(pfad);
  return KRVIdentifier(std::move(pfad), std::move(indices));
}

std::string getPfadName(const std::string& feldName, const dravelrules_51_0::IMetaDatenartVZApp& meta) {
  const auto quoted = [&] { return "\"" + feldName + "\""; };
  const auto missing = [&] { return "Es liegen keine entsprechenden Meta-Informationen zum Feld " + quoted() + " vor: "; };
  // Runs a meta query, turning its failures into the texts of this lookup.
  const auto ask = [&](const auto& query) {
    try {
      return query();
    } catch (const boost::bad_any_cast& e) {
      throw std::runtime_error("Meta-Informationen zum Feld " + quoted() + " liegen nicht im richtigen Format vor: " +
                               e.what());
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(missing() + e.what());
    }
  };
  const dravelrules_51_0::IMetaFeld* feld = ask([&] { return metaFeld(meta, feldName); });
  if (feld == nullptr) {
    throw std::runtime_error(missing() + "Meta-Informationen zum Feld " + quoted() + " koennen nicht geladen werden");
  }
  return ask([&] { return metaText(*feld, dravelrules_51_0::KEY_PfadName); });
}

void KRVIdentifier::assign(const dravelrules_51_0::IIdentifier& other) {
  checkIndices(other.getIndices());
  name_ = other.getName();
  indices_ = other.getIndices();
  firstIndex_ = other.getFirstIndex();
}

void KRVIdentifier::checkIndices(const std::vector<int>& indices) {
  if (indices.empty()) throw std::invalid_argument("Es muss immer mindestens ein Index angegeben werden");
}

const std::string& KRVIdentifier::getArt() const {
  static const std::string art = "DEFAULT";
  return art;
}

bool KRVIdentifier::equals(const dravelrules_51_0::IIdentifier& other) const {
  return name_ == other.getName() && firstIndex_ == other.getFirstIndex() && indices_ == other.getIndices();
}

bool KRVIdentifier::less(const dravelrules_51_0::IIdentifier& other) const { return identifierLess(*this, other); }

bool identifierLess(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b) {
  if (const int byName = a.getName().compare(b.getName()); byName != 0) return byName < 0;
  if (a.getFirstIndex() != b.getFirstIndex()) return a.getFirstIndex() < b.getFirstIndex();
  return a.getIndices() < b.getIndices();  // lexicographic: a proper prefix first
}

bool IdentifierLess::operator()(const dravelrules_51_0::IIdentifier& a, const dravelrules_51_0::IIdentifier& b) const {
  return identifierLess(a, b);
}

namespace {

// As identifierLess, over the parts.
bool partsLess(std::string_view nameA, int firstA, const std::vector<int>& indicesA, std::string_view nameB, int firstB,
               const std::vector<int>& indicesB) {
  if (const int byName = nameA.compare(nameB); byName != 0) return byName < 0;
  if (firstA != firstB) return firstA < firstB;
  return indicesA < indicesB;
}

}  // namespace

bool IdentifierLess::operator()(const KRVIdentifier& a, const KRVIdentifier& b) const {
  return partsLess(a.getName(), a.getFirstIndex(), a.getIndices(), b.getName(), b.getFirstIndex(), b.getIndices());
}

bool IdentifierLess::operator()(const IdentifierParts& a, const KRVIdentifier& b) const {
  return partsLess(a.name, a.firstIndex, a.indices, b.getName(), b.getFirstIndex(), b.getIndices());
}

bool IdentifierLess::operator()(const KRVIdentifier& a, const IdentifierParts& b) const {
  return partsLess(a.getName(), a.getFirstIndex(), a.getIndices(), b.name, b.firstIndex, b.indices);
}

std::string KRVIdentifier::lastPathComponent() const {
  const auto slash = name_.rfind('/');
  return slash == std::string::npos ? name_ : name_.substr(slash + 1);
}

std::string KRVIdentifier::firstPathComponent() const {
  if (name_.size() < 2) return {};
  const auto next = name_.find('/', 1);
  if (next == std::string::npos) return {};
  return name_.substr(1, next - 1);
}

std::string indexText(int index) { return index == kShownAsZero ? "0" : std::to_string(index); }

std::string KRVIdentifier::toPathText() const {
  std::string result;
  std::size_t counter = 0;
  std::size_t slash = name_.find('/');
  while (slash != std::string::npos) {
    const std::size_t next = name_.find('/', slash + 1);
    result.append(name_, slash, next == std::string::npos ? std::string::npos : next - slash);
    result += '[';
    if (next == std::string::npos) {
      result += indices_.empty() ? "*" : indexText(indices_.back());
    } else if (counter + 1 < indices_.size()) {
      result += indexText(indices_[counter++]);
    } else {
      result += '*';
    }
    result += ']';
    slash = next;
  }
  return result;
}

std::string KRVIdentifier::toShortText() const {
  std::string text = lastPathComponent();
  if (!indices_.empty()) text += "/" + std::to_string(indices_.front()) + "." + std::to_string(indices_.back());
  if (firstIndex_ != kNoFirstIndex)
    text += "@" + std::to_string(firstIndex_ == INT_MIN ? kNoFirstIndex : firstIndex_);
  return text;
}

bool hasFieldUnder(const dravelrules_51_0::IDaten& daten, const std::string& firstStep) {
  const std::unique_ptr<dravelrules_51_0::IDatenIterator> it(daten.createIterator());
  for (; it->hasNext(); it->next())
    if (KRVIdentifier(it->getIdentifier()).firstPathComponent() == firstStep) return true;
  return false;
}

}  // namespace olva::krv2

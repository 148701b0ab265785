#include "comp/olvakrv2/data/KRVDaten.h"

#include <stdexcept>

#include "comp/olvakrv2/HostLogging.h"
#include "runtime/data/StoreLayout.h"

namespace olva::krv2 {

KRVDaten::KRVDaten(std::string blockName) : blockName_(std::move(blockName)) {}

KRVDaten::KRVDaten(const KRVDaten& other, WithoutFields)
    : blockName_(other.blockName_),
      nutzdatenTicket_(other.nutzdatenTicket_),
      version_(other.version_),
      datenVersion_(other.datenVersion_),
      art_(other.art_),
      empfaengerId_(other.empfaengerId_),
      empfaenger_(other.empfaenger_),
      produktName_(other.produktName_),
      produktVersion_(other.produktVersion_),
      datenLieferant_(other.datenLieferant_),
      zusatzInfos_(other.zusatzInfos_),
      anhaengeVersion_(other.anhaengeVersion_),
      rabeDaten_(other.rabeDaten_) {}

std::string KRVDaten::getWert(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto it = fields_.find(IdentifierParts(identifier));
  return it == fields_.end() ? std::string() : it->second;
}

std::string KRVDaten::toText(const dravelrules_51_0::IIdentifier& identifier) const {
  return blockName_ + KRVIdentifier(identifier).toPathText();
}

KRVDatenIterator* KRVDaten::createIterator() const { return new KRVDatenIterator(fields_); }

plugin2::iface::IPrintDatenIterator* KRVDaten::createPrintIterator() const { return createIterator(); }

void KRVDaten::addWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value) {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto [at, found] = place(identifier);
  if (found)
    at->second = value;
  else
    fields_.emplace_hint(at, KRVIdentifier(identifier), value);
}

void KRVDaten::addWertAt(const dravelrules_51_0::StoreLayout& layout, int node, int firstIndex,
                         std::span<const int> indices, std::string_view value) {
  KRVIdentifier identifier(std::string(layout.node(node).recordPath), std::vector<int>(indices.begin(), indices.end()),
                           firstIndex);
  const auto [at, found] = place(identifier);
  if (found)
    at->second.assign(value);
  else
    fields_.emplace_hint(at, std::move(identifier), std::string(value));
}

bool KRVDaten::insertWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value) {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto [at, found] = place(identifier);
  if (found) return false;
  fields_.emplace_hint(at, KRVIdentifier(identifier), value);
  return true;
}

std::pair<FieldMap::iterator, bool> KRVDaten::place(const dravelrules_51_0::IIdentifier& identifier) {
  const IdentifierParts parts(identifier);
  const auto at = fields_.lower_bound(parts);
  return {at, at != fields_.end() && !fields_.key_comp()(parts, at->first)};
}

bool KRVDaten::hasWert(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  return fields_.find(IdentifierParts(identifier)) != fields_.end();
}

bool KRVDaten::operator==(const KRVDaten& other) const {
  const auto sameEntry = [](const FieldMap::value_type& a, const FieldMap::value_type& b) {
    return a.first.equals(b.first) && a.second == b.second;
  };
  return blockName_ == other.blockName_ && nutzdatenTicket_ == other.nutzdatenTicket_ &&
         version_ == other.version_ && datenVersion_ == other.datenVersion_ && art_ == other.art_ &&
         empfaengerId_ == other.empfaengerId_ && empfaenger_ == other.empfaenger_ &&
         produktName_ == other.produktName_ && produktVersion_ == other.produktVersion_ &&
         datenLieferant_ == other.datenLieferant_ && fields_.size() == other.fields_.size() &&
         std::equal(fields_.begin(), fields_.end(), other.fields_.begin(), sameEntry);
}

void KRVDaten::dump() const { dumpFields(); }

void KRVDaten::dumpFields() const {
  if (!hostLogWants(kLogDetail)) return;
  LogLine(kLogDetail) << "KRVDaten  Nutzdaten mit " << fields_.size() << " Feldern.";
  for (const auto& [identifier, value] : fields_) {
    LogLine line(kLogDetail);
    line << "KRVDaten  " << identifier.getName() << " (";
    const char* separator = "";
    for (int index : identifier.getIndices()) {
      line << separator << index;
      separator = ", ";
    }
    line << "), Usb: " << identifier.getFirstIndex() << ", Index Lieferung: " << identifier.getArt();
  }
}

KRVDaten& KRVNutzdatenListe::getNutzdatenblock(std::size_t index) const {
  if (index >= blocks_.size()) throw std::out_of_range("invalid vector subscript");
  return *blocks_[index];
}

void KRVNutzdatenListe::add(std::unique_ptr<KRVDaten> block) {
  if (!block) throw std::invalid_argument("Es wurde kein Nutzdatenblock uebergeben");
  blocks_.push_back(std::move(block));
}

void KRVNutzdatenListe::dump() const {
  LogLine(kLogProgress) << "KRVNutzdatenListe  Nutzdatenliste mit " << blocks_.size() << " Nutzdatensaetzen";
  if (!hostLogWants(kLogDetail)) return;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    LogLine(kLogDetail) << "KRVNutzdatenListe  - " << (i + 1) << ". Nutzdatensatz:";
    blocks_[i]->dump();
  }
}

}  // namespace olva::krv2

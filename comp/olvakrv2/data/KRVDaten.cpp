/*
 * Keeps a block's field values in a FieldStore and gives them out singly, by iterator or to a
 * visitor. A store splits the identifier into parts, asks the FieldStore for its place, then
 * either overwrites the entry found there or inserts a new one. Walks count ranks from 0 to the
 * store's size, which yields identifier order whatever the order of storing. Names with a pool
 * entry let layout nodes be remembered instead of looked up by text. At the end stands the list
 * that owns the blocks of a transfer.
 */
#include "comp/olvakrv2/data/KRVDaten.h"

#include <stdexcept>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/IdentifierPool.h"
#include "runtime/data/StoreLayout.h"

namespace olva::krv2 {

KRVDaten::KRVDaten(std::string blockName) : blockName_(std::move(blockName)) {}

// The field store starts empty and the memo null. A member added to the class must be named here
// too, or this copy silently leaves it at its default.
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

void KRVDatenIterator::throwPastEnd() { throw std::out_of_range("Der Iterator steht hinter dem letzten Eintrag"); }

int KRVDatenIterator::writerNode(const dravelrules_51_0::KXMLWriterLayout& layout) const {
  const IdentifierPool::Name* pooled = entry().pooled;
  if (pooled == nullptr || layout.serial() == 0) return kNotKept;
  // The look-up runs against the layout only when no node is kept under its serial; -1 stands for
  // a name the layout does not find.
  return keptNode(pooled->writerNode, layout.serial(), [&] {
    const auto* node = layout.find(pooled->text);
    return node == nullptr ? -1 : layout.position(*node);
  });
}

std::string KRVDaten::getWert(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const FieldStore::Entry* entry = fields_.find(identifier);
  // A missing value and a stored empty one both read as empty text; hasWert tells them apart.
  return entry == nullptr ? std::string() : std::string(fields_.value(*entry));
}

std::string KRVDaten::toText(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  return blockName_ + pathText(identifier);
}

// The caller owns the iterator, which refers to the block's store, so the block must outlive it.
// It holds only a rank: at rank 2 of A, B, C, storing an entry between A and B makes it show B
// again.
KRVDatenIterator* KRVDaten::createIterator() const { return new KRVDatenIterator(fields_); }

plugin2::iface::IPrintDatenIterator* KRVDaten::createPrintIterator() const { return createIterator(); }

void KRVDaten::addWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value) {
  IdentifierParts parts(identifier);
  KRVIdentifier::checkIndices(parts.indices);
  store(parts, value, IdentifierPool::pooledName(parts.name));
}

void KRVDaten::addPooledWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value,
                             const IdentifierPool::Name*& pooled) {
  IdentifierParts parts(identifier);
  KRVIdentifier::checkIndices(parts.indices);
  // Once filled, the entry is taken without comparing it with the identifier: store files the
  // value under the entry's text, so a caller must keep one pointer per name. With a full pool it
  // stays null and the next call asks again.
  if (pooled == nullptr) pooled = IdentifierPool::pooledName(parts.name);
  store(parts, value, pooled);
}

// With the pooled name the search compares the pool's orders, not texts.
void KRVDaten::store(IdentifierParts& parts, const std::string& value, const IdentifierPool::Name* pooled) {
  if (pooled != nullptr) {
    parts.name = pooled->text;
    parts.order = pooled->order;
  }
  // The place holds for the store as it is now, so nothing may be stored between this call and the
  // insert.
  const FieldStore::Place place = fields_.place(parts, pooled);
  if (place.entry != nullptr)
    fields_.setValue(*place.entry, value);
  else
    fields_.insert(place, parts, value, pooled);
}

int KRVDaten::layoutNode(const dravelrules_51_0::IIdentifier& identifier,
                         const dravelrules_51_0::StoreLayout& layout) const {
  // The search serves only to reach the pooled name, so it is skipped without a memo.
  const FieldStore::Entry* entry = nodeMemo_.memo != nullptr ? fields_.find(identifier) : nullptr;
  if (entry == nullptr || entry->pooled == nullptr) return layout.find(identifier.getName()).node;
  return nodeMemo_.memo->node(*entry->pooled, layout);
}

void KRVDaten::walkValues(const dravelrules_51_0::StoreLayout& layout, ValueVisitor& visitor) const {
  for (std::size_t rank = 0; rank < fields_.size(); ++rank) {
    const FieldStore::Entry& entry = fields_.at(rank);
    const int node = entry.pooled != nullptr && nodeMemo_.memo != nullptr
                         ? nodeMemo_.memo->node(*entry.pooled, layout)
                         : layout.find(entry.identifier.getName()).node;
    const std::string_view value = fields_.value(entry);
    // An entry without indices, which replaceWerte lets in, is visited with a null value. The
    // pointer leads to a local view, so a visitor must copy what it wants to keep.
    visitor.visit(entry.identifier, node, entry.identifier.getIndices().empty() ? nullptr : &value);
  }
}

bool KRVDaten::insertWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value) {
  const IdentifierParts parts(identifier);
  KRVIdentifier::checkIndices(parts.indices);
  const FieldStore::Place place = fields_.place(parts);
  if (place.entry != nullptr) return false;
  fields_.insert(place, parts, value);
  return true;
}

bool KRVDaten::hasWert(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  return fields_.find(identifier) != nullptr;
}

void KRVDaten::replaceWerte(FieldMap fields) {
  fields_.clear();
  for (const auto& [identifier, value] : fields) {
    const IdentifierParts parts = IdentifierLess::parts(identifier);
    // The place's entry needs no test: the store was just cleared and the map's keys are unique
    // under the same order.
    fields_.insert(fields_.place(parts), parts, value);
  }
}

bool KRVDaten::operator==(const KRVDaten& other) const {
  // Equal sizes are needed before the walk, which uses one rank for both stores. Blocks filled in
  // different orders still compare equal.
  if (fields_.size() != other.fields_.size()) return false;
  for (std::size_t rank = 0; rank < fields_.size(); ++rank) {
    const FieldStore::Entry& a = fields_.at(rank);
    const FieldStore::Entry& b = other.fields_.at(rank);
    if (!a.identifier.equals(b.identifier) || fields_.value(a) != other.fields_.value(b)) return false;
  }
  return blockName_ == other.blockName_ && nutzdatenTicket_ == other.nutzdatenTicket_ &&
         version_ == other.version_ && datenVersion_ == other.datenVersion_ && art_ == other.art_ &&
         empfaengerId_ == other.empfaengerId_ && empfaenger_ == other.empfaenger_ &&
         produktName_ == other.produktName_ && produktVersion_ == other.produktVersion_ &&
         datenLieferant_ == other.datenLieferant_;
}

void KRVDaten::dump() const { dumpFields(); }

void KRVDaten::dumpFields() const {
  if (!hostLogWants(kLogDetail)) return;
  LogLine(kLogDetail) << "KRVDaten  Nutzdaten mit " << fields_.size() << " Feldern.";
  for (std::size_t rank = 0; rank < fields_.size(); ++rank) {
    const KRVIdentifier& identifier = fields_.at(rank).identifier;
    LogLine line(kLogDetail);
    line << "KRVDaten  " << identifier.getName() << " (";
    // Empty before the first index only, so indices 1 and 2 come out as "(1, 2)".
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
  // Refusing null here is what lets getNutzdatenblock and dump dereference each element untested.
  if (!block) throw std::invalid_argument("Es wurde kein Nutzdatenblock uebergeben");
  blocks_.push_back(std::move(block));
}

void KRVNutzdatenListe::dump() const {
  LogLine(kLogProgress) << "KRVNutzdatenListe  Nutzdatenliste mit " << blocks_.size() << " Nutzdatensaetzen";
  if (!hostLogWants(kLogDetail)) return;
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    // Counted from 1 for the reader: block 1 in the log is index 0 for getNutzdatenblock.
    LogLine(kLogDetail) << "KRVNutzdatenListe  - " << (i + 1) << ". Nutzdatensatz:";
    blocks_[i]->dump();
  }
}

}  // namespace olva::krv2

#pragma once

#include <map>
#include <typeinfo>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comp/olvakrv2/data/FieldStore.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/data/KRVRabeDaten.h"
#include "comp/olvakrv2/data/LayoutNodeMemo.h"
#include "host/iface/PrintData.h"
#include "host/iface/TransferData.h"
#include "runtime/data/LayoutNodeSource.h"
#include "runtime/foundation/IDaten.h"
#include "runtime/xml/KXMLWriterNodeSource.h"
#include "util/StringUtil.h"

namespace olva::krv2 {

class KRVErklDaten;

// Field values built apart from a block, see KRVDaten::replaceWerte.
using FieldMap = std::map<KRVIdentifier, std::string, IdentifierLess>;

// Walks a block's values in identifier order: while hasNext, read, then next.
class KRVDatenIterator final : public dravelrules_51_0::IDatenIterator,
                               public dravelrules_51_0::KXMLWriterNodeSource,
                               public plugin2::iface::IPrintDatenIterator {
 public:
  explicit KRVDatenIterator(const FieldStore& fields) : fields_(fields) {}
  bool hasNext() const override { return rank_ < fields_.size(); }
  void next() override {
    if (rank_ < fields_.size()) ++rank_;
  }
  // Past the end these throw std::out_of_range.
  const KRVIdentifier& getIdentifier() const override { return entry().identifier; }
  std::string getWert() const override { return std::string(fields_.value(entry())); }
  void appendWert(std::string& out) const override { out.append(fields_.value(entry())); }
  bool viewWert(std::string_view& out) const override {
    out = fields_.value(entry());
    return true;
  }
  // Kept with the pooled names.
  int writerNode(const dravelrules_51_0::KXMLWriterLayout& layout) const override;

 private:
  const FieldStore::Entry& entry() const {
    if (rank_ >= fields_.size()) throwPastEnd();
    return fields_.at(rank_);
  }
  [[noreturn]] static void throwPastEnd();

  const FieldStore& fields_;
  std::size_t rank_ = 0;
};

// One block of a transfer: its NutzdatenHeader texts, its field values keyed
// by identifier, and its RABE data. The runtime reads it as IDaten, the host
// as INutzdatenblock.
class KRVDaten : public dravelrules_51_0::IDaten,
                 public dravelrules_51_0::LayoutNodeSource,
                 public plugin2::iface::INutzdatenblock {
 public:
  explicit KRVDaten(std::string blockName = std::string());
  KRVDaten(const KRVDaten&) = default;
  KRVDaten& operator=(const KRVDaten&) = delete;
  ~KRVDaten() override = default;

  // Identifiers without indices are refused with std::invalid_argument.
  std::string getWert(const dravelrules_51_0::IIdentifier& identifier) const override;
  // The block name and the identifier's indexed path.
  std::string toText(const dravelrules_51_0::IIdentifier& identifier) const override;
  KRVDatenIterator* createIterator() const override;
  // A walk over the block's own values, without a new iterator.
  KRVDatenIterator ownValues() const { return KRVDatenIterator(fields_); }
  // Stores the value, replacing one stored before.
  void addWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value) override;
  // addWert with the pool's entry of the identifier's name: when null, it
  // is looked up and kept there.
  void addPooledWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value,
                     const IdentifierPool::Name*& pooled);
  // Through the memo the block uses, if any, for the names it pooled.
  int layoutNode(const dravelrules_51_0::IIdentifier& identifier,
                 const dravelrules_51_0::StoreLayout& layout) const override;
  void walkValues(const dravelrules_51_0::StoreLayout& layout, ValueVisitor& visitor) const override;
  // The memo of layout nodes for a check of the block (null: none); a copy
  // of the block has none.
  void useLayoutNodes(LayoutNodeMemo* memo) { nodeMemo_.memo = memo; }
  // The block as a declaration's, or null when it is none (without a search
  // of the hierarchy).
  virtual KRVErklDaten* erklaerung() { return nullptr; }
  virtual const KRVErklDaten* erklaerung() const { return nullptr; }
  virtual plugin2::iface::IPrintDatenIterator* createPrintIterator() const;
  // Logs the fields' identifiers (never their values) at detail level.
  virtual void dump() const;
  virtual const std::vector<std::string>& getZusatzInfos() const { return zusatzInfos_; }
  virtual void addZusatzInfo(const std::string& info) { zusatzInfos_.push_back(info); }

  const std::string& getNutzdatenTicket() const override { return nutzdatenTicket_; }

  // Stores only when the identifier holds no value yet; true when it stored.
  virtual bool insertWert(const dravelrules_51_0::IIdentifier& identifier, const std::string& value);
  virtual bool hasWert(const dravelrules_51_0::IIdentifier& identifier) const;
  // Replaces every field value of the block.
  virtual void replaceWerte(FieldMap fields);
  virtual std::size_t getAnzahlWerte() const { return fields_.size(); }

  // Field maps and the header texts from the block name to the DatenLieferant.
  bool operator==(const KRVDaten& other) const;

  const std::string& getBlockName() const { return blockName_; }
  void setNutzdatenTicket(const std::string& v) { nutzdatenTicket_ = v; }
  const std::string& getVersion() const { return version_; }
  void setVersion(const std::string& v) { version_ = v; }
  const std::string& getDatenVersion() const { return datenVersion_; }
  void setDatenVersion(const std::string& v) { datenVersion_ = v; }
  const std::string& getArt() const { return art_; }
  void setArt(const std::string& v) { art_ = v; }
  const std::string& getEmpfaengerId() const { return empfaengerId_; }
  // The receiver and its id are kept trimmed of blank, tab, CR and LF, so
  // that every check and enrichment sees the same text.
  void setEmpfaengerId(const std::string& v) { empfaengerId_ = util::trim(v); }
  const std::string& getEmpfaenger() const { return empfaenger_; }
  void setEmpfaenger(const std::string& v) { empfaenger_ = util::trim(v); }
  const std::string& getProduktName() const { return produktName_; }
  void setProduktName(const std::string& v) { produktName_ = v; }
  const std::string& getProduktVersion() const { return produktVersion_; }
  void setProduktVersion(const std::string& v) { produktVersion_ = v; }
  const std::string& getDatenLieferant() const { return datenLieferant_; }
  void setDatenLieferant(const std::string& v) { datenLieferant_ = v; }
  const std::string& getAnhaengeVersion() const { return anhaengeVersion_; }
  void setAnhaengeVersion(const std::string& v) { anhaengeVersion_ = v; }

  KRVRabeDaten& getRabeDaten() { return rabeDaten_; }
  const KRVRabeDaten& getRabeDaten() const { return rabeDaten_; }
  void setRabeDaten(const KRVRabeDaten& rabeDaten) { rabeDaten_ = rabeDaten; }

 protected:
  // A copy of everything but the field values, for a view that reads those
  // from the block it copies.
  struct WithoutFields {};
  KRVDaten(const KRVDaten& other, WithoutFields);

  // The block dump without a line of a derived class before it.
  void dumpFields() const;

 private:
  // Stores the value under the name's pooled entry, when it has one.
  void store(IdentifierParts& parts, const std::string& value, const IdentifierPool::Name* pooled);

  std::string blockName_;
  std::string nutzdatenTicket_;
  std::string version_;
  std::string datenVersion_;
  std::string art_;
  std::string empfaengerId_;
  std::string empfaenger_;
  std::string produktName_;
  std::string produktVersion_;
  std::string datenLieferant_;
  std::vector<std::string> zusatzInfos_;
  std::string anhaengeVersion_;
  FieldStore fields_;
  KRVRabeDaten rabeDaten_;
  struct LentMemo {
    LentMemo() = default;
    LentMemo(const LentMemo&) {}
    LentMemo& operator=(const LentMemo&) = delete;
    LayoutNodeMemo* memo = nullptr;
  };
  LentMemo nodeMemo_;
};

// The blocks of one transfer, in document order; owns them.
class KRVNutzdatenListe final : public plugin2::iface::INutzdaten {
 public:
  // The list behind a transfer's, or null when that is none (the class is
  // final: its type alone decides, without a search of the hierarchy).
  static KRVNutzdatenListe* of(plugin2::iface::INutzdaten* nutzdaten) {
    return nutzdaten != nullptr && typeid(*nutzdaten) == typeid(KRVNutzdatenListe)
               ? static_cast<KRVNutzdatenListe*>(nutzdaten)
               : nullptr;
  }

  std::size_t size() const { return blocks_.size(); }
  // Throws std::out_of_range for an index outside the list.
  KRVDaten& getNutzdatenblock(std::size_t index) const;
  void add(std::unique_ptr<KRVDaten> block);
  virtual void dump() const;

 private:
  std::vector<std::unique_ptr<KRVDaten>> blocks_;
};

}  // namespace olva::krv2

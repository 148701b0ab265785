#pragma once

#include <map>
#include <string>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/data/MapCursor.h"
#include "runtime/foundation/IRabeDaten.h"
#include "runtime/foundation/ISteuerungsInformation.h"

namespace olva::krv2 {

using ReferenzIdMap = std::map<KRVIdentifier, std::string, IdentifierLess>;

// Walks the ReferenzIds in identifier order.
class KRVRabeDatenIterator final : public dravelrules_51_0::IRabeDatenIterator {
 public:
  explicit KRVRabeDatenIterator(const ReferenzIdMap& map) : cursor_(map) {}
  bool hasNext() const override { return !cursor_.atEnd(); }
  void next() override { cursor_.advance(); }
  // Past the end these throw std::out_of_range.
  const KRVIdentifier& getIdentifier() const override { return cursor_.entry().first; }
  std::string getReferenzId() const override { return cursor_.entry().second; }

 private:
  MapCursor<ReferenzIdMap> cursor_;
};

// The RABE data of a block: RabeId, VerifikationsId and the ReferenzId of
// single fields.
class KRVRabeDaten : public dravelrules_51_0::IRabeDaten {
 public:
  using ReferenzIdMap = krv2::ReferenzIdMap;

  KRVRabeDaten() = default;
  KRVRabeDaten(const KRVRabeDaten&) = default;
  KRVRabeDaten& operator=(const KRVRabeDaten&) = default;

  // Empty when there is none. Identifiers without indices are refused with
  // std::invalid_argument.
  std::string getReferenzId(const dravelrules_51_0::IIdentifier& identifier) const override;
  void setReferenzId(const dravelrules_51_0::IIdentifier& identifier, const std::string& referenzId) override;
  std::string getRabeId() const override { return rabeId_; }
  void setRabeId(const std::string& rabeId) override { rabeId_ = rabeId; }
  std::string getVerifikationsId() const override { return verifikationsId_; }
  void setVerifikationsId(const std::string& id) override { verifikationsId_ = id; }
  // A new iterator over the ReferenzIds; the caller owns it.
  KRVRabeDatenIterator* createIterator() const override;

  void clearReferenzIds() { referenzIds_.clear(); }
  std::size_t getAnzahlReferenzIds() const { return referenzIds_.size(); }
  bool isEmpty() const { return rabeId_.empty() && verifikationsId_.empty() && referenzIds_.empty(); }

 private:
  std::string rabeId_;
  std::string verifikationsId_;
  ReferenzIdMap referenzIds_;
};

// Control information of a kXML payload, set by the reader.
class KrvSteuerungsInformation final : public dravelrules_51_0::ISteuerungsInformation {
 public:
  std::string getArt() const override { return art_; }
  std::string getVersion() const override { return version_; }
  void setArt(const std::string& art) override { art_ = art; }
  void setVersion(const std::string& version) override { version_ = version; }
  std::string getAnhaengeVersion() const override { return anhaengeVersion_; }
  void setAnhaengeVersion(const std::string& version) override { anhaengeVersion_ = version; }

 private:
  std::string art_;
  std::string version_;
  std::string anhaengeVersion_;
};

}  // namespace olva::krv2

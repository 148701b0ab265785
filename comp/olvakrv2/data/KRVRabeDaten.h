#pragma once

#include <map>
#include <string>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/data/MapCursor.h"

namespace olva::krv2 {

class KRVRabeDatenIterator;

// The RABE data of a block: RabeId, VerifikationsId and the ReferenzId of
// single fields.
class KRVRabeDaten {
 public:
  using ReferenzIdMap = std::map<KRVIdentifier, std::string, IdentifierLess>;

  virtual ~KRVRabeDaten() = default;
  KRVRabeDaten() = default;
  KRVRabeDaten(const KRVRabeDaten&) = default;
  KRVRabeDaten& operator=(const KRVRabeDaten&) = default;

  // Empty when there is none. Identifiers without indices are refused with
  // std::invalid_argument.
  virtual std::string getReferenzId(const dravelrules_51_0::IIdentifier& identifier) const;
  virtual void setReferenzId(const dravelrules_51_0::IIdentifier& identifier, const std::string& referenzId);
  virtual std::string getRabeId() const { return rabeId_; }
  virtual void setRabeId(const std::string& rabeId) { rabeId_ = rabeId; }
  virtual std::string getVerifikationsId() const { return verifikationsId_; }
  virtual void setVerifikationsId(const std::string& id) { verifikationsId_ = id; }
  // A new iterator over the ReferenzIds; the caller owns it.
  virtual KRVRabeDatenIterator* createIterator() const;

  void clearReferenzIds() { referenzIds_.clear(); }
  std::size_t getAnzahlReferenzIds() const { return referenzIds_.size(); }
  bool isEmpty() const { return rabeId_.empty() && verifikationsId_.empty() && referenzIds_.empty(); }

 private:
  std::string rabeId_;
  std::string verifikationsId_;
  ReferenzIdMap referenzIds_;
};

class KRVRabeDatenIterator {
 public:
  explicit KRVRabeDatenIterator(const KRVRabeDaten::ReferenzIdMap& map) : cursor_(map) {}
  virtual ~KRVRabeDatenIterator() = default;
  virtual bool hasNext() const { return !cursor_.atEnd(); }
  virtual void next() { cursor_.advance(); }
  // Past the end these throw std::out_of_range.
  virtual const KRVIdentifier& getIdentifier() const { return cursor_.entry().first; }
  virtual std::string getReferenzId() const { return cursor_.entry().second; }

 private:
  MapCursor<KRVRabeDaten::ReferenzIdMap> cursor_;
};

// Control information of a kXML payload, set by the reader.
class KrvSteuerungsInformation {
 public:
  virtual ~KrvSteuerungsInformation() = default;
  virtual std::string getArt() const { return art_; }
  virtual std::string getVersion() const { return version_; }
  virtual void setArt(const std::string& art) { art_ = art; }
  virtual void setVersion(const std::string& version) { version_ = version; }
  virtual std::string getAnhaengeVersion() const { return anhaengeVersion_; }
  virtual void setAnhaengeVersion(const std::string& version) { anhaengeVersion_ = version; }

 private:
  std::string art_;
  std::string version_;
  std::string anhaengeVersion_;
};

}  // namespace olva::krv2

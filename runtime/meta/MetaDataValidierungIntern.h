/*
 * Holds the allowed characters together with the lookup tables derived from them, and reads other
 * answers from the data kind through a pointer. Each setter stores its part and then rebuilds both
 * tables from the current set and trie, so the two setters may be called in either order. The
 * getters hand out addresses of members, which stay the same while a later setter changes the
 * contents. No lock guards this, so the characters have to be set before other threads read.
 */
#pragma once

#include <memory>
#include <mutex>

#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

class IMetaContainer;
class MetaDatenartVZApp;

// The data kind's answers for the formal check, the data store and the rules.
// Built by the data kind, which outlives it; read-only once the allowed
// characters are set.
class MetaDataValidierungIntern : public IMetaDataValidierung {
 public:
  MetaDataValidierungIntern(const MetaDatenartVZApp& datenart, char dezimaltrenner,
                            const std::vector<std::string>& usbIndexFeldNamen, int vz,
                            const boost::gregorian::date& referenzDatum);
  ~MetaDataValidierungIntern() override;

  void setZulaessigeZeichen(const ZulaessigeZeichen& zeichen) override {
    // The set is replaced, not extended: characters from an earlier call are gone unless they are
    // passed again.
    zulaessigeZeichen_ = zeichen;
    klassifiziere();
  }
  void setZulaessigeZeichenfolgen(const TrieNode& wurzel) override {
    zeichenfolgen_ = wurzel;
    klassifiziere();
  }
  const ByteKlassen* getByteKlassen() const override { return &byteKlassen_; }
  const ZeichenKurzwege* getZeichenKurzwege() const override { return &kurzwege_; }
  const ZulaessigeZeichen& getZulaessigeZeichen() const override { return zulaessigeZeichen_; }
  const TrieNode& getZulaessigeZeichenfolgen() const override { return zeichenfolgen_; }
  const std::vector<std::string>& getUsbIndexFeldNamen() const override { return *usbIndexFeldNamen_; }
  const boost::gregorian::date& getReferenzDatum() const override { return *referenzDatum_; }
  std::string getAnwendung() const override;
  std::string getDatenart() const override;
  bool isVZbasiert() const override;
  std::string getVZ() const override;
  std::string getAppVersion() const override;
  std::string getVersion() const override;
  char getDezimaltrenner() const override { return dezimaltrenner_; }
  int getVZJahr() const override;
  const std::string& getPfadName(const std::string& name) const override;
  std::string getFeldName(const std::string& nameOderPfad) const override;
  bool isFeld(const std::string& nameOderPfad) const override;
  bool isContainer(const std::string& pfad) const override;
  const MetaIndexListe& getMaxIndices(const IMetaFeld& feld) const override;
  const MetaIndexListe& getFeldMaxIndices(const std::string& uniqueName) const override;
  const MetaIndexListe& getContainerMaxIndices(const std::string& pfad) const override;
  int getFeldNummer(const std::string& uniqueName) const override;
  bool isUniqueName(const std::string& name) const override;
  bool isNichtA12DV() const override;
  const MetaFeldListe& getIndexFelder(const std::string& pfad) const override;
  bool isIndexFeld(const std::string& uniqueName) const override;
  bool hasIndexFelder() const override;
  bool isExplicitlyMandatory(const std::string& nameOderPfad) const override;
  const IMetaFeld& getMetaFeld(const std::string& nameOderPfad) const override;
  std::set<std::string> getKindNamen(const std::string& pfad) const override;
  std::set<std::string> getKindContainer(const std::string& pfad) const override;
  std::set<std::string> getKindFelder(const std::string& pfad) const override;
  int getMaxIndex(const std::string& name) const override;
  const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const override;
  int getMaxZeile(const std::string& uniqueName) const override;
  std::string getPflichtfeldFehlertext(const std::string& nameOderPfad) const override;
  // Defined with the layout in runtime/data/MetaStoreLayout.cpp.
  const StoreLayout& getStoreLayout() const override;

 private:
  // The byte classes have to be renewed first, because findeKurzwege takes the plain ASCII range
  // from them; in the other order that range would belong to the previous characters.
  void klassifiziere() {
    byteKlassen_ = klassifiziereBytes(zulaessigeZeichen_, zeichenfolgen_);
    kurzwege_ = findeKurzwege(zulaessigeZeichen_, zeichenfolgen_, byteKlassen_);
  }
  // The require helpers return references, so callers need no null test; they throw
  // std::invalid_argument when the lookup finds nothing.
  const IMetaFeld& requireFeldByUniqueName(const std::string& name) const;
  const IMetaFeld& requireFeldByNameOderPfad(const std::string& text) const;
  const IMetaContainer& requireContainer(const std::string& pfad) const;

  const MetaDatenartVZApp* datenart_;
  char dezimaltrenner_;
  ZulaessigeZeichen zulaessigeZeichen_;
  TrieNode zeichenfolgen_;
  // Members are initialized in the order of their declaration, so this has to stay below the set
  // and the trie it reads. With the set still empty no byte is kErlaubt, which agrees with the
  // default kurzwege_: no two-byte character and a low of 0.
  ByteKlassen byteKlassen_ = klassifiziereBytes(zulaessigeZeichen_, zeichenfolgen_);
  // None while no character is set.
  ZeichenKurzwege kurzwege_;
  // Not owned, like referenzDatum_ below; both point at objects of the caller.
  const std::vector<std::string>* usbIndexFeldNamen_;
  int vz_;
  const boost::gregorian::date* referenzDatum_;
  // Mutable because getStoreLayout is const. A std::once_flag can be neither copied nor moved, so
  // objects of this class cannot be either.
  mutable std::once_flag layoutOnce_;
  // Shared, so that the meta model needs no complete StoreLayout.
  mutable std::shared_ptr<const StoreLayout> layout_;
};

}  // namespace dravelrules_51_0

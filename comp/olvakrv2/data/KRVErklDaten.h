/*
 * Declares the declaration block and its kXML form on top of the general field block KRVDaten.
 * Typed accessors turn an enumerator into an identifier and read or write the inherited field
 * store, so header values are ordinary fields under fixed keys. The derived class supplies another
 * identifier set and changes how identifiers are written as text and where the StNr comes from.
 */
#pragma once

#include <array>
#include <map>
#include <stdexcept>
#include <string>

#include "comp/olvakrv2/data/KRVDaten.h"

namespace olva::krv2 {

// A type of its own lets callers tell a duplicate Kennnummer from other failures, while handlers
// for std::runtime_error still catch it.
class PrivateKennnummerFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The header fields of a declaration ("Vorsatz").
enum class Vorsatzfeld {
  // The enumerators serve as array positions, so they must start at 0, have no gaps and keep the
  // order of kVorsatzNames.
  kUnterfallart,
  kOrdNrArt,
  kVorgang,
  kStNr,
  kID,
  kIDEhefrau,
  kZeitraum,
  kErstelldatum,
  kErstellzeit,
  kAbsName,
  kAbsStr,
  kAbsPlz,
  kAbsOrt,
  kOrdnungsbegriff,
};
// Has to match the enumerators, whose last one has the value 13. Enum, count and name table change
// together: a table row left out would hold null name pointers.
inline constexpr std::size_t kVorsatzfeldCount = 14;

// The identifiers of the header fields in one payload form.
using VorsatzIdentifiers = std::array<KRVIdentifier, kVorsatzfeldCount>;

// A block with declaration data: named access to the header fields, and the
// control values that do not travel as ordinary fields.
class KRVErklDaten : public KRVDaten {
 public:
  explicit KRVErklDaten(std::string blockName = std::string());
  // The copy shares the identifier set and takes over the private Kennnummern.
  KRVErklDaten(const KRVErklDaten&) = default;
  ~KRVErklDaten() override = default;

  // The identifier's short text ("StNr/1.1").
  std::string toText(const dravelrules_51_0::IIdentifier& identifier) const override;
  void dump() const override;
  // Gives holders of a KRVDaten the declaration interface without a cast.
  KRVErklDaten* erklaerung() override { return this; }
  const KRVErklDaten* erklaerung() const override { return this; }

  // These getters keep no value of their own; they look the field up on each call and return a
  // copy.
  std::string getUnterfallart() const { return get(Vorsatzfeld::kUnterfallart); }
  std::string getOrdNrArt() const { return get(Vorsatzfeld::kOrdNrArt); }
  std::string getVorgang() const { return get(Vorsatzfeld::kVorgang); }
  // Virtual, unlike its neighbours, because the kXML block chooses between two fields here.
  virtual std::string getStNr() const { return get(Vorsatzfeld::kStNr); }
  std::string getID() const { return get(Vorsatzfeld::kID); }
  std::string getIDEhefrau() const { return get(Vorsatzfeld::kIDEhefrau); }
  std::string getZeitraum() const { return get(Vorsatzfeld::kZeitraum); }
  std::string getErstelldatum() const { return get(Vorsatzfeld::kErstelldatum); }
  std::string getErstellzeit() const { return get(Vorsatzfeld::kErstellzeit); }
  std::string getAbsName() const { return get(Vorsatzfeld::kAbsName); }
  std::string getAbsStr() const { return get(Vorsatzfeld::kAbsStr); }
  std::string getAbsPlz() const { return get(Vorsatzfeld::kAbsPlz); }
  std::string getAbsOrt() const { return get(Vorsatzfeld::kAbsOrt); }

  void setUnterfallart(const std::string& v) { set(Vorsatzfeld::kUnterfallart, v); }
  void setOrdNrArt(const std::string& v) { set(Vorsatzfeld::kOrdNrArt, v); }
  void setVorgang(const std::string& v) { set(Vorsatzfeld::kVorgang, v); }
  void setStNr(const std::string& v) { set(Vorsatzfeld::kStNr, v); }
  void setID(const std::string& v) { set(Vorsatzfeld::kID, v); }
  void setIDEhefrau(const std::string& v) { set(Vorsatzfeld::kIDEhefrau, v); }
  void setZeitraum(const std::string& v) { set(Vorsatzfeld::kZeitraum, v); }
  void setErstelldatum(const std::string& v) { set(Vorsatzfeld::kErstelldatum, v); }
  void setErstellzeit(const std::string& v) { set(Vorsatzfeld::kErstellzeit, v); }
  void setAbsName(const std::string& v) { set(Vorsatzfeld::kAbsName, v); }
  void setAbsStr(const std::string& v) { set(Vorsatzfeld::kAbsStr, v); }
  void setAbsPlz(const std::string& v) { set(Vorsatzfeld::kAbsPlz, v); }
  void setAbsOrt(const std::string& v) { set(Vorsatzfeld::kAbsOrt, v); }

  // Throws PrivateKennnummerFehler when the identifier holds one already.
  void addPrivateKennnummer(const dravelrules_51_0::IIdentifier& identifier, const std::string& kennnummer);
  // Returns an empty string when nothing is stored. It is virtual so that a view built without the
  // Kennnummern can answer from elsewhere.
  virtual std::string getPrivateKennnummer(const dravelrules_51_0::IIdentifier& identifier) const;

  // The control values from here on are not in the field store, so no identifier leads to them.
  // The returned references stay valid as long as the block and show later changes.
  const std::string& getCopyright() const { return copyright_; }
  void setCopyright(const std::string& v) { copyright_ = v; }
  const std::string& getBescheid() const { return bescheid_; }
  void setBescheid(const std::string& v) { bescheid_ = v; }
  const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung_; }
  void setArtRueckuebermittlung(const std::string& v) { artRueckuebermittlung_ = v; }
  const std::string& getSchluesselRueckuebermittlung() const { return schluesselRueckuebermittlung_; }
  void setSchluesselRueckuebermittlung(const std::string& v) { schluesselRueckuebermittlung_ = v; }
  const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung_; }
  void setAdresseRueckuebermittlung(const std::string& v) { adresseRueckuebermittlung_ = v; }
  const std::string& getTeleNummer() const { return teleNummer_; }
  void setTeleNummer(const std::string& v) { teleNummer_ = v; }

 protected:
  // Keeps the address of vorsatz, which must therefore outlive this block and its copies; a
  // temporary set would leave them dangling.
  KRVErklDaten(std::string blockName, const VorsatzIdentifiers& vorsatz);
  // Also without the private Kennnummern, which such a view reads from the block.
  KRVErklDaten(const KRVErklDaten& other, WithoutFields);

  // The header accessors pass through this pair, so a lookup and a store for the same enumerator
  // use the same key.
  std::string get(Vorsatzfeld feld) const { return getWert(identifier(feld)); }
  void set(Vorsatzfeld feld, const std::string& value) { addWert(identifier(feld), value); }
  // The position is not checked against the array size; a value cast from an arbitrary number
  // would read outside it.
  const KRVIdentifier& identifier(Vorsatzfeld feld) const { return (*vorsatz_)[static_cast<std::size_t>(feld)]; }

 private:
  // Not owned and shared between copies. Each constructor sets it from a reference or from another
  // block, so it is not null.
  const VorsatzIdentifiers* vorsatz_;
  std::string copyright_;
  std::string bescheid_;
  std::string artRueckuebermittlung_;
  std::string schluesselRueckuebermittlung_;
  std::string adresseRueckuebermittlung_;
  std::string teleNummer_;
  // The transparent comparator allows a search by any IIdentifier without first building a
  // KRVIdentifier.
  std::map<KRVIdentifier, std::string, IdentifierLess> privateKennnummern_;
};

// The declaration block of a kXML payload, the one reading creates.
class KRVKErklDaten : public KRVErklDaten {
 public:
  // Starts with an empty block name and the "/Vorsatz/..." identifiers.
  KRVKErklDaten();
  KRVKErklDaten(const KRVKErklDaten&) = default;

  // The identifier's indexed path, without a block name.
  std::string toText(const dravelrules_51_0::IIdentifier& identifier) const override;
  void dump() const override;
  // The StNr field when OrdNrArt is exactly "S", else the Ordnungsbegriff.
  std::string getStNr() const override;
};

}  // namespace olva::krv2

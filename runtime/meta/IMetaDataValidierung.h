#pragma once

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "runtime/checks/formats/IMetaDatenFuerFormate.h"
#include "runtime/meta/ByteKlassen.h"
#include "runtime/meta/MetaWertTypen.h"
#include "runtime/meta/TrieNode.h"

namespace dravelrules_51_0 {

class IFormatDefinition;
class IMetaFeld;
class StoreLayout;

using ZulaessigeZeichen = std::unordered_set<int>;

// The validation-side questions about the fields of one data kind. Queries
// that name nothing answer null, false, 0 or -2, except those documented to
// throw std::invalid_argument "Feld <name> in Regelmenge nicht definiert" or
// "Container <path> in Regelmenge nicht definiert".
class IMetaDataValidierung : public IMetaDatenFuerFormate {
 public:
  virtual ~IMetaDataValidierung() = default;
  virtual void setZulaessigeZeichen(const ZulaessigeZeichen& zeichen) = 0;
  virtual void setZulaessigeZeichenfolgen(const TrieNode& wurzel) = 0;
  virtual const ZulaessigeZeichen& getZulaessigeZeichen() const = 0;
  virtual const TrieNode& getZulaessigeZeichenfolgen() const = 0;
  // The byte classes of the allowed characters as they are set; null when
  // the implementation keeps none.
  virtual const ByteKlassen* getByteKlassen() const { return nullptr; }
  // Likewise what the character test decides without decoding.
  virtual const ZeichenKurzwege* getZeichenKurzwege() const { return nullptr; }
  virtual const std::vector<std::string>& getUsbIndexFeldNamen() const = 0;
  virtual const boost::gregorian::date& getReferenzDatum() const = 0;
  virtual std::string getAnwendung() const = 0;
  virtual std::string getDatenart() const = 0;
  virtual bool isVZbasiert() const = 0;
  // boost::bad_any_cast when the data kind has no "VZ" / "AppVersion".
  virtual std::string getVZ() const = 0;
  virtual std::string getAppVersion() const = 0;
  virtual std::string getVersion() const = 0;
  char getDezimaltrenner() const override = 0;
  // The VZ when the data kind is VZ-based, else 2000.
  int getVZJahr() const override = 0;
  // Unique name: the field's path; a container path: the path itself (throws: container).
  virtual const std::string& getPfadName(const std::string& name) const = 0;
  // Name or path of a field: its unique name; a container path: the path itself (throws: field).
  virtual std::string getFeldName(const std::string& nameOderPfad) const = 0;
  virtual bool isFeld(const std::string& nameOderPfad) const = 0;
  virtual bool isContainer(const std::string& pfad) const = 0;
  virtual const MetaIndexListe& getMaxIndices(const IMetaFeld& feld) const = 0;
  virtual const MetaIndexListe& getFeldMaxIndices(const std::string& uniqueName) const = 0;  // throws: field
  virtual const MetaIndexListe& getContainerMaxIndices(const std::string& pfad) const = 0;   // throws: container
  virtual int getFeldNummer(const std::string& uniqueName) const = 0;                        // throws: field
  virtual bool isUniqueName(const std::string& name) const = 0;
  virtual bool isNichtA12DV() const = 0;
  virtual const MetaFeldListe& getIndexFelder(const std::string& pfad) const = 0;  // throws: container
  virtual bool isIndexFeld(const std::string& uniqueName) const = 0;
  // Some container declares index fields.
  virtual bool hasIndexFelder() const = 0;
  virtual bool isExplicitlyMandatory(const std::string& nameOderPfad) const = 0;  // throws: field
  // Throws std::invalid_argument "The set of fields does not contain <name>.".
  virtual const IMetaFeld& getMetaFeld(const std::string& nameOderPfad) const = 0;
  virtual std::set<std::string> getKindNamen(const std::string& pfad) const = 0;
  virtual std::set<std::string> getKindContainer(const std::string& pfad) const = 0;
  virtual std::set<std::string> getKindFelder(const std::string& pfad) const = 0;
  // Section limit ("MaxUSB" of the section) of a container path or unique name; -2 when none.
  virtual int getMaxIndex(const std::string& name) const = 0;
  virtual const IFormatDefinition* getFormatDefinition(const std::string& uniqueName) const = 0;
  // 0 when no field has the name.
  virtual int getMaxZeile(const std::string& uniqueName) const = 0;
  // Message of a missing required value of the field (throws: field).
  virtual std::string getPflichtfeldFehlertext(const std::string& nameOderPfad) const = 0;
  // The fields and containers numbered for the data store; made once, on first use.
  virtual const StoreLayout& getStoreLayout() const = 0;
};

}  // namespace dravelrules_51_0

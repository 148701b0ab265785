/*
 * Holds the data block of a declaration and its kXML variant. Header access goes from a
 * Vorsatzfeld through one of two fixed identifier sets to the field store of KRVDaten, so the two
 * variants differ in their paths and not in the accessors. Private Kennnummern lie in a map of
 * their own beside the fields, and the remaining control values are plain members.
 */
#include "comp/olvakrv2/data/KRVErklDaten.h"

#include "comp/olvakrv2/HostLogging.h"

namespace olva::krv2 {
namespace {

// Field names of the header, in Vorsatzfeld order, as a plain declaration
// ("/Vorsatzdat/Vorsatzdaten/...") and a kXML payload ("/Vorsatz/...") name
// them.
constexpr const char* kVorsatzNames[kVorsatzfeldCount][2] = {
    {"unterfallart", "Unterfallart"}, {"ordNrArt", "OrdNrArt"},   {"vorgang", "Vorgang"},
    {"StNr", "StNr"},                 {"ID", "ID"},               {"IDEhefrau", "IDEhefrau"},
    {"Zeitraum", "Zeitraum"},         {"Erstelldatum", "Erstelldatum"}, {"Erstellzeit", "Erstellzeit"},
    {"AbsName", "AbsName"},           {"AbsStr", "AbsStr"},       {"AbsPlz", "AbsPlz"},
    {"AbsOrt", "AbsOrt"},             {"Ordnungsbegriff", "Ordnungsbegriff"},
};

VorsatzIdentifiers makeVorsatz(const std::string& prefix, std::size_t form) {
  VorsatzIdentifiers ids;
  // The false keeps the indices at 1, 1 whatever the depth of the path:
  // "/Vorsatzdat/Vorsatzdaten/StNr" has three steps but still gets two indices.
  for (std::size_t i = 0; i < kVorsatzfeldCount; ++i)
    ids[i] = KRVIdentifier::fromPath(prefix + kVorsatzNames[i][form], false);
  return ids;
}

const VorsatzIdentifiers& plainVorsatz() {
  // Built on first use and kept until the program ends, because the blocks hold only a pointer to
  // the set.
  static const VorsatzIdentifiers ids = makeVorsatz("/Vorsatzdat/Vorsatzdaten/", 0);
  return ids;
}

const VorsatzIdentifiers& kxmlVorsatz() {
  static const VorsatzIdentifiers ids = makeVorsatz("/Vorsatz/", 1);
  return ids;
}

}  // namespace

KRVErklDaten::KRVErklDaten(std::string blockName) : KRVErklDaten(std::move(blockName), plainVorsatz()) {}

KRVErklDaten::KRVErklDaten(std::string blockName, const VorsatzIdentifiers& vorsatz)
    : KRVDaten(std::move(blockName)), vorsatz_(&vorsatz) {}

// Lists the copied members by hand: a new control value must be added here too, while the
// defaulted copy constructor picks it up by itself.
KRVErklDaten::KRVErklDaten(const KRVErklDaten& other, WithoutFields)
    : KRVDaten(other, WithoutFields{}),
      vorsatz_(other.vorsatz_),
      copyright_(other.copyright_),
      bescheid_(other.bescheid_),
      artRueckuebermittlung_(other.artRueckuebermittlung_),
      schluesselRueckuebermittlung_(other.schluesselRueckuebermittlung_),
      adresseRueckuebermittlung_(other.adresseRueckuebermittlung_),
      teleNummer_(other.teleNummer_) {}

std::string KRVErklDaten::toText(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  return shortText(identifier);
}

void KRVErklDaten::dump() const {
  LogLine(kLogProgress) << "KRVErklDaten  Nutzdaten eines Erklaerungssteuerfalls inklusive Vorsatzdaten";
  dumpFields();
}

void KRVErklDaten::addPrivateKennnummer(const dravelrules_51_0::IIdentifier& identifier,
                                        const std::string& kennnummer) {
  // Building the key also checks the indices, so an empty index list throws std::invalid_argument
  // before the map is touched.
  KRVIdentifier key(identifier);
  // Name, first index and indices all count, so one field name can hold several Kennnummern under
  // different indices.
  if (privateKennnummern_.find(key) != privateKennnummern_.end())
    throw PrivateKennnummerFehler("Unter " + key.getName() + " ist bereits eine private Kennnummer hinterlegt worden");
  privateKennnummern_.emplace(std::move(key), kennnummer);
}

std::string KRVErklDaten::getPrivateKennnummer(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  const auto it = privateKennnummern_.find(identifier);
  // A missing entry and a stored empty Kennnummer give the same result.
  return it == privateKennnummern_.end() ? std::string() : it->second;
}

KRVKErklDaten::KRVKErklDaten() : KRVErklDaten(std::string(), kxmlVorsatz()) {}

std::string KRVKErklDaten::toText(const dravelrules_51_0::IIdentifier& identifier) const {
  KRVIdentifier::checkIndices(identifier.getIndices());
  return pathText(identifier);
}

void KRVKErklDaten::dump() const {
  LogLine(kLogProgress) << "KRVKErklDaten  Nutzdaten eines kXML-Erklaerungssteuerfalls inklusive Vorsatzdaten";
  dumpFields();
}

// The comparison is exact, so "s" or an empty OrdNrArt leads to the Ordnungsbegriff. setStNr is
// not redirected in the same way and writes the StNr field in either case.
std::string KRVKErklDaten::getStNr() const {
  return get(Vorsatzfeld::kOrdNrArt) == "S" ? get(Vorsatzfeld::kStNr) : get(Vorsatzfeld::kOrdnungsbegriff);
}

}  // namespace olva::krv2

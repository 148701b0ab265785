/*
 * Answers the print's questions about one block by combining the block's values with the meta data
 * of its fields. Values are looked up in the block through a KRVIdentifier made from the print's
 * identifier, while field properties are looked up by name in the meta data. The meta data may be
 * missing; the queries then fall back to empty texts, default numbers or false, except
 * getEindeutigenWert, which aborts the print. Repetitions are put in order once in the
 * constructor, before any query can use an index.
 */
#include "comp/olvakrv2/print/PrintDaten.h"

#include <algorithm>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/print/PrintIndexOrder.h"
#include "comp/olvakrv2/print/PrintMeta.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::krv2 {

using namespace dravelrules_51_0;
using plugin2::iface::IPrintIdentifier;

namespace {

// The number of slashes in a path is used as its number of indices: "/A/B/C" has three.
std::size_t slashes(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
}

}  // namespace

PrintDaten::PrintDaten(KRVDaten& block, int index, int anzahl, const IMetaDatenartVZApp* meta,
                       plugin2::iface::IControlData* controlData, std::string ausgabedateiname,
                       const plugin2::iface::IHostStNrDefinitionen* definitionen)
    : block_(block),
      index_(index),
      anzahl_(anzahl),
      meta_(meta),
      controlData_(controlData),
      definitionen_(definitionen),
      ausgabedateiname_(std::move(ausgabedateiname)) {
  // Works on the block itself, so indices asked for later refer to the repetitions as they stand
  // after this call.
  if (meta_ != nullptr) ordneWiederholungenNachIndexfeld(block_, *meta_);
}

std::string PrintDaten::getIdentifierName(const IPrintIdentifier& identifier) const { return identifier.getName(); }

const IMetaFeld* PrintDaten::metaFeld(const std::string& name) const {
  const IMetaFeld* feld = meta_ == nullptr ? nullptr : printmeta::feld(*meta_, name);
  // Names with an underscore in second place, such as "x_abc", are expected to have no meta data
  // and cause no warning. The length is tested first so that a name of one character is not read
  // past its end.
  if (feld == nullptr && !(name.size() > 1 && name[1] == '_')) {
    LogLine(kLogWarning) << "Meta-Informationen zum Feld " << name << " nicht gefunden";
  }
  return feld;
}

std::string PrintDaten::getWert(const IPrintIdentifier& identifier) const {
  return block_.getWert(KRVIdentifier(&identifier));
}

plugin2::iface::IPrintDatenIterator* PrintDaten::getDatenIterator() const { return block_.createPrintIterator(); }

std::string PrintDaten::getVollstaendigeKennung(const IPrintIdentifier& identifier) const {
  return block_.toText(KRVIdentifier(&identifier));
}

// The value of the index field on which a field's Kennzahl and Sachbereich may depend. Empty when
// the meta data name no such field.
std::string PrintDaten::sbKzIndexWert(const IMetaFeld& feld, const IPrintIdentifier& identifier) const {
  const IMetaFeld* const* indexFeld = printmeta::wert<const IMetaFeld*>(feld, KEY_IndexFieldRequired4SbKzQuery);
  if (indexFeld == nullptr || *indexFeld == nullptr) return std::string();
  const std::string pfad = printmeta::text(**indexFeld, KEY_PfadName);
  const std::size_t anzahl = std::max<std::size_t>(slashes(pfad), 1);
  const std::vector<int>& gefragt = identifier.getIndices();
  // Takes over the asked indices for all levels but the last and fills up with 1. For a path with
  // three slashes {2, 4, 7} becomes {2, 4, 1} and {5} becomes {5, 1, 1}. A path without a slash
  // still gets one index, which also keeps anzahl - 1 from wrapping below zero.
  std::vector<int> indices(gefragt.begin(), gefragt.begin() + std::min(anzahl - 1, gefragt.size()));
  indices.resize(anzahl, 1);
  return block_.getWert(KRVIdentifier(pfad, std::move(indices)));
}

std::string PrintDaten::getKennzahl(const IPrintIdentifier& identifier) const {
  // With a status other than 0 the answer is empty without a look at the meta data, so no warning
  // is logged either; getSachbereich does the same.
  if (status_ != 0) return std::string();
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  if (feld == nullptr) return std::string();
  return feld->getKennzahl(identifier.getIndices(), sbKzIndexWert(*feld, identifier));
}

std::string PrintDaten::getSachbereich(const IPrintIdentifier& identifier) const {
  if (status_ != 0) return std::string();
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  if (feld == nullptr) return std::string();
  return feld->getSachbereich(identifier.getIndices(), sbKzIndexWert(*feld, identifier));
}

std::string PrintDaten::getFeldtyp(const IPrintIdentifier& identifier) const {
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  return feld == nullptr ? std::string() : printmeta::text(*feld, KEY_Feldtyp);
}

std::string PrintDaten::getSonderdruck(const IPrintIdentifier& identifier) const {
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  return feld == nullptr ? std::string() : printmeta::text(*feld, KEY_Sonderdruck);
}

std::string PrintDaten::getFormat(const IPrintIdentifier& identifier) const {
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  return feld == nullptr ? std::string() : printmeta::text(*feld, KEY_Format);
}

int PrintDaten::getNachkommastellen(const IPrintIdentifier& identifier) const {
  const IMetaFeld* feld = metaFeld(getIdentifierName(identifier));
  if (feld == nullptr) return 0;
  int stellen = -1;
  // -1 says that the field is known but has no number of decimal places, whereas a field without
  // meta data gives 0 above.
  return printmeta::integer(*feld, KEY_Nachkommastellen, stellen) ? stellen : -1;
}

// Whenever no display text can be found, the key itself is returned, so the caller always has
// something to print.
std::string PrintDaten::getEnumerationText(const std::string& feldname, const std::string& schluessel) const {
  const IMetaFeld* feld = metaFeld(feldname);
  if (feld == nullptr) return schluessel;
  if (printmeta::text(*feld, KEY_Feldtyp) != "Enumeration") {
    LogLine(kLogProgress) << "Oberflaechenwert konnte nicht bestimmt werden, Feldname: " << feldname;
    return schluessel;
  }
  // The display text of the key: the entry of the display texts at the
  // key's position among the enumeration values.
  const TextListe* werte = printmeta::wert<TextListe>(*feld, KEY_EnumerationWerte);
  const TextListe* texte = printmeta::wert<TextListe>(*feld, KEY_EnumerationOberflaechenwerte);
  if (werte != nullptr && texte != nullptr) {
    const auto it = std::find(werte->begin(), werte->end(), schluessel);
    const auto position = static_cast<std::size_t>(it - werte->begin());
    // The two lists are matched by position and may differ in length. With the values {"1", "2",
    // "3"} and the texts {"Ja", "Nein"}, "2" gives "Nein", while "3" has no text and ends in the
    // warning below.
    if (it != werte->end() && position < texte->size()) return (*texte)[position];
  }
  LogLine(kLogWarning) << "Schluesselwert '" << schluessel << "' ist fuer " << feldname << " nicht definiert";
  return schluessel;
}

std::string PrintDaten::getRabeReferenzId(const IPrintIdentifier& identifier) const {
  return block_.getRabeDaten().getReferenzId(KRVIdentifier(&identifier));
}

bool PrintDaten::istA12DV() const {
  if (meta_ == nullptr) return false;
  const bool* a12dv = printmeta::wert<bool>(*meta_, KEY_A12DV);
  return a12dv != nullptr && *a12dv;
}

bool PrintDaten::hatRabeDaten() const { return block_.getRabeDaten().getAnzahlReferenzIds() > 0; }

// Builds the identifier of a field's first occurrence, with every index 1. With A12DV the path
// decides the number of indices: "/A/B/C" gives {1, 1, 1}, and a name without a slash fails and
// leaves identifier unchanged. Otherwise there are always two.
bool PrintDaten::identifierFromName(const std::string& feldname, KRVIdentifier& identifier) const {
  const std::size_t anzahl = istA12DV() ? slashes(feldname) : 2;
  if (anzahl == 0) return false;
  identifier = KRVIdentifier(feldname, std::vector<int>(anzahl, 1));
  return true;
}

bool PrintDaten::hatFeld(const std::string& feldname) const {
  KRVIdentifier identifier;
  return identifierFromName(feldname, identifier) && block_.hasWert(identifier);
}

bool PrintDaten::getDatenIteratorAb(const std::string& feldname,
                                    std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) const {
  KRVIdentifier identifier;
  // Checked before an iterator is created, so on false the caller's iterator keeps its old value.
  if (!identifierFromName(feldname, identifier) || !block_.hasWert(identifier)) return false;
  std::shared_ptr<KRVDatenIterator> ab(block_.createIterator());
  while (ab->hasNext() && !ab->getIdentifier().equals(identifier)) ab->next();
  iterator = std::move(ab);
  return true;
}

bool PrintDaten::getPfadName(const std::string& feldname, std::string& pfad) const {
  // Asks the meta data directly instead of through metaFeld, so an unknown field is not logged
  // here. pfad is written only on success.
  const IMetaFeld* feld = meta_ == nullptr ? nullptr : printmeta::feld(*meta_, feldname);
  if (feld == nullptr) return false;
  const std::string* pfadName = printmeta::wert<std::string>(*feld, KEY_PfadName);
  if (pfadName == nullptr) return false;
  pfad = *pfadName;
  return true;
}

std::string PrintDaten::getEindeutigenWert(const std::string& feldname) const {
  std::string pfad;
  if (!getPfadName(feldname, pfad) || slashes(pfad) == 0) {
    throw print2::AbortPrintException(
        "Feld \"" + feldname + "\" ist nicht in Daten vorhanden oder ist nicht eindeutig.", __FILE__, __LINE__);
  }
  // Reads the first occurrence at every level: a path with two slashes is asked with the indices
  // {1, 1}.
  return block_.getWert(KRVIdentifier(pfad, std::vector<int>(slashes(pfad), 1)));
}

}  // namespace olva::krv2

/*
 * Indexes the host's field instances by path and answers the layout's questions about them: which
 * instances a section covers, which repetitions and numbers occur below a path, and what data item
 * an instance becomes. The constructor reads the iterator once into felder_, and the queries
 * search that index, with imAusschnitt as the common filter. datenfeld goes back to daten_ for
 * further properties, so the print data must outlive this object.
 */
#include "host/print/engine/Felddaten.h"

#include <algorithm>
#include <memory>

#include "host/print/PrintIdentifier.h"

namespace olva::print2::engine {

namespace {

using namespace plugin2::iface;

// Format names of the formatters for the field types of the meta data.
std::string feldformat(const std::string& feldtyp) { return feldtyp.empty() ? std::string("String") : feldtyp; }

// For these types datenfeld also calls setVordefinierterTyp. The comparison is exact, which is why
// both spellings with and without umlauts are listed.
bool istVordefiniert(const std::string& name) {
  static const std::set<std::string> namen{"EMail", "IDNr", "EinheitswertAktenzeichen", "IBAN", "BIC", "Steuernummer",
                                           "Bundesfinanzamtsnummer", "Länderkürzel", "Laenderkuerzel", "UStIdNr",
                                           "DATUM_MMJJ", "DATUM_TTMMJJ"};
  return namen.count(name) != 0;
}

// Demands a slash right after the context: "/A/B" lies below "/A", but "/AB" and "/A" itself do
// not.
bool unterhalb(const std::string& pfad, const std::string& kontext) {
  return pfad.size() > kontext.size() && pfad.compare(0, kontext.size(), kontext) == 0 && pfad[kontext.size()] == '/';
}

}  // namespace

Felddaten::Felddaten(IPrintDaten* daten) : daten_(daten) {
  // Without print data the index stays empty, so the queries find nothing.
  if (daten_ == nullptr) return;
  // The iterator belongs to this constructor and is deleted at its end; a null one simply yields
  // no fields.
  const std::unique_ptr<IPrintDatenIterator> it(daten_->getDatenIterator());
  for (; it && it->hasNext(); it->next()) {
    const IPrintIdentifier& id = it->getIdentifier();
    felder_[id.getName()].push_back({id.getIndices(), id.getFirstIndex(), it->getWert()});
  }
}

// The pointers lead into felder_ and keep the order of the iterator; they must not outlive this
// object.
std::vector<const Felddaten::Instanz*> Felddaten::instanzen(const std::string& pfad,
                                                            const Ausschnitt& ausschnitt) const {
  std::vector<const Instanz*> gefunden;
  const auto it = felder_.find(pfad);
  if (it == felder_.end()) return gefunden;
  for (const Instanz& f : it->second) {
    if (imAusschnitt(f, ausschnitt)) gefunden.push_back(&f);
  }
  return gefunden;
}

bool Felddaten::imAusschnitt(const Instanz& f, const Ausschnitt& ausschnitt) {
  // The pair names a position in the indices and the index required there. With {1, 3}, indices
  // {1, 3} pass, {1, 2} fail, and {1} fails because it is too short; the size test must come first
  // to keep the access in range.
  if (const auto& w = ausschnitt.wiederholung; w && (w->first >= f.indices.size() || f.indices[w->first] != w->second)) {
    return false;
  }
  // Lifts any value below kOhne to kOhne, so that all these instances match a section that asks
  // for kOhne.
  const int usb = std::max(f.ersterIndex, Ausschnitt::kOhne);
  return ausschnitt.untersachbereich == Ausschnitt::kAlle || usb == ausschnitt.untersachbereich;
}

// A "feld" node decides by its own instances, any other node by its children, stopping at the
// first with data. A node without children that is no "feld" has none.
bool Felddaten::hatDaten(const PageNode& knoten, const Ausschnitt& ausschnitt) const {
  if (knoten.name == "feld") return !instanzen(knoten.attribute("id"), ausschnitt).empty();
  return std::any_of(knoten.children.begin(), knoten.children.end(),
                     [&](const auto& kind) { return hatDaten(*kind, ausschnitt); });
}

std::set<int> Felddaten::wiederholungen(const std::string& kontext, const Ausschnitt& ausschnitt) const {
  // The number of slashes gives the level of the context: "/A/B" has two, so indices[1] is read,
  // and an instance with indices {1, 3} contributes 3.
  const auto ebene = static_cast<std::size_t>(std::count(kontext.begin(), kontext.end(), '/'));
  std::set<int> vorhanden;
  for (const auto& [pfad, liste] : felder_) {
    if (!unterhalb(pfad, kontext)) continue;
    for (const Instanz& f : liste) {
      // Level 0 is excluded because ebene - 1 would wrap around, and instances with fewer indices
      // than the level are skipped. The set drops duplicates and sorts the numbers.
      if (ebene >= 1 && ebene <= f.indices.size() && imAusschnitt(f, ausschnitt)) vorhanden.insert(f.indices[ebene - 1]);
    }
  }
  return vorhanden;
}

std::set<int> Felddaten::untersachbereiche(const std::string& pfad) const {
  std::set<int> nummern;
  for (const auto& [feld, liste] : felder_) {
    if (!unterhalb(feld, pfad)) continue;
    for (const Instanz& f : liste) {
      // Collects just the numbers from 1 upwards, the same bound at which datenfeld sets the
      // untersachbereich property.
      if (f.ersterIndex >= 1) nummern.insert(f.ersterIndex);
    }
  }
  return nummern;
}

BaseIntrusivePtr<DataItemDataField> Felddaten::datenfeld(const std::string& pfad, const Instanz& f, int vordruckNummer,
                                                         std::optional<int> mzi) const {
  BaseIntrusivePtr<AbstractDataItem> item(new AbstractDataItem);
  using D = DataItemSetOlvaData2;
  // The host is asked with the same path, indices and first index that the instance was read with.
  const print2::PrintIdentifier kennung(pfad, f.indices, f.ersterIndex);
  item->setProperty(D::getPropertyFeldkennung(), pfad);
  item->setProperty(D::getPropertyWert(), f.wert);
  item->setProperty(D::getPropertyWertlaenge(), static_cast<unsigned>(f.wert.size()));
  item->setProperty(D::getPropertyLfdnr_vordruck(), vordruckNummer);
  if (mzi) item->setProperty(D::getPropertyMzi(), std::to_string(*mzi));
  if (f.ersterIndex >= 1) item->setProperty(D::getPropertyUntersachbereich(), std::to_string(f.ersterIndex));
  std::string typ;
  if (daten_ != nullptr) {
    const std::string kz = daten_->getKennzahl(kennung);
    // Empty answers leave the property unset here and below, so a reader can tell a missing
    // property by its absence. The format is the exception and is set even when empty.
    if (!kz.empty()) item->setProperty(D::getPropertyKennzahl(), kz);
    const std::string sb = daten_->getSachbereich(kennung);
    if (!sb.empty()) item->setProperty(D::getPropertySachbereich(), sb);
    const std::string sonderdruck = daten_->getSonderdruck(kennung);
    if (!sonderdruck.empty()) item->setProperty(D::getPropertySonderdruck(), sonderdruck);
    item->setProperty(D::getPropertyFormat(), daten_->getFormat(kennung));
    typ = daten_->getFeldtyp(kennung);
    const int stellen = daten_->getNachkommastellen(kennung);
    // Zero is a valid number of decimal places and is set; a negative answer leaves the property
    // out.
    if (stellen >= 0) item->setProperty(D::getPropertyAnzahlnachkommastellen(), stellen);
    const std::string referenz = daten_->getRabeReferenzId(kennung);
    if (!referenz.empty()) item->setProperty(D::getPropertyReferenzId(), referenz);
  }
  // Set in every case: without print data typ is still empty and the format becomes "String".
  item->setProperty(D::getPropertyFeldformat(), feldformat(typ));
  // Each index gets a property of its own, with its position appended to the name: indices {1, 3}
  // give suffix 0 the value 1 and suffix 1 the value 3.
  for (std::size_t i = 0; i < f.indices.size(); ++i) item->setProperty(D::getPropertyIndex() + std::to_string(i), f.indices[i]);
  BaseIntrusivePtr<DataItemDataField> feld(new DataItemDataField(item));
  std::string format;
  // The property is absent when there is no print data, and format then stays empty. std::get
  // throws if the property holds another type than text.
  if (const auto* p = item->findProperty(D::getPropertyFormat())) format = std::get<std::string>(p->value);
  feld->setDatumsformat(format);
  if (istVordefiniert(typ)) feld->setVordefinierterTyp(typ);
  return feld;
}

}  // namespace olva::print2::engine

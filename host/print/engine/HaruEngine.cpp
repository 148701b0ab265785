#include "host/print/engine/HaruEngine.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "host/iface/HostObjects.h"
#include "host/print/Components.h"
#include "host/print/DataSet.h"
#include "host/print/FormatState.h"
#include "host/print/PrintElements.h"
#include "host/print/PrintIdentifier.h"
#include "host/print/engine/HostKlassen.h"
#include "host/print/engine/PageNode.h"
#include "host/print/engine/PdfDokument.h"

namespace olva::print2::engine {

using namespace plugin2::iface;

namespace {

constexpr double kRandOben = 12;
constexpr double kRandUnten = 12;

void log(int level, const std::string& text) {
  if (const auto factory = findFactory<kFactoryLogger>()) {
    if (IHostLogger* logger = factory()) logger->log(level, text);
  }
}

double zahl(const std::string& text, double standard) {
  if (text.empty()) return standard;
  double wert = standard;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> wert;
  return in.fail() ? standard : wert;
}

// One laid-out row: items relative to its top.
struct Zeile {
  PdfDokument::Seite inhalt;
  double hoehe = 0;
};

class Kanal : public OutputChannel {
 public:
  double getCurrentY() const override { return y; }
  double y = 0;
};

struct Feldinstanz {
  std::vector<int> indices;
  int ersterIndex;
  std::string wert;
};

// Format names of the formatters for the field types of the meta data.
std::string feldformat(const std::string& feldtyp) {
  return feldtyp.empty() ? std::string("String") : feldtyp;
}

bool istVordefiniert(const std::string& name) {
  static const std::set<std::string> namen{"EMail", "IDNr", "EinheitswertAktenzeichen", "IBAN", "BIC", "Steuernummer",
                                           "Bundesfinanzamtsnummer", "Länderkürzel", "Laenderkuerzel", "UStIdNr",
                                           "DATUM_MMJJ", "DATUM_TTMMJJ"};
  return namen.count(name) != 0;
}

// One run of the engine over one block.
class Lauf {
 public:
  Lauf(IPrintDaten* daten, ObjectFactory& pluginKlassen, const HaruEngine::Einstellungen& einstellungen,
       std::vector<std::string>& protokoll)
      : daten_(daten), pluginKlassen_(pluginKlassen), einstellungen_(einstellungen), protokoll_(protokoll) {
    registriereHostKlassen(hostKlassen_);
  }

  void lese(const std::string& seitenbeschreibung) { wurzel_ = parsePageDescription(seitenbeschreibung); }

  void fuehreAus() {
    auto globals = state_.getVariables(FormatState::kScopeGlobal);
    globals->setIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), einstellungen_.druckmodus);
    globals->setStringVariable(kVarBetriebsmodus, einstellungen_.betriebsmodus);
    globals->setStringVariable(kVarOlvaPrintVersion, einstellungen_.olvaPrintVersion);
    if (const PageNode* g = wurzel_->child("globalevariablen")) {
      for (const PageNode* v : g->childrenNamed("variable")) globals->setStringVariable(v->attribute("varname"), v->attribute("varstringwert"));
    }
    service_ = new DataSetServiceOlvaDataImpl(daten_);
    state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
    for (const PageNode* r : wurzel_->childrenNamed("registrierklasse")) {
      bindungen_[r->attribute("elementname")] = r->attribute("klassenname");
    }
    for (const auto& kind : wurzel_->children) {
      if (kind->name == "vorlage") vorlagen_[kind->attribute("name")] = kind.get();
    }
    leseFeldwerte();
    erzeugeKomponenten();
    fixiere();
    FormatTemplateInstanceAbstract dokument;
    for (auto& a : attendants_) a->beginDokument(state_, dokument);
    protokolliere("beginDokument");
    state_.openContext();
    if (const PageNode* laufdaten = wurzel_->child("laufdaten")) {
      int nummer = 0;
      for (const auto& kind : laufdaten->children) {
        if (kind->name == "vordruck") {
          druckeVordruck(*kind, ++nummer);
        } else {
          druckeInhalt(*kind, std::nullopt);
        }
      }
    }
    for (const PageNode* ausgabe : wurzel_->childrenNamed("ausgabe")) {
      if (ausgabe->attribute("position") == "ende") platziere(zeileAus(ausgabe->attribute("vorlageRef"), *ausgabe));
    }
    state_.closeContext();
    for (auto& a : attendants_) a->endDokument(state_, dokument);
    protokolliere("endDokument");
  }

  PdfDokument dokument() {
    PdfDokument pdf;
    const std::size_t gesamt = std::max<std::size_t>(seiten_.size(), 1);
    seiten_.resize(gesamt);
    for (std::size_t i = 0; i < gesamt; ++i) {
      PdfDokument::Seite seite = seiten_[i];
      auto globals = state_.getVariables(FormatState::kScopeGlobal);
      globals->setStringVariable("haru.seitennummer", std::to_string(i + 1));
      globals->setStringVariable("haru.seitengesamt", std::to_string(gesamt));
      for (const PageNode* ausgabe : wurzel_->childrenNamed("ausgabe")) {
        const std::string position = ausgabe->attribute("position");
        if ((position != "kopf" && position != "fuss") || !aufSeite(ausgabe->attribute("druckbereich"), i + 1)) continue;
        const Zeile zeile = zeileAus(ausgabe->attribute("vorlageRef"), *ausgabe);
        const double y = position == "kopf" ? kRandOben : PdfDokument::kHoehe - kRandUnten - zeile.hoehe;
        uebertrage(zeile.inhalt, 0, y, seite);
      }
      pdf.seiten.push_back(std::move(seite));
    }
    return pdf;
  }

 private:
  static bool aufSeite(const std::string& bereich, std::size_t seite) {
    if (bereich.empty() || bereich == "1-") return true;
    if (bereich == "1") return seite == 1;
    if (bereich.size() > 1 && bereich.back() == '-') return seite >= static_cast<std::size_t>(zahl(bereich, 1));
    return seite == static_cast<std::size_t>(zahl(bereich, 0));
  }

  void protokolliere(const std::string& zeile) { protokoll_.push_back(zeile); }

  // A new object of a class: the plug-in's first, then the host's.
  BaseIntrusivePtr<BaseObject> erzeuge(const std::string& klasse) {
    auto objekt = pluginKlassen_.create(klasse);
    return objekt ? objekt : hostKlassen_.create(klasse);
  }

  void leseFeldwerte() {
    if (daten_ == nullptr) return;
    const std::unique_ptr<IPrintDatenIterator> it(daten_->getDatenIterator());
    for (; it && it->hasNext(); it->next()) {
      const IPrintIdentifier& id = it->getIdentifier();
      felder_[id.getName()].push_back({id.getIndices(), id.getFirstIndex(), it->getWert()});
    }
  }

  void erzeugeKomponenten() {
    const PageNode* konfigurationen = wurzel_->child("konfigurationen");
    if (konfigurationen == nullptr) return;
    const PageNode* konfiguration = nullptr;
    for (const PageNode* k : konfigurationen->childrenNamed("konfiguration")) {
      if (konfiguration == nullptr || k->attribute("name") == "swhersteller") konfiguration = k;
    }
    if (konfiguration == nullptr) return;
    std::map<std::string, const PageNode*> komponenten;
    for (const PageNode* k : konfiguration->childrenNamed("komponente")) komponenten[k->attribute("name")] = k;
    std::string liste;
    for (const auto& [name, k] : komponenten) {
      for (const PageNode* v : k->childrenNamed("variable")) {
        if (v->attribute("varname") == "benutzeKomponenten") liste = v->attribute("varstringwert");
      }
    }
    for (const std::string& name : PrintUtil_splitStringX(liste, ",")) {
      const auto eintrag = komponenten.find(name);
      if (eintrag == komponenten.end()) {
        log(4, "Komponente " + name + " ist in der Seitenbeschreibung nicht definiert");
        continue;
      }
      const std::string klasse = eintrag->second->attribute("klasse");
      auto objekt = erzeuge(klasse);
      auto* attendant = dynamic_cast<IteratorAttendant*>(objekt.get());
      if (attendant == nullptr) {
        log(4, "Klasse " + klasse + " der Komponente " + name + " ist kein IteratorAttendant");
        continue;
      }
      attendant->setComponentName(name);
      attendant->setClassName(klasse);
      for (const PageNode* v : eintrag->second->childrenNamed("variable")) {
        attendant->getComponentVariables().setStringVariable(v->attribute("varname"), v->attribute("varstringwert"));
      }
      attendants_.emplace_back(attendant);
    }
  }

  void fixiere() {
    const PageNode* fixierungen = wurzel_->child("fixierungen");
    const PageNode* klasse = fixierungen == nullptr ? nullptr : fixierungen->child("fixierungsklasse");
    if (klasse == nullptr) return;
    auto objekt = erzeuge(klasse->attribute("klasse"));
    auto* fixierung = dynamic_cast<FormatFixationExternalClass*>(objekt.get());
    if (fixierung == nullptr) {
      log(4, "Fixierungsklasse " + klasse->attribute("klasse") + " ist nicht bekannt");
      return;
    }
    SimplyTypedMap parameter;
    for (const PageNode* v : klasse->childrenNamed("variable")) {
      parameter.setStringVariable(v->attribute("varname"), v->attribute("varstringwert"));
    }
    protokolliere("fixiere " + klasse->attribute("klasse"));
    runFixation(*fixierung, state_, PrintUtil_splitStringX(klasse->attribute("exportvariablen"), ","), parameter);
    protokolliere("nachFixierung " + klasse->attribute("klasse"));
  }

  // "${name}" replaced by the variable's text (empty when unset). Placeholders
  // inside a replaced value (the global texts embed print variables) are
  // resolved too, up to a fixed depth, so that every substitution ends.
  std::string ersetze(const std::string& text, int tiefe = 0) const {
    constexpr int kMaxTiefe = 3;
    const auto lokal = state_.getVariables(FormatState::kScopeLocal);
    const auto speicher = lokal ? lokal : state_.getVariables(FormatState::kScopeGlobal);
    std::string ergebnis;
    std::size_t pos = 0;
    for (;;) {
      const std::size_t anfang = text.find("${", pos);
      const std::size_t ende = anfang == std::string::npos ? anfang : text.find('}', anfang);
      if (ende == std::string::npos) break;
      ergebnis.append(text, pos, anfang - pos);
      std::string wert;
      if (speicher) speicher->getAsText(text.substr(anfang + 2, ende - anfang - 2), wert);
      ergebnis += tiefe < kMaxTiefe ? ersetze(wert, tiefe + 1) : wert;
      pos = ende + 1;
    }
    ergebnis.append(text, pos, std::string::npos);
    return ergebnis;
  }

  bool bedingungErfuellt(const PageNode& element) {
    const std::string klasse = element.attribute("bedingung");
    if (klasse.empty()) return true;
    auto objekt = erzeuge(klasse);
    auto* bedingung = dynamic_cast<FormatConditionalAssignmentPredicate*>(objekt.get());
    if (bedingung == nullptr) {
      log(4, "Bedingung " + klasse + " ist nicht bekannt - Vorlage wird nicht gedruckt");
      return false;
    }
    bedingung->setParameters(element.attributes);
    const bool ergebnis = bedingung->evaluate(state_, nullptr);
    protokolliere("bedingung " + klasse + (ergebnis ? " wahr" : " falsch"));
    return ergebnis;
  }

  static void uebertrage(const PdfDokument::Seite& von, double dx, double dy, PdfDokument::Seite& nach) {
    for (auto t : von.texte) {
      t.x += dx;
      t.y += dy;
      nach.texte.push_back(std::move(t));
    }
    for (auto l : von.linien) {
      l.x1 += dx, l.x2 += dx, l.y1 += dy, l.y2 += dy;
      nach.linien.push_back(l);
    }
    for (auto r : von.rechtecke) {
      r.x += dx, r.y += dy;
      nach.rechtecke.push_back(r);
    }
  }

  static void uebertrageElement(const DruckElement& element, double dx, double dy, PdfDokument::Seite& nach) {
    const double x = element.getPosition().x + dx;
    const double y = element.getPosition().y + dy;
    if (const auto* zeile = dynamic_cast<const DruckZeile*>(&element)) {
      for (const auto& kind : zeile->getElements()) uebertrageElement(*kind, x, y, nach);
    } else if (const auto* text = dynamic_cast<const DruckText*>(&element)) {
      nach.texte.push_back({x, y, text->getText(), text->getSchriftgroesse(), text->isFett(), text->getAusrichtung(),
                            text->getBreite()});
    } else if (const auto* linie = dynamic_cast<const DruckLinie*>(&element)) {
      const bool senkrecht = linie->getWinkel() == 90;
      nach.linien.push_back({x, y, senkrecht ? x : x + linie->getLaenge(), senkrecht ? y + linie->getLaenge() : y,
                             linie->getLinienbreite()});
    } else if (const auto* box = dynamic_cast<const DruckRechteck*>(&element)) {
      nach.rechtecke.push_back({x, y, box->getBreite(), box->getHoehe(), box->getLinienbreite()});
    }
  }

  // A bound element of a template, rendered into the row.
  void rendereElement(const PageNode& knoten, const std::string& klasse, Zeile& zeile) {
    auto objekt = erzeuge(klasse);
    auto* element = dynamic_cast<XMLHaruBasePlaceable*>(objekt.get());
    if (element == nullptr) {
      log(4, "Druckelement " + knoten.name + " (" + klasse + ") ist nicht bekannt");
      return;
    }
    AttributeMap attribute;
    for (const auto& [name, wert] : knoten.attributes) attribute[name] = ersetze(wert);
    element->parseInternalParameterMap(attribute);
    DruckZeile behaelter(DruckPosInfo{}, DruckPosition{});
    Kanal kanal;
    kanal.y = y_;
    protokolliere("render " + klasse);
    element->render(kanal, behaelter, nullptr);
    for (const auto& kind : behaelter.getElements()) {
      double oben = 0;
      if (const auto* z = dynamic_cast<const DruckZeile*>(kind.get())) {
        oben = z->getAbstandDavor().value;
        zeile.hoehe = std::max(zeile.hoehe, oben + z->getHoehe() + z->getAbstandDanach().value);
      }
      uebertrageElement(*kind, 0, oben, zeile.inhalt);
    }
  }

  // The row a template gives in the current context.
  Zeile zeileAus(const std::string& vorlageName, const PageNode& aufrufer) {
    Zeile zeile;
    const auto it = vorlagen_.find(vorlageName);
    if (it == vorlagen_.end()) {
      if (!vorlageName.empty()) log(3, "Vorlage " + vorlageName + " ist in der Seitenbeschreibung nicht definiert");
      return zeile;
    }
    const PageNode& vorlage = *it->second;
    if (!bedingungErfuellt(aufrufer) || !bedingungErfuellt(vorlage)) return zeile;
    for (const auto& kind : vorlage.children) {
      const PageNode& e = *kind;
      if (!bedingungErfuellt(e)) continue;
      const double x = zahl(e.attribute("x"), 0);
      const double y = zahl(e.attribute("y"), 0);
      if (e.name == "text") {
        PdfDokument::Text t;
        t.x = x;
        t.y = y;
        t.text = ersetze(e.text);
        t.groesse = zahl(e.attribute("groesse"), 9);
        t.fett = e.attribute("fett") == "ja";
        t.ausrichtung = e.attribute("ausrichtung") == "rechts" ? 2 : e.attribute("ausrichtung") == "mitte" ? 1 : 0;
        t.breite = zahl(e.attribute("breite"), 0);
        zeile.hoehe = std::max(zeile.hoehe, y + t.groesse * 0.3528 + 1);
        if (!t.text.empty()) zeile.inhalt.texte.push_back(std::move(t));
      } else if (e.name == "linie") {
        const double laenge = zahl(e.attribute("laenge"), 0);
        const bool senkrecht = e.attribute("winkel") == "90";
        zeile.inhalt.linien.push_back({x, y, senkrecht ? x : x + laenge, senkrecht ? y + laenge : y, 0.3});
        zeile.hoehe = std::max(zeile.hoehe, senkrecht ? y + laenge : y + 1);
      } else if (e.name == "rechteck") {
        const double b = zahl(e.attribute("breite"), 0);
        const double h = zahl(e.attribute("hoehe"), 0);
        zeile.inhalt.rechtecke.push_back({x, y, b, h, 0.3});
        zeile.hoehe = std::max(zeile.hoehe, y + h + 1);
      } else if (const auto bindung = bindungen_.find(e.name); bindung != bindungen_.end()) {
        rendereElement(e, bindung->second, zeile);
      }
    }
    zeile.hoehe = std::max(zeile.hoehe, zahl(vorlage.attribute("zeilenhoehe"), 0));
    return zeile;
  }

  double kopfHoehe() { return 18; }
  double fussHoehe() { return 14; }

  void neueSeite() {
    seiten_.emplace_back();
    y_ = kRandOben + kopfHoehe();
  }

  void platziere(const Zeile& zeile) {
    if (zeile.hoehe <= 0 && zeile.inhalt.texte.empty()) return;
    if (seiten_.empty() || y_ + zeile.hoehe > PdfDokument::kHoehe - kRandUnten - fussHoehe()) neueSeite();
    uebertrage(zeile.inhalt, 0, y_, seiten_.back());
    y_ += zeile.hoehe;
  }

  void druckeVordruck(const PageNode& vordruck, int nummer) {
    if (!seiten_.empty() && !seiten_.back().texte.empty()) neueSeite();
    state_.openContext();
    const std::string vorlageName = vordruck.attribute("vorlageRef");
    const auto vorlage = vorlagen_.find(vorlageName);
    BaseIntrusivePtr<XMLConfigObject> config(new XMLConfigObject("vordruck"));
    config->parseInternalParameterMap(vordruck.attributes);
    FormatTemplateInstanceAbstract instanz(new FormatTemplate(config));
    protokolliere("beginVordruck " + vordruck.attribute("name"));
    for (auto& a : attendants_) a->beginVordruck(state_, instanz, nummer);
    const auto lokal = state_.getVariables(FormatState::kScopeLocal);
    lokal->setStringVariable("vordruck", vordruck.attribute("name"));
    for (const PageNode* t : vordruck.childrenNamed("textvariable")) lokal->setStringVariable(t->attribute("name"), t->attribute("wert"));
    if (vorlage != vorlagen_.end()) platziere(zeileAus(vorlageName, vordruck));
    for (const auto& kind : vordruck.children) druckeInhalt(*kind, std::nullopt);
    for (auto& a : attendants_) a->endVordruck(state_, instanz, nummer);
    protokolliere("endVordruck " + vordruck.attribute("name"));
    state_.closeContext();
  }

  // A repetition limits the fields to those of that repetition index at the level.
  struct Wiederholung {
    std::size_t ebene;
    int index;
  };

  void druckeInhalt(const PageNode& knoten, std::optional<Wiederholung> wiederholung) {
    if (knoten.name == "block") {
      druckeBlock(knoten, wiederholung);
    } else if (knoten.name == "feld") {
      druckeFeld(knoten, wiederholung);
    } else if (knoten.name == "wiederholungsblock") {
      druckeWiederholungen(knoten);
    } else if (knoten.name == "statischerinhalt" || knoten.name == "vorlagentrigger") {
      platziere(zeileAus(knoten.attribute("vorlageRef"), knoten));
    } else if (knoten.name == "hinweistext") {
      Zeile zeile;
      zeile.inhalt.texte.push_back({15, 0, ersetze(knoten.attribute("text")), 7, false, 0, 0});
      zeile.hoehe = 5;
      platziere(zeile);
    }
  }

  void druckeBlock(const PageNode& block, std::optional<Wiederholung> wiederholung) {
    const auto kontext = state_.openBlockContext();
    for (const PageNode* t : block.childrenNamed("textvariable")) kontext->setStringVariable(t->attribute("name"), t->attribute("wert"));
    if (block.hasAttribute("kontext")) kontext->setStringVariable("kontext", block.attribute("kontext"));
    for (auto& a : attendants_) a->verarbeiteBlocktext(state_, *kontext);
    FormatTemplateInstanceAbstract instanz;
    protokolliere("beginBlock " + block.attribute("name"));
    for (auto& a : attendants_) a->beginBlock(state_, instanz);
    bool kopfGedruckt = false;
    for (const auto& kind : block.children) {
      if (kind->name == "textvariable") continue;
      if (!kopfGedruckt && enthaeltDaten(*kind, wiederholung)) {
        platziere(zeileAus(block.attribute("vorlageRef"), block));
        kopfGedruckt = true;
      }
      druckeInhalt(*kind, wiederholung);
    }
    for (auto& a : attendants_) a->endBlock(state_, instanz);
    protokolliere("endBlock " + block.attribute("name"));
    state_.closeContext();
  }

  bool enthaeltDaten(const PageNode& knoten, const std::optional<Wiederholung>& wiederholung) const {
    if (knoten.name == "feld") return !instanzen(knoten.attribute("id"), wiederholung).empty();
    for (const auto& kind : knoten.children) {
      if (enthaeltDaten(*kind, wiederholung)) return true;
    }
    return false;
  }

  std::vector<const Feldinstanz*> instanzen(const std::string& pfad, const std::optional<Wiederholung>& w) const {
    std::vector<const Feldinstanz*> gefunden;
    const auto it = felder_.find(pfad);
    if (it == felder_.end()) return gefunden;
    for (const Feldinstanz& f : it->second) {
      if (w && (w->ebene >= f.indices.size() || f.indices[w->ebene] != w->index)) continue;
      gefunden.push_back(&f);
    }
    return gefunden;
  }

  void druckeWiederholungen(const PageNode& knoten) {
    const std::string kontext = knoten.attribute("kontext");
    const std::size_t ebene = static_cast<std::size_t>(std::count(kontext.begin(), kontext.end(), '/'));
    const int maximum = static_cast<int>(zahl(knoten.attribute("max"), 99));
    std::set<int> vorhanden;
    for (const auto& [pfad, liste] : felder_) {
      if (pfad.compare(0, kontext.size() + 1, kontext + "/") != 0) continue;
      for (const Feldinstanz& f : liste) {
        if (ebene >= 1 && ebene <= f.indices.size()) vorhanden.insert(f.indices[ebene - 1]);
      }
    }
    protokolliere("beginWiederholungsblock " + kontext);
    for (const int index : vorhanden) {
      if (index < 1 || index > maximum) continue;
      const auto lokal = state_.openContext();
      lokal->setStringVariable("wiederholung.index", std::to_string(index));
      FormatTemplateInstanceAbstract instanz;
      for (auto& a : attendants_) a->beginMehrfachangabe(state_, instanz);
      for (const auto& kind : knoten.children) {
        if (kind->name == "index" && kind->attribute("nr") != std::to_string(index)) continue;
        if (kind->name == "index") {
          for (const auto& inhalt : kind->children) druckeInhalt(*inhalt, Wiederholung{ebene - 1, index});
        } else {
          druckeInhalt(*kind, Wiederholung{ebene - 1, index});
        }
      }
      for (auto& a : attendants_) a->endMehrfachangabe(state_, instanz);
      state_.closeContext();
    }
    protokolliere("endWiederholungsblock " + kontext);
  }

  BaseIntrusivePtr<DataItemDataField> datenfeld(const std::string& pfad, const Feldinstanz& f) const {
    BaseIntrusivePtr<AbstractDataItem> item(new AbstractDataItem);
    using D = DataItemSetOlvaData2;
    const PrintIdentifier kennung(pfad, f.indices);
    item->setProperty(D::getPropertyFeldkennung(), pfad);
    item->setProperty(D::getPropertyWert(), f.wert);
    item->setProperty(D::getPropertyWertlaenge(), static_cast<unsigned>(f.wert.size()));
    std::string typ;
    if (daten_ != nullptr) {
      const std::string kz = daten_->getKennzahl(kennung);
      if (!kz.empty()) item->setProperty(D::getPropertyKennzahl(), kz);
      const std::string sb = daten_->getSachbereich(kennung);
      if (!sb.empty()) item->setProperty(D::getPropertySachbereich(), sb);
      item->setProperty(D::getPropertyFormat(), daten_->getFormat(kennung));
      typ = daten_->getFeldtyp(kennung);
      const int stellen = daten_->getNachkommastellen(kennung);
      if (stellen >= 0) item->setProperty(D::getPropertyAnzahlnachkommastellen(), stellen);
      const std::string referenz = daten_->getRabeReferenzId(kennung);
      if (!referenz.empty()) item->setProperty(D::getPropertyReferenzId(), referenz);
    }
    item->setProperty(D::getPropertyFeldformat(), feldformat(typ));
    for (std::size_t i = 0; i < f.indices.size(); ++i) item->setProperty(D::getPropertyIndex() + std::to_string(i), f.indices[i]);
    BaseIntrusivePtr<DataItemDataField> feld(new DataItemDataField(item));
    std::string format;
    if (const auto* p = item->findProperty(D::getPropertyFormat())) format = std::get<std::string>(p->value);
    feld->setDatumsformat(format);
    if (istVordefiniert(typ)) feld->setVordefinierterTyp(typ);
    return feld;
  }

  void druckeFeld(const PageNode& knoten, const std::optional<Wiederholung>& wiederholung) {
    const std::string pfad = knoten.attribute("id");
    for (const Feldinstanz* f : instanzen(pfad, wiederholung)) {
      const auto feld = datenfeld(pfad, *f);
      const auto lokal = state_.openContext();
      for (const char* name : {"jaWert", "oberflaechenwertDrucken", "zeilennummer"}) {
        if (knoten.hasAttribute(name)) lokal->setStringVariable(name, knoten.attribute(name));
      }
      for (const PageNode* t : knoten.childrenNamed("textvariable")) lokal->setStringVariable(t->attribute("name"), t->attribute("wert"));
      service_->setDataField(feld);
      FormatTemplateInstanceAbstract instanz;
      protokolliere("beginFeld " + pfad);
      for (auto& a : attendants_) a->beginFeld(state_, instanz, feld.get());
      platziere(zeileAus(knoten.hasAttribute("vorlageRef") ? knoten.attribute("vorlageRef") : "angabe", knoten));
      for (auto& a : attendants_) a->endFeld(state_, instanz, feld.get());
      protokolliere("endFeld " + pfad);
      service_->setDataField(nullptr);
      state_.closeContext();
    }
  }

  IPrintDaten* daten_;
  ObjectFactory& pluginKlassen_;
  ObjectFactory hostKlassen_;
  const HaruEngine::Einstellungen& einstellungen_;
  std::vector<std::string>& protokoll_;
  std::unique_ptr<PageNode> wurzel_;
  FormatState state_;
  BaseIntrusivePtr<DataSetServiceOlvaDataImpl> service_;
  std::map<std::string, std::string> bindungen_;
  std::map<std::string, const PageNode*> vorlagen_;
  std::map<std::string, std::vector<Feldinstanz>> felder_;
  std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants_;
  std::vector<PdfDokument::Seite> seiten_;
  double y_ = 0;
};

}  // namespace

int HaruEngine::run(ITransferData* context, IPrintDaten* printDaten, ObjectFactory& factory,
                    const ProcessingInfoList&, const std::string& pageDescription, bool, int, int) {
  protokoll_.clear();
  Lauf lauf(printDaten, factory, einstellungen_, protokoll_);
  try {
    lauf.lese(pageDescription);
  } catch (const PrintException& e) {
    log(4, "Die Seitenbeschreibung kann nicht gelesen werden: " + e.getMessage());
    return kSeitenbeschreibungFehlerhaft;
  }
  std::string pdf;
  try {
    lauf.fuehreAus();
    int ersetzt = 0;
    pdf = lauf.dokument().schreibe(ersetzt);
    if (ersetzt > 0) log(3, std::to_string(ersetzt) + " Zeichen ausserhalb von ISO 8859-15 wurden durch '?' ersetzt");
  } catch (const PrintException& e) {
    log(4, "Der Druck wurde abgebrochen: " + e.getMessage() + " (" + e.getSourceFile() + ":" +
               std::to_string(e.getLine()) + ")");
    return kDruckAbgebrochen;
  }
  const std::string name = printDaten == nullptr ? std::string() : printDaten->getAusgabedateiname();
  const IControlData* control = context == nullptr ? nullptr : context->getControlData();
  if (control != nullptr && control->getBufferOutput() != 0) {
    puffer_[name] = std::move(pdf);
    return 0;
  }
  std::ofstream datei(name, std::ios::binary);
  if (name.empty() || !(datei << pdf) || !datei.flush()) {
    log(4, "Die PDF-Datei \"" + name + "\" kann nicht geschrieben werden");
    return kPdfNichtGeschrieben;
  }
  return 0;
}

}  // namespace olva::print2::engine

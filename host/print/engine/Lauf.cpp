/*
 * Walks the nodes of the page description, picks the data belonging to each, resolves their
 * templates to rows and hands these to the layout, which stacks them on pages. fuehreAus does the
 * walk; dokument collects the pages afterwards and adds headers and footers, so it has to come
 * second. A form, block, repetition or field opens a context in state_, lets the attendants fill
 * it, and closes it when its rows are done. Rows that must stay with their successor are passed on
 * as producers and laid out later. vordruckNummer_, mzi_ and blockKontext_ hold the current place
 * in the walk.
 */
#include "host/print/engine/Lauf.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "host/print/HostNames.h"
#include "host/print/engine/Meldung.h"

namespace olva::print2::engine {

using namespace plugin2::iface;

namespace {

constexpr const char* kBetriebsmodusExport = "export.olvaprint.betriebsmodus";
constexpr const char* kFortsetzung = "haru.zeile.fortsetzung";
constexpr const char* kPlatzDavor = "haru.platzDavor";
constexpr const char* kAusgelassenVorlage = "vorlageRefAusgelassen";

BaseIntrusivePtr<XMLConfigObject> konfiguration(const PageNode& knoten) {
  BaseIntrusivePtr<XMLConfigObject> config(new XMLConfigObject(knoten.name));
  config->parseInternalParameterMap(knoten.attributes);
  return config;
}

// Reads with the classic locale, so the decimal sign is a point whatever the global locale says.
// Text after the number is ignored and unreadable or empty text counts as 0: "2.5" gives 2.5,
// "2,5" gives 2.
double millimeter(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double wert = 0;
  in >> wert;
  return in.fail() ? 0 : wert;
}

}  // namespace

// Members are initialised in the order of the header, and later ones are built from earlier ones:
// vorlagen_ takes bedingungen_, ersetzung_ and metrik_, and fluss_ asks vorlagen_ for the page
// frame. Reordering the declarations would hand out objects not yet constructed. The page callback
// captures this, so the object must stay where it was built while fluss_ is used.
Lauf::Lauf(const Seitenbeschreibung& seitenbeschreibung, IPrintDaten* daten, const ObjectFactory& pluginKlassen,
           const Einstellungen& einstellungen, std::vector<std::string>& protokoll)
    : seitenbeschreibung_(seitenbeschreibung),
      daten_(daten),
      klassen_(pluginKlassen),
      einstellungen_(einstellungen),
      protokoll_(protokoll),
      bedingungen_(seitenbeschreibung, klassen_, state_, protokoll),
      vorlagen_(seitenbeschreibung, klassen_, bedingungen_, ersetzung_, metrik_, protokoll),
      felddaten_(daten),
      fluss_(vorlagen_.rahmen(), [this](bool beginn) {
        Instanz seite;
        if (beginn) {
          alle([&](IteratorAttendant& a) { a.beginSeite(state_, seite); });
        } else {
          alle([&](IteratorAttendant& a) { a.endSeite(state_, seite); });
        }
      }) {}

// Falls back to the global variables when there is no local store; the templates of
// Position::Dokument are resolved before fuehreAus opens its first context.
BaseIntrusivePtr<FormatStateVariables> Lauf::lokal() const {
  auto speicher = state_.getVariables(FormatState::kScopeLocal);
  return speicher ? speicher : state_.getVariables(FormatState::kScopeGlobal);
}

Lauf::Instanz Lauf::instanz(const PageNode& knoten) const {
  return Instanz(BaseIntrusivePtr<FormatTemplate>(new FormatTemplate(konfiguration(knoten))));
}

void Lauf::setzeLaufvariablen() {
  const auto globals = state_.getVariables(FormatState::kScopeGlobal);
  globals->setIntVariable(getOLVAPRINT2_CONTEXT_PRINT_MODE(), einstellungen_.druckmodus);
  // Every mode but Server yields "2", Unbekannt included; that one is told apart by the additional
  // export text below.
  globals->setStringVariable(kVarBetriebsmodus, einstellungen_.betriebsmodus == Betriebsmodus::Server ? "1" : "2");
  if (einstellungen_.betriebsmodus == Betriebsmodus::Unbekannt) globals->setStringVariable(kBetriebsmodusExport, "unbekannt");
  globals->setStringVariable(kVarOlvaPrintVersion, einstellungen_.olvaPrintVersion);
  // Written after the engine's own values, and also made known to ersetzung_ as template text,
  // which the values above are not.
  for (const auto& [name, text] : seitenbeschreibung_.globaleVariablen()) {
    globals->setStringVariable(name, text);
    ersetzung_.merkeVorlagentext(name, text);
  }
  service_ = new DataSetServiceOlvaDataImpl(daten_);
  state_.setService(DataSetServiceOlvaDataImpl::getDataSetServiceName(), service_);
}

// Relies on pruefe() having passed: the created objects are dereferenced without a null test, and
// erzeugeAls gives null for an unknown or unsuitable class.
void Lauf::erzeugeKomponenten() {
  const auto richteEin = [](XMLConfigComponent& komponente, const Komponente& beschreibung) {
    komponente.setComponentName(beschreibung.name);
    komponente.setClassName(beschreibung.klasse);
    for (const auto& [name, wert] : beschreibung.variablen) komponente.getComponentVariables().setStringVariable(name, wert);
  };
  if (const Komponente* renderer = seitenbeschreibung_.renderer()) {
    renderer_ = klassen_.erzeugeAls<XMLConfigComponent>(renderer->klasse);
    richteEin(*renderer_, *renderer);
  }
  for (const Komponente& beschreibung : seitenbeschreibung_.attendants()) {
    auto attendant = klassen_.erzeugeAls<IteratorAttendant>(beschreibung.klasse);
    // Name, class and variables are set before the attendant joins the list, so no hook reaches
    // one that is not yet set up.
    richteEin(*attendant, beschreibung);
    attendants_.push_back(std::move(attendant));
  }
}

// Runs the fixation classes in the order of the page description, each with a fresh parameter map
// made from its own variable children. Like erzeugeKomponenten it needs pruefe() to have
// succeeded.
void Lauf::fixiere() {
  for (const PageNode* klasse : seitenbeschreibung_.fixierungen()) {
    const std::string name = klasse->attribute("klasse");
    const auto fixierung = klassen_.erzeugeAls<FormatFixationExternalClass>(name);
    SimplyTypedMap parameter;
    for (const PageNode* v : klasse->childrenNamed("variable")) {
      parameter.setStringVariable(v->attribute("varname"), v->attribute("varstringwert"));
    }
    protokoll_.push_back("fixiere " + name);
    runFixation(*fixierung, state_, PrintUtil_splitStringX(klasse->attribute("exportvariablen"), ","), parameter);
    protokoll_.push_back("nachFixierung " + name);
  }
}

// The order of the steps carries meaning: variables and data service come first because components
// and fixations work on the same state, the fixations run before any template is resolved, and the
// document settings are read before the first row is placed.
void Lauf::fuehreAus() {
  setzeLaufvariablen();
  erzeugeKomponenten();
  fixiere();
  gibAus(Position::Dokument);
  Instanz dokument = instanz(seitenbeschreibung_.wurzel());
  alle([&](IteratorAttendant& a) { a.beginDokument(state_, dokument); });
  protokoll_.push_back("beginDokument");
  state_.openContext();
  gibAus(Position::Anfang);
  int nummer = 0;
  for (const auto& kind : seitenbeschreibung_.laufdaten().children) {
    if (kind->name == "vordruck") {
      // The number is raised for forms without data too, so it gives the position in the
      // description: if the second of three forms is empty, the others are numbered 1 and 3.
      druckeVordruck(*kind, ++nummer);
    } else {
      druckeInhalt(*kind, Felddaten::Ausschnitt{}, 0);
    }
  }
  // Places what the form data left waiting before the rows of Position::Ende; the second call does
  // the same for end rows that were waiting for a successor.
  fluss_.schliesseAb();
  gibAus(Position::Ende);
  fluss_.schliesseAb();
  state_.closeContext();
  alle([&](IteratorAttendant& a) { a.endDokument(state_, dokument); });
  protokoll_.push_back("endDokument");
}

void Lauf::gibAus(Position position) {
  for (const Ausgabe& ausgabe : seitenbeschreibung_.ausgaben()) {
    if (ausgabe.position != position) continue;
    const auto speicher = lokal();
    if (position == Position::Dokument) {
      vorlagen_.zeile(ausgabe.vorlageRef, speicher.get());  // settings only
      continue;
    }
    auto zeile = vorlagen_.zeile(ausgabe.vorlageRef, speicher.get());
    if (!zeile || zeile->leer()) continue;
    // The row resolved above serves here only to learn this flag. The template is resolved again
    // when the next row is placed, with the values the variables have by then.
    if (zeile->mitFolgender) {
      merkeVor(0, ausgabe.vorlageRef, speicher);
    } else {
      fluss_.platziere(std::move(*zeile), false);
    }
  }
}

void Lauf::setzeTextvariablen(const PageNode& knoten, FormatStateVariables& speicher) {
  for (const PageNode* t : knoten.childrenNamed("textvariable")) {
    speicher.setOwnStringVariable(t->attribute("name"), t->attribute("wert"));
    ersetzung_.merkeVorlagentext(t->attribute("name"), t->attribute("wert"));
  }
}

// The lambda holds its own copy of the name and of the pointer, because it can run after the
// caller has returned and closed its context.
void Lauf::merkeVor(int tiefe, const std::string& vorlageRef, BaseIntrusivePtr<FormatStateVariables> speicher) {
  fluss_.merkeVor(tiefe, [this, vorlageRef, speicher]() { return vorlagen_.zeile(vorlageRef, speicher.get()); });
}

// Passes tiefe on where rows can be noted ahead. Fields and hint texts place their row at once and
// need no depth.
void Lauf::druckeInhalt(const PageNode& knoten, const Felddaten::Ausschnitt& ausschnitt, int tiefe) {
  if (knoten.name == "block") {
    druckeBlock(knoten, ausschnitt, tiefe);
  } else if (knoten.name == "feld") {
    druckeFeld(knoten, ausschnitt);
  } else if (knoten.name == "wiederholungsblock") {
    druckeWiederholungen(knoten, ausschnitt, tiefe);
  } else if (knoten.name == "statischerinhalt") {
    druckeStatisch(knoten, tiefe);
  } else if (knoten.name == "hinweistext") {
    druckeHinweistext(knoten);
  }
  // textvariable, vorlagentrigger, index and statischerinhaltwhb belong to their parent.
}

// Prints one form in several passes over the same children: first the fields without a first
// index, then one pass for each number found in the data. With the numbers 1 and 2 the children
// are walked three times, and blocks without data in the current pass drop out in druckeBlock.
void Lauf::druckeVordruck(const PageNode& vordruck, int nummer) {
  const std::string name = vordruck.attribute("name");
  if (!felddaten_.hatDaten(vordruck, Felddaten::Ausschnitt{})) {
    protokoll_.push_back("ohne Daten: vordruck " + name);
    return;
  }
  // Must precede the page change, or waiting rows of the content before this form would land on
  // the form's page.
  fluss_.schliesseAb();
  // Each form begins on a page of its own, the first one below the rows before the form data.
  if (vordruckNummer_ != 0) fluss_.neueSeiteWennBelegt();
  vordruckNummer_ = nummer;
  const auto speicher = state_.openContext();
  Instanz vorlage = instanz(vordruck);
  protokoll_.push_back("beginVordruck " + name);
  alle([&](IteratorAttendant& a) { a.beginVordruck(state_, vorlage, nummer); });
  speicher->setOwnStringVariable("vordruck", name);
  setzeTextvariablen(vordruck, *speicher);
  // Noted at depth 0, while blocks and repetitions discard from depth 1 upwards. The form heading
  // therefore survives blocks that print nothing and waits for the first row, or for schliesseAb
  // below.
  if (vordruck.hasAttribute("vorlageRef")) merkeVor(0, vordruck.attribute("vorlageRef"), speicher);
  Felddaten::Ausschnitt ausschnitt;
  ausschnitt.untersachbereich = Felddaten::Ausschnitt::kOhne;
  for (const auto& kind : vordruck.children) druckeInhalt(*kind, ausschnitt, 0);
  for (const int usb : felddaten_.untersachbereiche("/" + name)) {
    protokoll_.push_back("beginUntersachbereich " + std::to_string(usb));
    alle([&](IteratorAttendant& a) { a.beginUntersachbereich(state_, vorlage, usb); });
    ausschnitt.untersachbereich = usb;
    for (const auto& kind : vordruck.children) druckeInhalt(*kind, ausschnitt, 0);
    alle([&](IteratorAttendant& a) { a.endUntersachbereich(state_, vorlage, usb); });
    protokoll_.push_back("endUntersachbereich " + std::to_string(usb));
  }
  // Leftover headings are placed while the form's context is still open, so a page change they
  // cause calls its hooks inside the form.
  fluss_.schliesseAb();
  alle([&](IteratorAttendant& a) { a.endVordruck(state_, vorlage, nummer); });
  protokoll_.push_back("endVordruck " + name);
  state_.closeContext();
}

// Notes the block's heading instead of printing it, so that it appears only with a row that
// follows. A block at tiefe 0 notes its heading at depth 1 and one nested in it at depth 2; when
// the inner block ends without a row, only depth 2 and deeper is discarded and the outer heading
// keeps waiting.
void Lauf::druckeBlock(const PageNode& block, const Felddaten::Ausschnitt& ausschnitt, int tiefe) {
  if (!felddaten_.hatDaten(block, ausschnitt)) return;
  const int eigeneTiefe = tiefe + 1;
  const auto kontext = state_.openBlockContext();
  // Kept to be restored at the end: fields that follow a nested block belong to the outer block
  // again when druckeFeld compares rows.
  const int aeussererBlock = blockKontext_;
  blockKontext_ = kontext->getContextId();
  setzeTextvariablen(block, *kontext);
  if (block.hasAttribute("kontext")) kontext->setOwnStringVariable("kontext", block.attribute("kontext"));
  alle([&](IteratorAttendant& a) { a.verarbeiteBlocktext(state_, *kontext); });
  Instanz vorlage = instanz(block);
  protokoll_.push_back("beginBlock " + block.attribute("name"));
  alle([&](IteratorAttendant& a) { a.beginBlock(state_, vorlage); });
  if (block.hasAttribute("vorlageRef")) merkeVor(eigeneTiefe, block.attribute("vorlageRef"), kontext);
  std::vector<std::size_t> trigger;
  for (const PageNode* t : block.childrenNamed("vorlagentrigger")) {
    const std::string vorlageRef = t->attribute("vorlageRef");
    const BaseIntrusivePtr<FormatStateVariables> speicher = kontext;
    // The layout calls this producer when a field row first needs the trigger, then keeps the row
    // for further pages.
    trigger.push_back(fluss_.aktiviereTrigger(eigeneTiefe, [this, vorlageRef, speicher]() {
      return vorlagen_.zeile(vorlageRef, speicher.get());
    }));
  }
  for (const auto& kind : block.children) druckeInhalt(*kind, ausschnitt, eigeneTiefe);
  // Triggers end with their block; left active, they would be put above field rows of later blocks
  // on each new page.
  for (const std::size_t id : trigger) fluss_.deaktiviereTrigger(id);
  // Drops the heading if no row of the block has used it, together with anything noted deeper.
  fluss_.verwirf(eigeneTiefe);
  alle([&](IteratorAttendant& a) { a.endBlock(state_, vorlage); });
  protokoll_.push_back("endBlock " + block.attribute("name"));
  blockKontext_ = aeussererBlock;
  state_.closeContext();
}

// Prints one row for each instance of the field within the extract. The variables are complete
// before the template is resolved: attributes and text variables first, then what the attendants
// set in beginFeld, and the continuation mark last.
void Lauf::druckeFeld(const PageNode& knoten, const Felddaten::Ausschnitt& ausschnitt) {
  const std::string pfad = knoten.attribute("id");
  const std::string zeilennummer = knoten.attribute("zeilennummer");
  for (const Felddaten::Instanz* f : felddaten_.instanzen(pfad, ausschnitt)) {
    const auto feld = felddaten_.datenfeld(pfad, *f, vordruckNummer_, mzi_);
    const auto speicher = state_.openContext();
    for (const char* name : {"jaWert", "oberflaechenwertDrucken", "zeilennummer"}) {
      if (!knoten.hasAttribute(name)) continue;
      speicher->setOwnStringVariable(name, knoten.attribute(name));
      ersetzung_.merkeVorlagentext(name, knoten.attribute(name));
    }
    setzeTextvariablen(knoten, *speicher);
    // Set before beginFeld so that the hooks can reach the field through the service, and cleared
    // after endFeld so that the following rows do not see it.
    service_->setDataField(feld);
    Instanz vorlage = instanz(knoten);
    protokoll_.push_back("beginFeld " + pfad);
    alle([&](IteratorAttendant& a) { a.beginFeld(state_, vorlage, feld.get()); });
    std::string platz;
    // Read after the beginFeld hooks, since they may set it; a missing value counts as 0.
    const double platzDavor = speicher->getAsText(kPlatzDavor, platz) ? millimeter(platz) : 0;
    const std::pair<int, std::string> schluessel{blockKontext_, zeilennummer};
    // True when block and line number match those of the last field row and the count of placed
    // rows has not moved since. If the field before ended at count 7 and the count is still 7,
    // this is a continuation; a hint text in between makes it 8 and ends it. A field without a
    // line number does not continue a row.
    const bool fortsetzung = !zeilennummer.empty() && schluessel == letzteFeldzeile_ &&
                             fluss_.platzierte() == platziertNachLetzterFeldzeile_;
    speicher->setOwnStringVariable(kFortsetzung, fortsetzung ? "ja" : "nein");
    if (auto zeile = vorlagen_.zeile(knoten.attribute("vorlageRef"), speicher.get()); zeile && !zeile->leer()) {
      // Added to the template's own space: 2 from the template and 3 from the attendants give 5.
      zeile->abstandDavor += platzDavor;
      fluss_.platziere(std::move(*zeile), true);
      // Updated only for a row that was placed, so a field that prints nothing does not interrupt
      // the line. The count is taken after placing and thus includes the row itself and headings
      // placed with it.
      letzteFeldzeile_ = schluessel;
      platziertNachLetzterFeldzeile_ = fluss_.platzierte();
    }
    alle([&](IteratorAttendant& a) { a.endFeld(state_, vorlage, feld.get()); });
    protokoll_.push_back("endFeld " + pfad);
    service_->setDataField(nullptr);
    state_.closeContext();
  }
}

void Lauf::druckeWiederholungen(const PageNode& knoten, const Felddaten::Ausschnitt& ausschnitt, int tiefe) {
  const std::string kontext = knoten.attribute("kontext");
  // The number of slashes is the depth of the repeated element, and its index stands at position
  // ebene - 1: "/a/b" gives 2 and thus position 1. Without a slash there is no such position and
  // the loop skips all entries.
  const auto ebene = static_cast<std::size_t>(std::count(kontext.begin(), kontext.end(), '/'));
  // A missing max means 99; std::stoi throws if the attribute is not a number.
  const int maximum = knoten.hasAttribute("max") ? std::stoi(knoten.attribute("max")) : 99;
  BaseIntrusivePtr<FormatTemplateGroup> gruppe(new FormatTemplateGroup(konfiguration(knoten)));
  for (const auto& kind : knoten.children) {
    if (kind->hasAttribute("vorlageRef")) gruppe->addChild(new FormatTemplate(konfiguration(*kind)));
  }
  Instanz mehrfachangabe(gruppe);
  Instanz vorlage = instanz(knoten);
  protokoll_.push_back("beginWiederholungsblock " + kontext);
  alle([&](IteratorAttendant& a) { a.beginWiederholungsblock(state_, vorlage); });
  // Put back after each repetition, so fields following a nested repeated block get the index of
  // the outer one.
  const std::optional<int> aeussereMzi = mzi_;
  int ausgelassen = 0;
  for (const int index : felddaten_.wiederholungen(kontext, ausschnitt)) {
    // Indexes below 1 are passed over and do not count as left out. With a maximum of 99 and the
    // indexes 1 to 150, 51 are left out.
    if (index < 1 || ebene == 0) continue;
    // Counted without looking into each: thousands of entries must not cost their square.
    if (index > maximum) {
      ++ausgelassen;
      continue;
    }
    // The copy keeps the other limits of the extract; only the repetition is set anew for this
    // index.
    Felddaten::Ausschnitt teil = ausschnitt;
    teil.wiederholung = std::pair<std::size_t, int>{ebene - 1, index};
    if (!felddaten_.hatDaten(knoten, teil)) continue;
    const auto speicher = state_.openContext();
    speicher->setOwnStringVariable("wiederholung.index", std::to_string(index));
    // An index child supplies texts for one particular repetition, the one whose number equals its
    // nr.
    for (const PageNode* i : knoten.childrenNamed("index")) {
      if (i->attribute("nr") == std::to_string(index)) setzeTextvariablen(*i, *speicher);
    }
    mzi_ = index;
    alle([&](IteratorAttendant& a) { a.beginWiederholung(state_, vorlage); });
    alle([&](IteratorAttendant& a) { a.beginMehrfachangabe(state_, mehrfachangabe); });
    protokoll_.push_back("beginMziBereich " + std::to_string(index));
    alle([&](IteratorAttendant& a) { a.beginMziBereich(state_, vorlage, index); });
    for (const PageNode* kopf : knoten.childrenNamed("statischerinhaltwhb")) {
      // The repetition's headings wait for its first row, and the verwirf after the children
      // removes them if none came.
      merkeVor(tiefe + 1, kopf->attribute("vorlageRef"), speicher);
    }
    for (const auto& kind : knoten.children) druckeInhalt(*kind, teil, tiefe + 1);
    fluss_.verwirf(tiefe + 1);
    alle([&](IteratorAttendant& a) { a.endMziBereich(state_, vorlage, index); });
    protokoll_.push_back("endMziBereich " + std::to_string(index));
    alle([&](IteratorAttendant& a) { a.endMehrfachangabe(state_, mehrfachangabe); });
    alle([&](IteratorAttendant& a) { a.endWiederholung(state_, vorlage); });
    mzi_ = aeussereMzi;
    state_.closeContext();
  }
  if (ausgelassen > 0) druckeAusgelassene(knoten, maximum, ausgelassen);
  alle([&](IteratorAttendant& a) { a.endWiederholungsblock(state_, vorlage); });
  protokoll_.push_back("endWiederholungsblock " + kontext);
}

// Reports the omission in any case; the printed notice needs a template and is left out when none
// is named.
void Lauf::druckeAusgelassene(const PageNode& knoten, int maximum, int ausgelassen) {
  const std::string kontext = knoten.attribute("kontext");
  melde(3, "Von " + kontext + " sind nur " + std::to_string(maximum) + " Eintraege druckbar, " +
             std::to_string(ausgelassen) + " weitere werden nicht gedruckt");
  const std::string vorlageRef = knoten.attribute(kAusgelassenVorlage);
  if (vorlageRef.empty()) return;
  const auto speicher = state_.openContext();
  speicher->setOwnStringVariable("wiederholung.max", std::to_string(maximum));
  speicher->setOwnStringVariable("wiederholung.ausgelassen", std::to_string(ausgelassen));
  if (auto zeile = vorlagen_.zeile(vorlageRef, speicher.get()); zeile && !zeile->leer()) {
    fluss_.platziere(std::move(*zeile), false);
  }
  state_.closeContext();
}

// Uses the surrounding variables without a context of its own. A row that waits is noted one level
// below its parent, so it sorts after the parent's heading, and it is removed when the parent
// block ends or a sibling block ends before it was used.
void Lauf::druckeStatisch(const PageNode& knoten, int tiefe) {
  const auto speicher = lokal();
  auto zeile = vorlagen_.zeile(knoten.attribute("vorlageRef"), speicher.get());
  if (!zeile || zeile->leer()) return;
  if (zeile->mitFolgender) {
    merkeVor(tiefe + 1, knoten.attribute("vorlageRef"), speicher);
  } else {
    fluss_.platziere(std::move(*zeile), false);
  }
}

void Lauf::druckeHinweistext(const PageNode& knoten) {
  // The own context keeps the hint's text from staying set for later rows.
  const auto speicher = state_.openContext();
  speicher->setOwnStringVariable("hinweis.text", knoten.attribute("text"));
  ersetzung_.merkeVorlagentext("hinweis.text", knoten.attribute("text"));
  if (auto zeile = vorlagen_.zeile(knoten.attribute("vorlageRef"), speicher.get()); zeile && !zeile->leer()) {
    fluss_.platziere(std::move(*zeile), false);
  }
  state_.closeContext();
}

// Puts the rows straight onto the finished page, past fluss_, so they neither move the running
// position nor cause a page change. Rows for the same area all start at the same height and are
// not stacked.
void Lauf::setzeRahmen(PdfDokument::Seite& seite, std::size_t nummer) {
  const Seitenrahmen& rahmen = vorlagen_.rahmen();
  for (const Ausgabe& ausgabe : seitenbeschreibung_.ausgaben()) {
    const bool kopf = ausgabe.position == Position::Kopf;
    if ((!kopf && ausgabe.position != Position::Fuss) || !ausgabe.aufSeite(nummer)) continue;
    const auto speicher = state_.openContext();
    Instanz bereich;
    const std::string position = kopf ? "kopf" : "fuss";
    const int seitennummer = static_cast<int>(nummer);
    alle([&](IteratorAttendant& a) { a.beginBereich(state_, bereich, position, ausgabe.vorlageRef, seitennummer); });
    if (auto zeile = vorlagen_.zeile(ausgabe.vorlageRef, speicher.get()); zeile && !zeile->leer()) {
      const double oben = kopf ? rahmen.kopf : rahmen.fuss;
      const double grenze = kopf ? rahmen.oben : PdfDokument::kHoehe;
      // A header has to end above the running data and a footer within the page. With kopf 10 and
      // oben 30 a header row of height 20 fits exactly, and a higher one throws.
      if (oben + zeile->hoehe > grenze) {
        throw PrintException("Die Vorlage " + ausgabe.vorlageRef + " passt nicht in den Seiten" + position, __FILE__,
                             __LINE__);
      }
      uebertrage(zeile->inhalt, 0, oben, seite);
    }
    alle([&](IteratorAttendant& a) { a.endBereich(state_, bereich, position, ausgabe.vorlageRef, seitennummer); });
    state_.closeContext();
  }
}

PdfDokument Lauf::dokument() {
  PdfDokument pdf;
  // The pages must be complete before any frame row is resolved, because those rows can print the
  // total. beende moves the pages out, so the rows are available to the first call only.
  pdf.seiten = fluss_.beende();
  // A run without rows still gives one page, which receives header and footer; the page hooks do
  // not run for it.
  if (pdf.seiten.empty()) pdf.seiten.emplace_back();
  const auto globals = state_.getVariables(FormatState::kScopeGlobal);
  globals->setStringVariable("haru.seitengesamt", std::to_string(pdf.seiten.size()));
  for (std::size_t i = 0; i < pdf.seiten.size(); ++i) {
    // Set anew before each page's frame is resolved, counted from 1 while i starts at 0.
    globals->setStringVariable("haru.seitennummer", std::to_string(i + 1));
    setzeRahmen(pdf.seiten[i], i + 1);
  }
  const Dokumentangaben& angaben = vorlagen_.dokument();
  pdf.titel = angaben.titel;
  pdf.autor = angaben.autor;
  pdf.betreff = angaben.betreff;
  pdf.ersteller = "Olva-Print " + einstellungen_.olvaPrintVersion;
  return pdf;
}

}  // namespace olva::print2::engine

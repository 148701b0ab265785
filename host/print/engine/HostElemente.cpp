/*
 * Turns the attributes of page description elements into print objects. Most elements add a text,
 * line, box or nested row to the container they are given, with y relative to that row. Column
 * definitions, the page frame and the document information add nothing there but change the shared
 * Kanal. Columns and frame are read from it at the moment an element renders, so they must be set
 * before the elements that depend on them.
 */
#include "host/print/engine/HostElemente.h"

#include <locale>
#include <sstream>

#include "host/print/engine/PdfDokument.h"

namespace olva::print2::engine {

namespace {

DruckPosInfo position(double x, double y) { return DruckPosInfo{std::string(), 1, x, y}; }

// The break is added only once there is text, so empty lines at the start vanish while later ones
// stay: "", "a", "", "b" gives "a", a blank line and "b".
std::string verbinde(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const std::string& zeile : zeilen) {
    if (!text.empty()) text += '\n';
    text += zeile;
  }
  return text;
}

}  // namespace

// Being kept as text also lets y() see whether ypos begins with a plus sign.
XMLHaruElement::XMLHaruElement(std::string elementName) : XMLHaruBasePlaceable(std::move(elementName)) {
  // Millimetres with decimals, read by zahl().
  for (const char* name : {"xpos", "ypos", "breite", "hoehe"}) addAttributeParameter(name, ParameterKind::Text);
}

// Only elements that need metrics, columns, frame, templates or document information call this;
// plain lines and boxes render into any channel.
Kanal& XMLHaruElement::kanal(OutputChannel& channel) const {
  auto* kanal = dynamic_cast<Kanal*>(&channel);
  if (kanal == nullptr) {
    throw PrintException("Das Druckelement " + getElementName() + " braucht den Ausgabekanal der Druckmaschine",
                         __FILE__, __LINE__);
  }
  return *kanal;
}

std::string XMLHaruElement::text() const {
  std::string text;
  getTextParameter("text", text);
  return text;
}

// The default applies only to an absent attribute; one that is present but empty throws. The
// classic locale fixes the decimal sign as a point whatever the process locale is, so "1,5" stops
// at the comma and throws, as does a number followed by a space.
double XMLHaruElement::zahl(const char* name, double standard) const {
  std::string text;
  if (!getTextParameter(name, text)) return standard;
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double wert = 0;
  in >> wert;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
    throw PrintException("Attribut " + std::string(name) + " des Elements " + getElementName() +
                             " ist keine Zahl: " + text,
                         __FILE__, __LINE__);
  }
  return wert;
}

// Any given value other than exactly "ja" means not bold, which lets an element switch off the
// bold of its column.
bool XMLHaruElement::fett(bool standard) const {
  std::string text;
  return getTextParameter("fett", text) ? text == "ja" : standard;
}

// A given but unknown value means left, not the default; the default counts only when the
// attribute is absent.
int XMLHaruElement::ausrichtung(int standard) const {
  std::string text;
  if (!getTextParameter("ausrichtung", text)) return standard;
  return text == "rechts" ? 2 : text == "mitte" ? 1 : 0;
}

// With a row 10 mm high, "+2" gives 12 and "2" gives 2. The plus is tested on the text because the
// parsed number is 2 in both cases. A container that is not a row counts as having no height, and
// an empty ypos is 0 instead of an error.
double XMLHaruElement::y(const DruckContainer& container) const {
  std::string text;
  if (!getTextParameter("ypos", text) || text.empty()) return 0;
  const double wert = zahl("ypos", 0);
  if (text.front() != '+') return wert;
  const auto* zeile = dynamic_cast<const DruckZeile*>(&container);
  return (zeile == nullptr ? 0 : zeile->getHoehe()) + wert;
}

void XMLHaruElement::fuegeHinzu(DruckContainer& container, BaseIntrusivePtr<DruckElement> element) {
  container.add(std::move(element), true);
}

BaseIntrusivePtr<DruckText> XMLHaruElement::textElement(double x, double y, const std::string& zeilen, double groesse,
                                                        bool fett, int ausrichtung, double breite, bool umbruch) {
  BaseIntrusivePtr<DruckText> element(new DruckText(position(x, y), zeilen, groesse, 1, fett, false, false, ausrichtung,
                                                    umbruch, 0, 0, "0", 0, 0));
  element->setBreite(breite);
  return element;
}

void XMLHaruElement::rendereText(OutputChannel& channel, DruckContainer& container, bool umbruch) const {
  Kanal& k = kanal(channel);
  const double x = zahl("xpos", 0);
  // The default width reaches from xpos to the right edge of the frame: xpos 25 with rechts 195
  // gives 170.
  const double breite = zahl("breite", k.rahmen().rechts - x);
  const double groesse = zahl("groesse", 8);
  const bool f = fett(false);
  // Wrapping yields up to "maxzeilen" lines, by default the channel's limit of 40; otherwise the
  // text is cut to one line of that width.
  const std::string zeilen =
      umbruch ? verbinde(k.metrik().umbrechen(text(), breite, groesse, f,
                                               static_cast<std::size_t>(zahl("maxzeilen", Kanal::kMaxZeilen))))
              : k.metrik().kuerzen(text(), breite, groesse, f);
  // Empty text adds no element, so it takes up no room in the row.
  if (!zeilen.empty()) fuegeHinzu(container, textElement(x, y(container), zeilen, groesse, f, ausrichtung(0), breite, umbruch));
}

void XMLHaruDruckText::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  rendereText(channel, container, true);
}

void XMLHaruDruckTextFrei::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  rendereText(channel, container, false);
}

void XMLHaruDruckSpalte::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  Kanal& k = kanal(channel);
  std::string name;
  getTextParameter("spalte", name);
  // The column must have been defined by an element rendered earlier on this channel; an unknown
  // name ends the print with an exception.
  const Spalte* spalte = k.spalte(name);
  if (spalte == nullptr) {
    throw PrintException("Die Spalte \"" + name + "\" ist in der Seitenbeschreibung nicht definiert", __FILE__,
                         __LINE__);
  }
  // Attributes of the element win over those of the column. The x position is taken from the
  // column alone, so an xpos given here has no effect.
  const double breite = zahl("breite", spalte->breite);
  const double groesse = zahl("groesse", spalte->groesse);
  const bool f = fett(spalte->fett);
  // A column's 0 stands for no limit of its own and is replaced by the channel's 40 before it
  // serves as the default.
  const auto maxZeilen = static_cast<std::size_t>(
      zahl("maxzeilen", static_cast<double>(spalte->maxZeilen == 0 ? Kanal::kMaxZeilen : spalte->maxZeilen)));
  const std::string zeilen = verbinde(k.metrik().umbrechen(text(), breite, groesse, f, maxZeilen));
  if (zeilen.empty()) return;
  fuegeHinzu(container, textElement(spalte->x, y(container), zeilen, groesse, f, ausrichtung(spalte->ausrichtung),
                                    breite, true));
}

void XMLHaruDruckSpalteDef::render(OutputChannel& channel, DruckContainer&, const XMLConfigObject*) {
  std::string name;
  if (!getTextParameter("name", name) || name.empty()) {
    throw PrintException("Eine Spaltendefinition hat keinen Namen", __FILE__, __LINE__);
  }
  // Every field is filled from the attributes or a default, so defining a name again replaces the
  // whole column and keeps nothing of the earlier one. A "maxzeilen" of 0 is stored as it is and
  // resolved when text is set in the column.
  Spalte spalte;
  spalte.x = zahl("xpos", 0);
  spalte.breite = zahl("breite", 0);
  spalte.ausrichtung = ausrichtung(0);
  spalte.groesse = zahl("groesse", 8);
  spalte.fett = fett(false);
  spalte.maxZeilen = static_cast<std::size_t>(zahl("maxzeilen", 0));
  kanal(channel).definiereSpalte(name, spalte);
}

void XMLHaruDruckLinie::render(OutputChannel&, DruckContainer& container, const XMLConfigObject*) {
  // Only an angle of exactly 90 gives a vertical line; any other number, 45 for instance, is drawn
  // as horizontal.
  fuegeHinzu(container, new DruckLinie(position(zahl("xpos", 0), y(container)), zahl("laenge", 0), zahl("staerke", 0.3),
                                       0, zahl("winkel", 0) == 90 ? 90 : 0));
}

void XMLHaruDruckTrennlinie::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  const Seitenrahmen& rahmen = kanal(channel).rahmen();
  // The length follows the frame in force now: 15 to 195 gives 180.
  fuegeHinzu(container, new DruckLinieWaagrecht(position(rahmen.links, y(container)), rahmen.rechts - rahmen.links,
                                                zahl("staerke", 0.3), 0));
}

void XMLHaruTabellenZeile::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  const Kanal& k = kanal(channel);
  std::string von, bis;
  getTextParameter("von", von);
  getTextParameter("bis", bis);
  const Spalte* erste = k.spalte(von);
  const Spalte* letzte = k.spalte(bis);
  if (erste == nullptr || letzte == nullptr) {
    throw PrintException("Die Spalten \"" + von + "\" bis \"" + bis + "\" sind nicht definiert", __FILE__, __LINE__);
  }
  // The line includes the last column's width: from x 20 to a column at 100 that is 30 wide, it is
  // 110 long. This counts on "von" not lying to the right of "bis".
  fuegeHinzu(container, new DruckLinieWaagrecht(position(erste->x, y(container)), letzte->x + letzte->breite - erste->x,
                                                zahl("staerke", 0.3), 0));
}

void XMLHaruDruckRechteck::render(OutputChannel&, DruckContainer& container, const XMLConfigObject*) {
  fuegeHinzu(container, new DruckRechteck(position(zahl("xpos", 0), y(container)), zahl("breite", 0), zahl("hoehe", 0),
                                          zahl("staerke", 0.3)));
}

void XMLHaruDruckZeile::render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject*) {
  std::string name;
  if (!getTextParameter("vorlageRef", name) || name.empty()) {
    throw PrintException("HaruDruckZeile ohne vorlageRef", __FILE__, __LINE__);
  }
  // The row's own y is fixed before the template fills it, so a "+" offset here measures the outer
  // container, while offsets inside the template measure this new row.
  BaseIntrusivePtr<DruckZeile> zeile(new DruckZeile(position(zahl("xpos", 0), y(container)), DruckPosition{}));
  kanal(channel).fuegeVorlageEin(name, *zeile);
  // A template that produced nothing, for example because its elements had no text, leaves no
  // empty row behind.
  if (!zeile->getElements().empty()) fuegeHinzu(container, zeile);
}

void XMLHaruErstelleDokument::render(OutputChannel& channel, DruckContainer&, const XMLConfigObject*) {
  // Written straight into the channel's document information; the row gets no element.
  Dokumentangaben& dokument = kanal(channel).dokument();
  getTextParameter("titel", dokument.titel);
  getTextParameter("autor", dokument.autor);
  getTextParameter("betreff", dokument.betreff);
}

void XMLHaruLaufdatenbereich::render(OutputChannel& channel, DruckContainer&, const XMLConfigObject*) {
  Seitenrahmen& rahmen = kanal(channel).rahmen();
  // Attributes that are absent keep the value in force, so a later element can change single
  // edges.
  rahmen.links = zahl("links", rahmen.links);
  rahmen.rechts = zahl("rechts", rahmen.rechts);
  rahmen.kopf = zahl("kopf", rahmen.kopf);
  rahmen.oben = zahl("oben", rahmen.oben);
  rahmen.unten = zahl("unten", rahmen.unten);
  rahmen.fuss = zahl("fuss", rahmen.fuss);
  // Tested only after all edges are set, because they limit each other: a kopf of 40 alone fails
  // against the default oben of 30, but passes when oben is raised with it. Header, running data
  // and footer must follow each other downwards within the page.
  if (!(0 <= rahmen.links && rahmen.links < rahmen.rechts && rahmen.rechts <= PdfDokument::kBreite &&
        0 <= rahmen.kopf && rahmen.kopf <= rahmen.oben && rahmen.oben < rahmen.unten && rahmen.unten <= rahmen.fuss &&
        rahmen.fuss < PdfDokument::kHoehe)) {
    throw PrintException("Der Laufdatenbereich der Seitenbeschreibung ist widerspruechlich", __FILE__, __LINE__);
  }
}

}  // namespace olva::print2::engine

/*
 * Turns the drawing elements of a template into a row of texts, lines and boxes, and stacks such
 * rows on pages from top to bottom. setze fixes positions relative to the row and measures its
 * height; Fluss adds the place on the page and keeps the next free height in y_. Headings and
 * triggers are held as producers and turned into rows when a later row is placed. That row and its
 * headings are measured together before deciding on a new page, and each page change is reported
 * through seitenwechsel_.
 */
#include "host/print/engine/Layout.h"

#include <algorithm>

namespace olva::print2::engine {

namespace {

// Narrower than this no character fits; such a text is left out.
constexpr double kMindestbreite = 1;

std::vector<std::string> zeilenDes(const DruckText& text, double breite, const Schriftmetrik& metrik) {
  const std::string& inhalt = text.getText();
  const double groesse = text.getSchriftgroesse();
  std::vector<std::string> zeilen;
  if (inhalt.find('\n') != std::string::npos) {
    // Broken by the element already; each line still within the width.
    std::size_t anfang = 0;
    // With <= a closing line break yields one more, empty line: "a\n" gives "a" and "". setzeText
    // counts it in the height.
    while (anfang <= inhalt.size() && zeilen.size() < Kanal::kMaxZeilen) {
      const std::size_t ende = std::min(inhalt.find('\n', anfang), inhalt.size());
      zeilen.push_back(metrik.kuerzen(std::string_view(inhalt).substr(anfang, ende - anfang), breite, groesse,
                                      text.isFett()));
      anfang = ende + 1;
    }
  } else if (text.isUmbruch()) {
    zeilen = metrik.umbrechen(inhalt, breite, groesse, text.isFett(), Kanal::kMaxZeilen);
  } else {
    zeilen.push_back(metrik.kuerzen(inhalt, breite, groesse, text.isFett()));
  }
  return zeilen;
}

struct Setzer {
  const Schriftmetrik& metrik;
  const Seitenrahmen& rahmen;
  Zeile& zeile;

  static double aufSeite(double x, double grenze) { return std::clamp(x, 0.0, grenze); }

  // Calls itself for nested rows, with dx and dy as the place of the enclosing row. The height
  // grows to the lowest edge met: a nested row at y 5 with 2 before, height 10 and 1 after reaches
  // 18.
  void setze(const DruckElement& element, double dx, double dy) {
    const double x = element.getPosition().x + dx;
    const double y = element.getPosition().y + dy;
    if (const auto* unterzeile = dynamic_cast<const DruckZeile*>(&element)) {
      const double oben = y + unterzeile->getAbstandDavor().value;
      for (const auto& kind : unterzeile->getElements()) setze(*kind, x, oben);
      zeile.hoehe = std::max(zeile.hoehe, oben + unterzeile->getHoehe() + unterzeile->getAbstandDanach().value);
    } else if (const auto* text = dynamic_cast<const DruckText*>(&element)) {
      setzeText(*text, std::max(x, 0.0), y);
    } else if (const auto* linie = dynamic_cast<const DruckLinie*>(&element)) {
      // Only an angle of exactly 90 runs downwards; other angles are drawn as a horizontal line.
      const bool senkrecht = linie->getWinkel() == 90;
      PdfDokument::Linie l{aufSeite(x, PdfDokument::kBreite), y,
                           aufSeite(senkrecht ? x : x + linie->getLaenge(), PdfDokument::kBreite),
                           senkrecht ? y + linie->getLaenge() : y, linie->getLinienbreite()};
      zeile.hoehe = std::max(zeile.hoehe, std::max(l.y1, l.y2) + l.breite);
      zeile.inhalt.linien.push_back(l);
    } else if (const auto* box = dynamic_cast<const DruckRechteck*>(&element)) {
      const double links = aufSeite(x, PdfDokument::kBreite);
      // Both edges are limited separately, so a box crossing the page edge is cut, not moved: x -5
      // with width 20 becomes 0 to 15.
      const double rechts = aufSeite(x + box->getBreite(), PdfDokument::kBreite);
      zeile.inhalt.rechtecke.push_back({links, y, rechts - links, box->getHoehe(), box->getLinienbreite()});
      zeile.hoehe = std::max(zeile.hoehe, y + box->getHoehe() + box->getLinienbreite());
    }
  }

  void setzeText(const DruckText& text, double x, double y) {
    const double verfuegbar = rahmen.rechts - x;
    if (verfuegbar < kMindestbreite || text.getText().empty()) return;
    // With the right margin at 190 and x 150, 40 remain: a width of 60 is cut to 40, and a width
    // of 0 also means 40.
    const double breite = text.getBreite() > 0 ? std::min(text.getBreite(), verfuegbar) : verfuegbar;
    const double abstand = DruckText::zeilenabstand(text.getSchriftgroesse());
    const std::vector<std::string> zeilen = zeilenDes(text, breite, metrik);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      // Empty lines are not stored but still take their space, as i and the height below count
      // them.
      if (zeilen[i].empty()) continue;
      zeile.inhalt.texte.push_back({x, y + static_cast<double>(i) * abstand, zeilen[i], text.getSchriftgroesse(),
                                    text.isFett(), text.getAusrichtung(), breite});
    }
    zeile.hoehe = std::max(zeile.hoehe, y + static_cast<double>(zeilen.size()) * abstand);
  }
};

}  // namespace

// Fills content and height only; spacing and flags of the returned row keep their defaults.
Zeile setze(const DruckZeile& elemente, const Schriftmetrik& metrik, const Seitenrahmen& rahmen) {
  Zeile zeile;
  Setzer setzer{metrik, rahmen, zeile};
  for (const auto& element : elemente.getElements()) setzer.setze(*element, 0, 0);
  return zeile;
}

// Works on copies, so the source row can be placed again, as happens with triggers on several
// pages.
void uebertrage(const PdfDokument::Seite& von, double dx, double dy, PdfDokument::Seite& nach) {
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

void Fluss::merkeVor(int tiefe, Erzeuger erzeuger) { vorgemerkt_.push_back({tiefe, std::move(erzeuger)}); }

void Fluss::verwirf(int abTiefe) {
  std::erase_if(vorgemerkt_, [abTiefe](const Vorgemerkt& v) { return v.tiefe >= abTiefe; });
}

std::size_t Fluss::aktiviereTrigger(int tiefe, Erzeuger erzeuger) {
  // Page 0 stands for "not placed yet": pages count from 1, so the next ordinary field row brings
  // the trigger along.
  trigger_.push_back({naechsterTrigger_, tiefe, std::move(erzeuger), std::nullopt, 0});
  return naechsterTrigger_++;
}

void Fluss::deaktiviereTrigger(std::size_t id) {
  std::erase_if(trigger_, [id](const Trigger& t) { return t.id == id; });
}

void Fluss::neueSeite() {
  // The end of the old page is reported while it is still the last one, the beginning once the new
  // page exists and y_ is reset.
  if (!seiten_.empty()) seitenwechsel_(false);
  seiten_.emplace_back();
  y_ = rahmen_.oben;
  // Without this reset a continuation could refer to a row on the page before.
  letzte_ = Letzte{};
  seitenwechsel_(true);
}

void Fluss::neueSeiteWennBelegt() {
  if (!seiteLeer()) neueSeite();
}

// Needs an existing page. Space before the row is dropped at the top of a page. From y_ 50, with 4
// before, height 10 and 2 after, the row starts at 54 and y_ becomes 66.
void Fluss::setzeAuf(const Zeile& zeile) {
  const double davor = seiteLeer() ? 0 : zeile.abstandDavor;
  const double oben = y_ + davor;
  uebertrage(zeile.inhalt, 0, oben, seiten_.back());
  letzte_ = Letzte{seiten_.size(), oben};
  y_ = oben + zeile.hoehe + zeile.abstandDanach;
  ++platzierte_;
}

void Fluss::platziere(Zeile zeile, bool feldzeile) {
  // A continuation shares the top of the last row on this page and leaves waiting headings and
  // triggers alone. If that row began at 54 and y_ is 66, a height of 15 with 2 after moves y_ to
  // 71. With no such row on the page it is placed like any other.
  if (zeile.fortsetzung && letzte_.seite != 0 && letzte_.seite == seiten_.size()) {
    uebertrage(zeile.inhalt, 0, letzte_.oben, seiten_.back());
    y_ = std::max(y_, letzte_.oben + zeile.hoehe + zeile.abstandDanach);
    ++platzierte_;
    return;
  }
  // Laid out now, so that their texts see the variables of this moment.
  std::vector<std::pair<int, Zeile>> vorher;
  for (Vorgemerkt& v : vorgemerkt_) {
    // Ranks interleave headings and triggers: at depth 1 the heading gets 2 and the trigger 3, and
    // a heading at depth 2 gets 4.
    if (auto z = v.erzeuger(); z && !z->leer()) vorher.emplace_back(2 * v.tiefe, std::move(*z));
  }
  vorgemerkt_.clear();
  if (seiten_.empty()) neueSeite();
  const auto mitTriggern = [&](std::vector<std::pair<int, Zeile>> zeilen) {
    if (feldzeile) {
      for (Trigger& t : trigger_) {
        if (t.seite == seiten_.size()) continue;
        if (!t.zeile) t.zeile = t.erzeuger();
        if (t.zeile && !t.zeile->leer()) zeilen.emplace_back(2 * t.tiefe + 1, *t.zeile);
      }
    }
    // Headings of enclosing blocks first, then a block's trigger, then the headings inside it.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return zeilen;
  };
  // Passes a copy of vorher, because a page change below makes further triggers due and the list
  // is then built again.
  auto kopf = mitTriggern(vorher);
  double hoehe = zeile.abstandDavor + zeile.hoehe;
  for (const auto& [rang, z] : kopf) hoehe += z.abstandDavor + z.hoehe + z.abstandDanach;
  // Headings move together with their row: at y_ 250 with unten 280, a heading of 10 and a row of
  // 25 both go to the next page. A row too high for any page is placed on an empty one instead of
  // asking for new pages again.
  if (!seiteLeer() && y_ + hoehe > rahmen_.unten) {
    neueSeite();
    kopf = mitTriggern(std::move(vorher));
  }
  for (const auto& [rang, z] : kopf) setzeAuf(z);
  if (feldzeile) {
    // Marked after the page is settled, so that the next field row on it does not repeat the
    // triggers.
    for (Trigger& t : trigger_) t.seite = seiten_.size();
  }
  setzeAuf(zeile);
}

void Fluss::schliesseAb() {
  std::vector<Vorgemerkt> offen;
  // Emptied first because platziere itself reads and clears vorgemerkt_, which would break this
  // loop. Placed as non-field rows, they bring no triggers.
  offen.swap(vorgemerkt_);
  for (Vorgemerkt& v : offen) {
    if (auto z = v.erzeuger(); z && !z->leer()) platziere(std::move(*z), false);
  }
}

std::vector<PdfDokument::Seite> Fluss::beende() {
  // The last page gets its end report here, as no further neueSeite will send it.
  if (!seiten_.empty()) seitenwechsel_(false);
  return std::move(seiten_);
}

}  // namespace olva::print2::engine

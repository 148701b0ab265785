#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "host/print/PrintElements.h"
#include "host/print/engine/Kanal.h"
#include "host/print/engine/PdfDokument.h"
#include "host/print/engine/Schriftmetrik.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// A row ready for the page: its items relative to the row's top.
struct Zeile {
  PdfDokument::Seite inhalt;
  double hoehe = 0;
  double abstandDavor = 0;
  double abstandDanach = 0;
  // Stays on the page of the row that follows it (headings).
  bool mitFolgender = false;
  // Goes into the row placed last instead of below it.
  bool fortsetzung = false;
  bool leer() const { return inhalt.texte.empty() && inhalt.linien.empty() && inhalt.rechtecke.empty(); }
};

// Turns the elements a template rendered into page items: every text is
// broken into lines within its width (or shortened to one line, where the
// element asks so), no text reaches past the right edge of the page frame,
// and lines and boxes stay on the page.
Zeile setze(const DruckZeile& elemente, const Schriftmetrik& metrik, const Seitenrahmen& rahmen);

// Moves the items by (dx, dy) onto the page.
void uebertrage(const PdfDokument::Seite& von, double dx, double dy, PdfDokument::Seite& nach);

// The running data: rows one below the other between the top and the
// bottom of the page frame, a new page when a row does not fit.
// - Rows kept for later (headings) are laid out when the next row is placed
//   and go onto its page.
// - A trigger (column headings) is active while its block is laid out: it
//   goes before the block's first field row and again at the top of every
//   further page with field rows of the block.
// - A continuing row goes into the row placed last.
class Fluss {
 public:
  using Erzeuger = std::function<std::optional<Zeile>()>;
  // Called with true when a page begins, with false when it ends.
  using Seitenwechsel = std::function<void(bool beginn)>;

  Fluss(const Seitenrahmen& rahmen, Seitenwechsel seitenwechsel)
      : rahmen_(rahmen), seitenwechsel_(std::move(seitenwechsel)) {}

  // A row of the depth laid out with the next row placed.
  void merkeVor(int tiefe, Erzeuger erzeuger);
  // Forgets the rows kept for later from this depth on.
  void verwirf(int abTiefe);
  std::size_t aktiviereTrigger(int tiefe, Erzeuger erzeuger);
  void deaktiviereTrigger(std::size_t id);

  void platziere(Zeile zeile, bool feldzeile);
  // Places the rows kept for later.
  void schliesseAb();
  // Starts a new page unless the current one is still empty.
  void neueSeiteWennBelegt();
  // The number of rows placed so far (continuations included).
  std::size_t platzierte() const { return platzierte_; }
  // Ends the last page; the pages laid out.
  std::vector<PdfDokument::Seite> beende();

 private:
  struct Vorgemerkt {
    int tiefe;
    Erzeuger erzeuger;
  };
  struct Trigger {
    std::size_t id;
    int tiefe;
    Erzeuger erzeuger;
    std::optional<Zeile> zeile;
    std::size_t seite = 0;  // page it was placed on last, from 1
  };
  struct Letzte {
    std::size_t seite = 0;
    double oben = 0;
  };

  void neueSeite();
  void setzeAuf(const Zeile& zeile);
  bool seiteLeer() const { return seiten_.empty() || y_ <= rahmen_.oben; }

  const Seitenrahmen& rahmen_;
  Seitenwechsel seitenwechsel_;
  std::vector<PdfDokument::Seite> seiten_;
  double y_ = 0;
  std::vector<Vorgemerkt> vorgemerkt_;
  std::vector<Trigger> trigger_;
  std::size_t naechsterTrigger_ = 1;
  std::size_t platzierte_ = 0;
  Letzte letzte_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

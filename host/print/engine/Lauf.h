#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/print/Components.h"
#include "host/print/DataSet.h"
#include "host/print/FormatState.h"
#include "host/print/IPrintDaten.h"
#include "host/print/engine/Bedingungen.h"
#include "host/print/engine/Einstellungen.h"
#include "host/print/engine/Ersetzung.h"
#include "host/print/engine/Felddaten.h"
#include "host/print/engine/Klassen.h"
#include "host/print/engine/Layout.h"
#include "host/print/engine/PdfDokument.h"
#include "host/print/engine/Schriftmetrik.h"
#include "host/print/engine/Seitenbeschreibung.h"
#include "host/print/engine/Vorlagen.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// One print run over one block: sets the run's variables, creates the
// attendants and runs the fixation, then walks the form tree and calls the
// attendants' hooks around every unit:
//   beginDokument                     the run
//   beginVordruck (number from 1)     each form with data (forms without
//                                     data are left out, without a page)
//   beginUntersachbereich (number)    the fields of a form with that first
//                                     index, after those without
//   beginBlock, verarbeiteBlocktext   each block with data
//   beginWiederholungsblock           each repeated block, then for each
//   beginWiederholung,                repetition with data: the template group
//   beginMehrfachangabe,              of the repeated block (its children
//   beginMziBereich (repetition)      with a vorlageRef) and the Mzi area
//   beginFeld                         each instance of a field
//   beginSeite                        each page of the running data
//   beginBereich (position, template, header and footer of each page
//                 page)
// and the matching end hooks. The layout reads what the hooks set: before a
// field's row "haru.platzDavor" (millimetres of space before the first row
// of a block), and the row's variables ("printoutput.feld.wert", ...).
// Before a field's template is chosen the engine sets the local
// "haru.zeile.fortsetzung" to "ja" when the row before it was the row of a
// field of the same block and line number, else to "nein".
class Lauf {
 public:
  Lauf(const Seitenbeschreibung& seitenbeschreibung, plugin2::iface::IPrintDaten* daten,
       const ObjectFactory& pluginKlassen, const Einstellungen& einstellungen, std::vector<std::string>& protokoll);

  // Throws SeitenbeschreibungFehler when a class the description names is
  // unknown or of the wrong kind.
  void pruefe() const { klassen_.pruefe(seitenbeschreibung_); }
  void fuehreAus();
  // The laid-out document with header and footer on each page.
  PdfDokument dokument();

 private:
  using Instanz = FormatTemplateInstanceAbstract;

  void setzeLaufvariablen();
  void erzeugeKomponenten();
  void fixiere();
  void gibAus(Position position);
  void druckeInhalt(const PageNode& knoten, const Felddaten::Ausschnitt& ausschnitt, int tiefe);
  void druckeVordruck(const PageNode& vordruck, int nummer);
  void druckeBlock(const PageNode& block, const Felddaten::Ausschnitt& ausschnitt, int tiefe);
  void druckeFeld(const PageNode& feld, const Felddaten::Ausschnitt& ausschnitt);
  void druckeWiederholungen(const PageNode& knoten, const Felddaten::Ausschnitt& ausschnitt, int tiefe);
  // Entries beyond a repeated block's max are not printed; the block's
  // template "vorlageRefAusgelassen" says so, with the local texts
  // "wiederholung.max" and "wiederholung.ausgelassen" (their number).
  void druckeAusgelassene(const PageNode& knoten, int maximum, int ausgelassen);
  void druckeStatisch(const PageNode& knoten, int tiefe);
  void druckeHinweistext(const PageNode& knoten);
  void setzeTextvariablen(const PageNode& knoten, FormatStateVariables& speicher);
  void merkeVor(int tiefe, const std::string& vorlageRef, BaseIntrusivePtr<FormatStateVariables> speicher);
  // The page-frame rows of the page, placed onto it.
  void setzeRahmen(PdfDokument::Seite& seite, std::size_t nummer);

  Instanz instanz(const PageNode& knoten) const;
  BaseIntrusivePtr<FormatStateVariables> lokal() const;
  template <class F>
  void alle(F hook) {
    for (auto& attendant : attendants_) hook(*attendant);
  }

  const Seitenbeschreibung& seitenbeschreibung_;
  plugin2::iface::IPrintDaten* daten_;
  Klassen klassen_;
  const Einstellungen& einstellungen_;
  std::vector<std::string>& protokoll_;
  FormatState state_;
  BaseIntrusivePtr<DataSetServiceOlvaDataImpl> service_;
  Schriftmetrik metrik_;
  Ersetzung ersetzung_;
  Bedingungen bedingungen_;
  Vorlagen vorlagen_;
  Felddaten felddaten_;
  Fluss fluss_;
  BaseIntrusivePtr<XMLConfigComponent> renderer_;
  std::vector<BaseIntrusivePtr<IteratorAttendant>> attendants_;
  int vordruckNummer_ = 0;
  std::optional<int> mzi_;
  int blockKontext_ = 0;
  // The field row placed last: (block context, line number) and the count
  // of rows placed after it.
  std::pair<int, std::string> letzteFeldzeile_;
  std::size_t platziertNachLetzterFeldzeile_ = 0;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

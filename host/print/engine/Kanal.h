#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "host/print/PrintElements.h"
#include "host/print/engine/Schriftmetrik.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// A named column of the layout (element HaruDruckSpalteDef).
struct Spalte {
  double x = 0;
  double breite = 0;
  int ausrichtung = 0;  // 0 left, 1 centred, 2 right
  double groesse = 8;
  bool fett = false;
  std::size_t maxZeilen = 0;  // 0: the engine's limit
};

// Where things go on an A4 page, in millimetres from its top left corner
// (element HaruLaufdatenbereich): the running data between oben and unten,
// the header from kopf, the footer from fuss; texts between links and rechts.
struct Seitenrahmen {
  double links = 15;
  double rechts = 195;
  double kopf = 10;
  double oben = 30;
  double unten = 278;
  double fuss = 282;
};

// Document information of the PDF (element HaruErstelleDokument).
struct Dokumentangaben {
  std::string titel;
  std::string autor;
  std::string betreff;
};

// What the engine's print elements render into: the font metrics, the
// columns and page frame the page description defines, and the templates of
// the page description for elements that insert one.
class Kanal : public OutputChannel {
 public:
  // Lines of one text element at most, so that no value fills pages.
  static constexpr std::size_t kMaxZeilen = 40;

  explicit Kanal(const Schriftmetrik& metrik) : metrik_(metrik) {}

  // Elements render relative to the row they belong to; the layout places
  // the row afterwards.
  double getCurrentY() const override { return 0; }

  const Schriftmetrik& metrik() const { return metrik_; }
  // The column of the name, or null.
  const Spalte* spalte(const std::string& name) const;
  void definiereSpalte(const std::string& name, const Spalte& spalte) { spalten_[name] = spalte; }
  Seitenrahmen& rahmen() { return rahmen_; }
  const Seitenrahmen& rahmen() const { return rahmen_; }
  Dokumentangaben& dokument() { return dokument_; }

  // Renders the template of the name (a vorlage or a bedingtevorlage) into
  // the row.
  virtual void fuegeVorlageEin(const std::string& name, DruckZeile& zeile) = 0;

 private:
  const Schriftmetrik& metrik_;
  std::map<std::string, Spalte> spalten_;
  Seitenrahmen rahmen_;
  Dokumentangaben dokument_;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// A laid-out document: A4 pages with texts, lines and boxes, positions in
// millimetres from the top left corner.
struct PdfDokument {
  struct Text {
    double x = 0;
    double y = 0;  // top of the text
    std::string text;
    double groesse = 9;
    bool fett = false;
    int ausrichtung = 0;  // 0 left, 1 centred, 2 right of x + breite
    double breite = 0;
  };
  struct Linie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double breite = 0.3;
  };
  struct Rechteck {
    double x = 0, y = 0, breite = 0, hoehe = 0;
    double linienbreite = 0.3;
  };
  struct Seite {
    std::vector<Text> texte;
    std::vector<Linie> linien;
    std::vector<Rechteck> rechtecke;
  };

  static constexpr double kBreite = 210;
  static constexpr double kHoehe = 297;

  // Characters of a document information entry at most.
  static constexpr std::size_t kMaxInfoZeichen = 250;

  std::vector<Seite> seiten;
  // Document information of the PDF, written as PDF readers read it (see
  // dokumentinfo); empty ones are left out.
  std::string titel;
  std::string autor;
  std::string betreff;
  std::string ersteller;

  // The PDF; Helvetica in ISO 8859-15. Characters outside that set become
  // '?' and are counted. Throws PrintException when libharu fails.
  std::string schreibe(int& ersetzteZeichen) const;
};

// A document information entry as it goes to libharu: UTF-8 without control
// characters (they become blanks), within the Basic Multilingual Plane
// (libharu's UTF-8 encoder takes no more: other characters and broken
// sequences become U+FFFD and count as replaced), cut after kMaxInfoZeichen
// characters with "..." at the end. nurAscii says whether it holds ASCII only.
std::string dokumentinfo(const std::string& utf8, bool& nurAscii, int& ersetzt);

// The text in ISO 8859-15; every other character becomes '?' and counts.
std::string nachLatin9(const std::string& utf8, int& ersetzt);

}  // namespace olva::print2::engine

#pragma GCC visibility pop

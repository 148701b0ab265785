#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// Widths of the two fonts the engine writes (Helvetica and Helvetica-Bold in
// ISO 8859-15), taken from libharu's metrics, so that the layout breaks and
// shortens texts exactly as they will be printed. Texts are UTF-8; a
// character outside ISO 8859-15 is measured as the '?' it is printed as.
class Schriftmetrik {
 public:
  Schriftmetrik();

  // Width of the text in millimetres.
  double breite(std::string_view text, double groesse, bool fett) const;
  // The text broken into lines that fit the width: at blanks, inside a word
  // only where the word alone is too wide, and at each '\n'. At most
  // maxZeilen lines; when text is left over, the last line ends in "...".
  std::vector<std::string> umbrechen(std::string_view text, double breite, double groesse, bool fett,
                                     std::size_t maxZeilen) const;
  // The text on one line of the width, ending in "..." when it had to be cut.
  std::string kuerzen(std::string_view text, double breite, double groesse, bool fett) const;

  static constexpr const char* kAuslassung = "...";

 private:
  // Width of one character (its ISO 8859-15 byte) in thousandths of the size.
  using Tabelle = std::array<double, 256>;
  const Tabelle& tabelle(bool fett) const { return fett ? fett_ : normal_; }
  double zeichenbreite(unsigned char latin9, double groesse, bool fett) const;
  // Width of the character at i; moves i past it.
  double naechsteBreite(std::string_view text, std::size_t& i, double groesse, bool fett) const;

  Tabelle normal_{};
  Tabelle fett_{};
};

// The ISO 8859-15 byte of a Unicode code point, or -1 for one outside it.
int latin9Zeichen(long codepoint);
// Decodes the UTF-8 sequence at i and moves i past it; -1 for a broken one
// (one byte consumed).
long naechsterCodepoint(std::string_view text, std::size_t& i);

}  // namespace olva::print2::engine

#pragma GCC visibility pop

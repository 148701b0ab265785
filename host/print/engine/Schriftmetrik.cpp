/*
 * Measures UTF-8 texts in millimetres and breaks or shortens them to a width. The constructor
 * reads the byte widths of both fonts from a temporary libharu document into tables; afterwards
 * libharu is no longer needed. Measuring decodes one code point, maps it to its ISO 8859-15 byte
 * and looks that up, with '?' for what the set lacks. Breaking and shortening build on this step,
 * so they cut between characters and not inside a valid UTF-8 sequence.
 */
#include "host/print/engine/Schriftmetrik.h"

#include <hpdf.h>

#include <memory>

#include "host/print/PrintBase.h"
#include "host/print/PrintElements.h"

namespace olva::print2::engine {

namespace {

void ignoriereFehler(HPDF_STATUS, HPDF_STATUS, void*) {}

}  // namespace

long naechsterCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  // Length from the lead byte; 0 marks a byte that cannot start a sequence. The caller must ensure
  // i < text.size().
  const std::size_t laenge = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (laenge == 0 || i + laenge > text.size()) {
    ++i;
    return -1;
  }
  // The mask strips the length bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  long cp = laenge == 1 ? b : b & (0x7F >> laenge);
  for (std::size_t k = 1; k < laenge; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Skips the lead byte alone, so an ASCII character after a broken start is still read.
      ++i;
      return -1;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += laenge;
  return cp;
}

int latin9Zeichen(long cp) {
  switch (cp) {
    case 0x20AC: return 0xA4;
    case 0x160: return 0xA6;
    case 0x161: return 0xA8;
    case 0x17D: return 0xB4;
    case 0x17E: return 0xB8;
    case 0x152: return 0xBC;
    case 0x153: return 0xBD;
    case 0x178: return 0xBE;
    // In ISO 8859-15 these places belong to the characters above, so their Latin-1 characters have
    // no byte.
    case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE: return -1;
    default: break;
  }
  if ((cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  return -1;
}

Schriftmetrik::Schriftmetrik() {
  const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> pdf(HPDF_New(ignoriereFehler, nullptr),
                                                                                  HPDF_Free);
  if (!pdf) throw PrintException("Schriftmetrik kann nicht angelegt werden", __FILE__, __LINE__);
  const std::pair<const char*, Tabelle*> schriften[] = {{"Helvetica", &normal_}, {"Helvetica-Bold", &fett_}};
  for (const auto& [name, tabelle] : schriften) {
    HPDF_Font font = HPDF_GetFont(pdf.get(), name, "ISO8859-15");
    if (font == nullptr) throw PrintException(std::string("Schrift fehlt: ") + name, __FILE__, __LINE__);
    for (int b = 0; b < 256; ++b) {
      const HPDF_BYTE zeichen = static_cast<HPDF_BYTE>(b < 0x20 ? '?' : b);
      (*tabelle)[static_cast<std::size_t>(b)] = HPDF_Font_TextWidth(font, &zeichen, 1).width;
    }
  }
}

double Schriftmetrik::zeichenbreite(unsigned char latin9, double groesse, bool fett) const {
  // Table values are thousandths of the size: 500 at size 10 are 5 points, then turned into
  // millimetres.
  return tabelle(fett)[latin9] * groesse / 1000 * DruckText::kPunktInMm;
}

double Schriftmetrik::naechsteBreite(std::string_view text, std::size_t& i, double groesse, bool fett) const {
  const int b = latin9Zeichen(naechsterCodepoint(text, i));
  return zeichenbreite(static_cast<unsigned char>(b < 0 ? '?' : b), groesse, fett);
}

double Schriftmetrik::breite(std::string_view text, double groesse, bool fett) const {
  double summe = 0;
  for (std::size_t i = 0; i < text.size();) summe += naechsteBreite(text, i, groesse, fett);
  return summe;
}

// Reads no further than the width reaches, so that a text of any length costs one line.
std::string Schriftmetrik::kuerzen(std::string_view text, double breite, double groesse, bool fett) const {
  // Room beside the dots; negative when not even they fit, and then a text that is too wide comes
  // back empty.
  const double rest = breite - this->breite(kAuslassung, groesse, fett);
  double summe = 0;
  std::size_t ende = 0;  // end of what fits before the ellipsis
  for (std::size_t i = 0; i < text.size();) {
    summe += naechsteBreite(text, i, groesse, fett);
    if (summe > breite) {
      std::string gekuerzt(text.substr(0, ende));
      while (!gekuerzt.empty() && gekuerzt.back() == ' ') gekuerzt.pop_back();
      return rest >= 0 ? gekuerzt + kAuslassung : gekuerzt;
    }
    // Width 20, dots 3, characters 2 each: ten fit uncut, of eleven the first eight stay (16 <=
    // 17).
    if (summe <= rest) ende = i;
  }
  return std::string(text);
}

std::vector<std::string> Schriftmetrik::umbrechen(std::string_view text, double breite, double groesse, bool fett,
                                                  std::size_t maxZeilen) const {
  std::vector<std::string> zeilen;
  if (maxZeilen == 0) return zeilen;
  std::string zeile;
  double zeilenbreite = 0;
  const double blank = zeichenbreite(' ', groesse, fett);
  bool abgeschnitten = false;
  // Ends the current line, even an empty one, so two line feeds in a row keep their blank line;
  // false when no further line is allowed.
  const auto schliesse = [&]() {
    zeilen.push_back(std::move(zeile));
    zeile.clear();
    zeilenbreite = 0;
    return zeilen.size() < maxZeilen;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      ++i;
      if (!schliesse()) {
        // A line feed at the very end leaves nothing out, so no dots.
        abgeschnitten = i < text.size();
        break;
      }
      continue;
    }
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // The next word, measured only as far as a line reaches: a word of any length costs what prints of it.
    const auto wortende = [&](std::size_t k) { return k >= text.size() || text[k] == ' ' || text[k] == '\n'; };
    std::size_t ende = i;
    double wortbreite = 0;
    while (!wortende(ende) && wortbreite <= breite) wortbreite += naechsteBreite(text, ende, groesse, fett);
    const bool passt = wortbreite <= breite;
    if (passt && !zeile.empty() && zeilenbreite + blank + wortbreite <= breite) {
      zeile += ' ';
      zeile += text.substr(i, ende - i);
      zeilenbreite += blank + wortbreite;
      i = ende;
      continue;
    }
    if (!zeile.empty() && !schliesse()) {
      abgeschnitten = true;
      break;
    }
    if (passt) {
      zeile = text.substr(i, ende - i);
      zeilenbreite = wortbreite;
      i = ende;
      continue;
    }
    // A word wider than the line: as many characters as fit on each line.
    bool voll = false;
    while (!wortende(i)) {
      const std::size_t anfang = i;
      const double w = naechsteBreite(text, i, groesse, fett);
      // An empty line takes the character however wide it is; otherwise an empty line would come
      // before it.
      if (!zeile.empty() && zeilenbreite + w > breite && !schliesse()) {
        voll = true;
        break;
      }
      zeile += text.substr(anfang, i - anfang);
      zeilenbreite += w;
    }
    if (voll) {
      abgeschnitten = true;
      break;
    }
  }
  if (!zeile.empty() && zeilen.size() < maxZeilen) zeilen.push_back(std::move(zeile));
  if (abgeschnitten && !zeilen.empty()) zeilen.back() = kuerzen(zeilen.back() + kAuslassung, breite, groesse, fett);
  return zeilen;
}

}  // namespace olva::print2::engine

/*
 * Writes laid-out pages as a PDF through libharu and returns its bytes. Document entries go first,
 * then each page with its lines, boxes and texts, so texts lie on top. Positions arrive in
 * millimetres from the top and are turned into points from the bottom. Texts are converted to one
 * byte per character; replaced ones are added to the caller's counter, which is not reset. Errors
 * of libharu are recorded on the way and checked once at the end.
 */
#include "host/print/engine/PdfDokument.h"

#include <hpdf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "host/print/PrintBase.h"
#include "host/print/engine/Schriftmetrik.h"

namespace olva::print2::engine {

namespace {

// A point is 1/72 inch and an inch 25.4 mm: 210 mm are about 595.3 points.
constexpr double kPunkteProMm = 72.0 / 25.4;

// libharu is C: its error handler records instead of throwing.
struct HaruFehler {
  HPDF_STATUS code = 0;
  HPDF_STATUS detail = 0;
};

void fehler(HPDF_STATUS code, HPDF_STATUS detail, void* daten) {
  auto* f = static_cast<HaruFehler*>(daten);
  // Keeps the first error, since later ones often only follow from it; code 0 means none so far.
  if (f->code == 0) {
    f->code = code;
    f->detail = detail;
  }
}

constexpr const char* kErsatzzeichen = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string dokumentinfo(const std::string& utf8, bool& nurAscii, int& ersetzt) {
  std::string out;
  out.reserve(std::min(utf8.size(), 4 * PdfDokument::kMaxInfoZeichen));
  nurAscii = true;
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    // Asked only while text is left: 250 characters stay whole, of 251 the first 250 and the dots
    // remain.
    if (zeichen == PdfDokument::kMaxInfoZeichen) {
      out += Schriftmetrik::kAuslassung;
      break;
    }
    const std::size_t anfang = i;
    const long c = naechsterCodepoint(utf8, i);
    ++zeichen;
    // A broken sequence uses up one byte at a time, so a cut sequence can give several replacement
    // characters.
    if (c < 0 || c > 0xFFFF) {
      out += kErsatzzeichen;
      nurAscii = false;
      ++ersetzt;
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      out.push_back(' ');
    } else {
      out.append(utf8, anfang, i - anfang);
      nurAscii = nurAscii && c < 0x80;
    }
  }
  return out;
}

std::string nachLatin9(const std::string& utf8, int& ersetzt) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const int b = latin9Zeichen(naechsterCodepoint(utf8, i));
    if (b < 0) {
      out.push_back('?');
      ++ersetzt;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

std::string PdfDokument::schreibe(int& ersetzteZeichen) const {
  // Declared before pdf, because libharu holds its address until HPDF_Free has run.
  HaruFehler haruFehler;
  const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, void (*)(HPDF_Doc)> pdf(HPDF_New(fehler, &haruFehler),
                                                                                  HPDF_Free);
  if (!pdf) throw PrintException("PDF-Dokument kann nicht angelegt werden", __FILE__, __LINE__);
  HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
  // ASCII goes as it is; other texts through libharu's UTF-8 encoder, which writes them as UTF-16BE
  // with the byte order mark. Once chosen, that encoder stays for every later entry.
  const std::pair<HPDF_InfoType, const std::string*> angaben[] = {
      {HPDF_INFO_TITLE, &titel}, {HPDF_INFO_AUTHOR, &autor}, {HPDF_INFO_SUBJECT, &betreff}, {HPDF_INFO_CREATOR, &ersteller}};
  std::vector<std::pair<HPDF_InfoType, std::string>> unicode;
  for (const auto& [art, text] : angaben) {
    if (text->empty()) continue;
    bool nurAscii = true;
    std::string info = dokumentinfo(*text, nurAscii, ersetzteZeichen);
    if (nurAscii) {
      HPDF_SetInfoAttr(pdf.get(), art, info.c_str());
    } else {
      unicode.emplace_back(art, std::move(info));
    }
  }
  if (!unicode.empty()) {
    HPDF_UseUTFEncodings(pdf.get());
    HPDF_SetCurrentEncoder(pdf.get(), "UTF-8");
    for (const auto& [art, info] : unicode) HPDF_SetInfoAttr(pdf.get(), art, info.c_str());
  }
  HPDF_Font normal = HPDF_GetFont(pdf.get(), "Helvetica", "ISO8859-15");
  HPDF_Font fett = HPDF_GetFont(pdf.get(), "Helvetica-Bold", "ISO8859-15");
  const auto px = [](double mm) { return static_cast<HPDF_REAL>(mm * kPunkteProMm); };
  // PDF counts upwards from the bottom edge: y = 0 becomes 297 mm, about 841.9 points.
  const auto py = [](double mm) { return static_cast<HPDF_REAL>((kHoehe - mm) * kPunkteProMm); };
  for (const Seite& seite : seiten) {
    HPDF_Page page = HPDF_AddPage(pdf.get());
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
    for (const Linie& l : seite.linien) {
      HPDF_Page_SetLineWidth(page, px(l.breite));
      HPDF_Page_MoveTo(page, px(l.x1), py(l.y1));
      HPDF_Page_LineTo(page, px(l.x2), py(l.y2));
      HPDF_Page_Stroke(page);
    }
    for (const Rechteck& r : seite.rechtecke) {
      HPDF_Page_SetLineWidth(page, px(r.linienbreite));
      // libharu wants the lower left corner: a box at y = 10 with height 20 starts 267 mm above
      // the bottom edge.
      HPDF_Page_Rectangle(page, px(r.x), py(r.y + r.hoehe), px(r.breite), px(r.hoehe));
      HPDF_Page_Stroke(page);
    }
    for (const Text& t : seite.texte) {
      std::string text = nachLatin9(t.text, ersetzteZeichen);
      if (text.empty()) continue;
      // libharu refuses longer strings; the layout never sets a line this long.
      if (text.size() > HPDF_LIMIT_MAX_STRING_LEN) text.resize(HPDF_LIMIT_MAX_STRING_LEN);
      HPDF_Page_BeginText(page);
      HPDF_Page_SetFontAndSize(page, t.fett ? fett : normal, static_cast<HPDF_REAL>(t.groesse));
      double x = px(t.x);
      if (t.ausrichtung != 0 && t.breite > 0) {
        // Measured with the font set just above. With 100 points free, a centred text moves by 50
        // and a right-aligned one by 100; a text wider than its field moves left.
        const double frei = px(t.breite) - HPDF_Page_TextWidth(page, text.c_str());
        x += t.ausrichtung == 2 ? frei : frei / 2;
      }
      // t.y is the top of the text but TextOut takes the baseline, put at 0.8 of the size below: 8
      // points for size 10.
      HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), py(t.y) - static_cast<HPDF_REAL>(t.groesse * 0.8),
                        text.c_str());
      HPDF_Page_EndText(page);
    }
  }
  HPDF_SaveToStream(pdf.get());
  const HPDF_UINT32 groesse = HPDF_GetStreamSize(pdf.get());
  std::string bytes(groesse, '\0');
  HPDF_UINT32 gelesen = groesse;
  HPDF_ReadFromStream(pdf.get(), reinterpret_cast<HPDF_BYTE*>(bytes.data()), &gelesen);
  bytes.resize(gelesen);
  // The return codes above are ignored, so this check decides whether the bytes may be returned at
  // all.
  if (haruFehler.code != 0) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(haruFehler.code));
    throw PrintException(std::string("libharu meldet beim Schreiben des PDF den Fehler ") + code + " (Detail " +
                             std::to_string(haruFehler.detail) + ")",
                         __FILE__, __LINE__);
  }
  return bytes;
}

}  // namespace olva::print2::engine

/*
 * Prints sample tax returns from the transfer document to the finished PDF and checks the
 * print-out by reading that PDF back. The helpers at the top derive variants from one complete
 * sample; drucke() reads and prints a variant and gathers files, words, page texts and error lines
 * in a Druck. Tests then look up amounts by form line and column or search the text. Checks that
 * hold for any print-out, such as a valid PDF, no overlapping words and no empty pages, run inside
 * drucke(). The output files stay on disk, so each print needs a name of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "comp/olvakrv2/services/DataProcessingInfo.h"
#include "comp/olvakrv2/ustq71/DataProcessingService.h"
#include "embedded/druckvorlage_2022_q71.h"
#include "generated/KRValidator_olva_q71_2022.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "host/print/engine/HaruEngine.h"
#include "host/print/engine/PdfDokument.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/XercesEnvironment.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::print2::engine {
namespace {

using printtest::kPunkteProMm;
using printtest::Wort;

// Columns of the built-in template, in millimetres.
struct Spalte {
  double von, bis;
};
// Measured from the left edge of the page. The Kennzahl column ends at 118, where the column for
// the tax base begins.
constexpr Spalte kZeile{15, 22};
constexpr Spalte kBemessungsgrundlage{118, 149};
constexpr Spalte kSteuer{160, 195};
constexpr Spalte kKennzahl{110, 118};

// The whole word has to lie in the column, with half a point of tolerance for rounding. For
// kSteuer, 160 to 195 mm are about 453.5 to 552.8 points, so a word from 453.1 to 553.2 still
// counts.
bool in(const Wort& wort, Spalte spalte) {
  return wort.x1 >= spalte.von * kPunkteProMm - 0.5 && wort.x2 <= spalte.bis * kPunkteProMm + 0.5;
}

std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
  // Only the first occurrence is replaced. A missing one fails the test, since the variant would
  // otherwise silently equal the unchanged sample. EXPECT is used because ASSERT cannot leave a
  // function that returns a value.
  const std::size_t pos = text.find(alt);
  EXPECT_NE(pos, std::string::npos) << alt;
  if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
  return text;
}

std::string vollstaendig() { return example("Transfer_USt2A_2022_vollstaendig.xml"); }
// Drops the statement that an adviser took part but keeps the adviser's details, which the
// compressed print-out still shows. The search text includes the sample's line breaks and
// indentation, so reformatting the sample makes it fail.
std::string ohneBerater() {
  return ersetze(vollstaendig(), "<Mitwirk_Erkl>\n                <E3002602>1</E3002602>\n              </Mitwirk_Erkl>", "");
}
std::string ohneMitwirkung() {
  // [\s\S] also matches line breaks, which a plain dot does not. Unlike ersetze(), regex_replace()
  // returns the text unchanged without a failure if nothing matches.
  return std::regex_replace(vollstaendig(), std::regex("<Mitwirk>[\\s\\S]*</Mitwirk>"), "");
}
// Needs two edits: the entry for a business established abroad in the main form, and the annex
// itself, placed in front of annex FV.
std::string mitAnlageUN() {
  std::string dokument = ersetze(vollstaendig(), "<Fiskalvertr>",
                                 "<Im_Ausl_ans_Unt><E3001402>1</E3001402></Im_Ausl_ans_Unt>\n              <Fiskalvertr>");
  return ersetze(dokument, "<FV>",
                 "<UN><Allg><Bank><E3201001>DE02120300000000202051</E3201001><E3200901>Deutsche Kreditbank "
                 "Berlin</E3200901><E3200904>X</E3200904></Bank></Allg><VoSt_Verguet_BZSt><E3201101>2</E3201101>"
                 "</VoSt_Verguet_BZSt></UN>\n          <FV>");
}
std::string mitOrdnungsbegriff() {
  // Takes out the tax number and switches the kind of number from S to O; both edits belong
  // together, as the return is then identified by an Ordnungsbegriff.
  return ersetze(ersetze(ohneBerater(), "<StNr>9143012345677</StNr>", ""), "<OrdNrArt>S</OrdNrArt>",
                 "<OrdNrArt>O</OrdNrArt>");
}

// A print-out of a sample return: read (and processed, when asked) by the
// data-processing service and printed through its print operation by the
// host's engine into build/test-artifacts, with the first page as image.
struct Druck {
  // Success is 0, so the initial value cannot pass for a completed print.
  int ergebnis = -1;
  // Sorted by name, because a directory is read in no particular order.
  std::vector<std::string> dateien;
  // The text of all files, one after another.
  std::string text;
  // Pages of the first file only; index 0 is page 1.
  std::vector<std::string> seiten;
  // The words of all files. Page numbers start again at 1 in each file, so row lookups are meant
  // for prints with a single file.
  std::vector<Wort> woerter;
  std::vector<std::string> protokoll;
  // The error-level log lines of the run.
  std::vector<std::string> fehler;

  // The words of the row of the form line, left to right.
  std::vector<Wort> zeile(const std::string& nummer) const {
    // The number has to stand in the line-number column; the same digits in a label or an amount
    // elsewhere do not start a row.
    const auto anfang = std::find_if(woerter.begin(), woerter.end(),
                                     [&](const Wort& w) { return w.text == nummer && in(w, kZeile); });
    std::vector<Wort> reihe;
    // An unknown line gives an empty row, hence an empty text in zeilentext() and an empty word in
    // inSpalte().
    if (anfang == woerter.end()) return reihe;
    for (const Wort& w : woerter) {
      // Words belong to the row if they are on the same page and their top edges differ by less
      // than one point.
      if (w.seite == anfang->seite && std::abs(w.y1 - anfang->y1) < 1) reihe.push_back(w);
    }
    std::sort(reihe.begin(), reihe.end(), [](const Wort& a, const Wort& b) { return a.x1 < b.x1; });
    return reihe;
  }
  std::string zeilentext(const std::string& nummer) const {
    std::string text;
    // Words are joined by single blanks whatever the gap between the columns, so a label can be
    // compared without knowing the layout.
    for (const Wort& w : zeile(nummer)) text += (text.empty() ? "" : " ") + w.text;
    return text;
  }
  // The word of the row in the column, or an empty word.
  Wort inSpalte(const std::string& nummer, Spalte spalte) const {
    for (const Wort& w : zeile(nummer)) {
      if (in(w, spalte)) return w;
    }
    // Also the answer when the row itself is missing, so an expected empty text does not prove
    // that the line was printed.
    return Wort{0, 0, 0, 0, 0, ""};
  }
};

class SampleReturnPrintTest : public printtest::LoggedTest {
 protected:
  // Runs one print from start to finish. The caller's options are kept apart from the print
  // request and the output path, which are set here. Failures of the common checks are reported
  // but do not stop the run; callers assert the result code themselves before they use the texts.
  Druck drucke(const std::string& name, const std::string& dokument, subhost::RequestOptions optionen = {},
               HaruEngine::Einstellungen einstellungen = {}, bool verarbeiten = false) {
    const auto verzeichnis = std::filesystem::path(KRV_SOURCE_DIR) / "build" / "test-artifacts";
    std::filesystem::create_directories(verzeichnis);
    const std::string pfad = (verzeichnis / (name + ".pdf")).string();
    // The output is found by scanning the directory afterwards, so leftovers of an earlier run
    // would count as new files. Requiring "." or "_USt-" after the name keeps ust2a_2022_signiert
    // from deleting the files of ust2a_2022_signiert_vorschau.
    for (const auto& eintrag : std::filesystem::directory_iterator(verzeichnis)) {
      if (eintrag.path().filename().string().rfind(name + ".", 0) == 0 ||
          eintrag.path().filename().string().rfind(name + "_USt-", 0) == 0) {
        std::filesystem::remove(eintrag.path());
      }
    }
    optionen.printRequested = true;
    optionen.outputPath = pfad;
    subhost::TransferData transfer(dokument, optionen);
    ustq71::UStQ71DataProcessingService service(&validator_, krv_embedded::druckvorlage_2022_q71,
                                                static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_size),
                                                static_cast<std::int32_t>(krv_embedded::druckvorlage_2022_q71_raw_size),
                                                krv2::PROCESSING_INFO_LIST, new subhost::HostHandle);
    // Reading comes first, as processing and printing work on the same transfer through the same
    // service.
    EXPECT_EQ(service.read(&transfer, 0), 0) << name;
    auto& definitionen = subhost::SubstituteHost::instance().definitionen();
    // Printing works without processing; the results collected here are not examined.
    if (verarbeiten) {
      subhost::ResultCollector ergebnisse;
      service.process(&transfer, &definitionen, &ergebnisse);
    }
    HaruEngine engine(einstellungen);
    Druck druck;
    druck.ergebnis = service.print(&transfer, &definitionen, &engine);
    druck.protokoll = engine.getProtokoll();
    // Taken after the print, so it holds the errors of reading, processing and printing together,
    // and none from an earlier call in the same test.
    druck.fehler = linesAt(lines(), 4);
    // Several blocks print one file each, named after their tickets.
    for (const auto& eintrag : std::filesystem::directory_iterator(verzeichnis)) {
      const std::string datei = eintrag.path().string();
      // Cuts off ".pdf" before adding the suffix: name.pdf leads to name_USt-2022-0001.pdf.
      if (datei == pfad || datei.rfind(pfad.substr(0, pfad.size() - 4) + "_USt-", 0) == 0) {
        druck.dateien.push_back(datei);
      }
    }
    std::sort(druck.dateien.begin(), druck.dateien.end());
    for (const std::string& datei : druck.dateien) {
      EXPECT_EQ(printtest::qpdfFehler(datei), "") << datei;
      printtest::ersteSeiteAlsBild(datei);
      const auto woerter = printtest::woerterDesPdf(datei);
      EXPECT_EQ(printtest::layoutFehler(woerter), std::vector<std::string>{}) << datei;
      druck.woerter.insert(druck.woerter.end(), woerter.begin(), woerter.end());
      druck.text += printtest::textDesPdf(datei);
    }
    if (!druck.dateien.empty()) {
      // The page number of the last word serves as the page count, which relies on the words
      // coming in page order.
      const int seiten = druck.woerter.empty() ? 0 : druck.woerter.back().seite;
      for (int s = 1; s <= seiten; ++s) druck.seiten.push_back(printtest::textDesPdf(druck.dateien.front(), s));
    }
    pruefeBeschriftet(druck, name);
    return druck;
  }

  // No field prints its id, and every page holds rows of the running data
  // (no page of an annex the return does not have).
  static void pruefeBeschriftet(const Druck& druck, const std::string& name) {
    std::smatch kennung;
    EXPECT_FALSE(std::regex_search(druck.text, kennung, std::regex("E3[0-9]{6}"))) << name << ": " << kennung.str();
    // One slot more than there are pages, so page numbers index it directly; slot 0 stays unused.
    std::vector<int> zeilenProSeite(druck.seiten.size() + 1, 0);
    for (const Wort& w : druck.woerter) {
      // Counts words between 30 and 274 mm from the top, about 85 to 777 points, so that header
      // and footer alone do not make a page count as filled. The bounds check skips words on pages
      // beyond those of the first file.
      if (w.seite < static_cast<int>(zeilenProSeite.size()) && w.y1 > 30 * kPunkteProMm && w.y2 < 274 * kPunkteProMm) {
        ++zeilenProSeite[static_cast<std::size_t>(w.seite)];
      }
    }
    for (std::size_t s = 1; s < zeilenProSeite.size(); ++s) EXPECT_GT(zeilenProSeite[s], 0) << name << ", Seite " << s;
  }

  // The order of the parts does not matter. A part of several words has to stand on one line of
  // the laid-out text with the same spacing.
  static void enthaelt(const std::string& text, const std::vector<std::string>& teile, const std::string& name) {
    for (const std::string& teil : teile) EXPECT_NE(text.find(teil), std::string::npos) << name << ": " << teil << "\n" << text;
  }

  olva_q71_2022::KRValidator_olva_q71_2022 validator_;
};

TEST_F(SampleReturnPrintTest, TheCompleteReturnPrintsEveryLineLabelledWithItsAmountsInTwoColumns) {
  const Druck druck = drucke("ust2a_2022_vollstaendig", vollstaendig());
  ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
  struct Zeile {
    const char* nummer;
    const char* beschriftung;
    const char* bemessungsgrundlage;
    const char* steuer;
  };
  for (const Zeile& z : std::vector<Zeile>{
           {"38", "38 Lieferungen und sonstige Leistungen zu 19 %", "412.500", "78.375,00"},
           {"41", "41 Lieferungen und sonstige Leistungen zu 7 %", "38.200", "2.674,00"},
           {"60", "60 Summe der Umsatzsteuer auf steuerpflichtige", "", "81.049,00"},
           {"122", "122 Vorsteuerbeträge aus Rechnungen von anderen Unternehmern", "", "31.287,45"},
           {"131", "131 Summe der abziehbaren Vorsteuerbeträge", "", "31.287,45"},
           {"169", "169 Abschlusszahlung / Erstattungsanspruch", "", "2.561,55"},
       }) {
    const std::string zeile = druck.zeilentext(z.nummer);
    // Compares the beginning only, since the amounts follow on the same row.
    EXPECT_EQ(zeile.rfind(z.beschriftung, 0), 0u) << zeile;
    EXPECT_EQ(druck.inSpalte(z.nummer, kBemessungsgrundlage).text, z.bemessungsgrundlage) << zeile;
    EXPECT_EQ(druck.inSpalte(z.nummer, kSteuer).text, z.steuer) << zeile;
  }
  enthaelt(druck.text,
           {"Abschlusszahlung: noch an das Finanzamt zu entrichten", "A. Allgemeine Angaben",
            "C. Steuerpflichtige Lieferungen, sonstige Leistungen und unentgeltliche Wertabgaben",
            "J. Abziehbare Vorsteuerbeträge", "L. Berechnung der zu entrichtenden Umsatzsteuer",
            "Umsätze zum allgemeinen Steuersatz", "Anlage FV zur Umsatzsteuererklärung 2022"},
           "vollstaendig");
  // Column headings on every page with amount lines.
  for (std::size_t s = 0; s < druck.seiten.size(); ++s) {
    const std::string& seite = druck.seiten[s];
    // A page counts as showing amounts if a cent part of ,00 or ,45 occurs on it, both of which
    // appear among the sample's amounts.
    const bool betraege = seite.find(",00") != std::string::npos || seite.find(",45") != std::string::npos;
    if (betraege) {
      EXPECT_NE(seite.find("EUR, Ct"), std::string::npos) << "Seite " << s + 1 << "\n" << seite;
    }
    EXPECT_NE(seite.find("Steuernummer 143/123/45677"), std::string::npos) << "Seite " << s + 1;
  }
  // The businesses of annex FV one after another, each numbered.
  std::vector<std::size_t> folge;
  // The three amounts add up to the last entry: 185.000 + 96.400 + 143.250 = 424.650. Searching
  // for the positions and testing that they ascend proves that each amount follows its own
  // business.
  for (const char* teil : {"Vertretener Unternehmer Nr. 1", "Van der Berg Trading B.V.", "185.000",
                           "Vertretener Unternehmer Nr. 2", "Lindqvist Design AB", "96.400",
                           "Vertretener Unternehmer Nr. 3", "Sørensen Marine ApS", "143.250", "424.650"}) {
    folge.push_back(druck.text.find(teil));
    // Needed besides the order check: npos is the largest value, so a missing last part would
    // still look sorted.
    EXPECT_NE(folge.back(), std::string::npos) << teil;
  }
  EXPECT_TRUE(std::is_sorted(folge.begin(), folge.end()));
  // An adviser took part ("FZD"): the adviser's details, the taxpayer's release with date and signature line.
  enthaelt(druck.text,
           {"Bei der Anfertigung dieser Steuererklärung hat mitgewirkt:", "Franziska Huber", "Maximilianstraße 20",
            "Mandantennummer: 10457", "Freigabe zur Datenübermittlung durch den Unternehmer", "Datum",
            "Unterschrift des Unternehmers"},
           "vollstaendig");
  EXPECT_LT(druck.text.find("hat mitgewirkt:"), druck.text.find("Freigabe zur Datenübermittlung"));
  EXPECT_EQ(druck.text.find("Bearbeitungshinweis"), std::string::npos);
  EXPECT_EQ(druck.text.find("Anlage UN"), std::string::npos);
  EXPECT_EQ(druck.inSpalte("38", kKennzahl).text, "");  // no Kennzahlen for "FZD"
}

TEST_F(SampleReturnPrintTest, ACompressedReturnShowsKennzahlenTheSignatureLineAndTheProcessingNote) {
  // With no statement about an adviser and no authentication, the return prints in its compressed
  // form.
  const Druck druck = drucke("ust2a_2022_komprimiert", ohneBerater());
  ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
  EXPECT_EQ(druck.inSpalte("38", kKennzahl).text, "177");
  EXPECT_EQ(druck.inSpalte("41", kKennzahl).text, "275");
  enthaelt(druck.text,
           {"Komprimierte Steuererklärung", "Unterschrift des Unternehmers", "Bearbeitungshinweis",
            "Kontrollzahl und/oder Datenerfassungsvermerk", "Kz: Kennzahl des amtlichen Vordrucks",
            "Mitwirkung bei der Anfertigung der Steuererklärung", "Steuerberatung Huber & Partner mbB"},
           "komprimiert");
  EXPECT_EQ(druck.text.find("Freigabe zur Datenübermittlung"), std::string::npos);
}

TEST_F(SampleReturnPrintTest, ASignedReturnPrintsTheNumberedSentencesAndTheFinalOrPreviewNotice) {
  subhost::RequestOptions optionen;
  optionen.authenticated = true;
  // This mark is what makes the print-out say "Testfall".
  optionen.testmerker = "700000004";
  // Year, month, day, hour, minute and second without separators; it prints as 15.03.2023 um
  // 14:30:07 Uhr.
  optionen.uebermittlungszeitpunkt = "20230315143007";
  optionen.hashcode = "A1B2C3";
  const Druck endgueltig = drucke("ust2a_2022_signiert", ohneMitwirkung(), optionen);
  ASSERT_EQ(endgueltig.ergebnis, 0);
  enthaelt(endgueltig.text,
           {"Dieser Ausdruck ist nicht für das Finanzamt bestimmt.", "Testfall",
            "Bei der Anfertigung dieser Steuererklärung hat niemand mitgewirkt.",
            "Authentifiziert übermittelt am 15.03.2023 um 14:30:07 Uhr", "Prüfsumme der Übermittlung: A1B2C3"},
           "signiert");
  // "FZDoMStB" splits the signature text into sentences; each stands on its own line, no lone "-".
  const std::string satz1 = "Die Steuererklärung wurde authentifiziert übermittelt.";
  const std::string satz2 = "Sie bedarf keiner Unterschrift.";
  const std::size_t erster = endgueltig.text.find(satz1);
  ASSERT_NE(erster, std::string::npos) << endgueltig.text;
  // The second sentence has to begin directly after the line break that ends the first one, so
  // neither a blank line nor an indent may come between them.
  EXPECT_EQ(endgueltig.text.find(satz2, erster), endgueltig.text.find('\n', erster) + 1);
  // Finds a dash that stands alone on a line, with or without blanks around it.
  EXPECT_FALSE(std::regex_search(endgueltig.text, std::regex("\n *- *\n")));
  EXPECT_EQ(endgueltig.text.find("*** Vorschau ***"), std::string::npos);

  HaruEngine::Einstellungen vorschau;
  // The preview is requested from the engine here, while the options stay as they were for the
  // final print.
  vorschau.druckmodus = kPrintModePreview;
  const Druck probe = drucke("ust2a_2022_signiert_vorschau", ohneBerater(), optionen, vorschau);
  ASSERT_EQ(probe.ergebnis, 0);
  for (const std::string& seite : probe.seiten) EXPECT_NE(seite.find("*** Vorschau ***"), std::string::npos) << seite;
  EXPECT_EQ(probe.text.find("nicht für das Finanzamt bestimmt"), std::string::npos);
}

// Every variant says one thing throughout: a print that is not final (preview, debug) is marked on every
// page, a signed return asks for no signature, an unsigned one asks for it where the taxpayer signs (the
// release of an adviser's return, the final compressed return), and only a print-out that shows Kennzahlen
// heads a Kennzahl column.
TEST_F(SampleReturnPrintTest, EachVariantSaysOneConsistentThingOnEveryPage) {
  struct Variante {
    const char* name;
    std::string dokument;
    bool signiert;
    int druckmodus;
    const char* typ;
  };
  constexpr int kLive = kPrintModeLive;
  constexpr int kVorschau = kPrintModePreview;
  // The type in the last column is not passed on; it only selects the expectations below. A return
  // with an adviser's statement is "FZD" whether signed or not; without one it is "FZDoMStB" when
  // signed and "KE" when unsigned.
  const std::vector<Variante> varianten{
      {"fzd", vollstaendig(), false, kLive, "FZD"},
      {"fzd_vorschau", vollstaendig(), false, kVorschau, "FZD"},
      {"fzd_signiert", vollstaendig(), true, kLive, "FZD"},
      {"fzd_signiert_vorschau", vollstaendig(), true, kVorschau, "FZD"},
      {"fzdomstb", ohneBerater(), true, kLive, "FZDoMStB"},
      {"fzdomstb_vorschau", ohneBerater(), true, kVorschau, "FZDoMStB"},
      {"ke", ohneBerater(), false, kLive, "KE"},
      {"ke_vorschau", ohneBerater(), false, kVorschau, "KE"},
      {"ke_debug", ohneBerater(), false, kPrintModeDebug, "KE"},
  };
  const auto hat = [](const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; };
  for (const Variante& v : varianten) {
    SCOPED_TRACE(v.name);
    // Debug is a third mode, neither final nor preview, so both flags are false for it.
    const bool endgueltig = v.druckmodus == kLive;
    const bool vorschau = v.druckmodus == kVorschau;
    subhost::RequestOptions optionen;
    optionen.authenticated = v.signiert;
    optionen.vorschau = vorschau;
    HaruEngine::Einstellungen einstellungen;
    einstellungen.druckmodus = v.druckmodus;
    const Druck druck = drucke(std::string("ust2a_2022_variante_") + v.name, v.dokument, optionen, einstellungen);
    ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
    // The page checks would say little about following pages if there were just one.
    ASSERT_GE(druck.seiten.size(), 2u);
    const bool ke = std::string(v.typ) == "KE";
    const bool fzd = std::string(v.typ) == "FZD";
    for (std::size_t s = 0; s < druck.seiten.size(); ++s) {
      const std::string& seite = druck.seiten[s];
      // Comparing for equality tests both directions: the mark is on this page when expected and
      // absent otherwise.
      EXPECT_EQ(hat(seite, "*** Vorschau ***"), vorschau) << "Seite " << s + 1 << "\n" << seite;
      EXPECT_EQ(hat(seite, "*** Debugversion ***"), v.druckmodus == kPrintModeDebug) << "Seite " << s + 1;
      // A preview of a return the tax office would receive says so on every page.
      EXPECT_EQ(hat(seite, "nicht zur Abgabe an das Finanzamt bestimmt"), vorschau && !fzd) << "Seite " << s + 1;
    }
    // An unsigned "FZD" asks for a signature even in preview, as the release is signed there. For
    // ke_vorschau the term is true && (false || (true && false)), so no signature line is
    // expected. "FZDoMStB" is signed in all its variants and never asks for one.
    const bool unterschrift = !v.signiert && (fzd || (ke && endgueltig));
    EXPECT_EQ(hat(druck.text, "Unterschrift des Unternehmers"), unterschrift) << druck.text;
    // The trailing blank keeps longer words that begin with "Datum" from matching.
    EXPECT_EQ(hat(druck.text, "Datum "), unterschrift);
    EXPECT_EQ(hat(druck.text, "Sie bedarf keiner Unterschrift."), v.signiert);
    EXPECT_EQ(hat(druck.text, "Freigabe zur Datenübermittlung"), fzd && !v.signiert);
    EXPECT_EQ(hat(druck.text, "Bitte unterschreiben"), ke && endgueltig);
    EXPECT_EQ(hat(druck.text, "nicht zu unterschreiben"), ke && !endgueltig);
    EXPECT_EQ(hat(druck.text, "Bearbeitungshinweis"), ke && endgueltig);
    EXPECT_EQ(hat(druck.text, "Komprimierte Steuererklärung"), ke);
    // Kennzahlen print for the compressed return only; where they do not, no column is headed "Kz".
    const auto kz = std::count_if(druck.woerter.begin(), druck.woerter.end(), [](const Wort& w) { return w.text == "Kz"; });
    EXPECT_EQ(kz > 0, ke) << kz;
    EXPECT_EQ(druck.inSpalte("38", kKennzahl).text, ke ? "177" : "");
  }
}

// A value of any length prints, shortened in its column; the document information is shortened too and
// reads back with its characters outside ASCII.
TEST_F(SampleReturnPrintTest, LongValuesAndNamesOutsideAsciiPrintAndNameTheDocument) {
  // The part before the filler is 14 characters long but takes more bytes in UTF-8. The expected
  // author below subtracts those 14 characters from the limit.
  const std::string langerName = "Šarić € Œuvre " + std::string(70000, 'N');
  struct Fall {
    const char* name;
    std::string unternehmer;
    std::string strasse;
    std::string autor;
  };
  const std::vector<Fall> faelle{
      {"umlaute", "Šarić € Œuvre GmbH", "Maximilianstraße 20", "Šarić € Œuvre GmbH"},
      {"lang", langerName, std::string(10 * 1024 * 1024, 'W'),
       "Šarić € Œuvre " + std::string(PdfDokument::kMaxInfoZeichen - 14, 'N') + "..."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // The first case replaces the street with itself and so tests the name alone; the second makes
    // both values very long.
    const std::string dokument = ersetze(ersetze(vollstaendig(), "<E3000901>Isarhafen Fiskalvertretung GmbH", "<E3000901>" + f.unternehmer),
                                         "Maximilianstraße 20", f.strasse);
    const Druck druck = drucke(std::string("ust2a_2022_werte_") + f.name, dokument);
    ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
    ASSERT_EQ(druck.dateien.size(), 1u);
    // The document information is not bound to the character set of the page, so the name keeps
    // its "ć" here.
    EXPECT_EQ(printtest::dokumentinfoDesPdf(druck.dateien[0])["Author"], f.autor);
    // The page is in ISO 8859-15, which has no "ć".
    enthaelt(druck.text, {"Šari? € Œuvre", f.strasse.substr(0, 40)}, f.name);
  }
}

// The form has 99 places for represented businesses: a 100th is not printed, and the print-out says so.
TEST_F(SampleReturnPrintTest, AHundredthBusinessOfAnnexFVIsLeftOutAndThePrintOutSaysSo) {
  const std::string dokument = vollstaendig();
  // The lazy quantifier ends each match at the nearest closing tag; a greedy one would take all
  // entries as a single match.
  const std::regex einzel("<Einz>[\\s\\S]*?</Einz>");
  std::vector<std::string> eintraege;
  for (auto it = std::sregex_iterator(dokument.begin(), dokument.end(), einzel); it != std::sregex_iterator(); ++it) {
    eintraege.push_back(it->str());
  }
  ASSERT_FALSE(eintraege.empty());
  std::string alle;
  // Repeats the sample's entries in turn until there are 100. With three entries, i = 99 gives 99
  // % 3 = 0, so the hundredth is a copy of the first.
  for (int i = 0; i < 100; ++i) alle += eintraege[static_cast<std::size_t>(i) % eintraege.size()] + "\n";
  // Everything from the start of the first entry to the end of the last is exchanged for the long
  // list; the rest of the document stays as it was.
  const std::size_t anfang = dokument.find(eintraege.front());
  const std::size_t ende = dokument.find(eintraege.back()) + eintraege.back().size();
  const Druck druck = drucke("ust2a_2022_fv_100", dokument.substr(0, anfang) + alle + dokument.substr(ende));
  ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
  // The number in the notice is what was left out: 100 - 99 = 1.
  enthaelt(druck.text, {"Vertretener Unternehmer Nr. 99", "Weitere Einträge nicht gedruckt (Anzahl: 1): der Vordruck fasst nur 99."},
           "fv_100");
  EXPECT_EQ(druck.text.find("Nr. 100"), std::string::npos);
  EXPECT_LT(druck.text.find("Nr. 99"), druck.text.find("Weitere Einträge nicht gedruckt"));
}

TEST_F(SampleReturnPrintTest, AReturnWithAnnexUNPrintsItsOwnPages) {
  const Druck druck = drucke("ust2a_2022_anlage_un", mitAnlageUN());
  ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
  enthaelt(druck.text,
           {"Anlage UN zur Umsatzsteuererklärung 2022", "Bankverbindung", "IBAN", "DE02120300000000202051",
            "Geldinstitut (Zweigstelle) und Ort", "Deutsche Kreditbank Berlin", "Im Ausland ansässiger Unternehmer"},
           "anlage_un");
  // Compares the first mention of each annex; UN also comes before FV in the document.
  EXPECT_LT(druck.text.find("Anlage UN"), druck.text.find("Anlage FV"));
}

TEST_F(SampleReturnPrintTest, WithAnOrdnungsbegriffTheFollowingPagesNameIt) {
  // The only print here that asks for processing before printing.
  const Druck druck = drucke("ust2a_2022_ordnungsbegriff", mitOrdnungsbegriff(), {}, {}, true);
  ASSERT_EQ(druck.ergebnis, 0) << ::testing::PrintToString(druck.fehler);
  ASSERT_GE(druck.seiten.size(), 2u);
  // The first page refers to the following ones instead of showing the Ordnungsbegriff itself, so
  // the loop below starts at index 1.
  EXPECT_NE(druck.seiten[0].find("Ordnungsbegriff siehe Seite 2 ff."), std::string::npos) << druck.seiten[0];
  // Fixes the leading 9143 and the length of 13 characters but leaves the remaining nine open to
  // capital letters and digits.
  const std::regex begriff("Ordnungsbegriff 9143[A-Z0-9]{9}");
  for (std::size_t s = 1; s < druck.seiten.size(); ++s) {
    EXPECT_TRUE(std::regex_search(druck.seiten[s], begriff)) << "Seite " << s + 1 << "\n" << druck.seiten[s];
    EXPECT_EQ(druck.seiten[s].find("siehe Seite 2 ff."), std::string::npos);
  }
}

TEST_F(SampleReturnPrintTest, TheOtherSamplesPrintToo) {
  // Formal errors in the return do not keep it from being read and printed, as processing is not
  // requested here.
  const Druck fehlerhaft = drucke("ust2a_2022_formale_fehler", example("Transfer_USt2A_2022_formale_fehler.xml"));
  EXPECT_EQ(fehlerhaft.ergebnis, 0);
  EXPECT_EQ(fehlerhaft.dateien.size(), 1u);
  const Druck zwei = drucke("ust2a_2022_zwei_bloecke", example("Transfer_USt2A_2022_zwei_bloecke.xml"));
  EXPECT_EQ(zwei.ergebnis, 0);
  // Two blocks give two files. ASSERT protects the index accesses below, and the sorting in
  // drucke() puts 0001 first.
  ASSERT_EQ(zwei.dateien.size(), 2u);
  EXPECT_NE(zwei.dateien[0].find("_USt-2022-0001.pdf"), std::string::npos);
  EXPECT_NE(zwei.dateien[1].find("_USt-2022-0002.pdf"), std::string::npos);
}

}  // namespace
}  // namespace olva::print2::engine

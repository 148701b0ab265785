/*
 * Supplies fake print data and the means to inspect a finished PDF. The PDF helpers run command
 * line programs through one common function, which collects their output in a file beside the PDF,
 * and turn that text into words with coordinates, page text or document properties. The layout
 * check works on those words alone. The fakes hand out iterators over values that a test has put
 * into their tables.
 */
#include "tests/print/PrintTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/print/PrintIdentifier.h"

namespace olva::printtest {

namespace {

// Iterates a single field.
class OneFieldIterator : public plugin2::iface::IPrintDatenIterator {
 public:
  OneFieldIterator(std::string name, std::string value) : identifier_(std::move(name), {1, 1}), value_(std::move(value)) {}
  // There is exactly one position, so the first call of next ends the iteration.
  bool hasNext() const override { return !done_; }
  void next() override { done_ = true; }
  const plugin2::iface::IPrintIdentifier& getIdentifier() const override { return identifier_; }
  std::string getWert() const override { return value_; }

 private:
  print2::PrintIdentifier identifier_;
  std::string value_;
  bool done_ = false;
};

// Iterates the instances of the fake's table.
class InstanzIterator : public plugin2::iface::IPrintDatenIterator {
 public:
  // Keeps a reference to the table, which must outlive the iterator. The first identifier is built
  // right here, so that it can be read before any call of next.
  explicit InstanzIterator(const std::vector<FakePrintDaten::Instanz>& instanzen) : instanzen_(instanzen) { lade(); }
  bool hasNext() const override { return position_ < instanzen_.size(); }
  void next() override {
    ++position_;
    lade();
  }
  const plugin2::iface::IPrintIdentifier& getIdentifier() const override { return *identifier_; }
  // Valid only while hasNext is true; past the end there is no element to read. With an empty
  // table getIdentifier has no object to return either.
  std::string getWert() const override { return instanzen_[position_].wert; }

 private:
  void lade() {
    if (!hasNext()) return;
    const auto& i = instanzen_[position_];
    identifier_ = std::make_unique<print2::PrintIdentifier>(i.name, i.indices, i.ersterIndex);
  }
  const std::vector<FakePrintDaten::Instanz>& instanzen_;
  std::size_t position_ = 0;
  std::unique_ptr<print2::PrintIdentifier> identifier_;
};

// A file that cannot be opened reads as empty text, not as an error.
std::string lies(const std::string& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the command with its output into a file next to the PDF; the output.
std::string fuehreAus(const std::string& befehl, const std::string& ausgabe, int& status) {
  // Error messages go into the same file, so a failed program leaves its explanation in the
  // returned text. The status is the value of std::system, of which only zero or non-zero is used
  // here.
  status = std::system((befehl + " > '" + ausgabe + "' 2>&1").c_str());
  std::string text = lies(ausgabe);
  std::remove(ausgabe.c_str());
  return text;
}

// "&amp;" is replaced after the other entities, because "&amp;lt;" stands for the literal text
// "&lt;" and would otherwise be turned into "<". The last pair is the UTF-8 no-break space, which
// becomes a normal space.
std::string entity(std::string text) {
  const std::pair<const char*, const char*> ersetzungen[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}, {"\xC2\xA0", " "}};
  for (const auto& [von, nach] : ersetzungen) {
    for (std::size_t pos = text.find(von); pos != std::string::npos; pos = text.find(von, pos + 1)) {
      text.replace(pos, std::string(von).size(), nach);
    }
  }
  return text;
}

}  // namespace

// The iterator is a bare new object that the caller has to release, and it refers to this object's
// table.
plugin2::iface::IPrintDatenIterator* FakePrintDaten::getDatenIterator() const { return new InstanzIterator(instanzen); }

// With -bbox pdftotext writes a tagged line per word. A running count of the page tags gives each
// word its page, starting at 1. The status is not looked at: a failed run yields an empty list,
// for which layoutFehler has nothing to report.
std::vector<Wort> woerterDesPdf(const std::string& pdf) {
  int status = 0;
  const std::string html = fuehreAus("pdftotext -bbox '" + pdf + "' -", pdf + ".bbox", status);
  std::vector<Wort> woerter;
  const std::regex seite("<page ");
  const std::regex wort(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int nummer = 0;
  std::istringstream zeilen(html);
  for (std::string zeile; std::getline(zeilen, zeile);) {
    if (std::regex_search(zeile, seite)) ++nummer;
    std::smatch m;
    if (std::regex_search(zeile, m, wort)) {
      woerter.push_back({nummer, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), entity(m[5])});
    }
  }
  return woerter;
}

// Words must lie between 15 and 195 mm across and within the 297 mm height of an A4 page. The
// leeway applies to the left and right edges and to overlaps, not to the top and bottom.
std::vector<std::string> layoutFehler(const std::vector<Wort>& woerter) {
  // A little leeway for the glyph boxes pdftotext reports.
  constexpr double kToleranz = 0.6;
  std::vector<std::string> fehler;
  const auto name = [](const Wort& w) {
    std::ostringstream text;
    text << "\"" << w.text << "\" (Seite " << w.seite << ", " << w.x1 << "/" << w.y1 << "-" << w.x2 << "/" << w.y2 << ")";
    return text.str();
  };
  for (std::size_t i = 0; i < woerter.size(); ++i) {
    const Wort& a = woerter[i];
    if (a.x1 < 15 * kPunkteProMm - kToleranz || a.x2 > 195 * kPunkteProMm + kToleranz || a.y1 < 0 ||
        a.y2 > 297 * kPunkteProMm) {
      fehler.push_back("ausserhalb des Satzspiegels: " + name(a));
    }
    // Starting at i + 1 compares each pair once.
    for (std::size_t k = i + 1; k < woerter.size(); ++k) {
      const Wort& b = woerter[k];
      if (a.seite != b.seite) continue;
      // The smaller right edge minus the larger left edge is the shared width, negative when the
      // boxes are apart. Boxes from 10 to 20 and from 19.5 to 30 share 0.5 and pass; from 19 on
      // they share 1 and are reported if the heights overlap as well.
      const double breite = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
      const double hoehe = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
      if (breite > kToleranz && hoehe > kToleranz) fehler.push_back("ueberlappt: " + name(a) + " und " + name(b));
    }
  }
  return fehler;
}

// A page number above zero limits the output to that page; any other value gives the whole
// document.
std::string textDesPdf(const std::string& pdf, int seite) {
  const std::string seiten = seite > 0 ? " -f " + std::to_string(seite) + " -l " + std::to_string(seite) : "";
  int status = 0;
  std::string text = fuehreAus("pdftotext -layout" + seiten + " '" + pdf + "' -", pdf + ".txt", status);
  for (std::size_t pos = text.find("\xC2\xA0"); pos != std::string::npos; pos = text.find("\xC2\xA0", pos)) {
    text.replace(pos, 2, " ");
  }
  return text;
}

// Each line is split at its first colon only, so a time of day within a value stays whole. A key
// without a value is kept with empty text.
std::map<std::string, std::string> dokumentinfoDesPdf(const std::string& pdf) {
  int status = 0;
  std::istringstream zeilen(fuehreAus("pdfinfo -enc UTF-8 '" + pdf + "'", pdf + ".info", status));
  std::map<std::string, std::string> info;
  for (std::string zeile; std::getline(zeilen, zeile);) {
    const std::size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt == std::string::npos) continue;
    const std::size_t wert = zeile.find_first_not_of(' ', doppelpunkt + 1);
    info[zeile.substr(0, doppelpunkt)] = wert == std::string::npos ? std::string() : zeile.substr(wert);
  }
  return info;
}

// An empty result means that qpdf exited with zero. If it did not, its output is returned so that
// a failing assertion can show it.
std::string qpdfFehler(const std::string& pdf) {
  int status = 0;
  std::string ausgabe = fuehreAus("qpdf --check '" + pdf + "'", pdf + ".qpdf", status);
  return status == 0 ? std::string() : ausgabe;
}

// The second path is the prefix to which pdftoppm adds page number and extension, so the picture
// ends up beside the PDF. The ".ppm" file only catches messages and is removed again.
void ersteSeiteAlsBild(const std::string& pdf) {
  int status = 0;
  fuehreAus("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + pdf + "'", pdf + ".ppm", status);
}

// The iterator gets copies of name and value. An unknown field leaves the caller's pointer as it
// was, just as PrintDaten does.
bool FakePrintDaten::getDatenIteratorAb(const std::string& feld,
                                        std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) const {
  const auto it = werte.find(feld);
  if (it == werte.end()) return false;
  iterator = std::make_shared<OneFieldIterator>(it->first, it->second);
  return true;
}

print2::BaseIntrusivePtr<print2::DataItemDataField> makeField(
    const std::vector<std::pair<std::string, print2::VariableValue>>& properties) {
  // The item goes straight into a counting pointer that the data field then shares, so it lives on
  // after this function returns.
  print2::BaseIntrusivePtr<print2::AbstractDataItem> item(new print2::AbstractDataItem);
  for (const auto& [name, value] : properties) item->setProperty(name, value);
  return print2::BaseIntrusivePtr<print2::DataItemDataField>(new print2::DataItemDataField(item));
}

}  // namespace olva::printtest

/*
 * Turns measurements from the page description into positions and works out how much height
 * printed elements take. DruckPosition::parse reads a single measurement, and XMLHaruBasePlaceable
 * uses it for the spacing before and after an element. DruckZeile collects elements and derives
 * its height from their positions and sizes, descending into nested DruckZeile objects.
 */
#include "host/print/PrintElements.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace olva::print2 {

DruckPosition DruckPosition::parse(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) throw PrintException("Leere Positionsangabe", __FILE__, __LINE__);
  const char* start = text.c_str() + begin;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  // The number must be finite and reach to the end of the text: "12mm", "inf" and even "5 " with a
  // trailing blank throw.
  if (end == start || *end != '\0' || !std::isfinite(value)) {
    throw PrintException("Ungueltige Positionsangabe: " + text, __FILE__, __LINE__);
  }
  // The second member records an explicit sign: "+5" gives 5 and true, "5" gives 5 and false, "-3"
  // gives -3 and true.
  return DruckPosition{value, *start == '+' || *start == '-'};
}

DruckText::DruckText(DruckPosInfo position, std::string text, double schriftgroesse, int schriftart, bool fett,
                     bool kursiv, bool unterstrichen, int ausrichtung, bool umbruch, int rahmenart, int linienart,
                     std::string positionText, int farbe, int reserve)
    : DruckElement(std::move(position)),
      text_(std::move(text)),
      schriftgroesse_(schriftgroesse),
      schriftart_(schriftart),
      fett_(fett),
      kursiv_(kursiv),
      unterstrichen_(unterstrichen),
      ausrichtung_(ausrichtung),
      umbruch_(umbruch),
      rahmenart_(rahmenart),
      linienart_(linienart),
      positionText_(std::move(positionText)),
      farbe_(farbe),
      reserve_(reserve) {}

std::size_t DruckText::getZeilenanzahl() const {
  // A trailing newline opens a further line, so "a\n" counts 2, the same as "a\nb".
  return text_.empty() ? 0 : 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
}

DruckLinie::DruckLinie(DruckPosInfo position, double laenge, double linienbreite, int linienart, int winkel)
    : DruckElement(std::move(position)),
      laenge_(laenge),
      linienbreite_(linienbreite),
      linienart_(linienart),
      winkel_(winkel) {}

DruckRechteck::DruckRechteck(DruckPosInfo position, double breite, double hoehe, double linienbreite)
    : DruckElement(std::move(position)), hoehe_(hoehe), linienbreite_(linienbreite) {
  setBreite(breite);
}

// Both spacings hold the standard value until setAbstaende replaces them.
DruckZeile::DruckZeile(DruckPosInfo position, DruckPosition standard)
    : DruckElement(std::move(position)), standard_(standard), davor_(standard), danach_(standard) {}

void DruckZeile::add(BaseIntrusivePtr<DruckElement> element, bool) {
  // Null is not stored, because getHoehe dereferences the entries without a check.
  if (element) elements_.push_back(std::move(element));
}

void DruckZeile::setAbstaende(DruckPosition davor, DruckPosition danach) {
  davor_ = davor;
  danach_ = danach;
}

// The height is the largest y an element reaches, not the sum of the heights. A box at y 4 with
// height 12 ends at 16 and one at y 10 with height 10 at 20, which gives 20. No elements give 0.
double DruckZeile::getHoehe() const {
  double bottom = 0;
  for (const auto& element : elements_) {
    double y = element->getPosition().y;
    if (const auto* line = dynamic_cast<const DruckLinie*>(element.get())) {
      // Only at 90 does the length extend along y; at other angles the line counts with its y
      // position alone.
      if (line->getWinkel() == 90) y += line->getLaenge();
    } else if (const auto* text = dynamic_cast<const DruckText*>(element.get())) {
      y += static_cast<double>(text->getZeilenanzahl()) * DruckText::zeilenabstand(text->getSchriftgroesse());
    } else if (const auto* box = dynamic_cast<const DruckRechteck*>(element.get())) {
      y += box->getHoehe();
    } else if (const auto* zeile = dynamic_cast<const DruckZeile*>(element.get())) {
      // For a nested one at y 5 with 2 before, height 10 and 3 after, y becomes 20. A DruckZeile
      // must not contain itself, directly or through others, or this recursion would not end.
      y += zeile->getAbstandDavor().value + zeile->getHoehe() + zeile->getAbstandDanach().value;
    }
    bottom = std::max(bottom, y);
  }
  return bottom;
}

XMLHaruBasePlaceable::XMLHaruBasePlaceable(std::string elementName) : XMLConfigObject(std::move(elementName)) {
  XMLHaruBasePlaceable::registerParameters();
}

void XMLHaruBasePlaceable::registerParameters() {
  addAttributeParameter("name", ParameterKind::Text);
  addAttributeParameter("xpos", ParameterKind::Integer);
  addAttributeParameter("ypos", ParameterKind::Integer);
  addAttributeParameter("breite", ParameterKind::Integer);
  addAttributeParameter("hoehe", ParameterKind::Integer);
}

void XMLHaruBasePlaceable::getPrintCoordinates(OutputChannel&, const XMLConfigObject*, DruckPosInfo& position) const {
  // Preset because the results of getIntParameter are ignored: an attribute it does not fill in
  // leaves its coordinate at 0.
  int x = 0;
  int y = 0;
  getIntParameter("xpos", x);
  getIntParameter("ypos", y);
  position.modus = 1;
  position.x = x;
  position.y = y;
}

std::pair<DruckPosition, DruckPosition> XMLHaruBasePlaceable::getAbstaende() const {
  // A side without its attribute keeps 0 with the sign flag set, the same as parsing "+0". A
  // malformed text is not replaced by this default; the exception from parse reaches the caller.
  std::pair<DruckPosition, DruckPosition> spacing{{0, true}, {0, true}};
  std::string text;
  if (getTextParameter("abstandDavor", text)) spacing.first = DruckPosition::parse(text);
  if (getTextParameter("abstandDanach", text)) spacing.second = DruckPosition::parse(text);
  return spacing;
}

}  // namespace olva::print2

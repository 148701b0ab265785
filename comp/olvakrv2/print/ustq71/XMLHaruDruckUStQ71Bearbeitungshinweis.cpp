/*
 * Draws a framed note box and connects it to the page description. The XML element declares its
 * attributes in the constructor, and render reads them back by the same names and adds one box to
 * the container. The box builds itself completely in its constructor from lines and texts. Its
 * drawing helpers take coordinates relative to the box and add the fixed offset of 1 in both
 * directions themselves, so callers must not add it again.
 */
#include "comp/olvakrv2/print/ustq71/XMLHaruDruckUStQ71Bearbeitungshinweis.h"

#include "comp/olvakrv2/HostLogging.h"

namespace olva::ustq71 {

using krv2::LogLine;
using namespace print2;

namespace {

DruckPosInfo position(double x, double y) { return DruckPosInfo{std::string(), 1, x, y}; }

}  // namespace

// The outer frame is 176 by 40. A second frame covers its lower half from y 20, and a third cuts
// the note cell of width vermerkBreite out of that half's right end. With a width of 50 the cell
// starts at 126, and its text starts at 128 and is 46 wide, which leaves 2 on either side.
UStQ71Bearbeitungshinweis::UStQ71Bearbeitungshinweis(DruckPosInfo pos, const std::string& titel,
                                                     const std::string& zeile1, const std::string& zeile2,
                                                     const std::string& vermerk, int vermerkBreite)
    : DruckZeile(std::move(pos), DruckPosition{}) {
  setAbstaende(DruckPosition::parse("10"), DruckPosition::parse("2"));
  const double v = vermerkBreite;
  addRahmen(0, 0, kBoxBreite, 40);
  addRahmen(0, 20, kBoxBreite, 20);
  addRahmen(kBoxBreite - v, 20, v, 20);
  addText(2, 1, kBoxBreite - 4, kTitelGroesse, titel);
  addText(2, 8, kBoxBreite - 4, kTextGroesse, zeile1);
  addText(2, 14, kBoxBreite - 4, kTextGroesse, zeile2);
  addText(kBoxBreite - v + 2, 21, v - 4, kTextGroesse, vermerk);
}

// Draws four separate lines, so where two frames share an edge, as at the bottom of the box, the
// line is drawn twice in the same place.
void UStQ71Bearbeitungshinweis::addRahmen(double x, double y, double breite, double hoehe) {
  add(new DruckLinieWaagrecht(position(x + kOffsetX, y + kOffsetY), breite, kLinienbreite, 0), true);
  add(new DruckLinieWaagrecht(position(x + kOffsetX, y + hoehe + kOffsetY), breite, kLinienbreite, 0), true);
  add(new DruckLinieSenkrecht(position(x + kOffsetX, y + kOffsetY), hoehe, kLinienbreite, 0), true);
  add(new DruckLinieSenkrecht(position(x + breite + kOffsetX, y + kOffsetY), hoehe, kLinienbreite, 0), true);
}

void UStQ71Bearbeitungshinweis::addText(double x, double y, double breite, double groesse, const std::string& text) {
  // The element is held in a smart pointer because its width has to be set between creation and
  // handing it over.
  BaseIntrusivePtr<DruckText> element(new DruckText(position(x + kOffsetX, y + kOffsetY), text, groesse, 1, false,
                                                    false, false, 0, false, 0, 0, "0", 0, 0));
  element->setBreite(breite);
  add(element, true);
}

void UStQ71Bearbeitungshinweis::addKaestchen(double x, double y) {
  add(new DruckRechteck(position(x + kOffsetX, y + kOffsetY), 2, 2, kLinienbreite), true);
}

// The first text takes 3 units. The tick box follows at x + 3 and is 2 wide, so the label at x + 7
// keeps a gap of 2; without a tick box the label moves up to x + 3.
void UStQ71Bearbeitungshinweis::addBeschrifteteZeile(double x, double y, const std::string& text, bool mitKaestchen,
                                                     const std::string& beschriftung) {
  addText(x, y, 3, kTextGroesse, text);
  if (mitKaestchen) addKaestchen(x + 3, y);
  addText(mitKaestchen ? x + 7 : x + 3, y, 0, kTextGroesse, beschriftung);
}

// The names must match those that render asks for. The width is declared as an integer and read
// with getIntParameter, the others as text.
XMLHaruDruckUStQ71Bearbeitungshinweis::XMLHaruDruckUStQ71Bearbeitungshinweis()
    : XMLHaruBasePlaceable("XMLHaruDruckUStQ71Bearbeitungshinweis") {
  addAttributeParameter("titel", ParameterKind::Text);
  addAttributeParameter("textzeile1", ParameterKind::Text);
  addAttributeParameter("textzeile2", ParameterKind::Text);
  addAttributeParameter("vermerk", ParameterKind::Text);
  addAttributeParameter("breitevermerk", ParameterKind::Integer);
}

void XMLHaruDruckUStQ71Bearbeitungshinweis::render(OutputChannel& channel, DruckContainer& container,
                                                   const XMLConfigObject* node) {
  const krv2::ScopeTrace trace(krv2::kLogTrace, "olva::ustq71::XMLHaruDruckUStQ71Bearbeitungshinweis::render");
  DruckPosInfo koordinaten;
  getPrintCoordinates(channel, node, koordinaten);
  std::string titel;
  // Title and note width are required: if either is missing, an error is logged and no box is
  // added.
  if (!getTextParameter("titel", titel)) {
    LogLine(krv2::kLogError) << "Angaben zum Titel fuer die USt-Q71-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!";
    return;
  }
  int breite = 0;
  if (!getIntParameter("breitevermerk", breite)) {
    LogLine(krv2::kLogError)
        << "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt.";
    return;
  }
  // These three are optional; their return values are ignored and a missing one stays an empty
  // text.
  std::string zeile1, zeile2, vermerk;
  getTextParameter("textzeile1", zeile1);
  getTextParameter("textzeile2", zeile2);
  getTextParameter("vermerk", vermerk);
  int x = 0;
  getIntParameter("xpos", x);
  // The box sits at "xpos" horizontally, or at 0 without it, and at 0 vertically.
  container.add(new UStQ71Bearbeitungshinweis(DruckPosInfo{std::string(), 1, static_cast<double>(x), 0}, titel,
                                              zeile1, zeile2, vermerk, breite),
                true);
}

}  // namespace olva::ustq71

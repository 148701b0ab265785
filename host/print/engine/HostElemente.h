#pragma once

#include <string>

#include "host/print/PrintElements.h"
#include "host/print/engine/Kanal.h"

#pragma GCC visibility push(default)

namespace olva::print2::engine {

// The host's print elements, bound to element names by the page
// description's "registrierklasse". Positions and lengths are millimetres;
// x from the page's left edge, y from the top of the row being laid out.
// "ypos" written with a plus sign ("+2") places an element that far below
// what the row holds so far. Texts are the attribute "text" or the
// element's content; fonts are Helvetica ("fett" "ja": bold), "groesse" in
// points (8 when absent), "ausrichtung" "links", "mitte" or "rechts".
//
//   HaruDruckText        text in a box from xpos, "breite" wide (to the right
//                        edge of the page frame when absent), broken into at
//                        most "maxzeilen" lines
//   HaruDruckTextFrei    text on one line from xpos, shortened to "breite"
//                        or the page frame
//   HaruDruckSpalte      text in the column "spalte" (its position, width,
//                        alignment and font, each but the position may be
//                        given anew), broken into lines
//   HaruDruckSpalteDef   defines the column "name": xpos, breite,
//                        ausrichtung, groesse, fett, maxzeilen
//   HaruDruckLinie       line from (xpos, ypos), "laenge" long, "winkel" 0
//                        (to the right) or 90 (downwards), "staerke"
//   HaruDruckTrennlinie  line across the page frame at ypos
//   HaruTabellenZeile    line under columns: from the column "von" to the end
//                        of the column "bis", at ypos
//   HaruDruckRechteck    box at (xpos, ypos), breite by hoehe
//   HaruDruckZeile       the template "vorlageRef" (a vorlage or
//                        bedingtevorlage) laid out at (xpos, ypos)
//   HaruErstelleDokument document information: titel, autor, betreff
//   HaruLaufdatenbereich page frame: links, rechts, kopf (top of the
//                        header), oben and unten (the running data), fuss
//                        (top of the footer)
// An element that needs the engine's channel and gets another one, a
// column that is not defined and an attribute that is no number throw
// PrintException.
class XMLHaruElement : public XMLHaruBasePlaceable {
 public:
  explicit XMLHaruElement(std::string elementName);

 protected:
  Kanal& kanal(OutputChannel& channel) const;
  std::string text() const;
  double zahl(const char* name, double standard) const;
  bool fett(bool standard) const;
  int ausrichtung(int standard) const;
  // The element's y in the row: ypos, or below the row's content for "+n".
  double y(const DruckContainer& container) const;
  static void fuegeHinzu(DruckContainer& container, BaseIntrusivePtr<DruckElement> element);
  // The text from xpos, broken into lines within its width or shortened to one.
  void rendereText(OutputChannel& channel, DruckContainer& container, bool umbruch) const;
  // A text element of the lines, at (x, y).
  static BaseIntrusivePtr<DruckText> textElement(double x, double y, const std::string& zeilen, double groesse,
                                                 bool fett, int ausrichtung, double breite, bool umbruch);
};

class XMLHaruDruckText : public XMLHaruElement {
 public:
  XMLHaruDruckText() : XMLHaruElement("XMLHaruDruckText") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckTextFrei : public XMLHaruElement {
 public:
  XMLHaruDruckTextFrei() : XMLHaruElement("XMLHaruDruckTextFrei") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckSpalte : public XMLHaruElement {
 public:
  XMLHaruDruckSpalte() : XMLHaruElement("XMLHaruDruckSpalte") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckSpalteDef : public XMLHaruElement {
 public:
  XMLHaruDruckSpalteDef() : XMLHaruElement("XMLHaruDruckSpalteDef") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckLinie : public XMLHaruElement {
 public:
  XMLHaruDruckLinie() : XMLHaruElement("XMLHaruDruckLinie") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckTrennlinie : public XMLHaruElement {
 public:
  XMLHaruDruckTrennlinie() : XMLHaruElement("XMLHaruDruckTrennlinie") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruTabellenZeile : public XMLHaruElement {
 public:
  XMLHaruTabellenZeile() : XMLHaruElement("XMLHaruTabellenZeile") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckRechteck : public XMLHaruElement {
 public:
  XMLHaruDruckRechteck() : XMLHaruElement("XMLHaruDruckRechteck") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruDruckZeile : public XMLHaruElement {
 public:
  XMLHaruDruckZeile() : XMLHaruElement("XMLHaruDruckZeile") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruErstelleDokument : public XMLHaruElement {
 public:
  XMLHaruErstelleDokument() : XMLHaruElement("XMLHaruErstelleDokument") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

class XMLHaruLaufdatenbereich : public XMLHaruElement {
 public:
  XMLHaruLaufdatenbereich() : XMLHaruElement("XMLHaruLaufdatenbereich") {}
  void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) override;
};

}  // namespace olva::print2::engine

#pragma GCC visibility pop

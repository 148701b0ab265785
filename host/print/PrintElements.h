#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/print/PrintBase.h"
#include "host/print/XMLConfigObject.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// A position of the page description: a number of millimetres, relative to
// the current position when written with a sign or as a spacing.
struct DruckPosition {
  double value = 0;
  bool relative = false;
  // "10" and "+10" / "-2"; throws PrintException for a text that is no number.
  static DruckPosition parse(const std::string& text);
};

// Where an element goes: a page constraint (empty: any page), the position
// mode (1: relative to the enclosing element) and the coordinates.
struct DruckPosInfo {
  std::string seitenbedingung;
  int modus = 1;
  double x = 0;
  double y = 0;
};

// An element of the laid-out page.
class DruckElement : public BaseObject {
 public:
  explicit DruckElement(DruckPosInfo position) : position_(std::move(position)) {}
  const DruckPosInfo& getPosition() const { return position_; }
  double getBreite() const { return breite_; }
  void setBreite(double breite) { breite_ = breite; }

 private:
  DruckPosInfo position_;
  double breite_ = 0;
};

// Takes elements of the layout.
class DruckContainer {
 public:
  virtual ~DruckContainer() = default;
  virtual void add(BaseIntrusivePtr<DruckElement> element, bool owned) = 0;
};

class DruckText : public DruckElement {
 public:
  DruckText(DruckPosInfo position, std::string text, double schriftgroesse, int schriftart, bool fett, bool kursiv,
            bool unterstrichen, int ausrichtung, bool umbruch, int rahmenart, int linienart, std::string positionText,
            int farbe, int reserve);
  // The text; lines broken by the element itself are separated by '\n'.
  const std::string& getText() const { return text_; }
  double getSchriftgroesse() const { return schriftgroesse_; }
  int getSchriftart() const { return schriftart_; }
  bool isFett() const { return fett_; }
  // 0 left, 1 centred, 2 right within the width.
  int getAusrichtung() const { return ausrichtung_; }
  // Whether the layout may break the text into lines within its width.
  bool isUmbruch() const { return umbruch_; }
  std::size_t getZeilenanzahl() const;
  // Distance between two baselines of a text of this size, in millimetres.
  static double zeilenabstand(double schriftgroesse) { return schriftgroesse * kPunktInMm * 1.2; }
  static constexpr double kPunktInMm = 25.4 / 72;

 private:
  std::string text_;
  double schriftgroesse_;
  int schriftart_;
  bool fett_;
  bool kursiv_;
  bool unterstrichen_;
  int ausrichtung_;
  bool umbruch_;
  int rahmenart_;
  int linienart_;
  std::string positionText_;
  int farbe_;
  int reserve_;
};

// A straight line from its position, of a length, at an angle in degrees
// (0 to the right, 90 downwards).
class DruckLinie : public DruckElement {
 public:
  DruckLinie(DruckPosInfo position, double laenge, double linienbreite, int linienart, int winkel);
  double getLaenge() const { return laenge_; }
  double getLinienbreite() const { return linienbreite_; }
  int getLinienart() const { return linienart_; }
  int getWinkel() const { return winkel_; }

 private:
  double laenge_;
  double linienbreite_;
  int linienart_;
  int winkel_;
};

class DruckLinieWaagrecht : public DruckLinie {
 public:
  DruckLinieWaagrecht(DruckPosInfo position, double laenge, double linienbreite, int linienart)
      : DruckLinie(std::move(position), laenge, linienbreite, linienart, 0) {}
};

class DruckLinieSenkrecht : public DruckLinie {
 public:
  DruckLinieSenkrecht(DruckPosInfo position, double laenge, double linienbreite, int linienart)
      : DruckLinie(std::move(position), laenge, linienbreite, linienart, 90) {}
};

class DruckRechteck : public DruckElement {
 public:
  DruckRechteck(DruckPosInfo position, double breite, double hoehe, double linienbreite);
  double getHoehe() const { return hoehe_; }
  double getLinienbreite() const { return linienbreite_; }

 private:
  double hoehe_;
  double linienbreite_;
};

// A row of the layout: elements placed relative to it, with the spacing
// before and after it.
class DruckZeile : public DruckElement, public DruckContainer {
 public:
  DruckZeile(DruckPosInfo position, DruckPosition standard);
  void add(BaseIntrusivePtr<DruckElement> element, bool owned) override;
  void setAbstaende(DruckPosition davor, DruckPosition danach);
  const DruckPosition& getAbstandDavor() const { return davor_; }
  const DruckPosition& getAbstandDanach() const { return danach_; }
  const std::vector<BaseIntrusivePtr<DruckElement>>& getElements() const { return elements_; }
  // Lowest y of the elements (a line's end, the last line of a text).
  double getHoehe() const;

 private:
  DruckPosition standard_;
  DruckPosition davor_;
  DruckPosition danach_;
  std::vector<BaseIntrusivePtr<DruckElement>> elements_;
};

// Where a placeable element renders to; the engine's own.
class OutputChannel {
 public:
  virtual ~OutputChannel() = default;
  // The vertical position of the layout, in millimetres from the top margin.
  virtual double getCurrentY() const = 0;
};

// A print element of the page description with a position: the attributes
// "name", "xpos", "ypos", "breite" and "hoehe".
class XMLHaruBasePlaceable : public XMLConfigObject {
 public:
  explicit XMLHaruBasePlaceable(std::string elementName);
  virtual void registerParameters();
  virtual void render(OutputChannel& channel, DruckContainer& container, const XMLConfigObject* node) = 0;
  // xpos and ypos of the element (0 when unset), in position mode 1.
  virtual void getPrintCoordinates(OutputChannel& channel, const XMLConfigObject* node, DruckPosInfo& position) const;
  // The spacings "abstandDavor" and "abstandDanach" (0 when unset).
  virtual std::pair<DruckPosition, DruckPosition> getAbstaende() const;
};

}  // namespace olva::print2

#pragma GCC visibility pop

#pragma once

#include <string>

#include "host/print/PrintElements.h"

namespace olva::ustq71 {

// The framed processing note for the tax office: title, two text lines and
// the field for the control number in the lower right corner.
class UStQ71Bearbeitungshinweis : public print2::DruckZeile {
 public:
  static constexpr double kBoxBreite = 176;
  static constexpr double kOffsetX = 1;
  static constexpr double kOffsetY = 1;
  static constexpr double kTextGroesse = 6;
  static constexpr double kTitelGroesse = 8;
  static constexpr float kLinienbreite = 0.3f;

  UStQ71Bearbeitungshinweis(print2::DruckPosInfo position, const std::string& titel, const std::string& zeile1,
                            const std::string& zeile2, const std::string& vermerk, int vermerkBreite);

  // A tick box of 2 by 2 at the position.
  void addKaestchen(double x, double y);
  // A text of width 3, optionally a tick box behind it, and a second text.
  void addBeschrifteteZeile(double x, double y, const std::string& text, bool mitKaestchen,
                            const std::string& beschriftung);

 private:
  void addRahmen(double x, double y, double breite, double hoehe);
  void addText(double x, double y, double breite, double groesse, const std::string& text);
};

// The page-description element "HaruDruckUStQ71Bearbeitungshinweis": the
// attributes "titel", "textzeile1", "textzeile2", "vermerk" and
// "breitevermerk" besides the placeable ones.
class XMLHaruDruckUStQ71Bearbeitungshinweis : public print2::XMLHaruBasePlaceable {
 public:
  XMLHaruDruckUStQ71Bearbeitungshinweis();
  void render(print2::OutputChannel& channel, print2::DruckContainer& container,
              const print2::XMLConfigObject* node) override;
};

}  // namespace olva::ustq71

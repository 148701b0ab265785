/*
 * Renders the processing-note element into a collecting container and checks what arrives there. A
 * test hands its attributes to render() as strings, as a template would, and gets back the
 * elements added. With a title and a width that is one composite element, whose lines and texts
 * are then compared one by one. If either is missing nothing is added, and the log captured by the
 * base class has to name the reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comp/olvakrv2/print/ustq71/XMLHaruDruckUStQ71Bearbeitungshinweis.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::ustq71 {
namespace {

using namespace print2;

// Reports a fixed Y of 0, so the expected positions cannot depend on earlier output.
struct Kanal : OutputChannel {
  double getCurrentY() const override { return 0; }
};

// Keeps the elements in the order they are added and ignores the flag.
struct Sammler : DruckContainer {
  void add(BaseIntrusivePtr<DruckElement> element, bool) override { elemente.push_back(element); }
  std::vector<BaseIntrusivePtr<DruckElement>> elemente;
};

class ProcessingNoteTest : public printtest::LoggedTest {
 protected:
  // Attributes must be parsed before rendering, which takes its input from them. The returned
  // vector shares ownership through its intrusive pointers, so the elements outlive the local
  // container.
  std::vector<BaseIntrusivePtr<DruckElement>> render(const AttributeMap& attribute) {
    XMLHaruDruckUStQ71Bearbeitungshinweis element;
    element.parseInternalParameterMap(attribute);
    Kanal kanal;
    Sammler sammler;
    element.render(kanal, sammler, nullptr);
    return sammler.elemente;
  }
};

TEST_F(ProcessingNoteTest, GeometryOfTheBox) {
  const auto elemente = render({{"xpos", "13"},
                                {"titel", "Bearbeitungshinweis"},
                                {"textzeile1", "Zeile 1"},
                                {"textzeile2", "Zeile 2"},
                                {"vermerk", "Kontrollzahl und/oder Datenerfassungsvermerk"},
                                {"breitevermerk", "50"}});
  ASSERT_EQ(elemente.size(), 1u);
  const auto* zeile = dynamic_cast<const UStQ71Bearbeitungshinweis*>(elemente[0].get());
  ASSERT_NE(zeile, nullptr);
  // The 13 stays with the composite; the parts below have coordinates relative to it and start at
  // 1.
  EXPECT_DOUBLE_EQ(zeile->getPosition().x, 13);
  EXPECT_DOUBLE_EQ(zeile->getAbstandDavor().value, 10);
  EXPECT_DOUBLE_EQ(zeile->getAbstandDanach().value, 2);
  struct Linie {
    double x, y, laenge;
    int winkel;
  };
  std::vector<Linie> linien;
  std::vector<const DruckText*> texte;
  // Splits the parts by type. Both lists keep the drawing order, which the comparisons by index
  // below rely on.
  for (const auto& e : zeile->getElements()) {
    if (const auto* l = dynamic_cast<const DruckLinie*>(e.get())) {
      linien.push_back({l->getPosition().x, l->getPosition().y, l->getLaenge(), l->getWinkel()});
      // Compared as float, because 0.3 held in single precision is not equal to the double 0.3.
      EXPECT_FLOAT_EQ(static_cast<float>(l->getLinienbreite()), 0.3f);
    } else if (const auto* t = dynamic_cast<const DruckText*>(e.get())) {
      texte.push_back(t);
    }
  }
  ASSERT_EQ(linien.size(), 12u);
  // Each box is listed as top, bottom, left, right; angle 0 runs across and 90 downwards. The
  // outer box ends at 1 + 176 = 177 and 1 + 40 = 41. The note field is 50 wide as given by
  // breitevermerk, so it starts at 177 - 50 = 127.
  const Linie erwartet[] = {
      {1, 1, 176, 0},  {1, 41, 176, 0},   {1, 1, 40, 90},   {177, 1, 40, 90},  // outer box
      {1, 21, 176, 0}, {1, 41, 176, 0},   {1, 21, 20, 90},  {177, 21, 20, 90},  // lower half
      {127, 21, 50, 0}, {127, 41, 50, 0}, {127, 21, 20, 90}, {177, 21, 20, 90},  // note field
  };
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_DOUBLE_EQ(linien[i].x, erwartet[i].x) << i;
    EXPECT_DOUBLE_EQ(linien[i].y, erwartet[i].y) << i;
    EXPECT_DOUBLE_EQ(linien[i].laenge, erwartet[i].laenge) << i;
    EXPECT_EQ(linien[i].winkel, erwartet[i].winkel) << i;
  }
  ASSERT_EQ(texte.size(), 4u);
  EXPECT_EQ(texte[0]->getText(), "Bearbeitungshinweis");
  EXPECT_DOUBLE_EQ(texte[0]->getSchriftgroesse(), 8);
  EXPECT_DOUBLE_EQ(texte[0]->getPosition().x, 3);
  // Two units of margin on both sides: 176 - 4 = 172 here, and 50 - 4 = 46 for the note text.
  EXPECT_DOUBLE_EQ(texte[0]->getBreite(), 172);
  EXPECT_DOUBLE_EQ(texte[1]->getPosition().y, 9);
  EXPECT_DOUBLE_EQ(texte[2]->getPosition().y, 15);
  EXPECT_DOUBLE_EQ(texte[2]->getSchriftgroesse(), 6);
  EXPECT_DOUBLE_EQ(texte[3]->getPosition().x, 129);  // 128 before the offset
  EXPECT_DOUBLE_EQ(texte[3]->getPosition().y, 22);
  EXPECT_DOUBLE_EQ(texte[3]->getBreite(), 46);
}

TEST_F(ProcessingNoteTest, MissingTitleOrWidthAddsNothing) {
  EXPECT_TRUE(render({{"breitevermerk", "50"}, {"textzeile1", "x"}, {"vermerk", "v"}}).empty());
  // lines() empties the recording, so each comparison sees the errors of its own render() call and
  // also proves that there is just one.
  EXPECT_EQ(linesAt(lines(), 4), std::vector<std::string>{
                                     "Angaben zum Titel fuer die USt-Q71-Bearbeitungsbox fehlt - Ausgabe wird ignoriert!"});
  EXPECT_TRUE(render({{"titel", "T"}}).empty());
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>{
                "Breite fuer die Box des Datenverfassungsmerks des Bearbeitungshinweises ist nicht gesetzt."});
  // Text lines and note are optional; title and width are enough for the box.
  const auto ohneZeilen = render({{"titel", "T"}, {"breitevermerk", "40"}});
  ASSERT_EQ(ohneZeilen.size(), 1u);
}

}  // namespace
}  // namespace olva::ustq71

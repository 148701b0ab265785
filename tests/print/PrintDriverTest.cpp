/*
 * Checks the print driver that runs the engine once per data block, the registration of the print
 * classes and the choice of the page description. For the driver, a fake transfer supplies
 * numbered blocks and an output path, and a recording engine notes what it receives and returns or
 * throws as configured. The page description tests compress a small template themselves and vary
 * the host settings to see which source wins.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "comp/olvakrv2/PrintUtils.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/print/Druckklassen.h"
#include "host/print/Components.h"
#include "host/print/PrintElements.h"
#include "tests/print/PrintTestSupport.h"

namespace olva::krv2 {
namespace {

using namespace plugin2::iface;
using printtest::FakeControlData;

// Owns the list of blocks. Tickets count from one while block indices count from zero, so block 1
// carries ticket "T2".
class FakeTransfer : public ITransferData {
 public:
  explicit FakeTransfer(std::size_t bloecke) {
    auto liste = std::make_unique<KRVNutzdatenListe>();
    for (std::size_t i = 0; i < bloecke; ++i) {
      auto block = std::make_unique<KRVDaten>();
      block->setNutzdatenTicket("T" + std::to_string(i + 1));
      liste->add(std::move(block));
    }
    nutzdaten_ = std::move(liste);
  }
  const std::string& getXml() const override { return xml_; }
  void setDatenTeil(std::size_t, std::size_t) override {}
  // Replaces the whole list; a test passes null here to get a transfer without any list.
  void setNutzdaten(std::unique_ptr<INutzdaten> nutzdaten) override { nutzdaten_ = std::move(nutzdaten); }
  INutzdaten* getNutzdaten() const override { return nutzdaten_.get(); }
  void setXml(const std::string& xml) override { xml_ = xml; }
  IControlData* getControlData() const override { return &control; }

  // Mutable because getControlData is const yet returns a pointer through which the settings can
  // be changed.
  mutable FakeControlData control;

 private:
  std::string xml_;
  std::unique_ptr<INutzdaten> nutzdaten_;
};

struct Aufruf {
  int block;
  int anzahl;
  std::string ausgabe;
  bool mehrere;
};

// Records each run; answers the configured code for a block, or throws.
class RecordingEngine : public IPrintEngine {
 public:
  // The call is recorded before the configured failure takes effect, so a block that throws or
  // returns an error is counted as well.
  int run(ITransferData*, IPrintDaten* daten, print2::ObjectFactory&, const ProcessingInfoList&, const std::string&,
          bool mehrere, int, int) override {
    aufrufe.push_back({daten->getNutzdatenblockIndex(), daten->getAnzahlNutzdatenbloecke(),
                       daten->getAusgabedateiname(), mehrere});
    if (daten->getNutzdatenblockIndex() == werfenBei) throw std::runtime_error("Seitenbeschreibung kaputt");
    return daten->getNutzdatenblockIndex() == fehlerBei ? fehlerCode : 0;
  }
  std::vector<Aufruf> aufrufe;
  // Block indices start at 0, so -1 matches no block and the engine succeeds until a test sets
  // another value.
  int fehlerBei = -1;
  int fehlerCode = 0;
  int werfenBei = -1;
};

class PrintDriverTest : public printtest::LoggedTest {
 protected:
  // The engine outlives the single call, so its recorded calls add up when a test prints several
  // transfers.
  int drucke(FakeTransfer& transfer, bool nurErster = false) {
    print2::ObjectFactory factory;
    return PrintUtils::printNutzdaten(nullptr, &transfer, &engine_, factory, nullptr, {}, "<olvaprint/>", nullptr,
                                      nurErster, 0);
  }
  RecordingEngine engine_;
};

// The list is compared as a whole and in registration order, so a class added, removed or moved in
// the registration needs the same change here.
TEST(DruckklassenTest, TwentyClassesInOrderEachCreatingFreshObjects) {
  print2::ObjectFactory factory;
  print2::registriereDruckklassen(factory);
  const std::vector<std::string> erwartet{
      "PropertyPublisherAttendant", "UStQ71GenericIteratorAttendant", "ErklIteratorAttendant", "UStQ71Vorbereitung",
      "XMLHaruDruckUStQ71Bearbeitungshinweis", "Bedingung_nichtFuerFABestimmt", "Bedingung_istVorschau",
      "Bedingung_hatKennzahl_istSachbereichswechsel", "Bedingung_hatKennzahl_istErstesFeld",
      "Bedingung_hatKennzahl_keinSachbereichswechsel", "Bedingung_hatMZI_1", "Bedingung_hatMZI_1_istSachbereichswechsel",
      "Bedingung_hatUSB", "Bedingung_hatUSB_hatKennzahl", "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
      "Bedingung_mitSendAuthVersendet", "Bedingung_istFZDoderKEeU", "BlockVariableAttendant",
      "Bedingung_hatHilfsspalte", "Bedingung_hatKennzahl"};
  EXPECT_EQ(factory.getClassNames(), erwartet);
  for (const auto& name : erwartet) {
    const auto a = factory.create(name);
    const auto b = factory.create(name);
    ASSERT_TRUE(a && b) << name;
    EXPECT_NE(a.get(), b.get()) << name;
  }
  // One class of each kind is cast to its base type, since the factory itself only hands out the
  // common base object. The casts are merely tested for null; the pointers must not be kept,
  // because the temporary reference releases the object.
  EXPECT_TRUE(dynamic_cast<print2::IteratorAttendant*>(factory.create("BlockVariableAttendant").get()));
  EXPECT_TRUE(dynamic_cast<print2::FormatFixationExternalClass*>(factory.create("UStQ71Vorbereitung").get()));
  EXPECT_TRUE(dynamic_cast<print2::FormatConditionalAssignmentPredicate*>(factory.create("Bedingung_hatUSB").get()));
  EXPECT_TRUE(dynamic_cast<print2::XMLHaruBasePlaceable*>(
      factory.create("XMLHaruDruckUStQ71Bearbeitungshinweis").get()));
  EXPECT_FALSE(factory.create("Bedingung_istWahr"));
}

// With several blocks the ticket goes between file name and extension, so "/out/ust.pdf" becomes
// "/out/ust_T2.pdf" for the second one. Without it the blocks would share a single output path.
TEST_F(PrintDriverTest, EveryBlockIsPrintedToItsOwnFile) {
  FakeTransfer transfer(3);
  transfer.control.outputPath = "/out/ust.pdf";
  EXPECT_EQ(drucke(transfer), 0);
  ASSERT_EQ(engine_.aufrufe.size(), 3u);
  EXPECT_EQ(engine_.aufrufe[1].ausgabe, "/out/ust_T2.pdf");
  EXPECT_EQ(engine_.aufrufe[2].anzahl, 3);
  EXPECT_TRUE(engine_.aufrufe[0].mehrere);
  EXPECT_EQ(linesAt(lines(), 2).back(), "Beende PDF-Erstellung: Keine Fehler");
}

// Block 1 returns 7, so the engine sees blocks 0 and 1 but not block 2, and the engine's code is
// passed on unchanged as the result.
TEST_F(PrintDriverTest, TheFirstFailingBlockEndsThePrint) {
  FakeTransfer transfer(3);
  engine_.fehlerBei = 1;
  engine_.fehlerCode = 7;
  EXPECT_EQ(drucke(transfer), 7);
  EXPECT_EQ(engine_.aufrufe.size(), 2u);
  EXPECT_EQ(linesAt(lines(), 4), std::vector<std::string>{"Aufruf der PDF-Erstellung ist gescheitert, Fehlercode = 7"});
}

// The engine is told that there is one block, not five, and that there are not several. The path
// therefore gets no ticket and is passed on exactly as configured, "%t" included.
TEST_F(PrintDriverTest, OnlyTheFirstBlockWhenAskedAndASingleBlockKeepsThePath) {
  FakeTransfer transfer(5);
  transfer.control.outputPath = "/out/%t.pdf";
  EXPECT_EQ(drucke(transfer, true), 0);
  ASSERT_EQ(engine_.aufrufe.size(), 1u);
  EXPECT_FALSE(engine_.aufrufe[0].mehrere);
  EXPECT_EQ(engine_.aufrufe[0].anzahl, 1);
  EXPECT_EQ(engine_.aufrufe[0].ausgabe, "/out/%t.pdf");
  EXPECT_EQ(linesAt(lines(), 2).front(), "Druck erfolgt nur fuer den ersten von 5 Nutzdatenbloecken");
}

// An exception from the engine does not leave the driver; its text is logged and the caller gets a
// fixed code. A transfer without a list ends with the same code, but with its own message.
TEST_F(PrintDriverTest, FailuresBecomeTheRuntimeErrorCode) {
  FakeTransfer werfen(2);
  engine_.werfenBei = 0;
  EXPECT_EQ(drucke(werfen), 610001001);
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>{"Es wurde eine Ausnahme beim Druck erzeugt und gefangen: Seitenbeschreibung kaputt"});

  FakeTransfer ohneListe(0);
  ohneListe.setNutzdaten(nullptr);
  EXPECT_EQ(drucke(ohneListe), 610001001);
  EXPECT_EQ(linesAt(lines(), 4), std::vector<std::string>{"Keine Nutzdaten vorhanden"});

  FakeTransfer boeserTicket(2);
  dynamic_cast<KRVNutzdatenListe*>(boeserTicket.getNutzdaten())->getNutzdatenblock(1).setNutzdatenTicket("../x");
  boeserTicket.control.outputPath = "/out/ust.pdf";
  EXPECT_EQ(drucke(boeserTicket), 610001001);
  EXPECT_EQ(engine_.aufrufe.size(), 2u);  // block 0 of this transfer only

  // An empty list differs from a missing one: there is nothing to print, and that counts as
  // success.
  FakeTransfer leer(0);
  EXPECT_EQ(drucke(leer), 0);
}

class PageDescriptionTest : public printtest::LoggedTest {
 protected:
  PageDescriptionTest() {
    eingebaut_ = "<?xml version=\"1.0\"?><olvaprint template=\"ust\"/>";
    // compressBound gives the upper limit for the buffer. compress then overwrites laenge with the
    // size really used, and the second resize cuts the unused tail off.
    uLongf laenge = compressBound(eingebaut_.size());
    komprimiert_.resize(laenge);
    compress(komprimiert_.data(), &laenge, reinterpret_cast<const Bytef*>(eingebaut_.data()), eingebaut_.size());
    komprimiert_.resize(laenge);
  }
  // The uncompressed size is passed along because a zlib stream does not record it.
  bool seite(std::string& text) {
    return PrintUtils::getPageDescription(nullptr, komprimiert_.data(), komprimiert_.size(), eingebaut_.size(), text);
  }
  std::string eingebaut_;
  std::vector<unsigned char> komprimiert_;
};

// Walks through the sources in turn: no setting gives the built-in template, a setting holding XML
// is used as the text itself, and the path of an existing file is replaced by that file's content.
TEST_F(PageDescriptionTest, SettingXmlSettingFileOrBuiltIn) {
  std::string text;
  EXPECT_TRUE(seite(text));
  EXPECT_EQ(text, eingebaut_);

  auto& einstellungen = subhost::SubstituteHost::instance().settings();
  einstellungen.set(kDruckvorlageEinstellung, "<?xml version=\"1.0\"?><eigene/>");
  EXPECT_TRUE(seite(text));
  EXPECT_EQ(text, "<?xml version=\"1.0\"?><eigene/>");

  // The process id keeps test runs going on at the same time from sharing the file.
  const auto datei =
      std::filesystem::temp_directory_path() / ("print_vorlage_test_" + std::to_string(::getpid()) + ".xml");
  // The temporary stream is closed at the end of this statement, so the content is on disk before
  // it is read back.
  std::ofstream(datei) << "<olvaprint datei=\"ja\"/>";
  einstellungen.set(kDruckvorlageEinstellung, datei.string());
  EXPECT_TRUE(seite(text));
  EXPECT_EQ(text, "<olvaprint datei=\"ja\"/>");
  std::filesystem::remove(datei);

  einstellungen.set(kDruckvorlageEinstellung, "/gibt/es/nicht.xml");
  EXPECT_TRUE(seite(text));
  EXPECT_EQ(text, "/gibt/es/nicht.xml");  // handed on unchanged
}

// Missing settings are logged but are no failure, since the built-in template can still be
// unpacked.
TEST_F(PageDescriptionTest, WithoutSettingsTheBuiltInTemplateIsUsed) {
  subhost::SubstituteHost::instance().withholdFactory(kFactorySettings);
  std::string text;
  EXPECT_TRUE(seite(text));
  EXPECT_EQ(text, eingebaut_);
  EXPECT_EQ(linesAt(lines(), 4),
            std::vector<std::string>{"Factory fuer Olva-Einstellungen koennen nicht instanziiert werden"});
  // Inverts a byte behind the two-byte zlib header, in the compressed data itself. With no other
  // source left, the unpacking error makes the whole call fail.
  komprimiert_[3] ^= 0xff;
  EXPECT_FALSE(seite(text));
  EXPECT_EQ(makeDruckvorlageInformation("2022_q71.xml", "15.0"), "2022_q71.xml*15.0");
}

}  // namespace
}  // namespace olva::krv2

// The sample payloads under examples/ through the form's own kXML reader, the
// formal check against the form's field table and the form's kXML writer:
// every value is read as a field of the form, the faulty sample gives exactly
// its formal errors, and writing the values back gives the compact form of
// the sample.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "runtime/formal/CheckCommand.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/foundation/IXMLWriter.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/XercesEnvironment.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

// Binary mode keeps the line ends of the sample as they are on disk. A file that cannot be opened
// gives an empty string, which the test rejects before it reads anything.
std::string beispiel(const std::string& name) {
  std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sample without the white space between its elements.
std::string kompakt(const std::string& xml) {
  // Matches white space only when it lies directly between two tags, so blanks at the edge of a
  // value, as in "> Firma<", stay for the formal check and the comparison. It is static so that
  // the pattern is built once.
  static const std::regex zwischenraum(">\\s+<");
  // The pattern cannot reach white space after the last tag, since no "<" follows it; the loop
  // below removes that part.
  std::string ohne = std::regex_replace(xml, zwischenraum, "><");
  while (!ohne.empty() && std::isspace(static_cast<unsigned char>(ohne.back()))) ohne.pop_back();
  return ohne;
}

struct Gelesen {
  krv_test::SteuerungsInformation steuerung;
  krv_test::ListDaten daten;
  std::vector<XMLReadError> fehler;
};

// Returns void and fills a parameter because ASSERT_NE can only leave a void function. After a
// failed assertion the caller still runs on, with an empty result that its own size check stops.
void lies(const std::string& nutzdaten, Gelesen& gelesen) {
  const auto* reader = boost::any_cast<const IXMLReader*>(Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
  ASSERT_NE(reader, nullptr);
  reader->read(nutzdaten, XMLReadTargets{&gelesen.steuerung, &gelesen.daten, nullptr, nullptr, nullptr}, nullptr,
               gelesen.fehler);
}

// Without a writer the result is the empty string, so the comparison with the sample fails instead
// of a null pointer being called.
std::string schreibe(const IDaten& daten) {
  const auto* writer = boost::any_cast<const IXMLWriter*>(Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLWriter));
  std::string out;
  if (writer != nullptr) writer->write(out, daten, nullptr, nullptr, XMLWriterModus(), nullptr);
  return out;
}

// The cast is to a reference, so an instance of another type throws std::bad_cast here rather than
// giving a null pointer.
const IMetaDataValidierung& metaDaten() {
  return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()).getMetaDataValidierung();
}

using Befund = std::pair<std::string, std::string>;  // field id, error key

// Runs only the formal check and reduces its entries to a set, so the order of the entries does
// not matter and the same error reported twice for one field counts once. The EXPECT lines do not
// stop the loop, so one odd entry still leaves the complete set for comparison.
std::set<Befund> formaleFehler(IDaten& daten) {
  LoggerImpl logger;
  CheckCommand pruefung(nullptr, metaDaten(), logger, daten);
  ErgebnisFacade ergebnis;
  pruefung.checkFormal(ergebnis);
  std::set<Befund> befunde;
  for (const ErgebnisEintrag& e : ergebnis.getEintraege()) {
    EXPECT_EQ(e.art, ErgebnisEintrag::FEHLER);
    EXPECT_EQ(e.regelPfad, "formalePruefung");
    befunde.emplace(metaDaten().getFeldName(e.identifier.getName()), e.regelNummer);
  }
  return befunde;
}

struct Beispiel {
  const char* datei;
  std::set<Befund> fehler;
};

// GoogleTest prints the parameter of a failed case through this operator. It has to stay in the
// namespace of the type to be found.
std::ostream& operator<<(std::ostream& out, const Beispiel& beispiel) { return out << beispiel.datei; }

// "USt2A_2022_formale_fehler.xml" is named "formale_fehler".
std::string beispielName(const ::testing::TestParamInfo<Beispiel>& info) {
  // Cutting at the first dot gives "USt2A_2022_formale_fehler"; the last "2022_" starts at 6, so
  // the name begins at 6 + 5 = 11. A new sample file needs "2022_" in its name, and the rest may
  // hold only letters, digits and underscores to be a valid test name.
  std::string name = info.param.datei;
  name = name.substr(0, name.find('.'));
  return name.substr(name.rfind("2022_") + 5);
}

// An empty set means that the sample must pass without a single formal error.
const Beispiel BEISPIELE[] = {
    {"USt2A_2022_vollstaendig.xml", {}},
    {"USt2A_2022_formale_fehler.xml",
     {{"E3000901", "fuehrendesBlank"},
      {"E3001101", "ZeichenNichtImZeichensatz"},
      {"E3001301", "feldLeer"},
      {"E3002203", "stringFalschesMuster"},
      {"E3003304", "zahlOhneDezimalTrenner"},
      {"E3004401", "zahlHatDezimalTrenner"},
      {"E3006201", "zahlHatUngueltigeZeichen"},
      {"E3300204", "zahlMitPlus"},
      {"Zeitraum", "stringZuKurz"},
      {"AbsPlz", "stringFalschesMuster"}}},
};

class BeispielRundreise : public ::testing::TestWithParam<Beispiel> {};

TEST_P(BeispielRundreise, ReadCheckedAndWrittenBack) {
  const std::string nutzdaten = beispiel(GetParam().datei);
  ASSERT_FALSE(nutzdaten.empty());
  Gelesen gelesen;
  lies(nutzdaten, gelesen);
  EXPECT_TRUE(gelesen.fehler.empty());
  EXPECT_EQ(gelesen.steuerung.version, "2022");
  // Stops a nearly empty result here; the loop below would otherwise pass without having checked
  // much.
  ASSERT_GT(gelesen.daten.entries().size(), 50u);

  const IMetaDataValidierung& meta =
      dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()).getMetaDataValidierung();
  for (const auto& [identifier, wert] : gelesen.daten.entries()) {
    EXPECT_TRUE(meta.isFeld(identifier.getName())) << identifier.getName();
    // An identifier must carry exactly one index for each level its field has in the meta data.
    EXPECT_EQ(identifier.getIndices().size(), meta.getMaxIndices(meta.getMetaFeld(identifier.getName())).size())
        << identifier.getName();
  }
  // Comparing whole sets catches both a missing error and an additional one.
  EXPECT_EQ(formaleFehler(gelesen.daten), GetParam().fehler);
  // This holds for the faulty sample too: its wrong values must come back unchanged, neither
  // corrected nor dropped.
  EXPECT_EQ(schreibe(gelesen.daten), kompakt(nutzdaten));
}

INSTANTIATE_TEST_SUITE_P(Beispiele, BeispielRundreise, ::testing::ValuesIn(BEISPIELE), beispielName);

}  // namespace

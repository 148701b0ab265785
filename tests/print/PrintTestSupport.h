#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/api/SubstituteHost.h"
#include "host/print/DataSet.h"
#include "host/print/IPrintDaten.h"

namespace olva::printtest {

// Records the host log for the test.
class LoggedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    subhost::SubstituteHost::instance().reset();
    subhost::SubstituteHost::instance().log().setMinimumLevel(0);
    subhost::SubstituteHost::instance().log().startRecording();
  }
  void TearDown() override { subhost::SubstituteHost::instance().reset(); }

  // The lines logged since the last call; recording goes on.
  static std::vector<subhost::LoggedLine> lines() {
    auto& log = subhost::SubstituteHost::instance().log();
    auto taken = log.takeRecording();
    log.startRecording();
    return taken;
  }
  // The texts logged at the level.
  static std::vector<std::string> linesAt(const std::vector<subhost::LoggedLine>& logged, int level) {
    std::vector<std::string> texts;
    for (const auto& line : logged) {
      if (line.level == level) texts.push_back(line.text);
    }
    return texts;
  }
};

// Tax-number definitions that answer from tables.
class FakeDefinitionen : public plugin2::iface::IHostStNrDefinitionen {
 public:
  std::map<std::string, std::string> laenderformat;
  std::map<std::string, std::string> bescheidEWAz;
  std::map<std::string, std::pair<std::string, std::string>> finanzamtNamen;

  plugin2::iface::IHostFormatierung* getFormatierung(int) const override { return nullptr; }
  bool isBufaNummer(int) const override { return false; }
  plugin2::iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int, int, int) const override {
    return nullptr;
  }
  std::string getLandeskuerzel(int) const override { return {}; }
  plugin2::iface::Negativmuster getNummernliste(int) const override { return {}; }
  bool isLandeskuerzel(const std::string&) const override { return false; }
  bool isEWAzNummer(int) const override { return false; }
  std::vector<std::string> getTeleNummerSperrliste() const override { return {}; }
  int toLaenderformat(const std::string& stnr, std::string& out) const override {
    return answer(laenderformat, stnr, out);
  }
  int getFinanzamtName(const std::string& bufa, std::string& zeile1, std::string& zeile2, std::string&,
                       std::string&, std::string&, int) const override {
    const auto it = finanzamtNamen.find(bufa);
    if (it == finanzamtNamen.end()) return 1;
    zeile1 = it->second.first;
    zeile2 = it->second.second;
    return 0;
  }
  int convertToBescheidEWAz(const std::string& az, std::string& out) const override {
    return answer(bescheidEWAz, az, out);
  }

 private:
  static int answer(const std::map<std::string, std::string>& table, const std::string& key, std::string& out) {
    const auto it = table.find(key);
    if (it == table.end()) return 1;
    out = it->second;
    return 0;
  }
};

class FakeTransferParameters : public plugin2::iface::IHostTransferParameters {
 public:
  std::string testmerker;
  bool authentifiziert = false;
  std::string herstellerId = "74931";
  std::string versandart;
  std::string uebermittlungszeitpunkt;
  std::string hashcode;
  std::string ausgabenamenTeil;

  std::string getTestmerker() const override { return testmerker; }
  bool isAuthenticated() const override { return authentifiziert; }
  std::string getHerstellerId() const override { return herstellerId; }
  std::string getVersandart() const override { return versandart; }
  std::string getUebermittlungszeitpunkt() const override { return uebermittlungszeitpunkt; }
  std::string getHashcode() const override { return hashcode; }
  std::string getAusgabenamenTeil() const override { return ausgabenamenTeil; }
};

class FakeControlData : public plugin2::iface::IControlData {
 public:
  FakeTransferParameters parameter;
  bool vorschau = false;
  bool ohneDokumenttyp = false;
  std::string fusstext;
  std::string outputPath;
  int bufferOutput = 0;

  bool isPrintRequested() const override { return true; }
  int getBufferOutput() const override { return bufferOutput; }
  std::string getOutputPath() const override { return outputPath; }
  bool isFullRun() const override { return true; }
  bool isHintRun() const override { return false; }
  bool isTestCase() const override { return false; }
  bool isApprovalRequired() const override { return false; }
  bool isVorschau() const override { return vorschau; }
  bool isOhneDokumenttyp() const override { return ohneDokumenttyp; }
  std::string getFusstext() const override { return fusstext; }
  plugin2::iface::IHostTransferParameters* getTransferParameters() const override {
    return const_cast<FakeTransferParameters*>(&parameter);
  }
  plugin2::iface::IHostTransferHeader* getTransferHeader() const override { return nullptr; }
};

// Print data answering from tables: values by field path (first instance),
// enumeration texts by (field, key); the iterator runs over the instances.
class FakePrintDaten : public plugin2::iface::IPrintDaten {
 public:
  struct Instanz {
    std::string name;
    std::vector<int> indices;
    int ersterIndex;
    std::string wert;
  };
  std::map<std::string, std::string> werte;
  std::vector<Instanz> instanzen;
  std::string ausgabedatei;
  std::map<std::pair<std::string, std::string>, std::string> enumerationTexte;
  const plugin2::iface::IHostStNrDefinitionen* definitionen = nullptr;
  plugin2::iface::IControlData* controlData = nullptr;
  plugin2::iface::INutzdatenblock* block = nullptr;
  bool a12dv = true;
  int status = 0;

  std::string getWert(const plugin2::iface::IPrintIdentifier& id) const override { return wert(id.getName()); }
  plugin2::iface::IPrintDatenIterator* getDatenIterator() const override;
  std::string getVollstaendigeKennung(const plugin2::iface::IPrintIdentifier& id) const override {
    return id.getName();
  }
  std::string getKennzahl(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  std::string getFeldtyp(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  std::string getSachbereich(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  std::string getEnumerationText(const std::string& feld, const std::string& key) const override {
    const auto it = enumerationTexte.find({feld, key});
    return it == enumerationTexte.end() ? key : it->second;
  }
  std::string getSonderdruck(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  std::string getFormat(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  int getNachkommastellen(const plugin2::iface::IPrintIdentifier&) const override { return -1; }
  std::string getRabeReferenzId(const plugin2::iface::IPrintIdentifier&) const override { return {}; }
  bool getFlagA() const override { return false; }
  bool getFlagB() const override { return false; }
  bool istA12DV() const override { return a12dv; }
  bool hatRabeDaten() const override { return false; }
  plugin2::iface::IControlData* getControlData() const override { return controlData; }
  const plugin2::iface::IHostStNrDefinitionen* getDefinitionen() const override { return definitionen; }
  plugin2::iface::INutzdatenblock* getNutzdatenblock() const override { return block; }
  bool getDatenIteratorAb(const std::string& feld,
                          std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) const override;
  bool hatFeld(const std::string& feld) const override { return werte.count(feld) != 0; }
  bool getPfadName(const std::string& feld, std::string& pfad) const override {
    pfad = feld;
    return true;
  }
  int getNutzdatenblockIndex() const override { return 0; }
  int getAnzahlNutzdatenbloecke() const override { return 1; }
  std::string getAusgabedateiname() const override { return ausgabedatei; }
  void setStatus(int s) override { status = s; }
  std::string getEindeutigenWert(const std::string& feld) const override { return wert(feld); }

 private:
  std::string wert(const std::string& feld) const {
    const auto it = werte.find(feld);
    return it == werte.end() ? std::string() : it->second;
  }
};

// A data-set service whose fields carry further properties by field id.
class FakeDataSetService : public print2::DataSetServiceOlvaDataImpl {
 public:
  using DataSetServiceOlvaDataImpl::DataSetServiceOlvaDataImpl;
  using DataSetServiceOlvaDataImpl::getDataField;
  std::map<std::string, print2::BaseIntrusivePtr<print2::DataItemDataField>> felder;

  print2::BaseIntrusivePtr<print2::DataItemDataField> getDataField(const std::string& feldId) const override {
    const auto it = felder.find(feldId);
    return it != felder.end() ? it->second : DataSetServiceOlvaDataImpl::getDataField(feldId);
  }
};

// A word of a PDF as pdftotext places it (points, from the top left corner
// of its page, pages from 1).
struct Wort {
  int seite;
  double x1, y1, x2, y2;
  std::string text;
};
std::vector<Wort> woerterDesPdf(const std::string& pdf);
// Words that reach past the page's text frame (15 to 195 mm across, inside
// the page downwards) or overlap another word, one line each.
std::vector<std::string> layoutFehler(const std::vector<Wort>& woerter);
// The text of the PDF (one page of it, from 1, or all) as pdftotext -layout
// lays it out; no-break spaces become blanks.
std::string textDesPdf(const std::string& pdf, int seite = 0);
// The document information of the PDF as pdfinfo reads it ("Author" to its
// value, in UTF-8).
std::map<std::string, std::string> dokumentinfoDesPdf(const std::string& pdf);
// qpdf --check of the file; empty when it passes, else its output.
std::string qpdfFehler(const std::string& pdf);
// The first page as a PNG next to the PDF (same name, "-1.png").
void ersteSeiteAlsBild(const std::string& pdf);
constexpr double kPunkteProMm = 72.0 / 25.4;

// A data item field with these text properties (name, value).
print2::BaseIntrusivePtr<print2::DataItemDataField> makeField(
    const std::vector<std::pair<std::string, print2::VariableValue>>& properties);

}  // namespace olva::printtest

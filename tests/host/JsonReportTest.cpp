// The JSON report, written a piece at a time, is byte for byte what the JSON
// library writes for the same content (its dump with an indent of 2, invalid
// UTF-8 replaced, a final line feed), for reports with and without documents,
// findings, context pairs and texts that need escaping.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/cli/Reports.h"

namespace olva::subhost {
namespace {

std::string written(const std::vector<DocumentReport>& documents, int exitCode) {
  std::string text;
  writeJsonReport(documents, exitCode, [&text](std::string_view piece) { text.append(piece); });
  return text;
}

// What the JSON library writes for the report read back.
std::string libraryForm(const std::string& report) {
  return nlohmann::ordered_json::parse(report).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

DocumentResult documentWithFindings(const std::string& file, int findings) {
  DocumentResult d;
  d.file = file;
  d.read = 0;
  d.processed = findings > 0 ? 610001002 : 0;
  d.written = 0;
  d.output = 0;
  d.outputFile = "aus.xml";
  for (int i = 0; i < findings; ++i) {
    const std::string einz = std::to_string(100 + i);
    d.results.addFormalFinding("USt-2022-0001", "/FV[1]/Aufst_aller_vertr_Unt[1]/Einz[" + einz + "]/E3300204[1]",
                               "E3300204", "1", "1", {{"Einz", einz}, {"leer", ""}, {"Straße", "Müller \x7F \xF0\x9F\x98\x80"}}, "", "1", "formalePruefung",
                               "zuGrosseKontextnummer",
                               "Zeile \"" + std::to_string(i) + "\"\t\\ \x01 \xC3\xA4 \xFF $/FV[1]$");
  }
  std::unique_ptr<plugin2::iface::IHostResultEntry> entry(d.results.createEntry());
  entry->setTicket("USt-2022-0002");
  entry->setRegelPfad("/USt2A/USt_2022_30639");
  entry->setRegelNummer("30639");
  entry->setText("Regel");
  if (findings > 0) d.results.addHint(*entry);
  d.results.addHostError("USt-2022-0002", 10422);
  d.results.setTeleNummer("AB1", "USt-2022-0001");
  d.results.setOrdnungsbegriff("", "USt-2022-0001");
  d.empfaenger = "BY";
  d.messages = {"eine Meldung", "zwei\nZeilen"};
  return d;
}

TEST(JsonReport, IsWhatTheJsonLibraryWritesForItsContent) {
  const UnknownForm form;
  const FieldRenderer renderer(form);
  std::vector<DocumentReport> none;
  std::vector<DocumentReport> one;
  one.emplace_back(documentWithFindings("ohne.xml", 0), renderer);
  std::vector<DocumentReport> several;
  several.emplace_back(documentWithFindings("a.xml", 3), renderer);
  several.emplace_back(DocumentResult{}, renderer);  // a document that was not read
  several.emplace_back(documentWithFindings("b.xml", 1), renderer);
  for (const auto* documents : {&none, &one, &several}) {
    const std::string report = written(*documents, 1);
    EXPECT_EQ(report, libraryForm(report));
  }
  const std::string report = written(several, 1);
  EXPECT_NE(report.find("\"befunde\": []"), std::string::npos);
  EXPECT_NE(report.find("\xC3\xA4 \xEF\xBF\xBD"), std::string::npos) << "invalid UTF-8 replaced";
  const auto parsed = nlohmann::json::parse(report);
  EXPECT_EQ(parsed["dokumente"][0]["befunde"].size(), 4u);
  EXPECT_EQ(parsed["dokumente"][0]["befunde"][2]["kontext"][0]["wert"], "102");
  EXPECT_EQ(parsed["dokumente"][0]["anzahl"]["formaleFehler"], 3);
  EXPECT_EQ(parsed["dokumente"][0]["anzahl"]["hinweise"], 1);
}

}  // namespace
}  // namespace olva::subhost

// The command-line conventions of the substitute host: -h, --version, "-" for
// standard input, "--json -", --name=value and "--"; values and settings files
// refused before any document.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/fixtures/TempDir.h"
#include "tests/host/SubhostRun.h"

namespace {

class SubhostConventions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.file("leer.conf", "");
    dir_.file("nul.conf", std::string("host.log.level = 2\nkrv.trace.level = 1\0\n", 41));
    dir_.file("latin1.conf", "schl\xFCssel = 1\n");
  }

  // Replaces {dir} by the test's folder, {ex} by the samples' folder and
  // {plugin} by the plug-in.
  std::string expand(const std::string& text) const {
    return replaced(replaced(replaced(text, "{dir}", dir_.path("")), "{ex}", std::string(KRV_SOURCE_DIR) + "/examples/"),
                    "{plugin}", KRV_PLUGIN);
  }

  TempDir dir_;
};

const char* const kSample = "{ex}Transfer_USt2A_2022_vollstaendig.xml";

TEST_F(SubhostConventions, EachCommandLineGivesItsExitStatusTextAndFiles) {
  const std::string sample = kSample;
  const struct {
    std::string before;     // shell text before the program (a pipe)
    std::string arguments;  // --plugin is added unless "--version" alone
    std::string after;      // redirections; without "2>" standard error joins standard output
    int exitCode;
    std::vector<std::string> present;
    std::vector<std::string> absent;
    std::vector<std::string> files;    // left behind in {dir}
    std::vector<std::string> noFiles;  // not left behind
  } cases[] = {
      {"", "-h", "", 0, {"Aufruf: olva_subhost [Optionen] [--] [TRANSFERDOKUMENT ...]", "-h, --help"},
       {"Lesen:"}, {}, {"-h"}},
      {"", "--help " + sample, "", 0, {"Aufruf: olva_subhost"}, {"Lesen:"}, {}, {}},
      {"", "--version", "", 0,
       {"olva_subhost (Ersatz-Host): Host-Schnittstelle 39.2.0.0\nPlug-in USt_2022 ({plugin}): Produktversion 41, 4, "
        "2, 0; Dateiversion 2025, 41, 4, 2; Host-Schnittstelle 39.2.0.0\n"},
       {"Transferdokument", "Dienst"}, {}, {}},
      // Without a plug-in, the host's own version alone.
      {"", "NOPLUGIN --version", "", 0, {"olva_subhost (Ersatz-Host): Host-Schnittstelle 39.2.0.0\n"}, {"Plug-in"},
       {}, {}},
      {"", "NOPLUGIN --verbose", "", 64, {"--plugin fehlt"}, {}, {}, {}},
      // Standard input, from a file or a pipe.
      {"", "-", "< " + sample + " 2>&1", 0,
       {"Transferdokument -\n  Lesen: 0 (ohne Fehler)\n", "Ergebnis -: 0 (ohne Fehler)"}, {}, {}, {"-"}},
      {"cat " + sample + " | ", "--transfer - --pdf {dir}pdf", "2>&1", 0,
       {"Transferdokument -\n", "  Drucken: 0 (ohne Fehler) – PDF: {dir}pdf/Standardeingabe.pdf\n"}, {},
       {"pdf/Standardeingabe.pdf"}, {"pdf/-.pdf"}},
      {"cat " + sample + " | ", "--set host.transfer.maxgroesse=1000 -", "2>&1", 2,
       {"  Lesen: 690001005 (Transferdokument größer als mit host.transfer.maxgroesse erlaubt)\n  Das "
        "Transferdokument der Standardeingabe '-' ist zu groß; erlaubt sind höchstens 1000 Bytes."},
       {}, {}, {}},
      {"", "--set host.transfer.maxgroesse=1000 -", "< " + sample + " 2>&1", 2,
       {"Das Transferdokument der Standardeingabe '-' ist mit "}, {}, {}, {}},
      {"", "- -", "< " + sample + " 2>&1", 64, {"Die Standardeingabe ('-') kann nur einmal"}, {"Transferdokument -"},
       {}, {}},
      // Named pipes and devices given by name stay refused.
      {"cat " + sample + " | ", "/dev/stdin", "2>&1", 2, {"  Lesen: 690001004 "}, {}, {}, {}},
      // The JSON report on standard output, the text report on standard error.
      {"", "--json - " + sample, "2> {dir}fehler.txt > {dir}bericht.json", 0, {}, {}, {"bericht.json"}, {"-"}},
      {"", "--json /dev/stdout " + sample, "2> {dir}fehler.txt > {dir}bericht.json", 0, {}, {}, {"bericht.json"},
       {}},
      // A JSON report that does not reach standard output completely is an output failure.
      {"", "--json - " + sample, "2>&1 > /dev/full", 2,
       {"Ergebnis ", "Die Ergebnisse konnten nicht vollständig auf die Standardausgabe geschrieben werden."}, {}, {},
       {"-"}},
      // /dev/null and terminals keep no offset: --json /dev/null > /dev/null stays quiet.
      {"", "--json /dev/null " + sample, "2>&1 > /dev/null", 0, {}, {"Transferdokument ", "Ergebnis "}, {}, {}},
      // Another output on standard output's file is refused before any document.
      {"", "--output /dev/stdout " + sample, "> {dir}aus.xml 2>&1; s=$?; cat {dir}aus.xml; exit $s", 64,
       {"--output /dev/stdout ist die Datei der Standardausgabe"}, {"Transferdokument "}, {}, {}},
      {"", "--json /dev/stderr " + sample, "2> {dir}fehler.txt; s=$?; cat {dir}fehler.txt; exit $s", 64,
       {"--json /dev/stderr ist die Datei der Standardfehlerausgabe", "oder --json - für die Standardausgabe"},
       {"Transferdokument "}, {}, {}},
      // --name=value and "--".
      {"", "--json={dir}b.json --set=host.log.level=3 " + sample, "2>&1", 0, {"Ergebnis "}, {"Warnung"},
       {"b.json"}, {}},
      {"", "--verbose=ja " + sample, "2>&1", 64, {"--verbose erwartet keinen Wert, nicht 'ja'"}, {}, {}, {}},
      {"", "--json= " + sample, "2>&1", 64, {"--json erwartet einen Wert, nicht ''"}, {}, {}, {}},
      {"", "-- -h --version", "2>&1", 2,
       {"Transferdokument -h\n", "Das Transferdokument '-h' gibt es nicht.", "Transferdokument --version\n"},
       {"Aufruf:", "Ersatz-Host"}, {}, {}},
      {"", "-x " + sample, "2>&1", 64, {"Unbekannte Option: -x"}, {}, {}, {}},
      // Test dates checked before any document.
      {"", "--testfall --testdatum 2022 " + sample, "2>&1", 64,
       {"Die Einstellung test.datum=2022 (--testdatum) ist ungültig: erwartet wird ein Zeitpunkt JJJJMMTThhmmss"},
       {"Transferdokument "}, {}, {}},
      {"", "--testfall --testdatum=gestern " + sample, "2>&1", 64, {"test.datum=gestern (--testdatum) ist ungültig"},
       {"Transferdokument "}, {}, {}},
      {"", "--testfall --testdatum 20230131120000 " + sample, "2>&1", 0, {"Ergebnis "}, {"Test-Datum"}, {}, {}},
      // Settings files that are no text.
      {"", "--settings {dir}nul.conf " + sample, "2>&1", 64,
       {"Die Einstellungsdatei '{dir}nul.conf' ist keine Textdatei: Zeile 2 enthält ein NUL-Byte."},
       {"Transferdokument "}, {}, {}},
      {"", "--settings {dir}latin1.conf " + sample, "2>&1", 64,
       {"Die Einstellungsdatei '{dir}latin1.conf' ist keine Textdatei: Zeile 1 ist kein gültiges UTF-8."},
       {"Transferdokument ", "unbekannt"}, {}, {}},
      {"", "--settings {dir}leer.conf " + sample, "2>&1", 0, {"Ergebnis "}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    std::error_code ignored;
    for (const char* name : {"bericht.json", "fehler.txt", "b.json", "aus.xml", "pdf"})
      std::filesystem::remove_all(dir_.path(name), ignored);
    std::string arguments = expand(c.arguments);
    if (arguments.starts_with("NOPLUGIN "))
      arguments = arguments.substr(9);
    else
      arguments = "--plugin " + std::string(KRV_PLUGIN) + " " + arguments;
    const std::string command =
        "cd '" + dir_.path("") + "' && " + expand(c.before) + subhostCommand(arguments) + " " +
                                (contains(c.after, "2>") ? expand(c.after) : expand(c.after) + " 2>&1");
    const auto result = runShell(command);
    const std::string context = command + "\n" + result.out;
    EXPECT_EQ(result.exitCode, c.exitCode) << context;
    for (const std::string& text : c.present)
      EXPECT_TRUE(contains(result.out, expand(text))) << expand(text) << "\n" << context;
    for (const std::string& text : c.absent) EXPECT_FALSE(contains(result.out, text)) << text << "\n" << context;
    for (const std::string& file : c.files) EXPECT_TRUE(std::filesystem::exists(dir_.path(file))) << file << context;
    for (const std::string& file : c.noFiles) EXPECT_FALSE(std::filesystem::exists(dir_.path(file))) << file << context;
    EXPECT_FALSE(contains(result.out, "Sanitizer")) << context;
  }
}

// "--json -" and "--json /dev/stdout > f": the file holds the JSON report
// alone and whole, the text report went to standard error.
TEST_F(SubhostConventions, TheJsonReportOnStandardOutputStandsAloneThere) {
  for (const char* target : {"-", "/dev/stdout"}) {
    const std::string command = "cd '" + dir_.path("") + "' && " +
                                subhostCommand("--plugin " + std::string(KRV_PLUGIN) + " --json " + target + " " +
                                               expand("{ex}Transfer_USt2A_2022_formale_fehler.xml")) +
                                " 2> fehler.txt > bericht.json";
    const auto result = runShell(command);
    EXPECT_EQ(result.exitCode, 1) << command;
    const nlohmann::ordered_json report =
        nlohmann::ordered_json::parse(readWhole(dir_.path("bericht.json")), nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << target << "\n" << readWhole(dir_.path("bericht.json"));
    EXPECT_EQ(report.at("exitStatus"), 1);
    EXPECT_EQ(report.at("dokumente")[0].at("anzahl").at("formaleFehler"), 10);
    const std::string text = readWhole(dir_.path("fehler.txt"));
    EXPECT_TRUE(contains(text, "Ergebnis ")) << text;
    EXPECT_FALSE(contains(text, "\"dokumente\"")) << text;
    EXPECT_FALSE(std::filesystem::exists(dir_.path("-")));
  }
}

}  // namespace

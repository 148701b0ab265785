/*
 * Runs the built program through the shell and judges it from outside: by its exit code, by
 * standard output and error taken together, and by the files it leaves. Tests that need files
 * write them to a TempDir first, pass the paths as arguments and read the log, output or report
 * back after the run. The expected texts follow from the test plug-in, which takes the whole
 * document as the ticket and reports one error when test.meldung is set. Arguments reach the shell
 * unquoted, so a blank in a path would split it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/TempDir.h"
#include "tests/host/ReportShape.h"
#include "tests/host/SubhostRun.h"

namespace {

TEST(SubhostProgram, LoadsThePluginAndCreatesEveryRegisteredService) {
  const auto result = runSubhost(std::string("--plugin ") + KRV_TEST_PLUGIN);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  // The three parts are the strings the plug-in hands to setVersions, in the same order.
  EXPECT_TRUE(contains(result.out, "Versionen: 1, 0, 0, 0 | 2026, 1, 0, 0 | 1.0")) << result.out;
  // The number is the kind the getter is registered under. olva_plugin_get_types lists that same
  // kind, so "Typen: 2" below is a kind and not a count of services.
  EXPECT_TRUE(contains(result.out, "Dienst 2: test_get_dataprocessing_service (TestPlugin)")) << result.out;
  EXPECT_TRUE(contains(result.out, "  Datenart = Test")) << result.out;
  EXPECT_TRUE(contains(result.out, "Typen: 2")) << result.out;
  EXPECT_TRUE(contains(result.out, "Dienst 4 erzeugt")) << result.out;
}

TEST(SubhostProgram, ChecksATransferAndLogsToTheConfiguredFile) {
  TempDir dir;
  const std::string transfer = dir.file("transfer.xml", "T-9");
  // test.meldung has to stay on the third line, because the warning checked below names "Zeile 3".
  const std::string settings = dir.file("host.conf", "host.log.level = 0\nhost.log.datei = " + dir.path("log.txt") +
                                                         "\ntest.meldung = Feld fehlt\n");
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --settings " + settings +
                                 " --transfer " + transfer + " --output " + dir.path("out.xml"));
  // With test.meldung set, process adds its one error and returns 610001002, which the program
  // turns into exit code 1.
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_TRUE(contains(result.out, "  Verarbeiten: 610001002 (Fehler gefunden und gemeldet)\n")) << result.out;
  EXPECT_TRUE(contains(result.out, "    Fehler T1: Feld fehlt\n")) << result.out;
  // Findings do not stop the run: the document is still written after process has reported an
  // error.
  EXPECT_TRUE(contains(result.out, "  Schreiben: 0 (ohne Fehler)\n")) << result.out;
  // The test plug-in's own setting is handed on, with a word about it.
  EXPECT_TRUE(contains(result.out, "Warnung: Die Einstellung 'test.meldung' (" + settings + ", Zeile 3) ist unbekannt"))
      << result.out;
  // The ticket is the whole input text, so T-9 comes back inside the element that write puts
  // around it. The exact comparison also rules out a trailing newline.
  EXPECT_EQ(readWhole(dir.path("out.xml")), "<Nutzdatenblock>T-9</Nutzdatenblock>");
  const std::string log = readWhole(dir.path("log.txt"));
  // The bracketed numbers differ because read traces at kLogDetail and process at kLogProgress;
  // host.log.level = 0 lets both through.
  EXPECT_TRUE(contains(log, "[1] {{ Einstieg >>test::read<<")) << log;
  EXPECT_TRUE(contains(log, "[2] }} Ausstieg >>test::process<<")) << log;
  // This is the second report of read, 1 of 1, made after the block was handed over.
  EXPECT_TRUE(contains(log, "[1] Fortschritt 10: 1 von 1")) << log;
}

TEST(SubhostProgram, WithoutLoggerFactoryNothingIsLoggedAndCodesStayTheSame) {
  TempDir dir;
  const std::string transfer = dir.file("transfer.xml", "T-9");
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --ohne-factory 8 --set host.log.level=0" +
                                 " --set host.log.datei=" + dir.path("log.txt") + " --transfer " + transfer);
  // No test.meldung is set here, so process returns 0 before it creates an entry.
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(contains(result.out, "  Verarbeiten: 0 (ohne Fehler)\n")) << result.out;
  // Only the host's own progress lines reach the log; the plug-in logs nothing.
  const std::string log = readWhole(dir.path("log.txt"));
  EXPECT_FALSE(contains(log, "Einstieg")) << log;
  EXPECT_TRUE(contains(log, "Fortschritt")) << log;
}

TEST(SubhostProgram, SeveralDocumentsWithSummaryAndJsonReport) {
  TempDir dir;
  const std::string first = dir.file("a.xml", "T-1");
  const std::string second = dir.file("b.xml", "T-2");
  // One document is given as a plain argument and the other with --transfer; both must be checked,
  // in this order.
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --set test.meldung=Feld " + first +
                                 " --transfer " + second + " --json " + dir.path("bericht.json"));
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_TRUE(contains(result.out, "Transferdokument " + first + "\n")) << result.out;
  EXPECT_TRUE(contains(result.out, "  Nutzdatenblock T-2:\n    Fehler T1: Feld\n")) << result.out;
  // The count is 1 because process adds a single entry for each document, whatever its content.
  EXPECT_TRUE(contains(result.out, "Ergebnis " + second +
                                       ": 610001002 (Fehler gefunden und gemeldet); 1 Fehler, 0 Hinweise, 0 formale "
                                       "Fehler, 0 Host-Fehler\n"))
      << result.out;
  EXPECT_TRUE(contains(result.out, "Gesamt: 2 Transferdokumente, 0 ohne Fehler, 2 mit Fehlern, 0 nicht vollständig "
                                   "verarbeitet; Exit-Status 1\n"))
      << result.out;
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(readWhole(dir.path("bericht.json")));
  expectReportShape(report, {first, second});
  // Index 1 is the second document, as the report keeps the order of the command line. Its ticket
  // is its own text, which shows that findings are not mixed up between documents.
  EXPECT_EQ(report.at("dokumente")[1].at("befunde")[0].at("ticket"), "T-2");
  EXPECT_EQ(report.at("dokumente")[1].at("verarbeiten").at("code"), 610001002);
  EXPECT_EQ(report.at("exitStatus"), 1);

  // The worst document decides: one that cannot be read makes it 2, after
  // the others were checked.
  const auto failed = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " " + dir.path("fehlt.xml") + " " + first);
  // The missing file stands first on the command line, so the result line of the other one proves
  // that the run goes on past it. Without test.meldung that other document has no findings, and
  // the 2 comes from the missing file alone.
  EXPECT_EQ(failed.exitCode, 2) << failed.out;
  EXPECT_TRUE(contains(failed.out, "Ergebnis " + first + ": 0 (ohne Fehler)")) << failed.out;
}

TEST(SubhostProgram, UsageErrorsAndMissingFilesAreReported) {
  // Code 64 stands for a command line or setting that is refused, 2 for a plug-in or document that
  // cannot be loaded. The plug-in x does not exist either, yet those cases expect 64: the options
  // are checked before anything is loaded.
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"", 64, "--plugin fehlt"},
      {"--plugin x --unbekannt", 64, "Unbekannte Option: --unbekannt"},
      {"--plugin x --ohne-factory acht", 64, "--ohne-factory erwartet eine ganze Zahl, nicht 'acht'"},
      {"--plugin x --trace viel", 64, "erwartet eine ganze Zahl"},
      {"--plugin x --json", 64, "--json erwartet einen Wert"},
      {"--plugin /nicht/da.so", 2, "Das Plug-in '/nicht/da.so' kann nicht geladen werden: nicht vorhanden."},
      {"--plugin /tmp", 2, "Das Plug-in '/tmp' kann nicht geladen werden: ist ein Verzeichnis."},
      {"--plugin " + std::string(KRV_TEST_PLUGIN) + " --transfer /nicht/da.xml", 2,
       "Das Transferdokument '/nicht/da.xml' gibt es nicht."},
      {"--plugin " + std::string(KRV_TEST_PLUGIN) + " --set host.log.level=hoch", 64,
       "Die Einstellung host.log.level=hoch (--set) ist ungültig"},
  };
  for (const auto& c : cases) {
    const auto result = runSubhost(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.out;
    // Only a part of the output is compared, so a message may carry more text around it. The
    // arguments are printed on failure to tell which case it was.
    EXPECT_TRUE(contains(result.out, c.message)) << c.arguments << "\n" << result.out;
  }
}

}  // namespace

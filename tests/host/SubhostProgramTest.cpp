#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/TempDir.h"
#include "tests/host/SubhostRun.h"

namespace {

TEST(SubhostProgram, LoadsThePluginAndCreatesEveryRegisteredService) {
  const auto result = runSubhost(std::string("--plugin ") + KRV_TEST_PLUGIN);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(contains(result.out, "Versionen: 1, 0, 0, 0 | 2026, 1, 0, 0 | 1.0")) << result.out;
  EXPECT_TRUE(contains(result.out, "Dienst 2: test_get_dataprocessing_service (TestPlugin)")) << result.out;
  EXPECT_TRUE(contains(result.out, "  Datenart = Test")) << result.out;
  EXPECT_TRUE(contains(result.out, "Typen: 2")) << result.out;
  EXPECT_TRUE(contains(result.out, "Dienst 4 erzeugt")) << result.out;
}

TEST(SubhostProgram, ChecksATransferAndLogsToTheConfiguredFile) {
  TempDir dir;
  const std::string transfer = dir.file("transfer.xml", "T-9");
  const std::string settings = dir.file("host.conf", "host.log.level = 0\nhost.log.datei = " + dir.path("log.txt") +
                                                         "\ntest.meldung = Feld fehlt\n");
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --settings " + settings +
                                 " --transfer " + transfer + " --output " + dir.path("out.xml"));
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_TRUE(contains(result.out, "Verarbeiten: 610001002")) << result.out;
  EXPECT_TRUE(contains(result.out, "Fehler T1 : Feld fehlt")) << result.out;
  EXPECT_TRUE(contains(result.out, "Schreiben: 0")) << result.out;
  EXPECT_EQ(readWhole(dir.path("out.xml")), "<Nutzdatenblock>T-9</Nutzdatenblock>");
  const std::string log = readWhole(dir.path("log.txt"));
  EXPECT_TRUE(contains(log, "[1] {{ Einstieg >>test::read<<")) << log;
  EXPECT_TRUE(contains(log, "[2] }} Ausstieg >>test::process<<")) << log;
  EXPECT_TRUE(contains(log, "[1] Fortschritt 10: 1 von 1")) << log;
}

TEST(SubhostProgram, WithoutLoggerFactoryNothingIsLoggedAndCodesStayTheSame) {
  TempDir dir;
  const std::string transfer = dir.file("transfer.xml", "T-9");
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --ohne-factory 8 --set host.log.level=0" +
                                 " --set host.log.datei=" + dir.path("log.txt") + " --transfer " + transfer);
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_TRUE(contains(result.out, "Verarbeiten: 0")) << result.out;
  // Only the host's own progress lines reach the log; the plug-in logs nothing.
  const std::string log = readWhole(dir.path("log.txt"));
  EXPECT_FALSE(contains(log, "Einstieg")) << log;
  EXPECT_TRUE(contains(log, "Fortschritt")) << log;
}

TEST(SubhostProgram, SeveralDocumentsWithSummaryAndJsonReport) {
  TempDir dir;
  const std::string first = dir.file("a.xml", "T-1");
  const std::string second = dir.file("b.xml", "T-2");
  const auto result = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " --set test.meldung=Feld " + first +
                                 " --transfer " + second + " --json " + dir.path("bericht.json"));
  EXPECT_EQ(result.exitCode, 1) << result.out;
  EXPECT_TRUE(contains(result.out, "Transferdokument " + first)) << result.out;
  EXPECT_TRUE(contains(result.out, "Nutzdatenblock T-2:\n  Fehler T1 : Feld\n")) << result.out;
  EXPECT_TRUE(contains(result.out, "Ergebnis " + second + ": 610001002 (1 Fehler, 0 Hinweise, 0 formale Fehler, 0 Host-Fehler)"))
      << result.out;
  const std::string json = readWhole(dir.path("bericht.json"));
  EXPECT_TRUE(contains(json, "\"datei\": \"" + first + "\"")) << json;
  EXPECT_TRUE(contains(json, "\"ticket\": \"T-2\"")) << json;
  EXPECT_TRUE(contains(json, "\"verarbeiten\": 610001002")) << json;
  EXPECT_TRUE(contains(json, "\"exitStatus\": 1\n}")) << json;

  // The worst document decides: one that cannot be read makes it 2.
  const auto failed = runSubhost("--plugin " + std::string(KRV_TEST_PLUGIN) + " " + first + " " + dir.path("fehlt.xml"));
  EXPECT_EQ(failed.exitCode, 2) << failed.out;
}

TEST(SubhostProgram, UsageErrorsAndMissingFilesAreReported) {
  const struct {
    std::string arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {"", 64, "--plugin fehlt"},
      {"--plugin x --unbekannt", 64, "Unbekannte Option: --unbekannt"},
      {"--plugin x --ohne-factory acht", 64, "erwartet eine Zahl"},
      {"--plugin x --trace viel", 64, "erwartet eine Zahl"},
      {"--plugin x --json", 64, "--json erwartet einen Wert"},
      {"--plugin /nicht/da.so", 2, "Plug-in kann nicht geladen werden"},
      {"--plugin " + std::string(KRV_TEST_PLUGIN) + " --transfer /nicht/da.xml", 2, "Datei kann nicht gelesen werden"},
      {"--plugin " + std::string(KRV_TEST_PLUGIN) + " --set host.log.level=hoch", 2, "ist keine Zahl"},
  };
  for (const auto& c : cases) {
    const auto result = runSubhost(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments << "\n" << result.out;
    EXPECT_TRUE(contains(result.out, c.message)) << c.arguments << "\n" << result.out;
  }
}

}  // namespace

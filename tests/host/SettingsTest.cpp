#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/fixtures/TempDir.h"
#include "host/api/Settings.h"

namespace olva::subhost {
namespace {

TEST(Settings, FileLinesAreTrimmedAndCommentsSkipped) {
  TempDir dir;
  Settings settings;
  settings.loadFile(dir.file("a.conf", "# Kommentar\n\n  test.datum = 20220101 \r\nkrv.trace.level=3\nleer =\n"));
  EXPECT_EQ(settings.find("test.datum"), "20220101");
  EXPECT_EQ(settings.find("leer"), "");
  EXPECT_EQ(settings.find("fehlt"), std::nullopt);

  const HostSettings host(settings);
  std::string text = "unberuehrt";
  int number = -1;
  EXPECT_EQ(host.getText("fehlt", text), HostSettings::kNotFound);
  EXPECT_EQ(text, "unberuehrt");
  EXPECT_EQ(host.getInt("krv.trace.level", number), 0);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(host.getInt("test.datum", number), 0);
  EXPECT_NE(host.getInt("leer", number), 0);
}

TEST(Settings, IntegerSettingsMustBeWholeNumbers) {
  Settings settings;
  for (const char* bad : {"3x", "", " 3", "99999999999"}) settings.set(std::string("k") + bad, bad);
  const HostSettings host(settings);
  for (const char* bad : {"3x", "", " 3", "99999999999"}) {
    int number = 7;
    EXPECT_EQ(host.getInt(std::string("k") + bad, number), HostSettings::kNotANumber) << bad;
    EXPECT_EQ(number, 7);
  }
}

TEST(Settings, BadLinesAndMissingFilesAreReportedWithTheirPlace) {
  TempDir dir;
  Settings settings;
  try {
    settings.loadFile(dir.file("b.conf", "a=1\nohne Gleichheitszeichen\n"));
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Zeile 2"), std::string::npos) << e.what();
  }
  EXPECT_THROW(settings.loadFile(dir.path("fehlt.conf")), std::runtime_error);
  EXPECT_THROW(settings.setAssignment("=wert"), std::invalid_argument);
}

}  // namespace
}  // namespace olva::subhost

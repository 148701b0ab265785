/*
 * Follows a setting from its text to its use. Settings collects keys and values from files or
 * single assignments and throws when a file cannot be taken. HostSettings hands the values out as
 * text or integer and answers with return codes instead of exceptions. checkSettings judges the
 * values by their keys, which loading does not do, so a date that loads without complaint can
 * still be refused there. The last test applies a setting to the shared SubstituteHost and resets
 * it afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/api/SettingKeys.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferFile.h"
#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

TEST(Settings, FileLinesAreTrimmedAndCommentsSkipped) {
  TempDir dir;
  Settings settings;
  // Blanks around key and value and the carriage return of a CRLF line are removed. A key with
  // nothing after the equals sign is present with an empty value, which differs from a missing
  // key.
  settings.loadFile(dir.file("a.conf", "# Kommentar\n\n  test.datum = 20220101 \r\nkrv.trace.level=3\nleer =\n"));
  EXPECT_EQ(settings.find("test.datum"), "20220101");
  EXPECT_EQ(settings.find("leer"), "");
  EXPECT_EQ(settings.find("fehlt"), std::nullopt);

  const HostSettings host(settings);
  std::string text = "unberuehrt";
  int number = -1;
  // On failure the output argument keeps its former value, so a caller can put its default there
  // beforehand.
  EXPECT_EQ(host.getText("fehlt", text), HostSettings::kNotFound);
  EXPECT_EQ(text, "unberuehrt");
  EXPECT_EQ(host.getInt("krv.trace.level", number), 0);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(host.getInt("test.datum", number), 0);
  EXPECT_NE(host.getInt("leer", number), 0);
}

// The whole value must be a number that fits an int. Trailing letters, an empty value, a leading
// blank and 99999999999, which is beyond 2147483647, are refused alike. The case " 3" also shows
// that set() does not trim as loading a file does.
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
  // A directory opens like a file but holds no settings: refused, not read as empty.
  try {
    // An empty name gives the temporary directory itself.
    settings.loadFile(dir.path(""));
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("ist ein Verzeichnis"), std::string::npos) << e.what();
  }
  // This device never reaches an end of file, so the loader has to give up on its own; that the
  // call returns at all is part of the check.
  EXPECT_THROW(settings.loadFile("/dev/zero"), SettingsError);
}

TEST(Settings, AFileThatIsNoUtf8TextIsRefusedWithTheLine) {
  const struct {
    std::string content;
    std::string reason;  // empty: read
  } cases[] = {
      {std::string("a = 1\nb = x\0y\n", 14), "ist keine Textdatei: Zeile 2 enthält ein NUL-Byte"},
      {"a = 1\n\n\xFF\xFE = 2\n", "ist keine Textdatei: Zeile 3 ist kein gültiges UTF-8"},
      {"k\xC3 = 1\n", "Zeile 1 ist kein gültiges UTF-8"},          // cut sequence
      {"k\xC0\xAF = 1\n", "Zeile 1 ist kein gültiges UTF-8"},      // overlong
      {"k\xED\xA0\x80 = 1\n", "Zeile 1 ist kein gültiges UTF-8"},  // surrogate
      {"k\xF4\x90\x80\x80 = 1\n", "Zeile 1 ist kein gültiges UTF-8"},  // beyond U+10FFFF
      {"schl\xC3\xBCssel = \xE2\x82\xAC \xF0\x9F\x98\x80\n", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Settings settings;
    const std::string path = dir.file("s.conf", c.content);
    try {
      settings.loadFile(path);
      EXPECT_TRUE(c.reason.empty()) << c.reason;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find("'" + path + "' " ), std::string::npos) << e.what();
      // Searching for an empty reason would succeed at position 0, so this line is what catches
      // the refusal of a file that should have been read.
      EXPECT_NE(c.reason, "") << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      // A refused file leaves nothing behind, not even the good first line "a = 1" that stands
      // before the bad one.
      EXPECT_TRUE(settings.values().empty());
    }
  }
}

// A date must be empty or a real point in time of 14 digits: 20230229120000 fails because 2023 has
// no 29 February, and 20230131240000 because of hour 24, while 20240229235959 passes. A misspelt
// key such as host.lg.level is no error but gives one warning.
TEST(Settings, ValuesAreCheckedAgainstTheirKeysAndUnknownKeysWarned) {
  const struct {
    std::string key;
    std::string value;
    bool refused;
    std::size_t warnings;
  } cases[] = {
      {"host.log.level", "0", false, 0},
      {"host.log.level", "4", false, 0},
      {"host.log.level", "99", true, 0},
      {"host.log.level", "-1", true, 0},
      {"host.log.konsole", "2 ", true, 0},
      {"krv.trace.level", "abc", true, 0},
      {"krv.trace.level", "", true, 0},
      {"host.transfer.maxgroesse", "0", true, 0},
      {"host.transfer.maxgroesse", "99999999999", true, 0},
      {"host.transfer.maxgroesse", "1024", false, 0},
      {"test.datum", "irgendwas", true, 0},
      {"test.datum", "2022", true, 0},
      {"test.datum", "20220101", true, 0},
      {"test.datum", "20230229120000", true, 0},
      {"test.datum", "20230131240000", true, 0},
      {"test.datum", "20240229235959", false, 0},
      {"test.datum", "", false, 0},
      {"host.lg.level", "1", false, 1},
  };
  for (const auto& c : cases) {
    Settings settings;
    // The third argument names where the value came from; warnings and errors repeat it in
    // brackets.
    settings.set(c.key, c.value, "--set");
    try {
      const auto warnings = checkSettings(settings);
      EXPECT_FALSE(c.refused) << c.key << "=" << c.value;
      ASSERT_EQ(warnings.size(), c.warnings) << c.key;
      if (!warnings.empty()) {
        EXPECT_NE(warnings[0].find("'" + c.key + "' (--set) ist unbekannt"), std::string::npos);
      }
    } catch (const SettingsError& e) {
      EXPECT_TRUE(c.refused) << c.key << "=" << c.value;
      const std::string text = e.what();
      EXPECT_NE(text.find(c.key + "=" + c.value + " (--set) ist ungültig"), std::string::npos) << text;
    }
  }
}

TEST(Settings, TheLargestTransferDocumentIsASettingOfTheHost) {
  SubstituteHost& host = SubstituteHost::instance();
  host.reset();
  EXPECT_EQ(host.maxTransferBytes(), kDefaultMaxTransferBytes);
  EXPECT_EQ(kDefaultMaxTransferBytes, 64u * 1024 * 1024);
  // The new limit is put in force by applySettings. The reset that follows restores the default of
  // 67108864 bytes, also for later tests in this process.
  host.settings().set(kSettingMaxTransfer, "1000");
  host.applySettings();
  EXPECT_EQ(host.maxTransferBytes(), 1000u);
  host.reset();
  EXPECT_EQ(host.maxTransferBytes(), kDefaultMaxTransferBytes);
}

}  // namespace
}  // namespace olva::subhost

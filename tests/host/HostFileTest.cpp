// The host's file object reads regular files only, of at most the size of the
// largest transfer document: a device or a pipe would be read without end.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/api/HostFile.h"
#include "host/api/SettingKeys.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

class HostFileRead : public SubstituteHostTest {};

TEST_F(HostFileRead, OnlyRegularFilesUpToTheLargestTransferDocument) {
  TempDir dir;
  const std::string ten = dir.file("zehn.xml", "0123456789");
  const std::string fifo = dir.path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  host().settings().set(kSettingMaxTransfer, "10");
  host().applySettings();
  const struct {
    std::string path;
    bool read;
  } cases[] = {
      {ten, true}, {dir.file("elf.xml", "0123456789a"), false}, {"/dev/zero", false}, {fifo, false},
      {dir.path("fehlt.xml"), false}, {dir.path(""), false},
  };
  for (const auto& c : cases) {
    HostFile file;
    file.setPath(c.path);
    std::string content = "vorher";
    EXPECT_EQ(file.read(content), c.read) << c.path;
    EXPECT_EQ(content, c.read ? "0123456789" : "vorher") << c.path;
  }
}

}  // namespace
}  // namespace olva::subhost

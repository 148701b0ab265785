/*
 * Checks readTransferFile by the code, message and content it returns for files, directories,
 * devices and pipes. The paths are made in a TempDir, apart from /dev/zero.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "host/api/HostCodes.h"
#include "host/api/TransferFile.h"
#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TransferFile, WhatIsNoReadableDocumentWithinTheLimitIsRefusedBeforeReading) {
  TempDir dir;
  const std::string ten = dir.file("zehn.xml", "0123456789");
  // Opening a pipe that has no writer blocks, so a reader that opened it before checking its type
  // would hang this test.
  const std::string fifo = dir.path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The limit is inclusive: ten bytes pass with limit 10 and are refused with limit 9. An empty
  // file is accepted. A path below a regular file counts as missing, and dir.path("") names the
  // directory itself.
  const struct {
    std::string path;
    std::uintmax_t limit;
    std::int32_t code;
    std::string message;
  } cases[] = {
      {ten, 10, 0, ""},
      {dir.file("leer.xml", ""), 10, 0, ""},
      {ten, 9, kCodeDokumentZuGross, "ist mit 10 Bytes zu groß; erlaubt sind höchstens 9 Bytes"},
      {dir.path("fehlt.xml"), 10, kCodeDokumentFehlt, "gibt es nicht"},
      {ten + "/darunter.xml", 10, kCodeDokumentFehlt, "gibt es nicht"},
      {dir.path(""), 10, kCodeDokumentIstVerzeichnis, "ist ein Verzeichnis"},
      {"/dev/zero", kDefaultMaxTransferBytes, kCodeDokumentKeineDatei, "keine gewöhnliche Datei"},
      {fifo, kDefaultMaxTransferBytes, kCodeDokumentKeineDatei, "keine gewöhnliche Datei"},
  };
  for (const auto& c : cases) {
    const TransferFile file = readTransferFile(c.path, c.limit);
    EXPECT_EQ(file.code, c.code) << c.path;
    // Every text contains the empty one, so for the accepted files this line checks nothing and
    // the code decides.
    EXPECT_TRUE(contains(file.message, c.message)) << c.path << ": " << file.message;
    if (c.code != 0) {
      EXPECT_TRUE(contains(file.message, "'" + c.path + "'")) << file.message;
      EXPECT_TRUE(file.content.empty());
    }
  }
  EXPECT_EQ(readTransferFile(ten, 10).content, "0123456789");
}

TEST(TransferFile, AFileWithoutReadPermissionIsSaidSo) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const std::string path = dir.file("geheim.xml", "<Dravel/>");
  // Mode 0 does not hinder the cleanup, since removing a file needs rights on its directory and
  // not on the file.
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const TransferFile file = readTransferFile(path, kDefaultMaxTransferBytes);
  EXPECT_EQ(file.code, kCodeDokumentKeineBerechtigung);
  EXPECT_TRUE(contains(file.message, "keine Berechtigung")) << file.message;
}

}  // namespace
}  // namespace olva::subhost

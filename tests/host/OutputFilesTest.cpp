#include <gtest/gtest.h>

#include "host/cli/OutputFiles.h"
#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

TEST(OutputFiles, AFileOfTheRunIsNeverClaimedTwice) {
  TempDir dir;
  RunOutputs outputs;
  EXPECT_EQ(outputs.claim(dir.path("x.pdf")), dir.path("x.pdf"));
  // The same file however it is written.
  EXPECT_EQ(outputs.claim(dir.path("./x.pdf")), dir.path("./x_2.pdf"));
  EXPECT_EQ(outputs.claim(dir.path("x.pdf")), dir.path("x_3.pdf"));
  EXPECT_EQ(outputs.claim(dir.path("x_2.pdf")), dir.path("x_2_2.pdf"));
  EXPECT_EQ(outputs.claim(dir.path("y")), dir.path("y"));
  EXPECT_EQ(outputs.claim(dir.path("y")), dir.path("y_2"));
  // Writing to a device again overwrites nothing.
  EXPECT_EQ(outputs.claim("/dev/null"), "/dev/null");
  EXPECT_EQ(outputs.claim("/dev/null"), "/dev/null");
}

TEST(OutputFiles, WritesCompletelyOrSaysWhyNot) {
  TempDir dir;
  EXPECT_EQ(writeWholeFile(dir.path("a.txt"), "neu"), std::nullopt);
  EXPECT_EQ(writeWholeFile(dir.path("a.txt"), "kurz"), std::nullopt);
  EXPECT_EQ(readWhole(dir.path("a.txt")), "kurz");
  EXPECT_EQ(writeWholeFile("/dev/full", "x"), "kein Platz mehr auf dem Datenträger");
  EXPECT_EQ(writeWholeFile(dir.path(""), "x"), "ist ein Verzeichnis");
  EXPECT_EQ(writeWholeFile(dir.path("fehlt/a.txt"), "x"), "nicht vorhanden");
}

}  // namespace
}  // namespace olva::subhost

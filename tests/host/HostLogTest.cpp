/*
 * Checks which lines HostLog keeps, where they go and what happens when its file cannot be
 * written. A line passes by its level, either to a sink such as the file or to an ErrorCapture
 * living on the calling thread. A write failure is held by the log and read through fileFailure(),
 * after which keeps() turns false. Two tests share one log among eight threads.
 */
#include "host/api/HostLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/fixtures/TempDir.h"

namespace olva::subhost {
namespace {

// A failed step can say why even when no sink keeps its lines.
TEST(HostLog, ACaptureCollectsItsThreadsErrorLinesWhateverTheSinks) {
  HostLog log;
  log.setConsoleLevel(HostLog::kConsoleOff);
  EXPECT_FALSE(log.isEnabled(HostLog::kErrorLevel));
  std::vector<std::string> otherThread;
  {
    // Captures nest: while the inner one lives it alone receives the lines, so "Grund" never
    // reaches this one, and "danach" does once the inner one is gone.
    const HostLog::ErrorCapture outer;
    {
      const HostLog::ErrorCapture inner;
      EXPECT_TRUE(log.isEnabled(HostLog::kErrorLevel));
      EXPECT_TRUE(log.keeps(HostLog::kErrorLevel));
      // A capture opens the error level only; warnings stay off with the sinks.
      EXPECT_FALSE(log.isEnabled(3));
      log.log(3, "Warnung");
      log.log(4, "Grund");
      // Joined at once, so the line has certainly been logged before the inner capture is checked
      // for its absence.
      std::thread([&log] { log.log(4, "anderer Faden"); }).join();
      EXPECT_EQ(inner.lines(), std::vector<std::string>{"Grund"});
    }
    log.log(4, "danach");
    EXPECT_EQ(outer.lines(), std::vector<std::string>{"danach"});
  }
  EXPECT_FALSE(log.isEnabled(HostLog::kErrorLevel));
}

TEST(HostLog, AFileThatFailsUnderManyThreadsSaysWhyOnce) {
  HostLog log;
  log.setMinimumLevel(0);
  log.setFile("/dev/full");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&log] {
      for (int i = 0; i < 200; ++i) log.log(0, std::string(100, 'x'));
    });
  }
  for (std::thread& thread : threads) thread.join();
  const auto failure = log.fileFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->reason, "kein Platz mehr auf dem Datenträger");
  EXPECT_FALSE(log.keeps(0));
}

TEST(HostLog, AFileThatCannotBeWrittenTakesNoMoreLinesAndSaysWhy) {
  HostLog log;
  log.setMinimumLevel(0);
  // /dev/full can be opened but refuses every write for lack of space, so the failure shows only
  // when lines are written.
  log.setFile("/dev/full");
  EXPECT_EQ(log.fileFailure(), std::nullopt);
  for (int i = 0; i < 1000; ++i) log.log(0, std::string(100, 'x'));
  const auto failure = log.fileFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->path, "/dev/full");
  EXPECT_EQ(failure->reason, "kein Platz mehr auf dem Datenträger");
  // Nothing spills to standard error instead.
  EXPECT_FALSE(log.keeps(0));
}

TEST(HostLog, LinesOfManyThreadsStayWhole) {
  TempDir dir;
  const std::string path = dir.path("log.txt");
  {
    // The log ends with this block, before the file is read back, so nothing can still be waiting
    // in it.
    HostLog log;
    log.setMinimumLevel(2);
    log.setFile(path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&log, t] {
        for (int i = 0; i < 500; ++i) {
          // Below the minimum level of 2, so it must not add to the 8 * 500 = 4000 lines counted
          // at the end.
          log.log(1, "verworfen");
          log.log(2, "Faden " + std::to_string(t) + " Zeile " + std::to_string(i));
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
  }
  const std::string text = readWhole(path);
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.compare(at, 10, "[2] Faden "), 0) << text.substr(at, end - at);
    ++lines;
    at = end + 1;
  }
  EXPECT_EQ(lines, 8u * 500u);
}

}  // namespace
}  // namespace olva::subhost

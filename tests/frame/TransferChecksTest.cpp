/*
 * Drives three checks on the blocks of a transfer (their number, their tickets, the print target
 * files) through the common step interface and compares the result codes. A test puts blocks into
 * the fixture's transfer, sets options or withholds host objects, runs a step, then looks at log
 * lines, host errors or files on disk. Blocks, options and collector belong to the fixture and
 * carry over from one case to the next within a test, so a case must set or reset what it depends
 * on.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "comp/olvakrv2/checks/TransferChecks.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/TempDir.h"

namespace olva::krv2 {
namespace {

namespace iface = plugin2::iface;

class TransferChecksTest : public FrameStepTest {
 protected:
  // Takes the interface, so one helper serves all the step classes. What a step collects stays in
  // collector_ until the test replaces it.
  std::int32_t run(IProcessingStep& step) { return step.process(transfer_, context_, collector_); }
};

// With the default info one block passes and two give kOnlyOneBlockAllowed. With a maximum of 2,
// three blocks give the separate code kTooManyBlocks. A host code other than 0 turns the same
// situation into kErrorsFound plus a host error.
TEST_F(TransferChecksTest, BlockCountAgainstTheMaximum) {
  const struct {
    ProcessingInfoList info;
    int hostCode;
    std::vector<std::string> tickets;
    std::int32_t expected;
    std::vector<int> hostErrors;
  } cases[] = {
      {PROCESSING_INFO_LIST, 0, {"A"}, kOk, {}},
      {PROCESSING_INFO_LIST, 0, {"A", "B"}, kOnlyOneBlockAllowed, {}},
      {PROCESSING_INFO_LIST, 0, {}, kInternalError, {}},
      {{{"allowMultipleData", "2"}}, 0, {"A", "B"}, kOk, {}},
      {{{"allowMultipleData", "2"}}, 0, {"A", "B", "C"}, kTooManyBlocks, {}},
      {{{"allowMultipleData", "2"}}, 4711, {"A", "B", "C", "D"}, kErrorsFound, {4711}},
  };
  for (const auto& c : cases) {
    giveBlocks(c.tickets);
    // Emptied for each row so that host errors are compared per row. After the loop it holds those
    // of the last row, which the final expectation reads.
    collector_ = {};
    CheckMaxNumSammeldaten step(DataProcessingInfo(c.info), c.hostCode);
    EXPECT_EQ(run(step), c.expected) << c.tickets.size();
    // In the last row C and D both exceed the maximum of 2, yet 4711 is expected once, not once
    // per surplus block.
    EXPECT_EQ(hostErrorCodes(), c.hostErrors);
  }
  // The first block over the limit is the one reported.
  EXPECT_EQ(collector_.hostErrors().at(0).ticket, "C");
}

// Tickets are compared exactly: "a" and "A" differ, and two empty tickets count as duplicates. The
// character rule needs at least two blocks: "A/1" alone passes, while "B/1" next to "A" is
// refused.
TEST_F(TransferChecksTest, TicketsAreUniqueAndFitFileNamesWithSeveralBlocks) {
  const struct {
    std::vector<std::string> tickets;
    std::int32_t expected;
  } cases[] = {
      {{"A", "B"}, kOk},
      {{"A", "A"}, kDuplicateTicket},
      {{"", ""}, kDuplicateTicket},
      {{"a", "A"}, kOk},
      {{"A", "B/1"}, kTicketNotAFileName},
      {{"A*", "B"}, kTicketNotAFileName},
      {{"A/1"}, kOk},
      {{}, kInternalError},
  };
  for (const auto& c : cases) {
    giveBlocks(c.tickets);
    CheckNutzdatenTickets step;
    EXPECT_EQ(run(step), c.expected) << testing::PrintToString(c.tickets);
  }
  // The rows compare codes; from here the texts count. The duplicate message names the ticket, the
  // character message lists the forbidden characters instead.
  giveBlocks({"A", "A"});
  CheckNutzdatenTickets step;
  run(step);
  EXPECT_TRUE(logged(kLogError, "Nutzdatenticket A kommt mehrfach vor"));
  giveBlocks({"A", "B|"});
  run(step);
  EXPECT_TRUE(logged(kLogError,
                     "Bei Sammeldaten duerfen die Nutzdatentickets keine Zeichen enthalten, die in Dateinamen nicht "
                     "zulaessig sind. Unzulaessig: <>?\":|\\/*"));
}

// giveBlocks is not called here, so the steps find no list at all. That differs from an empty
// list, for which the count and ticket checks return kInternalError.
TEST_F(TransferChecksTest, AllChecksAnswerInconsistentStateWithoutTheFramesList) {
  CheckMaxNumSammeldaten count(DataProcessingInfo(PROCESSING_INFO_LIST), 0);
  CheckNutzdatenTickets tickets;
  CheckPrintWriteAccess print;
  // Without this flag the print check would return kOk before it looks at the list.
  options().printRequested = true;
  for (IProcessingStep* step : std::initializer_list<IProcessingStep*>{&count, &tickets, &print}) {
    EXPECT_EQ(run(*step), kInconsistentState);
  }
  EXPECT_TRUE(logged(kLogError, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"));
}

class PrintWriteAccessTest : public TransferChecksTest {
 protected:
  void SetUp() override {
    TransferChecksTest::SetUp();
    options().printRequested = true;
  }
  // Builds a new step for each call, so repeated calls within a test share just the fixture's
  // state and the files on disk.
  std::int32_t check() {
    CheckPrintWriteAccess step;
    return run(step);
  }
  TempDir dir_;
};

// The file factory is withheld to show that the step returns before asking for it; a check that
// went on to the files would end in kInternalError.
TEST_F(PrintWriteAccessTest, NothingIsAskedWithoutPrintToFiles) {
  host().withholdFactory(iface::kFactoryFile);
  options().printRequested = false;
  EXPECT_EQ(check(), kOk);
  options().printRequested = true;
  options().bufferOutput = 1;
  EXPECT_EQ(check(), kOk);  // even without the frame's list
}

// "%t" stands for the block's ticket, so T1 and T2 lead to T1.pdf and T2.pdf. The check itself
// creates the missing files, which is why the second run meets existing ones.
TEST_F(PrintWriteAccessTest, CreatesMissingTargetsPerBlock) {
  giveBlocks({"T1", "T2"});
  options().outputPath = dir_.path("%t.pdf");
  EXPECT_EQ(check(), kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_.path("T1.pdf")));
  EXPECT_TRUE(std::filesystem::exists(dir_.path("T2.pdf")));
  EXPECT_EQ(check(), kOk);  // existing and writable

  giveBlocks({"T/1"});  // a single block keeps the configured path
  options().outputPath = dir_.path("einzeln.pdf");
  EXPECT_EQ(check(), kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_.path("einzeln.pdf")));
}

TEST_F(PrintWriteAccessTest, FailuresOfTheTarget) {
  giveBlocks({"T1"});
  // The directory "fehlt" does not exist, and the check does not create it, so creating the file
  // fails.
  options().outputPath = dir_.path("fehlt/ust.pdf");
  EXPECT_EQ(check(), kPdfNotWritable);
  EXPECT_TRUE(logged(kLogError, "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " + dir_.path("fehlt/ust.pdf")));

  // Held exclusively by another open.
  const std::string held = dir_.file("gesperrt.pdf", "");
  // An flock lock belongs to the open file description, so the step's own open of the file
  // conflicts with this one even within the same process. Closing fd releases the lock, and the
  // same path then passes.
  const int fd = ::open(held.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  options().outputPath = held;
  EXPECT_EQ(check(), kPdfNotWritable);
  EXPECT_TRUE(logged(kLogError, "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " + held));
  ::close(fd);
  EXPECT_EQ(check(), kOk);

  // The second ticket would make ".." the whole file name. This counts as a name that cannot be
  // determined, with a different code from a file that cannot be written.
  giveBlocks({"A", ".."});
  options().outputPath = dir_.path("%t");
  EXPECT_EQ(check(), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden"));
}

TEST_F(PrintWriteAccessTest, MissingFileSystemObject) {
  giveBlocks({"T1"});
  host().withholdObject(iface::kFactoryFile);
  EXPECT_EQ(check(), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Dateisystemobjekt kann nicht instanziiert werden"));
  // The object is still withheld here, but the factory message is expected, because the object can
  // be requested only from a factory.
  host().withholdFactory(iface::kFactoryFile);
  EXPECT_EQ(check(), kInternalError);
  EXPECT_TRUE(logged(kLogError, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden"));
  host().withholdFactory(iface::kFactoryFile, false);
  host().withholdObject(iface::kFactoryFile, false);
  // No blocks means no target to test, so an empty list is kOk here, unlike in the two other
  // checks.
  giveBlocks({});
  EXPECT_EQ(check(), kOk);
}

}  // namespace
}  // namespace olva::krv2

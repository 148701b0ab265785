/*
 * Checks the loop that runs a list of block steps over the blocks of a transfer, merges their
 * result codes and reports progress to the host. Small steps with fixed answers stand in for real
 * ones and note that they were called. A test gives the transfer its blocks, builds a loop, runs
 * it and then reads the visited tickets and the progress reports. The last two tests cover the
 * adapter that runs declaration steps as one block step, and the counting of steps through nested
 * lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/LoopNutzdaten.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "tests/fixtures/FrameStepTest.h"
#include "host/api/TransferData.h"

namespace olva::krv2 {
namespace {

using subhost::SubstituteHost;
namespace iface = plugin2::iface;

// A block step that answers a code per block ticket and records the tickets.
class TicketStep final : public INutzdatenProcessingStep {
 public:
  // The codes become the step's own, but seen is kept by reference and must outlive the step. A
  // ticket without a code is answered with 0.
  TicketStep(std::map<std::string, std::int32_t> codes, std::vector<std::string>& seen)
      : codes_(std::move(codes)), seen_(seen) {}
  std::int32_t process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                       iface::IResultCollector&) override {
    seen_.push_back(block.getNutzdatenTicket());
    const auto it = codes_.find(block.getNutzdatenTicket());
    return it == codes_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, std::int32_t> codes_;
  std::vector<std::string>& seen_;
};

// The counter belongs to the test because the step itself is moved into a list and can no longer
// be asked.
class CountingErklStep final : public IErklProcessingStep {
 public:
  explicit CountingErklStep(int& runs) : runs_(runs) {}
  std::int32_t process(iface::IControlData&, KRVErklDaten&, const ProcessingContext&,
                       iface::IResultCollector&) override {
    ++runs_;
    return 610001003;
  }

 private:
  int& runs_;
};

class LoopNutzdatenTest : public FrameStepTest {
 protected:
  // Turns each report into {kind, current, total}, so {30, 1, 3} stands for one of three blocks.
  static std::vector<std::vector<int>> progress() {
    std::vector<std::vector<int>> out;
    for (const auto& p : SubstituteHost::instance().takeProgress()) out.push_back({p.kind, p.current, p.total});
    return out;
  }
  // The returned loop owns its steps, and they write into this fixture's seen_.
  LoopNutzdaten loopOver(std::map<std::string, std::int32_t> codes) {
    auto steps = std::make_unique<NutzdatenProcessingSteps>();
    steps->add(std::make_unique<TicketStep>(std::move(codes), seen_));
    return LoopNutzdaten(std::move(steps));
  }

  std::vector<std::string> seen_;
};

// The code 610301006 ends the loop at once, so B and C are not visited. Progress jumps from 0 to 3
// of 3, which still gives the host a closing report.
TEST_F(LoopNutzdatenTest, FailureInTheFirstBlockEndsTheLoopWithAFinalProgressReport) {
  giveBlocks({"A", "B", "C"});
  auto loop = loopOver({{"A", 610301006}});
  EXPECT_EQ(loop.process(transfer_, context_, collector_), 610301006);
  EXPECT_EQ(seen_, std::vector<std::string>{"A"});
  EXPECT_EQ(progress(), (std::vector<std::vector<int>>{{30, 0, 3}, {30, 3, 3}}));
}

// Unlike the failure above, 610001003 and 610001002 let the loop go on. The result is B's code,
// and C's 0 does not clear it. There is a report before each block with the number already done,
// 0, 1 and 2, and one at the end with 3.
TEST_F(LoopNutzdatenTest, FindingsOfAllBlocksAreMerged) {
  giveBlocks({"A", "B", "C"});
  auto loop = loopOver({{"A", 610001003}, {"B", 610001002}});
  EXPECT_EQ(loop.process(transfer_, context_, collector_), 610001002);
  EXPECT_EQ(seen_, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(progress(), (std::vector<std::vector<int>>{{30, 0, 3}, {30, 1, 3}, {30, 2, 3}, {30, 3, 3}}));
}

// No block means no report before a block; only the closing one is left, with 0 of 0.
TEST_F(LoopNutzdatenTest, EmptyListReportsOnlyTheEnd) {
  giveBlocks({});
  auto loop = loopOver({});
  EXPECT_EQ(loop.process(transfer_, context_, collector_), 0);
  EXPECT_EQ(progress(), (std::vector<std::vector<int>>{{30, 0, 0}}));
}

TEST_F(LoopNutzdatenTest, WithoutProgressReporterTheLoopRunsAlike) {
  // Withheld before the loop runs, so that it finds no reporter; result and visited blocks must
  // not depend on one.
  SubstituteHost::instance().withholdFactory(iface::kFactoryProgress);
  giveBlocks({"A", "B"});
  auto loop = loopOver({});
  EXPECT_EQ(loop.process(transfer_, context_, collector_), 0);
  EXPECT_EQ(seen_.size(), 2u);
  EXPECT_TRUE(progress().empty());
}

// giveBlocks is not called here, so the transfer has no list at all. That is an error with its own
// code, while the empty list above gives 0.
TEST_F(LoopNutzdatenTest, TransferWithoutBlockListIsAnInconsistentState) {
  auto loop = loopOver({});
  EXPECT_EQ(loop.process(transfer_, context_, collector_), 610001017);
  const auto lines = SubstituteHost::instance().log().takeRecording();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, 4);
  EXPECT_EQ(lines[0].text, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
  EXPECT_TRUE(progress().empty());
}

TEST_F(LoopNutzdatenTest, AdapterRunsDeclarationStepsOnlyOnDeclarationData) {
  int runs = 0;
  auto erklSteps = std::make_unique<ErklProcessingSteps>("Erkl");
  erklSteps->add(std::make_unique<CountingErklStep>(runs));
  ErklProcessingStepAdapter adapter(std::move(erklSteps));
  // A plain block cannot be passed to declaration steps, so the adapter answers 610001017 without
  // running them. For the declaration it returns the step's own code unchanged.
  KRVDaten plain;
  KRVKErklDaten erklaerung;
  iface::IControlData& control = *transfer_.getControlData();
  EXPECT_EQ(adapter.process(control, plain, context_, collector_), 610001017);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(adapter.process(control, erklaerung, context_, collector_), 610001003);
  EXPECT_EQ(runs, 1);
  const auto lines = SubstituteHost::instance().log().takeRecording();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "Inkonsistenter Zustand: Es liegen keine Erklaerungssteuerdaten zur Validierung vor");
}

// The count descends from the pipeline through the loop, its block steps and the adapter to the
// declaration steps. Loop and adapter count as steps themselves besides handing the question on,
// whereas the ErklProcessingSteps list only passes it on and gives 0.
TEST_F(LoopNutzdatenTest, CountStepsSeesLoopsAdaptersAndLeaves) {
  int runs = 0;
  auto erklSteps = std::make_unique<ErklProcessingSteps>("Erkl");
  erklSteps->add(std::make_unique<CountingErklStep>(runs));
  erklSteps->add(std::make_unique<CountingErklStep>(runs));
  auto blockSteps = std::make_unique<NutzdatenProcessingSteps>();
  blockSteps->add(std::make_unique<ErklProcessingStepAdapter>(std::move(erklSteps)));
  blockSteps->add(std::make_unique<TicketStep>(std::map<std::string, std::int32_t>{}, seen_));
  ProcessingSteps pipeline("P");
  pipeline.add(std::make_unique<LoopNutzdaten>(std::move(blockSteps)));
  EXPECT_EQ(pipeline.countSteps(stepTypeName<CountingErklStep>()), 2);
  EXPECT_EQ(pipeline.countSteps(stepTypeName<ErklProcessingStepAdapter>()), 1);
  EXPECT_EQ(pipeline.countSteps(stepTypeName<LoopNutzdaten>()), 1);
  EXPECT_EQ(pipeline.countSteps(stepTypeName<TicketStep>()), 1);
  EXPECT_EQ(pipeline.countSteps(stepTypeName<ErklProcessingSteps>()), 0);
}

}  // namespace
}  // namespace olva::krv2

/*
 * Tests how a list of steps runs and how their codes merge into one. Each step's code is combined
 * with the running result, and the list goes on only while continueProcessing allows it. Steps
 * that return a fixed code and count their runs show where it stopped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/steps/Composite.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "tests/fixtures/FrameStepTest.h"
#include "host/api/TransferData.h"

namespace olva::krv2 {
namespace {

using subhost::SubstituteHost;

TEST(CombineResults, ErrorsOutrankHintsAndTheFirstFailureSticks) {
  // In either order 610001002 outranks 610001003, and 0 changes nothing. Any other code here
  // replaces them and then stays, even against another of its kind: 610001002, 610301006,
  // 610001001 gives 610301006.
  const struct {
    std::vector<std::int32_t> steps;
    std::int32_t combined;
  } cases[] = {
      {{0, 610001003, 610001002}, 610001002},
      {{0, 610001003, 610001002, 0}, 610001002},
      {{610001003, 0}, 610001003},
      {{610001002, 610001003}, 610001002},
      {{610001003, 610301006}, 610301006},
      {{610001002, 610301006, 610001001}, 610301006},
      {{610301006, 0, 610001002}, 610301006},
      {{0, 0}, 0},
  };
  for (const auto& c : cases) {
    std::int32_t running = 0;
    for (std::int32_t step : c.steps) running = combineResults(running, step);
    EXPECT_EQ(running, c.combined) << ::testing::PrintToString(c.steps);
  }
  // Of the codes tried, only these three let the list go on. Small values such as 1 and -1 stop it
  // too.
  for (std::int32_t code : {0, 610001002, 610001003}) EXPECT_TRUE(continueProcessing(code)) << code;
  for (std::int32_t code : {610001001, 610001017, 610301006, -1, 1}) EXPECT_FALSE(continueProcessing(code)) << code;
}

// A transfer step that answers a given code and counts its runs.
class FixedStep final : public IProcessingStep {
 public:
  FixedStep(std::int32_t code, int& runs) : code_(code), runs_(runs) {}
  std::int32_t process(plugin2::iface::ITransferData&, const ProcessingContext&,
                       plugin2::iface::IResultCollector&) override {
    ++runs_;
    return code_;
  }

 private:
  std::int32_t code_;
  // The counter lives outside, because the list takes ownership of the step and the test still has
  // to read the number.
  int& runs_;
};

class ProcessingStepsTest : public FrameStepTest {
 protected:
  std::int32_t run(ProcessingSteps& steps) { return steps.process(transfer_, context_, collector_); }
};

TEST_F(ProcessingStepsTest, ListStopsAtTheFirstFailureAndLogsItsName) {
  // Has its full size from the start: the steps keep references to the elements, which would
  // dangle if the vector grew.
  std::vector<int> runs(4, 0);
  ProcessingSteps steps("USt-Q71-Verarbeitung");
  // The first code lets the list go on, the second stops it, so the last two steps never run.
  const std::int32_t codes[] = {610001002, 610301006, 0, 0};
  for (int i = 0; i < 4; ++i) steps.add(std::make_unique<FixedStep>(codes[i], runs[static_cast<std::size_t>(i)]));
  EXPECT_EQ(run(steps), 610301006);
  EXPECT_EQ(runs, (std::vector<int>{1, 1, 0, 0}));
  // The closing line is written even though the list broke off.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Beginne Verarbeitung von USt-Q71-Verarbeitung",
                                               "Beende Verarbeitung von USt-Q71-Verarbeitung"}));
}

TEST_F(ProcessingStepsTest, EmptyTransferListStillWritesItsLines) {
  ProcessingSteps steps("");
  EXPECT_EQ(run(steps), 0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Beginne Verarbeitung von ", "Beende Verarbeitung von "}));
}

TEST_F(ProcessingStepsTest, CountStepsCountsLeavesOfTheAskedClassAtEveryDepth) {
  int runs = 0;
  auto inner = std::make_unique<ProcessingSteps>("innen");
  inner->add(std::make_unique<FixedStep>(0, runs));
  ProcessingSteps outer("aussen");
  outer.add(std::make_unique<FixedStep>(0, runs));
  outer.add(std::move(inner));
  // One step lies directly in the outer list and one in the inner list.
  EXPECT_EQ(outer.countSteps(stepTypeName<FixedStep>()), 2);
  EXPECT_EQ(outer.countSteps(stepTypeName<ProcessingSteps>()), 0);  // lists are never counted
  // The class is matched by its full name with namespaces, so the short name finds nothing.
  EXPECT_EQ(outer.countSteps("FixedStep"), 0);
  EXPECT_EQ(stepTypeName<ProcessingSteps>(), "olva::krv2::ProcessingSteps");
}

}  // namespace
}  // namespace olva::krv2

// What a request asks of the substitute host without a lock: settings
// snapshots that follow every change, withheld factories, progress per thread.
#include <gtest/gtest.h>

#include <thread>

#include "host/api/SubstituteHost.h"

namespace olva::subhost {
namespace {

TEST(SubstituteHostState, ASnapshotFollowsEveryChangeAndKeepsWhatItShowed) {
  SubstituteHost& host = SubstituteHost::instance();
  host.reset();
  host.settings().set("k", "1");
  const HostSettings before(host.settingsSnapshot());
  EXPECT_EQ(host.settingsSnapshot(), host.settingsSnapshot());  // shared while nothing changes
  host.settings().set("k", "2");
  const HostSettings after(host.settingsSnapshot());
  std::string value;
  EXPECT_EQ(before.getText("k", value), 0);
  EXPECT_EQ(value, "1");
  EXPECT_EQ(after.getText("k", value), 0);
  EXPECT_EQ(value, "2");
  // A reset is a change too, though the new settings look like fresh ones.
  host.reset();
  EXPECT_EQ(HostSettings(host.settingsSnapshot()).getText("k", value), HostSettings::kNotFound);
  // Another thread sees the same settings.
  host.settings().set("k", "3");
  std::thread([&] {
    std::string seen;
    EXPECT_EQ(HostSettings(host.settingsSnapshot()).getText("k", seen), 0);
    EXPECT_EQ(seen, "3");
  }).join();
  host.reset();
}

TEST(SubstituteHostState, WithheldFactoriesAndObjects) {
  SubstituteHost& host = SubstituteHost::instance();
  host.reset();
  const struct {
    int id;
    bool withheld;  // whether withholding it takes effect
  } cases[] = {{0, true}, {1, true}, {9, true}, {63, true}, {64, false}, {-1, false}, {1000, false}};
  for (const auto& c : cases) {
    host.withholdFactory(c.id);
    host.withholdObject(c.id);
    EXPECT_EQ(host.offersFactory(c.id), !c.withheld) << c.id;
    EXPECT_EQ(host.offersObject(c.id), !c.withheld) << c.id;
    EXPECT_TRUE(host.offersFactory(c.id == 1 ? 3 : 1)) << c.id;  // others stay offered
    host.withholdFactory(c.id, false);
    host.withholdObject(c.id, false);
    EXPECT_TRUE(host.offersFactory(c.id) && host.offersObject(c.id)) << c.id;
  }
  host.withholdFactory(4);
  host.reset();
  EXPECT_TRUE(host.offersFactory(4));
}

TEST(SubstituteHostState, ProgressIsKeptPerThreadAndBounded) {
  SubstituteHost& host = SubstituteHost::instance();
  host.reset();
  host.recordProgress({10, 1, 2});
  std::thread([&] {
    EXPECT_TRUE(host.takeProgress().empty());
    host.recordProgress({20, 1, 1});
    EXPECT_EQ(host.takeProgress().size(), 1u);
  }).join();
  const auto mine = host.takeProgress();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].kind, 10);
  EXPECT_TRUE(host.takeProgress().empty());

  for (int i = 0; i < static_cast<int>(SubstituteHost::kMaxProgress) + 10; ++i) host.recordProgress({30, i, 0});
  const auto kept = host.takeProgress();
  EXPECT_LE(kept.size(), SubstituteHost::kMaxProgress);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back().current, static_cast<int>(SubstituteHost::kMaxProgress) + 9);  // the latest are kept
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].current, kept[i - 1].current + 1);
  host.reset();
}

}  // namespace
}  // namespace olva::subhost

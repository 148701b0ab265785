#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "comp/olvakrv2/checks/MetaAnswerCache.h"

namespace olva::krv2 {
namespace {

// Asks once per name; a text of its own that now holds another name, where
// the one asked before lay, is asked about anew, also after pooled asks.
TEST(MetaAnswerCache, AsksOncePerNameWhereverTheNameLies) {
  MetaAnswerCache<int> cache;
  int asked = 0;
  const auto ask = [&](const std::string& name) {
    ++asked;
    return std::pair(static_cast<int>(name.size()), name != "/unbekannt");
  };
  const std::string pooled = "/A/Feld";
  std::string own = "/A/Feld";
  EXPECT_EQ(cache.get(pooled, ask, true), 7);
  EXPECT_EQ(cache.get(pooled, ask, true), 7);
  EXPECT_EQ(cache.get(own, ask), 7);
  EXPECT_EQ(asked, 1);
  own = "/B/Anderes/Feld";
  EXPECT_EQ(cache.get(own, ask), 15);
  EXPECT_EQ(cache.get(own, ask, true), 15);
  EXPECT_EQ(asked, 2);
  // Unknown names are not kept.
  own = "/unbekannt";
  EXPECT_EQ(cache.get(own, ask), 10);
  EXPECT_EQ(cache.get(own, ask), 10);
  EXPECT_EQ(asked, 4);
}

// Many names share the sets of recent answers: each answer is its name's,
// also for texts rewritten in place after their sets kept the old ones.
TEST(MetaAnswerCache, ManyNamesInPlacesThatShareSetsAnswerTheirOwn) {
  MetaAnswerCache<std::size_t> cache;
  int asked = 0;
  const auto ask = [&](const std::string& name) {
    ++asked;
    return std::pair(name.size(), true);
  };
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 1000; ++i) names.push_back("/Feld/" + std::string(i % 40, 'x') + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) EXPECT_EQ(cache.get(name, ask), name.size()) << name;
  }
  const int first = asked;
  for (std::size_t i = 0; i < names.size(); i += 2) names[i] = "/Neu/" + std::to_string(i);
  for (int round = 0; round < 2; ++round) {
    for (const std::string& name : names) EXPECT_EQ(cache.get(name, ask), name.size()) << name;
  }
  EXPECT_LE(asked, first + 500);
}

}  // namespace
}  // namespace olva::krv2

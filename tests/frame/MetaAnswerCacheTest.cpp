#include <gtest/gtest.h>

#include <string>
#include <utility>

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

}  // namespace
}  // namespace olva::krv2

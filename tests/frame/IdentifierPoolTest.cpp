#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "comp/olvakrv2/data/IdentifierPool.h"

namespace olva::krv2 {
namespace {

// Threads that ask for the same and for their own names and index lists, from
// texts that lie at the same place in turn, get each time the text asked for,
// and for equal texts the same kept one.
TEST(IdentifierPool, AnswersEqualTheAskedTextsFromAnyThread) {
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  std::vector<int> wrong(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      std::string text;
      for (int i = 0; i < 2000; ++i) {
        text.assign("/Pool/Gemeinsam/Feld_" + std::to_string(i % 50));
        if (i % 3 == 0) text.append("/Eigen_" + std::to_string(t));
        const std::string* name = IdentifierPool::name(text);
        const std::vector<int> indices{t, i % 7, 2};
        const std::vector<int>* list = IdentifierPool::indices(indices);
        if (name == nullptr || *name != text || IdentifierPool::name(std::string(text)) != name) ++wrong[t];
        if (list == nullptr || *list != indices) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
  EXPECT_EQ(IdentifierPool::name(std::string(600, 'x')), nullptr);
  EXPECT_EQ(*IdentifierPool::name(""), "");
}

}  // namespace
}  // namespace olva::krv2

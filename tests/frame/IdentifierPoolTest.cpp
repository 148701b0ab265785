#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "comp/olvakrv2/data/KRVDaten.h"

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

// Orders follow the texts, also where names keep coming in between the same
// two until there is no room left (those have none), and a block's values
// walk in text order whichever names have an order.
TEST(IdentifierPool, OrdersOfPooledNamesFollowTheirTexts) {
  std::vector<std::string> texts{"/Ordnung/b", "/Ordnung/0", "/Ordnung/z"};
  for (int k = 0; k < 80; ++k) texts.push_back("/Ordnung/a" + std::string(static_cast<std::size_t>(k), '1'));
  for (int k = 0; k < 20; ++k) texts.push_back("/Ordnung/m" + std::to_string(k * 7919 % 1000));
  // Between names that have none.
  for (int k = 60; k < 75; k += 3) texts.push_back("/Ordnung/a" + std::string(static_cast<std::size_t>(k), '1') + "0");
  std::vector<const IdentifierPool::Name*> names;
  for (const std::string& text : texts) {
    names.push_back(IdentifierPool::pooledName(text));
    ASSERT_NE(names.back(), nullptr);
    EXPECT_EQ(names.back()->text, text);
    EXPECT_EQ(IdentifierPool::pooledName(std::string(text)), names.back());
  }
  bool someWithout = false;
  for (const IdentifierPool::Name* a : names) {
    someWithout = someWithout || a->order == 0;
    for (const IdentifierPool::Name* b : names) {
      if (a->order != 0 && b->order != 0) {
        EXPECT_EQ(a->order < b->order, a->text < b->text) << a->text << " " << b->text;
      }
    }
  }
  EXPECT_TRUE(someWithout);

  // Stored in a scattered order, with names the pool does not keep as well.
  KRVDaten block;
  std::vector<std::string> sorted = texts;
  sorted.push_back("/Ordnung/l" + std::string(600, 'x'));
  sorted.push_back("/Ordnung/" + std::string(600, 'x'));
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const std::string& text = sorted[(k * 37) % sorted.size()];
    block.addWert(KRVIdentifier(text, {1, 1}), "v");
  }
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> walked;
  const std::unique_ptr<KRVDatenIterator> it(block.createIterator());
  for (; it->hasNext(); it->next()) walked.push_back(it->getIdentifier().getName());
  EXPECT_EQ(walked, sorted);
}

}  // namespace
}  // namespace olva::krv2

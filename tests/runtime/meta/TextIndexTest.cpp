/*
 * Fills an int-valued text index with keys that share long prefixes, then checks that lookups
 * return the number stored for each key and null for keys that were not inserted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/meta/TextIndex.h"

using dravelrules_51_0::TextIndex;

TEST(TextIndex, FindsEveryTextPutInAndNoOther) {
  // Texts of every length up to 40 that share long prefixes, the empty one among them.
  std::vector<std::string> texts;
  for (std::size_t length = 0; length <= 40; ++length) {
    for (char last : {'a', 'b', '/'}) texts.push_back(std::string(length, 'E') + last);
  }
  texts.push_back("");
  TextIndex<int> index(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) index[texts[i]] = static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int* found = index.find(texts[i]);
    ASSERT_NE(found, nullptr) << texts[i];
    EXPECT_EQ(*found, static_cast<int>(i) + 1) << texts[i];
  }
  // Eight E's alone are a prefix of stored texts but were not stored themselves.
  for (const std::string& absent : {std::string("c"), std::string(8, 'E'), std::string(41, 'E') + "ab"}) {
    EXPECT_EQ(index.find(absent), nullptr) << absent;
  }
  EXPECT_EQ(TextIndex<int>().find("a"), nullptr);
}

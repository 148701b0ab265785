/*
 * Draws random identifiers and integers many times over and checks properties that hold for each
 * draw, since the values cannot be predicted. The identifier checks cover length, the permitted
 * symbols and the absence of excluded words. The edge checks cover requests that can have no
 * result, which must end in an exception. A fresh generator is built in each test, so no state
 * passes between them.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/RandomIdGenerator.h"

using olva::util::RandomIdGenerator;

TEST(RandomIdGenerator, IdentifiersUseTheAlphabetOnly) {
    RandomIdGenerator generator;
    std::set<char> seen;
    for (int i = 0; i < 500; ++i) {
        // 500 identifiers of 3 symbols give the 1500 draws that the count of distinct symbols at
        // the end relies on; fewer rounds would make that check fail by chance.
        const std::string id = generator.nextId(3);
        ASSERT_EQ(id.size(), 3u);
        for (const char c : id) {
            ASSERT_NE(RandomIdGenerator::ALPHABET.find(c), std::string_view::npos) << id;
            seen.insert(c);
        }
    }
    EXPECT_EQ(RandomIdGenerator::ALPHABET.size(), 34u);
    EXPECT_EQ(RandomIdGenerator::ALPHABET.find('0'), std::string_view::npos);
    EXPECT_EQ(RandomIdGenerator::ALPHABET.find('O'), std::string_view::npos);
    // 1500 draws reach every one of the 34 symbols, the first and the last included.
    EXPECT_EQ(seen.size(), 34u);
}

TEST(RandomIdGenerator, ExcludedWordsNeverAppear) {
    RandomIdGenerator generator;
    const std::set<std::string> excluded = {"AB"};
    for (int i = 0; i < 300; ++i) {
        const std::string id = generator.generate(3, "AB", excluded);
        ASSERT_EQ(id.size(), 3u);
        EXPECT_EQ(id.find("AB"), std::string::npos) << id;
    }
    // With "A" excluded from the alphabet "AB", "BB" is the sole text of length 2 left, so the
    // random result can be compared exactly.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(generator.generate(2, "AB", {"A"}), "BB");
    const std::set<std::string> words = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const std::vector<std::string> sorted(words.begin(), words.end());
    for (int i = 0; i < 50; ++i) {
        // The excluded words may come as a set or as a sorted vector; both forms must keep the
        // nine digits out.
        const std::string id = generator.nextId(4, words);
        ASSERT_EQ(id.size(), 4u);
        EXPECT_EQ(id.find_first_of("123456789"), std::string::npos) << id;
        const std::string fromList = generator.nextId(4, sorted);
        ASSERT_EQ(fromList.size(), 4u);
        EXPECT_EQ(fromList.find_first_of("123456789"), std::string::npos) << fromList;
    }
}

TEST(RandomIdGenerator, LimitsOfTheRequest) {
    RandomIdGenerator generator;
    EXPECT_EQ(generator.nextId(0), "");
    EXPECT_THROW(generator.generate(3, "", {}), std::invalid_argument);
    // No text of length 3 over "A" is free of "AA": the generator gives up instead of looping.
    EXPECT_THROW(generator.generate(3, "A", {"AA"}), std::runtime_error);
}

TEST(RandomIdGenerator, RangeDraws) {
    RandomIdGenerator generator;
    // An empty range (5, 5) and a reversed one (6, 5) are refused alike, because the upper bound
    // is exclusive and neither holds a value.
    for (const auto& [min, max] : {std::pair{5, 5}, std::pair{6, 5}}) {
        try {
            generator.nextInt(min, max);
            ADD_FAILURE() << min << ", " << max;
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), "Zufallszahl im ungueltigen Intervall angefordert: min ist nicht kleiner max");
        }
    }
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // The range 5 to 6 holds the single value 5, which shows that max itself is not drawn.
        EXPECT_EQ(generator.nextInt(5, 6), 5);
        const int value = generator.nextInt(-2, 2);
        EXPECT_GE(value, -2);
        EXPECT_LT(value, 2);
        seen.insert(value);
        EXPECT_GE(generator.nextInt(), 0);
    }
    // 200 draws over four values make a missing one practically impossible, so the exact set can
    // be expected.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

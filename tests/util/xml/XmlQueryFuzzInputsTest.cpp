#include <gtest/gtest.h>

#include "testkit/XmlQueryFuzzInput.h"
#include "tests/fixtures/FuzzInputs.h"

// Every seed and every input the fuzzer once found is read without an
// exception; errors land in the result set.
TEST(XmlQueryFuzzInputs, AreReadWithoutThrowing) {
  const auto files = krv_test::fuzzInputs("xml_query");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = krv_test::fileBytes(file);
    EXPECT_NO_THROW(
        krv_fuzz::exercise(reinterpret_cast<const char*>(bytes.data()), static_cast<std::int32_t>(bytes.size())))
        << file;
  }
}

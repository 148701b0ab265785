// Every seed of the whole-validation fuzz target and every input it once
// found runs through reading, checks and writing back without throwing.

#include <gtest/gtest.h>

#include "testkit/ValidationFuzzInput.h"
#include "tests/fixtures/FuzzInputs.h"
#include "tests/fixtures/XercesEnvironment.h"

TEST(ValidationFuzzInputs, RunWithoutThrowing) {
  const auto files = krv_test::fuzzInputs("validation");
  ASSERT_FALSE(files.empty());
  int read = 0;
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = krv_test::fileBytes(file);
    krv_fuzz::Outcome outcome;
    EXPECT_NO_THROW(outcome = krv_fuzz::validate(bytes.data(), bytes.size())) << file;
    if (!outcome.read) continue;
    ++read;
    EXPECT_TRUE(!outcome.written.empty() || outcome.errors > 0) << file;
  }
  EXPECT_GT(read, 0);
}

/*
 * Runs the kXML reader over stored byte files and accepts two outcomes for each file that is not
 * empty: a read that completes or a refusal with an expected error.
 */
#include <gtest/gtest.h>

#include "testkit/KxmlFuzzInput.h"
#include "runtime/foundation/DravelRulesException.h"
#include "tests/fixtures/FuzzInputs.h"
#include "testkit/KxmlTargets.h"

using namespace dravelrules_51_0;

// Every seed and every input the fuzzer once found is read, or refused with
// the reader's own error.
TEST(KXMLReaderFuzzInputs, AreReadOrRefused) {
  const auto files = krv_test::fuzzInputs("kxml");
  // Without files the loop would pass with nothing read.
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    const std::vector<std::uint8_t> bytes = krv_test::fileBytes(file);
    // The first byte picks the reader, and an empty file has none.
    if (bytes.empty()) continue;
    krv_test::SteuerungsInformation control;
    krv_test::ListDaten values;
    std::vector<XMLReadError> errors;
    try {
      krv_fuzz::readerFor(bytes[0]).read(krv_fuzz::payloadOf(bytes.data(), bytes.size()),
                                         XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, nullptr, errors);
    } catch (const XMLException& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Fehler beim Parsen des kXMLs: ", 0), 0u) << file;
    } catch (const std::runtime_error& e) {
      // Another runtime_error is accepted only for a file of that one byte.
      EXPECT_EQ(bytes.size(), 1u) << file << ": " << e.what();
    }
  }
}

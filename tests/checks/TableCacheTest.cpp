/*
 * Checks how embedded tables become columns of text: zlib data is inflated, its length compared
 * with the declared one, and the CSV text split into one list of values per header name. The
 * parser is tested on its own first, then through the cache, whose constructor does all of this up
 * front. A damaged record therefore stops the construction, while an unknown name only fails at
 * getTable.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/checks/ITableCache.h"
#include "tests/checks/CompressedTable.h"
#include "tests/checks/ErrorOf.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::errorOf;
using Cells = std::vector<std::string>;

using krv_test::CompressedTable;

// Closes a record list; every array passed to the cache here ends with it, as no length is given.
constexpr EmbeddedTable kEnd{nullptr, 0, 0, nullptr};

// A header named twice collects both values of each line in one column: the lines A;B and C;D give
// A, B, C, D. A line that is empty is skipped, but one with only blanks around a ";" yields empty
// values.
TEST(CsvTable, ParsesTheDialect) {
  const struct {
    const char* name;
    const char* text;
    CsvTable expected;
  } cases[] = {
      {"trimmed pieces", "Schluessel;Wert\nA;Eins\nB ; Zwei", {{"Schluessel", {"A", "B"}}, {"Wert", {"Eins", "Zwei"}}}},
      {"carriage returns and a final line feed", "K;W\r\nA;1\r\nB;2\r\n", {{"K", {"A", "B"}}, {"W", {"1", "2"}}}},
      {"empty lines are skipped", "K;W\n\nA;1\n\n\nB;2", {{"K", {"A", "B"}}, {"W", {"1", "2"}}}},
      {"a blank line is split like any other", "K;W\nA;1\n ; \n", {{"K", {"A", ""}}, {"W", {"1", ""}}}},
      {"empty pieces stay", "K;;W\nA;;1", {{"K", {"A"}}, {"", {""}}, {"W", {"1"}}}},
      {"header without data lines", "K;W\n", {}},
      {"empty text", "", {}},
      {"one column twice", "K;K\nA;B\nC;D", {{"K", {"A", "B", "C", "D"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCsvTable("t", c.text), c.expected) << c.name;
}

// The message quotes the line before trimming, so a carriage return at its end is still in the
// text.
TEST(CsvTable, DataLineWithWrongWidthThrows) {
  EXPECT_EQ(errorOf([] { parseCsvTable("tab", "A;B;C\n1;2\n"); }),
            "Erroneous csv-file tab values 1;2 do not correspond to header size 3");
  // A ";" inside a value always splits.
  EXPECT_EQ(errorOf([] { parseCsvTable("tab", "A;B\n1;2;3\r\n"); }),
            "Erroneous csv-file tab values 1;2;3\r do not correspond to header size 2");
}

TEST(TableCache, InflatesEveryTableOnce) {
  const CompressedTable laender("Laender", "Kuerzel;Name\nBY;Bayern\nBE;Berlin\n");
  const CompressedTable arten("Arten", "Art\n1\n2\n");
  // Uses a name already taken; the first record wins and XX never appears.
  const CompressedTable spaeter("Laender", "Kuerzel\nXX\n");
  const EmbeddedTable records[] = {laender.record(), arten.record(), spaeter.record(), kEnd};
  const ITableCache cache(records);
  EXPECT_EQ(cache.getTable("Laender"), (CsvTable{{"Kuerzel", {"BY", "BE"}}, {"Name", {"Bayern", "Berlin"}}}));
  EXPECT_EQ(cache.getTable("Arten"), (CsvTable{{"Art", {"1", "2"}}}));
}

// The empty name gets no special treatment and is missing like any other.
TEST(TableCache, MissingTableIsOutOfRange) {
  const EmbeddedTable onlyEnd[] = {kEnd};
  const ITableCache empty(onlyEnd);
  EXPECT_THROW(empty.getTable("Laender"), std::out_of_range);
  EXPECT_THROW(empty.getTable(""), std::out_of_range);
}

TEST(TableCache, DamagedTablesStopTheBuild) {
  const CompressedTable good("T", "A;B\n1;2\n");
  // The text has 8 bytes, so the false sizes below are 9 and 7.
  const std::uint32_t size = static_cast<std::uint32_t>(good.text.size());
  CompressedTable corrupt("T", good.text);
  // Flips every bit of one byte in the middle of the compressed data.
  corrupt.bytes[corrupt.bytes.size() / 2] ^= 0xFF;
  const CompressedTable wide("W", "A;B\n1;2;3\n");

  // Inflating succeeds with 8 bytes, so only the comparison with the declared 9 fails.
  const EmbeddedTable tooLong[] = {good.record(size + 1), kEnd};
  EXPECT_EQ(errorOf([&] { ITableCache c(tooLong); }),
            "0 != Z_OK || " + std::to_string(size) + " != static_cast<uLongf>(" + std::to_string(size + 1) + ")");
  // Here zlib itself runs out of room; both sizes in the message are 7 and only the code shows the
  // error.
  const EmbeddedTable tooShort[] = {good.record(size - 1), kEnd};
  EXPECT_EQ(errorOf([&] { ITableCache c(tooShort); }),
            std::to_string(Z_BUF_ERROR) + " != Z_OK || " + std::to_string(size - 1) + " != static_cast<uLongf>(" +
                std::to_string(size - 1) + ")");
  const EmbeddedTable damaged[] = {corrupt.record(), kEnd};
  // Which zlib code the flipped byte causes is left open.
  EXPECT_NE(errorOf([&] { ITableCache c(damaged); }).find(" != Z_OK || "), std::string::npos);
  // One sound record does not help: the bad line in the next one still ends the construction.
  const EmbeddedTable badLine[] = {good.record(), wide.record(), kEnd};
  EXPECT_EQ(errorOf([&] { ITableCache c(badLine); }),
            "Erroneous csv-file W values 1;2;3 do not correspond to header size 2");
}

}  // namespace

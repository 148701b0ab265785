/*
 * Compresses a test's table text with zlib and lends name and bytes out as an EmbeddedTable
 * record.
 */
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/checks/ITableCache.h"

namespace krv_test {

// A compressed table as the generated code would carry it.
struct CompressedTable {
  std::string name;
  std::string text;
  std::vector<unsigned char> bytes;

  CompressedTable(std::string n, std::string t) : name(std::move(n)), text(std::move(t)) {
    uLongf size = compressBound(text.size());
    bytes.resize(size);
    EXPECT_EQ(compress(bytes.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    // compress has lowered size from the upper bound to the length written.
    bytes.resize(size);
  }
  // The record points into this object, which must outlive it; another size than text.size() gives
  // a false length.
  dravelrules_51_0::EmbeddedTable record(std::uint32_t uncompressedSize) const {
    return {name.c_str(), uncompressedSize, static_cast<std::uint32_t>(bytes.size()), bytes.data()};
  }
  dravelrules_51_0::EmbeddedTable record() const { return record(static_cast<std::uint32_t>(text.size())); }
};

constexpr dravelrules_51_0::EmbeddedTable kEndOfTables{nullptr, 0, 0, nullptr};

}  // namespace krv_test

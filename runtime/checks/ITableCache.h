#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dravelrules_51_0 {

// One zlib-compressed CSV table as the generated code carries it. An array of
// them ends with a record whose data pointer is null.
struct EmbeddedTable {
  const char* name;
  std::uint32_t uncompressedSize;
  std::uint32_t compressedSize;
  const unsigned char* data;
};

// Column name to the column's cells, in row order.
using CsvTable = std::map<std::string, std::vector<std::string>>;

// The tables of a data kind, inflated and parsed once when the cache is built.
class ITableCache {
 public:
  // Throws std::runtime_error on the first damaged table; a name that occurs
  // twice keeps its first table.
  explicit ITableCache(const EmbeddedTable* tables);
  virtual ~ITableCache() = default;

  // Throws std::out_of_range for a name the cache does not hold.
  const CsvTable& getTable(const std::string& name) const;

 private:
  std::map<std::string, CsvTable> tables_;
};

CsvTable inflateCsvTable(const EmbeddedTable& table);

// Lines end at a line feed; the first line names the columns; every ";"
// separates (no quoting); pieces are trimmed of white space; empty lines are
// skipped. A data line with another number of pieces than the header throws.
CsvTable parseCsvTable(const std::string& name, std::string_view text);

}  // namespace dravelrules_51_0

/*
 * Turns an array of compressed CSV tables into maps from column name to cells and serves them by
 * table name. The constructor sends each record through inflateCsvTable, which unpacks it and
 * passes the text to parseCsvTable. All of this happens during construction, so a damaged table
 * shows there and getTable is a plain lookup.
 */
#include "runtime/checks/ITableCache.h"

#include <zlib.h>

#include <stdexcept>

#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

void splitTrimmed(std::string_view line, std::vector<std::string>& pieces) {
  pieces.clear();
  RtStringUtil::split(line, ';', pieces);
  for (std::string& piece : pieces) piece = RtStringUtil::trimWhitespace(piece);
}

}  // namespace

ITableCache::ITableCache(const EmbeddedTable* tables) {
  for (const EmbeddedTable* t = tables; t != nullptr && t->data != nullptr; ++t) {
    if (t->name == nullptr) throw std::runtime_error("Tabelle ohne Namen im Tabellen-Cache");
    CsvTable table = inflateCsvTable(*t);
    // emplace leaves an existing entry alone. A repeated name has still been inflated and parsed
    // by then, so damage in the duplicate throws too.
    tables_.emplace(t->name, std::move(table));
  }
}

const CsvTable& ITableCache::getTable(const std::string& name) const {
  const auto it = tables_.find(name);
  if (it == tables_.end()) throw std::out_of_range("invalid map<K, T> key");
  return it->second;
}

CsvTable inflateCsvTable(const EmbeddedTable& table) {
  std::string buffer(table.uncompressedSize, '\0');
  // In and out parameter: the buffer's capacity before the call, the number of bytes written after
  // it.
  uLongf produced = table.uncompressedSize;
  const int result = uncompress(reinterpret_cast<Bytef*>(buffer.data()), &produced, table.data, table.compressedSize);
  // Z_OK alone is not enough: a stream that unpacks to 90 bytes where 100 are declared succeeds,
  // but would leave ten null characters at the end of the text.
  if (result != Z_OK || produced != static_cast<uLongf>(table.uncompressedSize))
    throw std::runtime_error(std::to_string(result) + " != Z_OK || " + std::to_string(produced) +
                             " != static_cast<uLongf>(" + std::to_string(table.uncompressedSize) + ")");
  return parseCsvTable(table.name == nullptr ? std::string() : std::string(table.name), buffer);
}

CsvTable parseCsvTable(const std::string& name, std::string_view text) {
  CsvTable table;
  std::vector<std::string> header;
  std::vector<std::string> pieces;
  bool haveHeader = false;
  std::size_t start = 0;
  // "<=" also admits the empty rest after a final line feed, which is skipped below as an empty
  // line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!haveHeader) {
      splitTrimmed(line, header);
      haveHeader = true;
      continue;
    }
    if (line.empty()) continue;
    splitTrimmed(line, pieces);
    if (pieces.size() != header.size())
      throw std::runtime_error("Erroneous csv-file " + name + " values " + std::string(line) +
                               " do not correspond to header size " + std::to_string(header.size()));
    // Columns come into being with the first data row, so a table that has only a header yields an
    // empty map.
    for (std::size_t i = 0; i < pieces.size(); ++i) table[header[i]].push_back(std::move(pieces[i]));
  }
  return table;
}

}  // namespace dravelrules_51_0

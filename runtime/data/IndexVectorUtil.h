#pragma once

#include <string_view>
#include <vector>

// Small helpers on index vectors.
namespace dravelrules_51_0 {

// Elements [from, min(to, size)), padded with zeros to the length to - from;
// empty when from equals the size or to. std::invalid_argument when from is
// negative or beyond the size, or to is less than from.
std::vector<int> subVector(const std::vector<int>& source, int from, int to);

// First position of value, -1 when absent.
int indexOf(const std::vector<int>& indices, int value);

// Same size, position below it, and equal elements from position to the end.
bool indicesEqualFrom(const std::vector<int>& a, const std::vector<int>& b, int position);

// "1,2,3" -> [1, 2, 3]; a piece that is not a number throws boost::bad_lexical_cast.
std::vector<int> parseIndexList(std::string_view text);

}  // namespace dravelrules_51_0

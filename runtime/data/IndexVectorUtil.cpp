/*
 * Cuts, searches, compares and parses plain index vectors. The functions share no state, and input
 * they cannot use ends in an exception, -1 or false, depending on the function.
 */
#include "runtime/data/IndexVectorUtil.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

std::vector<int> subVector(const std::vector<int>& source, int from, int to) {
  const auto size = static_cast<long long>(source.size());
  if (from < 0 || from > size || to < from) {
    std::ostringstream message;
    message << "Value for params i_from (" << from << "), i_to (" << to << ") and the size of input vector i_source ("
            << source.size() << ") are incompatible.";
    throw std::invalid_argument(message.str());
  }
  // Tested before the padding, so from 3, to 5 on three elements gives an empty vector rather than
  // two zeros.
  if (from == size || from == to) return {};
  std::vector<int> result(static_cast<std::size_t>(to - from), 0);
  // With [4, 5, 6], from 1 and to 5, only 5 and 6 are copied and the result is [5, 6, 0, 0].
  const auto end = std::min<long long>(to, size);
  std::copy(source.begin() + from, source.begin() + end, result.begin());
  return result;
}

int indexOf(const std::vector<int>& indices, int value) {
  const auto it = std::find(indices.begin(), indices.end(), value);
  return it == indices.end() ? -1 : static_cast<int>(it - indices.begin());
}

bool indicesEqualFrom(const std::vector<int>& a, const std::vector<int>& b, int position) {
  // The position is checked before an iterator is moved by it. Two empty vectors count as unequal,
  // since no position lies below size 0.
  if (a.size() != b.size() || position < 0 || static_cast<std::size_t>(position) >= a.size()) return false;
  return std::equal(a.begin() + position, a.end(), b.begin() + position);
}

std::vector<int> parseIndexList(std::string_view text) {
  std::vector<std::string> pieces;
  RtStringUtil::split(text, ',', pieces);
  std::vector<int> result;
  result.reserve(pieces.size());
  for (const std::string& piece : pieces) result.push_back(boost::lexical_cast<int>(piece));
  return result;
}

}  // namespace dravelrules_51_0

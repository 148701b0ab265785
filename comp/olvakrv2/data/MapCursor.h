#pragma once

#include <stdexcept>

namespace olva::krv2 {

// A position in an ordered map for the frame's iterators; reading past the
// end throws std::out_of_range.
template <class Map>
class MapCursor {
 public:
  explicit MapCursor(const Map& map) : current_(map.begin()), end_(map.end()) {}

  bool atEnd() const { return current_ == end_; }
  void advance() {
    if (current_ != end_) ++current_;
  }
  const typename Map::value_type& entry() const {
    if (current_ == end_) throw std::out_of_range("Der Iterator steht hinter dem letzten Eintrag");
    return *current_;
  }

 private:
  typename Map::const_iterator current_;
  typename Map::const_iterator end_;
};

}  // namespace olva::krv2

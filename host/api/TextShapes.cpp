/*
 * Packs texts by splitting each into a shape, which texts that differ only in their numbers share,
 * and the numbers themselves. encode writes the shape's id and then the numbers as varints, and
 * decode and skip read them in the same order, so the three must change together. An id is a place
 * in shapes_, so it has a meaning only together with the shapes collected here.
 */
#include "host/api/TextShapes.h"

#include <algorithm>
#include <charconv>

namespace olva::subhost {
namespace {

// Stands for a number in a shape; a text holding it is kept literally.
constexpr char kNumberPlace = '\x01';
constexpr char kLiteral = 'L';
constexpr char kShaped = 'S';
constexpr std::size_t kMaxNumberDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::uint32_t TextShapes::idOf(std::string_view shape) {
  if (const auto found = ids_.find(shape); found != ids_.end()) return found->second;
  // The view passed in may show encode's shape_ buffer, which the next text overwrites, so the
  // arena's copy is what gets registered.
  const auto* kept = reinterpret_cast<const char*>(arena_.append(shape));
  const auto id = static_cast<std::uint32_t>(shapes_.size());
  shapes_.emplace_back(kept, shape.size());
  ids_.emplace(shapes_.back(), id);
  return id;
}

void TextShapes::encode(std::string_view text, std::string& out) {
  shape_.clear();
  numbers_.clear();
  if (text.find(kNumberPlace) != std::string_view::npos) {
    shape_.push_back(kLiteral);
    shape_.append(text);
  } else {
    shape_.push_back(kShaped);
    for (std::size_t i = 0; i < text.size();) {
      if (!isDigit(text[i])) {
        shape_.push_back(text[i++]);
        continue;
      }
      std::size_t end = i;
      while (end < text.size() && isDigit(text[end])) ++end;
      const std::string_view run = text.substr(i, end - i);
      // Only runs that print back unchanged become numbers: "007" would return as "7" and stays in
      // the shape. Up to 18 digits fit in 64 bits, so from_chars cannot overflow. "A12-007" yields
      // the number 12 and a shape that still holds "-007".
      if (run.size() <= kMaxNumberDigits && (run.size() == 1 || run[0] != '0')) {
        std::uint64_t number = 0;
        std::from_chars(run.data(), run.data() + run.size(), number);
        numbers_.push_back(number);
        shape_.push_back(kNumberPlace);
      } else {
        shape_.append(run);
      }
      i = end;
    }
  }
  packed::appendVarint(out, idOf(shape_));
  for (const std::uint64_t number : numbers_) packed::appendVarint(out, number);
}

void TextShapes::decode(const unsigned char*& p, std::string& out) const {
  const std::string_view shape = shapes_[packed::readVarint(p)];
  const std::string_view body = shape.substr(1);
  if (shape[0] == kLiteral) {
    out.append(body);
    return;
  }
  // The text between number places is appended a run at a time.
  for (std::size_t start = 0;;) {
    const std::size_t place = body.find(kNumberPlace, start);
    out.append(body.substr(start, place == std::string_view::npos ? place : place - start));
    if (place == std::string_view::npos) return;
    // The largest 64-bit value has 20 digits, so to_chars has room for any number read here.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, packed::readVarint(p)).ptr;
    out.append(digits, end);
    start = place + 1;
  }
}

void TextShapes::skip(const unsigned char*& p) const {
  const std::string_view shape = shapes_[packed::readVarint(p)];
  if (shape[0] == kLiteral) return;
  // Each place in the shape stands for one varint, and all must be read to leave p at the next
  // entry.
  for (auto places = std::count(shape.begin(), shape.end(), kNumberPlace); places > 0; --places) packed::readVarint(p);
}

}  // namespace olva::subhost

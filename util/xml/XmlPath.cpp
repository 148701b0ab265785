/*
 * Parses path text into steps and compares paths. The constructor splits the text at slashes and
 * stepOf classifies each piece; append, push and pop then edit the step list. Every change keeps
 * descendants_ in line with steps_, because match uses that count to choose between a plain
 * step-by-step comparison and the search in matchFrom.
 */
#include "util/xml/XmlPath.h"

#include <algorithm>
#include <boost/lexical_cast.hpp>
#include <limits>
#include <typeinfo>

#include "util/Conversions.h"

namespace olva::util::xml {

namespace {

// Throws for a value outside 32 bits, such as 2147483648, rather than letting the cast change it.
std::int32_t parsePosition(std::string_view text) {
  const long long value = toLongLong(text);
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(std::int32_t));
  }
  return static_cast<std::int32_t>(value);
}

// An empty token, left by two slashes in a row, becomes a descendant step. "item[3]" gives element
// item at position 3; without a closing bracket the whole token is the name.
XmlPathStep stepOf(std::string_view token) {
  if (token.empty()) return {"", -1, XmlPathStep::DESCENDANT};
  if (token.front() == '@') return {std::string(token.substr(1)), -1, XmlPathStep::ATTRIBUTE};
  const std::size_t open = token.find('[');
  const std::size_t close = open == std::string_view::npos ? open : token.find(']', open + 1);
  if (close == std::string_view::npos) return {std::string(token), -1, XmlPathStep::ELEMENT};
  return {std::string(token.substr(0, open)), parsePosition(token.substr(open + 1, close - open - 1)),
          XmlPathStep::ELEMENT};
}

}  // namespace

XmlPath::XmlPath(std::string_view text) {
  if (text == "/") return;
  steps_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')) + 1);
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t slash = text.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
    const std::string_view token = text.substr(start, end - start);
    // The empty token before a leading slash is skipped, so "/a/b" and "a/b" give the same steps.
    // In "//a" only the first slash is skipped; the second yields the descendant step.
    if (!(first && slash == 0)) {
      steps_.push_back(stepOf(token));
      if (steps_.back().kind == XmlPathStep::DESCENDANT) ++descendants_;
    }
    first = false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
}

XmlPath XmlPath::concat(const XmlPath& other) const {
  XmlPath out;
  out.steps_.reserve(steps_.size() + other.steps_.size());
  out.steps_ = steps_;
  out.descendants_ = descendants_;
  out.append(other);
  return out;
}

void XmlPath::append(const XmlPath& other) {
  steps_.insert(steps_.end(), other.steps_.begin(), other.steps_.end());
  descendants_ += other.descendants_;
}

void XmlPath::push(std::string_view name, std::int32_t position, std::int32_t kind) {
  XmlPathStep& step = steps_.emplace_back();
  step.name.assign(name);
  step.position = position;
  step.kind = kind;
  if (kind == XmlPathStep::DESCENDANT) ++descendants_;
}

void XmlPath::pop() {
  if (steps_.empty()) return;
  if (steps_.back().kind == XmlPathStep::DESCENDANT) --descendants_;
  steps_.pop_back();
}

namespace {

// A position of -1 on either side accepts any position: a fits a[2], but a[1] does not.
bool sameStep(const XmlPathStep& q, const XmlPathStep& s) {
  if (q.position != -1 && s.position != -1 && q.position != s.position) return false;
  return q.kind == s.kind && q.name == s.name;
}

}  // namespace

// Without descendant steps both paths align step by step; the last step
// differs most often, so it is compared first.
int XmlPath::match(const XmlPath& current) const {
  if (descendants_ != 0 || current.descendants_ != 0) return matchFrom(0, current, 0);
  const std::size_t n = steps_.size();
  if (n > current.steps_.size()) return 0;
  for (std::size_t k = n; k-- > 0;) {
    if (!sameStep(steps_[k], current.steps_[k])) return 0;
  }
  return n == current.steps_.size() ? 2 : 1;
}

int XmlPath::matchFrom(std::size_t i, const XmlPath& current, std::size_t j) const {
  const std::vector<XmlPathStep>& c = current.steps_;
  while (true) {
    // Tested before the query's end, so that both paths ending together gives 2, not 1.
    if (j == c.size()) return i == steps_.size() ? 2 : 0;
    if (i == steps_.size()) return 1;
    const XmlPathStep& q = steps_[i];
    const XmlPathStep& s = c[j];
    if (q.kind == XmlPathStep::DESCENDANT) {
      // The descendant step stands for no step, one step or more, tried in that order. A 1 does
      // not end the search: //a against /a/a gives 1 from the outer a, then 2 from the inner.
      int best = matchFrom(i + 1, current, j);
      // Lets a path end in a descendant step: /a// against /a/b gets its 2 here.
      if (best < 2) best = std::max(best, matchFrom(i + 1, current, j + 1));
      if (best < 2) best = std::max(best, matchFrom(i, current, j + 1));
      return best;
    }
    if (s.kind == XmlPathStep::DESCENDANT) {
      // The same three choices with the two paths' roles exchanged.
      int best = matchFrom(i, current, j + 1);
      if (best < 2) best = std::max(best, matchFrom(i + 1, current, j + 1));
      if (best < 2) best = std::max(best, matchFrom(i + 1, current, j));
      return best;
    }
    if (q.position != -1 && s.position != -1 && q.position != s.position) return 0;
    if (q.name != s.name || q.kind != s.kind) return 0;
    ++i;
    ++j;
  }
}

// The empty path gives an empty string, not "/".
std::string XmlPath::toString() const {
  std::string out;
  for (const XmlPathStep& step : steps_) {
    switch (step.kind) {
      case XmlPathStep::ATTRIBUTE:
        out.append("/@").append(step.name);
        break;
      case XmlPathStep::DESCENDANT:
        out.append("//");
        break;
      default:
        out.append("/").append(step.name);
        if (step.position != -1) out.append("[").append(olva::util::toString(step.position)).append("]");
        break;
    }
  }
  return out;
}

}  // namespace olva::util::xml

/*
 * Keeps a span list for each entry at the same index, so the number returned by add is the key for
 * recordSpan and the indexed getSpans. Entries hold plain pointers; those of static replacements
 * point to objects held by ownedFunctions_, which stay in place when that vector grows.
 */
#include "util/xml/TransformationFunctionMap.h"

namespace olva::util::xml {

int TransformationFunctionMap::addStaticReplacement(const std::string& path, const std::string& replacement) {
  ownedFunctions_.push_back(std::make_unique<StaticTransformationFunction>(replacement));
  return add(path, ownedFunctions_.back().get());
}

int TransformationFunctionMap::add(const std::string& path, ITransformationFunction* function) {
  entries_.push_back({path, function});
  spans_.emplace_back();
  return static_cast<int>(entries_.size() - 1);
}

void TransformationFunctionMap::recordSpan(std::size_t entry, Span span) {
  if (entry < spans_.size()) spans_[entry].push_back(span);
}

std::vector<TransformationFunctionMap::Span> TransformationFunctionMap::getSpans(const std::string& path) const {
  // With a path added twice, only the first entry's spans are found.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].path == path) return spans_[i];
  }
  return {};
}

std::vector<TransformationFunctionMap::Span> TransformationFunctionMap::getSpans(std::size_t entry) const {
  return entry < spans_.size() ? spans_[entry] : std::vector<Span>{};
}

}  // namespace olva::util::xml

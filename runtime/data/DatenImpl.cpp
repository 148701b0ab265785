#include "runtime/data/DatenImpl.h"

#include <vector>

#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

std::string DatenImpl::getWert(const IIdentifier& identifier) const {
  const auto found = werte_.find(identifier);
  return found == werte_.end() ? std::string() : found->second;
}

std::string DatenImpl::toText(const IIdentifier& identifier) const { return identifierDisplayText(identifier); }

IDatenIterator* DatenImpl::createIterator() const { return new DatenIteratorImpl(werte_.begin(), werte_.end()); }

void DatenImpl::addWert(const IIdentifier& identifier, const std::string& value) {
  const auto at = werte_.lower_bound(identifier);
  if (at != werte_.end() && !werte_.key_comp()(identifier, at->first)) return;
  werte_.emplace_hint(at, RtExternalIdentifier(identifier), value);
}

std::string identifierDisplayText(const IIdentifier& identifier) {
  std::vector<std::string> segments;
  RtStringUtil::split(identifier.getName(), '/', segments);
  const std::vector<int>& indices = identifier.getIndices();
  const auto indexText = [&](std::size_t i) { return i < indices.size() ? std::to_string(indices[i]) : std::string(); };

  std::string text = "/[";
  if (identifier.getFirstIndex() != -2) text += std::to_string(identifier.getFirstIndex());
  text += "]/";
  text += segments.front() + "[" + indexText(0) + "]";
  if (segments.size() >= 2) {
    text += '/';
    const bool indexPerSegment = segments.size() == indices.size();
    for (std::size_t i = 1; i + 1 < segments.size(); ++i) {
      text += segments[i] + "[" + (indexPerSegment ? indexText(i) : std::string()) + "]/";
    }
    text += segments.back() + "[" + (indices.empty() ? std::string() : std::to_string(indices.back())) + "]";
  }
  return text;
}

}  // namespace dravelrules_51_0

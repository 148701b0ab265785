/*
 * Manages the variable stores of a print run as a stack of local contexts above one global store.
 * Each new context takes the innermost open store as its enclosing one, and closeContext removes
 * the innermost, so every open needs its own close in nested order.
 */
#include "host/print/FormatState.h"

namespace olva::print2 {

FormatState::FormatState() : global_(new FormatStateVariables(0)) {}

BaseIntrusivePtr<FormatStateVariables> FormatState::getVariables(int scope) const {
  if (scope == kScopeGlobal) return global_;
  if (scope == kScopeLocal && !locals_.empty()) return locals_.back();
  return nullptr;
}

BaseIntrusivePtr<FormatStateVariables> FormatState::openContext() {
  BaseIntrusivePtr<FormatStateVariables> enclosing = locals_.empty() ? global_ : locals_.back();
  // Ids start at 1 because the global store has 0, and closing does not free them: open, close,
  // open gives 1, then 2.
  locals_.emplace_back(new FormatStateVariables(nextContextId_++, std::move(enclosing)));
  return locals_.back();
}

BaseIntrusivePtr<FormatContext> FormatState::openBlockContext() {
  BaseIntrusivePtr<FormatStateVariables> enclosing = locals_.empty() ? global_ : locals_.back();
  BaseIntrusivePtr<FormatContext> context(new FormatContext(nextContextId_++, std::move(enclosing)));
  locals_.push_back(context);
  return context;
}

void FormatState::closeContext() {
  if (!locals_.empty()) locals_.pop_back();
}

BaseIntrusivePtr<BaseObject> FormatState::getService(const std::string& name) const {
  const auto it = services_.find(name);
  return it == services_.end() ? nullptr : it->second;
}

void FormatState::setService(const std::string& name, BaseIntrusivePtr<BaseObject> service) {
  services_[name] = std::move(service);
}

}  // namespace olva::print2

#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/print/PrintBase.h"
#include "host/print/Variables.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// The state of one print run: the global variables (scope 1), the local
// store of the layout context being laid out (scope 2) and the run's
// services by name.
class FormatState : public BaseObject {
 public:
  static constexpr int kScopeGlobal = 1;
  static constexpr int kScopeLocal = 2;

  FormatState();

  // The store of the scope, or null (no local context open, other scopes).
  BaseIntrusivePtr<FormatStateVariables> getVariables(int scope) const;
  // Opens a local context inside the current one (or the global store);
  // returns its store. A FormatContext for the context of a block.
  BaseIntrusivePtr<FormatStateVariables> openContext();
  BaseIntrusivePtr<FormatContext> openBlockContext();
  // Closes the innermost local context.
  void closeContext();

  BaseIntrusivePtr<BaseObject> getService(const std::string& name) const;
  void setService(const std::string& name, BaseIntrusivePtr<BaseObject> service);
  void removeService(const std::string& name) { services_.erase(name); }

  // A state without global store (for the failure paths of the callers).
  void dropGlobalVariables() { global_.reset(); }

 private:
  BaseIntrusivePtr<FormatStateVariables> global_;
  std::vector<BaseIntrusivePtr<FormatStateVariables>> locals_;
  std::map<std::string, BaseIntrusivePtr<BaseObject>> services_;
  int nextContextId_ = 1;
};

}  // namespace olva::print2

#pragma GCC visibility pop

/*
 * Looks up and stores typed variables, either in a single map or along a chain of stores. The
 * public getters and setters of SimplyTypedMap go through the virtual find and assign, so
 * FormatStateVariables changes their scope by overriding just these two. findOwn and assignOwn
 * stay within one store and are the steps from which the chain walk is built.
 */
#include "host/print/Variables.h"

#include <locale>
#include <sstream>

namespace olva::print2 {

namespace {

// The stored type must match T exactly: a variable set as int 5 is not found by
// getUnsignedVariable. On false, out keeps its old value.
template <class T>
bool read(const VariableValue* value, T& out) {
  if (value == nullptr) return false;
  const T* typed = std::get_if<T>(value);
  if (typed == nullptr) return false;
  out = *typed;
  return true;
}

}  // namespace

bool SimplyTypedMap::getStringVariable(const std::string& name, std::string& value) const {
  return read(find(name), value);
}

bool SimplyTypedMap::getIntVariable(const std::string& name, int& value) const { return read(find(name), value); }

bool SimplyTypedMap::getUnsignedVariable(const std::string& name, unsigned& value) const {
  return read(find(name), value);
}

bool SimplyTypedMap::getAsText(const std::string& name, std::string& value) const {
  const VariableValue* found = find(name);
  if (found == nullptr) return false;
  if (const auto* text = std::get_if<std::string>(found)) {
    value = *text;
    return true;
  }
  std::ostringstream out;
  // The classic locale keeps a global locale from grouping digits, so 1234 gives "1234" and not
  // "1.234".
  out.imbue(std::locale::classic());
  std::visit([&out](const auto& v) { out << v; }, *found);
  value = out.str();
  return true;
}

// The pointer leads into values_ and is valid until the variable is removed, for instance by
// clear().
const VariableValue* SimplyTypedMap::findOwn(const std::string& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

const VariableValue* SimplyTypedMap::find(const std::string& name) const { return findOwn(name); }

void SimplyTypedMap::assign(const std::string& name, VariableValue value) { assignOwn(name, std::move(value)); }

FormatStateVariables::FormatStateVariables(int contextId) : contextId_(contextId), global_(true) {}

FormatStateVariables::FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> enclosing)
    : contextId_(contextId), global_(false), enclosing_(std::move(enclosing)) {}

const VariableValue* FormatStateVariables::find(const std::string& name) const {
  // Goes from the innermost store outwards, so a local value hides an enclosing one of the same
  // name.
  for (const FormatStateVariables* store = this; store != nullptr; store = store->enclosing_.get()) {
    if (const VariableValue* value = store->findOwn(name)) return value;
  }
  return nullptr;
}

void FormatStateVariables::assign(const std::string& name, VariableValue value) {
  // The loop stops before the global store. A name held only there gets a new local entry that
  // hides the global value, which stays unchanged. On a global store itself the loop does not run,
  // and assignOwn below writes directly.
  for (FormatStateVariables* store = this; store != nullptr && !store->global_; store = store->enclosing_.get()) {
    if (store->findOwn(name) != nullptr) {
      store->assignOwn(name, std::move(value));
      return;
    }
  }
  assignOwn(name, std::move(value));
}

}  // namespace olva::print2

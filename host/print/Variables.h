#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "host/print/PrintBase.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// A variable's value: text, signed or unsigned integer.
using VariableValue = std::variant<std::string, int, unsigned>;

// Variables by name, typed. A variable that is not set differs from one set
// to the empty text; a getter answers true only when the variable exists with
// the getter's type.
class SimplyTypedMap : public BaseObject {
 public:
  bool getStringVariable(const std::string& name, std::string& value) const;
  bool getIntVariable(const std::string& name, int& value) const;
  bool getUnsignedVariable(const std::string& name, unsigned& value) const;
  void setStringVariable(const std::string& name, const std::string& value) { assign(name, value); }
  void setIntVariable(const std::string& name, int value) { assign(name, value); }
  void setUnsignedVariable(const std::string& name, unsigned value) { assign(name, value); }
  void setVariable(const std::string& name, const VariableValue& value) { assign(name, value); }

  bool hasVariable(const std::string& name) const { return find(name) != nullptr; }
  // The value in decimal for the integer kinds; false when not set.
  bool getAsText(const std::string& name, std::string& value) const;
  // The variables held by this map itself, in name order.
  const std::map<std::string, VariableValue>& getOwnVariables() const { return values_; }
  void clear() { values_.clear(); }

 protected:
  virtual const VariableValue* find(const std::string& name) const;
  virtual void assign(const std::string& name, VariableValue value);
  const VariableValue* findOwn(const std::string& name) const;
  void assignOwn(const std::string& name, VariableValue value) { values_[name] = std::move(value); }

 private:
  std::map<std::string, VariableValue> values_;
};

// The variable store of one scope of a print run: the global store (scope 1)
// or the local store of one layout context (scope 2). Local stores are
// chained to the store of the enclosing context and end at the global store:
// a lookup sees the enclosing stores, and a write reaches the nearest local
// store that holds the variable already (else this one), so that a field can
// reset a flag its block set. Writes never reach the global store through
// the chain.
class FormatStateVariables : public SimplyTypedMap {
 public:
  // A global store.
  explicit FormatStateVariables(int contextId = 0);
  // A local store inside the enclosing local store or, for the outermost
  // one, the global store.
  FormatStateVariables(int contextId, BaseIntrusivePtr<FormatStateVariables> enclosing);

  int getContextId() const { return contextId_; }
  bool isGlobal() const { return global_; }
  // Sets the variable in this store itself, whatever the enclosing stores
  // hold (a context's own texts, such as a block's heading).
  void setOwnStringVariable(const std::string& name, const std::string& value) { assignOwn(name, value); }
  const BaseIntrusivePtr<FormatStateVariables>& getEnclosing() const { return enclosing_; }

 protected:
  const VariableValue* find(const std::string& name) const override;
  void assign(const std::string& name, VariableValue value) override;

 private:
  int contextId_;
  bool global_;
  BaseIntrusivePtr<FormatStateVariables> enclosing_;
};

// The context of one block of the layout: a local store that also carries
// the block's heading "block.text" and its base path "kontext".
class FormatContext : public FormatStateVariables {
 public:
  using FormatStateVariables::FormatStateVariables;
};

}  // namespace olva::print2

#pragma GCC visibility pop

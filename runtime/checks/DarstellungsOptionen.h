#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace dravelrules_51_0 {

// The caller's display options: named texts keyed by (name, group). Every
// use in this system has the empty group. A lookup of an option that is not
// set answers "null".
class DarstellungsOptionen {
 public:
  // Replaces an earlier value of the name; an empty name throws std::runtime_error.
  void setOption(const std::string& name, const std::string& value);
  // Without options set no key is built.
  std::string getOption(std::string_view name) const {
    return options_.empty() ? std::string("null") : getOption(std::string(name), std::string());
  }
  std::string getOption(const std::string& name, const std::string& group) const;
  bool isEmpty() const { return options_.empty(); }

  int getKennung() const { return kennung_; }
  void setKennung(int kennung) { kennung_ = kennung; }

 private:
  int kennung_ = 0;  // carried with the record; the validation does not read it
  std::map<std::pair<std::string, std::string>, std::string> options_;
};

}  // namespace dravelrules_51_0

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravelrules_51_0 {

// Check-digit method of a tax number, supplied by the host.
class IPruefziffernverfahrenDefinition {
 public:
  virtual ~IPruefziffernverfahrenDefinition() = default;

  virtual const std::string& getBezeichnung() const = 0;
  virtual const std::vector<int32_t>& getFaktoren() const = 0;   // exactly 12 weights expected
  virtual const std::vector<int32_t>& getSummanden() const = 0;  // at most 12
};

}  // namespace dravelrules_51_0

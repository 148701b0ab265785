#pragma once

#include <string>
#include <vector>

namespace dravelrules_51_0 {

// A field instance as the caller and the host see it: name, one index per
// repetition level, and a leading index (-2: none).
class IIdentifier {
 public:
  virtual ~IIdentifier() = default;
  virtual const std::string& getName() const = 0;
  virtual const std::vector<int>& getIndices() const = 0;
  virtual int getFirstIndex() const = 0;
  // A heap copy of the same dynamic type; the caller owns it.
  virtual IIdentifier* clone() const = 0;

 protected:
  IIdentifier() = default;
  IIdentifier(const IIdentifier&) = default;
  IIdentifier& operator=(const IIdentifier&) = default;
};

}  // namespace dravelrules_51_0

#pragma once

#include <string>

namespace dravelrules_51_0 {

// Control information of one read payload; implemented by the caller. An
// unset value is empty.
class ISteuerungsInformation {
 public:
  virtual ~ISteuerungsInformation() = default;
  virtual std::string getArt() const = 0;
  virtual std::string getVersion() const = 0;
  virtual void setArt(const std::string& art) = 0;
  virtual void setVersion(const std::string& version) = 0;
  virtual std::string getAnhaengeVersion() const = 0;
  virtual void setAnhaengeVersion(const std::string& version) = 0;
};

}  // namespace dravelrules_51_0

#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace olva::util {

// A version number of signed 16-bit components. Only the first four take
// part in comparison and in the text form.
class Version {
 public:
  Version();
  Version(std::int16_t major, std::int16_t minor, std::int16_t revision, std::int16_t build);
  explicit Version(std::string_view text);
  explicit Version(const char* text);
  virtual ~Version() = default;

  // Reads the digit runs of the text; returns whether at least four were read.
  bool parse(std::string_view text);

  void setMajor(int value);
  void setMinor(int value);
  void setRevision(int value);
  void setBuild(int value);

  bool isComplete() const { return complete_; }
  const std::vector<std::int16_t>& components() const { return components_; }

  // -1, 0 or 1 over the first four components.
  int compare(const Version& other) const;
  bool operator==(const Version& other) const { return compare(other) == 0; }
  bool operator!=(const Version& other) const { return compare(other) != 0; }
  bool operator<(const Version& other) const { return compare(other) < 0; }
  bool operator<=(const Version& other) const { return compare(other) <= 0; }
  bool operator>(const Version& other) const { return compare(other) > 0; }
  bool operator>=(const Version& other) const { return compare(other) >= 0; }

  // "a, b, c, d"; the empty text when the first four components are 0.
  std::string toString() const;

 private:
  void setComponent(std::size_t index, int value);

  bool complete_ = false;
  std::vector<std::int16_t> components_;
};

std::ostream& operator<<(std::ostream& out, const Version& version);

inline constexpr const char* PRODUCT_VERSION_TEXT = "41, 4, 2, 0";
inline constexpr const char* FILE_VERSION_TEXT = "2025, 41, 4, 2";

std::unique_ptr<Version> newFileVersion();
std::unique_ptr<Version> newProductVersion();
// The host interface version the plug-in reports: "39.2.0.0".
const char* hostInterfaceVersionText();

}  // namespace olva::util

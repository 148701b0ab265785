/*
 * Reads version numbers from free text, compares them component by component and prints them. The
 * constructors and parse leave at least four components in place, and the setters, compare and
 * toString index the first four without a check on that basis. complete_ is set by parse alone, so
 * numbers given directly leave it false.
 */
#include "util/Version.h"

#include <charconv>
#include <locale>
#include <ostream>
#include <sstream>
#include <system_error>

namespace olva::util {

namespace {

constexpr std::size_t COMPARED_COMPONENTS = 4;

}  // namespace

Version::Version() : components_(COMPARED_COMPONENTS, 0) {}

Version::Version(std::int16_t major, std::int16_t minor, std::int16_t revision, std::int16_t build)
    : components_{major, minor, revision, build} {}

Version::Version(std::string_view text) { parse(text); }

Version::Version(const char* text) { parse(text == nullptr ? std::string_view() : std::string_view(text)); }

// Characters other than digits merely separate: "1.2" gives 1, 2, 0, 0 and false. A run above
// 32767 ends the reading but keeps what came before, so "1.40000.3" gives 1, 0, 0, 0.
bool Version::parse(std::string_view text) {
  components_.clear();
  std::size_t runStart = 0;
  std::size_t runLength = 0;
  // Returns false when the pending run does not fit 16 bits.
  const auto flush = [&]() {
    if (runLength == 0) return true;
    std::int16_t value = 0;
    const char* first = text.data() + runStart;
    const auto error = std::from_chars(first, first + runLength, value).ec;
    runLength = 0;
    if (error != std::errc()) return false;
    components_.push_back(value);
    return true;
  };
  bool stopped = false;
  for (std::size_t i = 0; i < text.size() && !stopped; ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      if (runLength++ == 0) runStart = i;
    } else {
      stopped = !flush();
    }
  }
  // A run that reaches the end of the text has no separator behind it to flush it.
  if (!stopped) flush();
  complete_ = components_.size() >= COMPARED_COMPONENTS;
  if (components_.size() < COMPARED_COMPONENTS) components_.resize(COMPARED_COMPONENTS, 0);
  return complete_;
}

void Version::setComponent(std::size_t index, int value) { components_[index] = static_cast<std::int16_t>(value); }

void Version::setMajor(int value) { setComponent(0, value); }
void Version::setMinor(int value) { setComponent(1, value); }
void Version::setRevision(int value) { setComponent(2, value); }
void Version::setBuild(int value) { setComponent(3, value); }

int Version::compare(const Version& other) const {
  for (std::size_t i = 0; i < COMPARED_COMPONENTS; ++i) {
    // The first difference decides, so 2, 0, 0, 0 ranks above 1, 9, 0, 0.
    if (components_[i] != other.components_[i]) return components_[i] < other.components_[i] ? -1 : 1;
  }
  return 0;
}

std::string Version::toString() const {
  bool allZero = true;
  for (std::size_t i = 0; i < COMPARED_COMPONENTS; ++i) allZero = allZero && components_[i] == 0;
  if (allZero) return {};
  std::ostringstream out;
  // The classic locale keeps grouping marks out of numbers such as 2025, whatever the global
  // locale is.
  out.imbue(std::locale::classic());
  for (std::size_t i = 0; i < COMPARED_COMPONENTS; ++i) {
    if (i > 0) out << ", ";
    out << components_[i];
  }
  return out.str();
}

std::ostream& operator<<(std::ostream& out, const Version& version) { return out << version.toString(); }

std::unique_ptr<Version> newFileVersion() { return std::make_unique<Version>(FILE_VERSION_TEXT); }

std::unique_ptr<Version> newProductVersion() { return std::make_unique<Version>(PRODUCT_VERSION_TEXT); }

const char* hostInterfaceVersionText() { return "39.2.0.0"; }

}  // namespace olva::util

#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "host/cli/FindingView.h"

namespace olva::subhost {

// A finding's object of the JSON report, as nlohmann::ordered_json's dump
// with an indent of 2 (invalid UTF-8 replaced) writes it at a depth of
// indentation, composed directly: building a JSON object per finding and
// dumping it cost several times the rendering. Texts are escaped by the JSON
// library's own serializer unless they need no escaping.
class FindingJson {
 public:
  FindingJson();
  FindingJson(const FindingJson&) = delete;
  FindingJson& operator=(const FindingJson&) = delete;

  // The object, its lines after the first indented by width; valid until the next call.
  const std::string& write(const FindingView& finding, std::size_t width);

 private:
  using Json = nlohmann::ordered_json;

  void indent(std::size_t width) { text_.append(width, ' '); }
  void key(std::size_t width, const char* name);
  void string(const std::string& value);
  void member(std::size_t width, const char* name, const std::string& value, bool last = false);
  void memberOrNull(std::size_t width, const char* name, const std::string& value, bool last = false);

  std::string text_;
  Json scratch_ = "";
  nlohmann::detail::serializer<Json> serializer_;
};

}  // namespace olva::subhost

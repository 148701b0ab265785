#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "util/TextHash.h"

namespace olva::krv2 {

// What a step asks the meta data about a field or container name, kept per
// name the meta data know: they do not change, so a step that serves many
// requests asks once per name, and no request adds names of its own.
template <class Answer>
class MetaAnswerCache {
 public:
  // The kept answer, or ask(name)'s, which is kept when it is set (whatever
  // ask throws, this throws). Ask: (const std::string&) -> std::pair<Answer,
  // bool known>.
  template <class Ask>
  Answer get(const std::string& name, const Ask& ask) {
    if (const auto kept = answers_.find(name); kept != answers_.end()) return kept->second;
    const auto [answer, known] = ask(name);
    if (known) answers_.emplace(name, answer);
    return answer;
  }

 private:
  // Names of one data kind differ at their ends: their length and last
  // bytes tell them apart well enough, at a fraction of hashing them whole.
  struct EndHash {
    std::size_t operator()(const std::string& name) const {
      const std::size_t tail = std::min<std::size_t>(name.size(), 16);
      return static_cast<std::size_t>(util::textHash(std::string_view(name).substr(name.size() - tail))) ^ name.size();
    }
  };

  std::unordered_map<std::string, Answer, EndHash> answers_;
};

}  // namespace olva::krv2

#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace olva::krv2 {

// What a step asks the meta data about a field or container name, kept per
// name: the meta data do not change, so a step that serves many requests
// asks once per name. Only so many names are kept, whatever a request holds.
template <class Answer>
class MetaAnswerCache {
 public:
  static constexpr std::size_t kMostNames = 4096;

  // The kept answer, or ask(name)'s (whatever ask throws, this throws).
  template <class Ask>
  Answer get(const std::string& name, const Ask& ask) {
    if (const auto kept = answers_.find(name); kept != answers_.end()) return kept->second;
    const Answer answer = ask(name);
    if (answers_.size() < kMostNames) answers_.emplace(name, answer);
    return answer;
  }

 private:
  std::unordered_map<std::string, Answer> answers_;
};

}  // namespace olva::krv2

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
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
  MetaAnswerCache() = default;
  // A copy keeps the answers; its recent ones point into its own.
  MetaAnswerCache(const MetaAnswerCache& other) : answers_(other.answers_) {}
  MetaAnswerCache& operator=(const MetaAnswerCache& other) {
    answers_ = other.answers_;
    recent_ = {};
    return *this;
  }

  // The kept answer, or ask(name)'s, which is kept when it is set (whatever
  // ask throws, this throws). Ask: (const std::string&) -> std::pair<Answer,
  // bool known>. Pooled: name is a text that stays where it is, unchanged,
  // as long as the cache lives (an IdentifierPool name).
  template <class Ask>
  Answer get(const std::string& name, const Ask& ask, bool pooled = false) {
    Recent* const set = recent_.data() + setOf(&name) * kWays;
    for (std::size_t way = 0; way < kWays; ++way) {
      const Recent& recent = set[way];
      if (recent.asked == &name && ((pooled && recent.pooled) || *recent.name == name)) return recent.answer;
    }
    auto kept = answers_.find(name);
    if (kept == answers_.end()) {
      const auto [answer, known] = ask(name);
      if (!known) return answer;
      kept = answers_.emplace(name, answer).first;
    }
    // The newest first; the oldest drops out of a full set.
    std::move_backward(set, set + kWays - 1, set + kWays);
    set[0] = Recent{&name, &kept->first, kept->second, pooled};
    return kept->second;
  }

 private:
  // Answers by where the asked name lies: callers mostly ask with names that
  // stay where they are (pooled ones). Taken only when the name is the same.
  struct Recent {
    const std::string* asked = nullptr;
    const std::string* name = nullptr;  // the key in answers_
    Answer answer{};
    // Asked with a pooled name: no other text ever lies where it lies.
    bool pooled = false;
  };
  // Sets of two, which share a cache line: names whose places hash alike
  // do not push each other out.
  static constexpr std::size_t kWays = 2;
  static constexpr std::size_t kRecent = 256;  // setOf keeps the top 7 bits
  // Names lie in separate heap blocks some 64 bytes or more apart: a
  // multiplicative hash spreads them over all sets, whatever their spacing.
  static std::size_t setOf(const std::string* name) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15ull) >> 57);
  }

  // Names of one data kind differ at their ends: their length and last
  // bytes tell them apart well enough, at a fraction of hashing them whole.
  struct EndHash {
    std::size_t operator()(const std::string& name) const {
      const std::size_t tail = std::min<std::size_t>(name.size(), 16);
      return static_cast<std::size_t>(util::textHash(std::string_view(name).substr(name.size() - tail))) ^ name.size();
    }
  };

  std::unordered_map<std::string, Answer, EndHash> answers_;
  alignas(64) std::array<Recent, kRecent> recent_{};
};

}  // namespace olva::krv2

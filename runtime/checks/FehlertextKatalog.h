#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace dravelrules_51_0 {

// Texts of one error key, by predefined-type error id.
using FehlerIdZuFehlertextMap = std::map<std::int32_t, std::string>;

// The catalogue of formal error texts: a JSON document, parsed on the first
// lookup that needs it. A load that fails is reported to that lookup and run
// again, from empty tables, by the next one; after a successful load the
// tables are only read.
class FehlertextKatalog {
 public:
  using DokumentQuelle = std::function<std::string_view()>;

  explicit FehlertextKatalog(DokumentQuelle quelle);
  FehlertextKatalog(const FehlertextKatalog&) = delete;
  FehlertextKatalog& operator=(const FehlertextKatalog&) = delete;

  // The catalogue carried inside the library.
  static FehlertextKatalog& eingebaut();

  // Text of a runtime formal error id; id 0 gives the empty text.
  std::string getRuntimeFehlertext(std::int32_t id);
  // Text of an error key and a predefined-type error id; id 0 gives the
  // empty text, a key whose one text serves every id gives that text.
  std::string getFehlertext(const std::string& errorKey, std::int32_t id);

 private:
  void ensureLoaded();
  void load();

  DokumentQuelle quelle_;
  std::mutex ladeMutex_;
  std::atomic<bool> geladen_{false};
  std::map<std::string, FehlerIdZuFehlertextMap> keyTable_;
  std::map<std::int32_t, std::string> runtimeTable_;
};

// Rewrites the catalogue's German placeholders into those the reporting code
// substitutes.
std::string translatePlatzhalter(const std::string& text);

}  // namespace dravelrules_51_0

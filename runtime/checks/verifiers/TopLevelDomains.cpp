/*
 * Turns the embedded list of top-level domains into a set of lower-case names, built at the first
 * call and shared by later ones.
 */
#include "runtime/checks/verifiers/TopLevelDomains.h"

#include <string_view>

#include "embedded/iana_tlds.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

// The first line names the list's version; every further non-empty line is one name.
std::set<std::string> ladeTopLevelDomains() {
  const std::string_view text(reinterpret_cast<const char*>(krv_embedded::iana_tlds), krv_embedded::iana_tlds_size);
  std::set<std::string> domains;
  // At each loop test anfang is a line break or npos. Starting at the first break drops the
  // version line, and a text without breaks gives an empty set.
  std::size_t anfang = text.find('\n');
  while (anfang != std::string_view::npos && anfang < text.size()) {
    ++anfang;
    const std::size_t ende = text.find('\n', anfang);
    const std::string_view zeile = text.substr(anfang, ende == std::string_view::npos ? ende : ende - anfang);
    if (!zeile.empty()) domains.insert(RtStringUtil::toLower(zeile));
    anfang = ende;
  }
  return domains;
}

}  // namespace

const std::set<std::string>& getTopLevelDomains() {
  static const std::set<std::string> domains = ladeTopLevelDomains();
  return domains;
}

}  // namespace dravelrules_51_0

/*
 * Builds the plug-in's list of named settings and answers typed questions about such a list. All
 * typed getters go through one linear search and fall back to a default when the key is absent.
 * They differ on malformed numbers: one lets the exception through, the other reports the value as
 * not found.
 */
#include "comp/olvakrv2/services/DataProcessingInfo.h"

#include "util/Conversions.h"

namespace olva::krv2 {
namespace {
constexpr const char* kBetaKey = "isBetaVersion";
}

// Given ("isBetaVersion", "true") and ("datenArt", "USt"), the result is ("isBetaVersion",
// "false") and ("datenArt", "USt").
ProcessingInfoList buildProcessingInfoList(const ProcessingInfoList& given) {
  ProcessingInfoList list{{kBetaKey, "false"}};
  for (const auto& pair : given) {
    if (pair.first != kBetaKey) list.push_back(pair);
  }
  return list;
}

// Filled during static initialization, so static objects in other source files must not rely on it
// while they are being built.
const ProcessingInfoList PROCESSING_INFO_LIST = buildProcessingInfoList({
    {"verfahren", "DravelErklaerung"},
    {"datenArt", "USt"},
    {"allowNonAuthenticatedTransmission", "false"},
    {"allowAuthenticatedTransmission", "true"},
    {"allowPrinting", "true"},
    {"allowFirstPagePrinting", "false"},
    {"transformNutzdaten", "true"},
    {"allowTransportSchluessel", "false"},
    {"validateXmlFull", "true"},
});

// The pointer leads into list_ and becomes invalid when the list is changed through the non-const
// getter.
const std::string* DataProcessingInfo::find(const std::string& key) const {
  for (const auto& pair : list_) {
    if (pair.first == key) return &pair.second;
  }
  return nullptr;
}

int DataProcessingInfo::getMaxNutzdatenbloecke() const {
  const std::string* value = find("allowMultipleData");
  return value == nullptr ? 1 : static_cast<int>(util::parseUnsigned<unsigned int>(*value));
}

char DataProcessingInfo::getValidReceiver() const {
  const std::string* value = find("validReceiver");
  return value == nullptr || value->empty() ? 'F' : value->front();
}

int DataProcessingInfo::getIntValue(const std::string& key, bool& found) const {
  found = false;
  const std::string* value = find(key);
  if (value == nullptr) return 0;
  try {
    const int number = static_cast<int>(util::parseUnsigned<unsigned int>(*value));
    // Set only after the parse has succeeded, so a found value of 0 can be told from a failure.
    found = true;
    return number;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace olva::krv2

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace olva::krv2 {

// Named facts about the data kind, in order.
using ProcessingInfoList = std::vector<std::pair<std::string, std::string>>;

// The list always starts with ("isBetaVersion", "false"); a given pair with
// that key is left out, the others follow in their order.
ProcessingInfoList buildProcessingInfoList(const ProcessingInfoList& given);

// The processing information of this plug-in.
extern const ProcessingInfoList PROCESSING_INFO_LIST;

// The data-processing service's copy of the list and the two questions the
// checks ask of it. Lookups take the first pair with the key.
class DataProcessingInfo {
 public:
  explicit DataProcessingInfo(ProcessingInfoList list) : list_(std::move(list)) {}

  ProcessingInfoList& getProcessingInfoList() { return list_; }
  const ProcessingInfoList& getProcessingInfoList() const { return list_; }

  // "allowMultipleData" as an unsigned number, 1 without the key; a value
  // that is no unsigned number raises boost::bad_lexical_cast.
  int getMaxNutzdatenbloecke() const;
  // The first character of "validReceiver"; 'F' without the key or value.
  char getValidReceiver() const;
  // 0 with found false when the key is absent or no unsigned number.
  int getIntValue(const std::string& key, bool& found) const;

 private:
  const std::string* find(const std::string& key) const;

  ProcessingInfoList list_;
};

}  // namespace olva::krv2

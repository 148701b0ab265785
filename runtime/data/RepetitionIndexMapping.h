#pragma once

#include <map>
#include <set>
#include <string>

#include "runtime/data/PathHelpers.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class IMetaDataValidierung;

// Translates the host's first indices into consecutive numbers 1, 2, 3 in
// order of appearance and back. Plain numbering: one numbering for the run.
// Group numbering (the meta data name group-number fields): the numbers of
// the values those fields state within each section occurrence.
class RepetitionIndexMapping {
 public:
  explicit RepetitionIndexMapping(const IMetaDataValidierung* meta);

  // A newly collected valid value of a field with a repetition limit. With
  // group numbering a group-number text that is not an integer throws
  // boost::bad_lexical_cast.
  void registerIndex(const RtInternalIdentifier& identifier, const std::string& internalText);
  int toInternalIndex(const RtInternalIdentifier& identifier);
  int toExternalIndex(const RtInternalIdentifier& identifier) const;
  // The host value of a number as text, "0" when none is recorded.
  std::string usbText(int number) const;
  bool isUsbIndexField(const std::string& uniqueName) const;
  bool hasConflict() const { return conflict_; }
  bool isGroupNumbering() const { return groupNumbering_; }
  void mapFirstIndices(const std::set<RtInternalIdentifier>& identifiers, std::set<RtInternalIdentifier>& out);

  const std::map<int, int>& getNumbersToHost() const { return numbersToHost_; }
  const std::map<int, int>& getHostToNumbers() const { return hostToNumbers_; }

 private:
  std::string keyOf(const RtInternalIdentifier& identifier, bool zeroAsOne) const;
  int numberFor(const std::string& key, int host);
  void assignNumber(const std::string& key, int host, int value);

  std::map<std::string, std::map<int, int>> numbersToHostByKey_;
  std::map<std::string, std::map<int, int>> hostToNumbersByKey_;
  std::map<int, int> numbersToHost_;
  std::map<int, int> hostToNumbers_;
  int counter_ = 0;
  bool groupNumbering_;
  bool conflict_ = false;
  const IMetaDataValidierung* meta_;
};

}  // namespace dravelrules_51_0

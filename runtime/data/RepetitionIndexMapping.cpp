/*
 * Keeps two-way maps between first indices and consecutive numbers, both for the whole run and per
 * section key, with counter_ supplying the new numbers for all of them. registerIndex() fills them
 * through assignNumber(). toInternalIndex() hands out a new number when it finds none and so
 * changes state, while toExternalIndex() only reads. With group numbering the run-wide maps hold
 * the stated values and the per-key maps the first indices; with plain numbering both hold first
 * indices.
 */
#include "runtime/data/RepetitionIndexMapping.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>

#include "runtime/data/IndexConstants.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

bool passesUnchanged(int index) { return index == 0 || index == IndexConstants::kNone; }

}  // namespace

RepetitionIndexMapping::RepetitionIndexMapping(const IMetaDataValidierung* meta)
    : groupNumbering_(!meta->getUsbIndexFeldNamen().empty()), meta_(meta) {}

// With group numbering the key also carries the leading index, as in "USt2A$2"; zeroAsOne files
// occurrence 0 under "$1".
std::string RepetitionIndexMapping::keyOf(const RtInternalIdentifier& identifier, bool zeroAsOne) const {
  std::string key = firstPathComponent(meta_->getPfadName(identifier.getName()));
  if (!groupNumbering_) return key;
  int occurrence = identifier.getIndices().empty() ? 0 : identifier.getIndices().front();
  if (zeroAsOne && occurrence == 0) occurrence = 1;
  key += '$';
  key += RtStringUtil::intToString(occurrence);
  return key;
}

// Plain numbering searches the run-wide map, so first indices 5, 9, 5 give 1, 2, 1 whatever their
// sections.
int RepetitionIndexMapping::numberFor(const std::string& key, int host) {
  int number = 0;
  bool found = false;
  if (groupNumbering_) {
    if (const auto byKey = hostToNumbersByKey_.find(key); byKey != hostToNumbersByKey_.end()) {
      if (const auto it = byKey->second.find(host); it != byKey->second.end()) {
        number = it->second;
        found = true;
      }
    }
  } else if (const auto it = hostToNumbers_.find(host); it != hostToNumbers_.end()) {
    number = it->second;
    found = true;
  }
  if (!found) {
    // With group numbering an index that no group-number field has registered under this key
    // counts as a conflict, yet still gets a number, kept in the per-key maps alone.
    if (groupNumbering_) conflict_ = true;
    number = ++counter_;
    if (!groupNumbering_) {
      numbersToHost_[number] = host;
      hostToNumbers_[host] = number;
    }
  }
  std::map<int, int>& hostToNumbers = hostToNumbersByKey_[key];
  if (hostToNumbers.find(host) == hostToNumbers.end()) {
    numbersToHostByKey_[key][number] = host;
    hostToNumbers[host] = number;
  }
  return number;
}

// The number belongs to value, the per-key entry to host. If value 7 is stated at host 3 under one
// key and at host 5 under another, both share one number, which leads back to 3 or 5 depending on
// the key.
void RepetitionIndexMapping::assignNumber(const std::string& key, int host, int value) {
  int number = 0;
  if (const auto it = hostToNumbers_.find(value); it != hostToNumbers_.end()) {
    number = it->second;
  } else {
    number = ++counter_;
    hostToNumbers_[value] = number;
    numbersToHost_[number] = value;
  }
  numbersToHostByKey_[key][number] = host;
  hostToNumbersByKey_[key][host] = number;
}

void RepetitionIndexMapping::registerIndex(const RtInternalIdentifier& identifier, const std::string& internalText) {
  const int host = identifier.getFirstIndex();
  if (!groupNumbering_) {
    assignNumber(keyOf(identifier, false), host, host);
    return;
  }
  if (!isUsbIndexField(identifier.getName())) return;
  // Converted before any map is touched, so a throw leaves the mapping unchanged.
  const int value = boost::lexical_cast<int>(internalText);
  const std::string key = keyOf(identifier, false);
  if (const auto it = hostToNumbers_.find(value); it != hostToNumbers_.end()) {
    const auto byKey = numbersToHostByKey_.find(key);
    // The same value stated twice under one key would overwrite the host recorded for its number,
    // so the first entry stays and the conflict is flagged.
    if (byKey != numbersToHostByKey_.end() && byKey->second.count(it->second) != 0) {
      conflict_ = true;
      return;
    }
  }
  assignNumber(key, host, value);
}

int RepetitionIndexMapping::toInternalIndex(const RtInternalIdentifier& identifier) {
  const int first = identifier.getFirstIndex();
  if (passesUnchanged(first) || meta_->getMaxIndex(identifier.getName()) == IndexConstants::kNone) return first;
  return numberFor(keyOf(identifier, true), first);
}

int RepetitionIndexMapping::toExternalIndex(const RtInternalIdentifier& identifier) const {
  const int number = identifier.getFirstIndex();
  if (passesUnchanged(number)) return number;
  if (groupNumbering_) {
    const auto byKey = numbersToHostByKey_.find(keyOf(identifier, false));
    // A number without a recorded host translates to 1, in both kinds of numbering.
    if (byKey == numbersToHostByKey_.end()) return 1;
    const auto it = byKey->second.find(number);
    return it == byKey->second.end() ? 1 : it->second;
  }
  const auto it = numbersToHost_.find(number);
  return it == numbersToHost_.end() ? 1 : it->second;
}

std::string RepetitionIndexMapping::usbText(int number) const {
  const auto it = numbersToHost_.find(number);
  return it == numbersToHost_.end() ? std::string("0") : RtStringUtil::intToString(it->second);
}

bool RepetitionIndexMapping::isUsbIndexField(const std::string& uniqueName) const {
  const std::vector<std::string>& names = meta_->getUsbIndexFeldNamen();
  return std::find(names.begin(), names.end(), uniqueName) != names.end();
}

// Adds to out without clearing it. Unknown indices receive their numbers in the set's order, and
// identifiers that become equal collapse into one.
void RepetitionIndexMapping::mapFirstIndices(const std::set<RtInternalIdentifier>& identifiers,
                                             std::set<RtInternalIdentifier>& out) {
  for (const RtInternalIdentifier& identifier : identifiers) {
    RtInternalIdentifier mapped(identifier);
    mapped.setFirstIndex(toInternalIndex(identifier));
    out.insert(std::move(mapped));
  }
}

}  // namespace dravelrules_51_0

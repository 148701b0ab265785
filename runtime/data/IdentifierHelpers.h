#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class IIdentifier;
class IMetaDataValidierung;

// The unique name of the identifier's field (a path is turned into it), its
// indices and first index; kind 0, no second name. A name the meta data do
// not know throws their std::invalid_argument.
RtInternalIdentifier toRtInternalIdentifier(const IIdentifier& identifier, const IMetaDataValidierung& meta);

// The enclosing group, named by its path (path up to its last "/"), with the
// indices but the last (at least one kept) and the first index; empty for a
// top-level section. path is the meta data's path of the identifier's name.
std::optional<RtInternalIdentifier> parentIdentifier(const RtInternalIdentifier& identifier, const std::string& path);

// The first index followed by all repetition indices but the last.
std::vector<int> parentKey(const RtInternalIdentifier& identifier);
// The last repetition index; -1 for an identifier without any.
int lastIndex(const RtInternalIdentifier& identifier);
bool isPathName(const RtInternalIdentifier& identifier);

// Pattern operations; 0 in a pattern stands for any value.
std::optional<RtInternalIdentifier> specialize(const RtInternalIdentifier& pattern,
                                               const RtInternalIdentifier& identifier);
bool matches(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier);
// As matches; a 1 of the pattern also matches a 0 where the field allows one
// occurrence at that level.
bool matchesWithLimits(const RtInternalIdentifier& pattern, const RtInternalIdentifier& identifier,
                       const IMetaDataValidierung& meta);

}  // namespace dravelrules_51_0

#pragma once

#include <cstdint>
#include <string>

#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class FieldReference;
class IterationState;

// The identifier of a field at a state: first index from level 0, repetition
// indices from levels 1 ...; the first marker (-6) becomes -4 with a text
// specification of the state's text, unless spec is given (kind other than 0).
// An empty state gives no indices and first index -2.
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state,
                                         const std::string& secondName, const SemanticIndexSpec& spec);
RtInternalIdentifier identifierFromState(const std::string& name, const IterationState& state);
// As above, with the name's hash (IdentifierHash::fnv1a) already known.
RtInternalIdentifier identifierFromState(const std::string& name, std::uint32_t nameHash, const IterationState& state,
                                         const std::string& secondName, const SemanticIndexSpec& spec);

// The single instance a reference denotes at a state. A level given as a
// range throws std::invalid_argument; so does an open level the state lacks.
RtInternalIdentifier identifierFromReference(const FieldReference& reference, const IterationState& state);

}  // namespace dravelrules_51_0

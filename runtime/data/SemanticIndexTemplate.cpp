/*
 * Keeps the choice of a group entry in a form that can be reused across iteration steps: a fixed
 * text, a reference to a field, or nothing. parse and fromSpec build it, and resolve turns it into
 * a concrete specification for one state.
 */
#include "runtime/data/FieldReference.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/IterationState.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

SemanticIndexTemplate::SemanticIndexTemplate(FieldReference reference)
    : kind_(kFromReference), reference_(std::move(reference)) {}

SemanticIndexTemplate::SemanticIndexTemplate(SemanticIndexSpec spec) : kind_(kFixed), spec_(std::move(spec)) {}

SemanticIndexTemplate SemanticIndexTemplate::fromSpec(const SemanticIndexSpec& spec) {
  if (spec.isText()) return SemanticIndexTemplate(spec);
  if (spec.isIdentifier() && spec.getIdentifier()) {
    return SemanticIndexTemplate(fieldReferenceFromIdentifier(*spec.getIdentifier()));
  }
  return SemanticIndexTemplate();
}

// A quoted "K1" becomes the fixed text K1. Empty input becomes a fixed empty text, which is of
// kind 2 and differs from having no choice at all.
SemanticIndexTemplate SemanticIndexTemplate::parse(const std::string& text) {
  if (text.empty()) return SemanticIndexTemplate(SemanticIndexSpec(std::string()));
  if (text.front() == '"') return SemanticIndexTemplate(SemanticIndexSpec(RtStringUtil::stripFirstAndLast(text)));
  return SemanticIndexTemplate(parseFieldReference(text));
}

// A fixed text ignores the state. A reference under an empty state gives kind 0, as there are no
// indices to fill in.
SemanticIndexSpec SemanticIndexTemplate::resolve(const IterationState& state) const {
  if (kind_ == kFixed) return spec_;
  if (kind_ == kNone || state.isEmpty()) return SemanticIndexSpec();
  return SemanticIndexSpec(identifierFromReference(reference_, state));
}

int SemanticIndexTemplate::compare(const SemanticIndexTemplate& other) const {
  if (kind_ != other.kind_) return kind_ < other.kind_ ? -1 : 1;
  if (const int c = spec_.compare(other.spec_); c != 0) return c;
  return reference_.compare(other.reference_);
}

}  // namespace dravelrules_51_0

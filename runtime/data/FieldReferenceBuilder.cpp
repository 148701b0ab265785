/*
 * Collects the parts of a FieldReference through chained setters and copies them into a new
 * reference in build(). Single parts replace the value set before, whereas indices are appended,
 * so the order of the addIndex and addIndexRange calls fixes the levels from outermost to
 * innermost. To vary an existing reference, call initFrom first, because it overwrites the name,
 * intervals, second name and flags set earlier.
 */
#include "runtime/data/FieldReference.h"
#include "runtime/data/IndexConstants.h"

namespace dravelrules_51_0 {

FieldReferenceBuilder& FieldReferenceBuilder::setName(std::string name) {
  name_ = std::move(name);
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setRelative(bool relative) {
  relative_ = relative;
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setFirstIndex(int index) { return setFirstIndexRange(index, index); }

FieldReferenceBuilder& FieldReferenceBuilder::setFirstIndexRange(int from, int to) {
  leadingInterval_ = Interval(from, to);
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::addIndex(int index) { return addIndexRange(Interval(index, index)); }

// Appends a level: addIndex(3) followed by addIndexRange({1, 4}) gives the layer spec (3, 3), (1,
// 4).
FieldReferenceBuilder& FieldReferenceBuilder::addIndexRange(Interval interval) {
  layerSpec_.push_back(interval);
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setSecondName(std::string secondName) {
  secondName_ = std::move(secondName);
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setInstanceFilter(const InstanceFilter* filter) {
  instanceFilter_ = filter;
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setUseParentState(bool useParentState) {
  useParentState_ = useParentState;
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setSemanticIndexTemplate(const SemanticIndexTemplate& semanticIndexTemplate) {
  semanticIndexTemplate_ = semanticIndexTemplate;
  return *this;
}

// Takes the whole text as the specification; unlike SemanticIndexTemplate::parse, it does not look
// for quotes or a field reference in it.
FieldReferenceBuilder& FieldReferenceBuilder::setSemanticIndexTemplateFromText(std::string text) {
  semanticIndexTemplate_ = SemanticIndexTemplate(SemanticIndexSpec(std::move(text)));
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::setSemanticIndexTemplateFromReference(FieldReference reference) {
  semanticIndexTemplate_ = SemanticIndexTemplate(std::move(reference));
  return *this;
}

FieldReferenceBuilder& FieldReferenceBuilder::initFrom(const FieldReference& reference) {
  name_ = reference.getName();
  leadingInterval_ = reference.getLeadingInterval();
  layerSpec_ = reference.getLayerSpec();
  relative_ = reference.isRelative();
  secondName_ = reference.getSecondName();
  useParentState_ = reference.isUseParentState();
  return *this;
}

// The start alone decides. With index 4, the layers (-1, -1), (2, 2) become (4, 4), (2, 2); the
// leading interval stays as it is, even when open.
FieldReferenceBuilder& FieldReferenceBuilder::resolveOpenLayers(int index) {
  for (Interval& interval : layerSpec_) {
    if (interval.getFrom() == IndexConstants::kOpen) interval = Interval(index, index);
  }
  return *this;
}

// Copies the members instead of moving them, so the builder can be changed and built again. A
// template is allocated even when none was set, which keeps getSemanticIndexTemplate() non-null
// for built references.
FieldReference FieldReferenceBuilder::build() const {
  return FieldReference(name_, leadingInterval_, layerSpec_, std::make_unique<SemanticIndexTemplate>(semanticIndexTemplate_),
                        secondName_, instanceFilter_, relative_ ? FieldReference::kRelative : FieldReference::kAbsolute,
                        useParentState_);
}

}  // namespace dravelrules_51_0

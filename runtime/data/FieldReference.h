#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/PathHelpers.h"
#include "runtime/data/RtInternalIdentifier.h"

namespace dravelrules_51_0 {

class InstanceFilter;
class IterationState;
class SemanticIndexTemplate;

// Index interval of one level.
class Interval {
 public:
  constexpr Interval() = default;
  constexpr Interval(int from, int to) : from_(from), to_(to) {}
  constexpr int getFrom() const { return from_; }
  constexpr int getTo() const { return to_; }
  friend constexpr bool operator==(const Interval& a, const Interval& b) = default;
  friend constexpr bool operator<(const Interval& a, const Interval& b) {
    return a.from_ != b.from_ ? a.from_ < b.from_ : a.to_ < b.to_;
  }

 private:
  int from_ = 0;
  int to_ = 0;
};

// One interval per level, outermost first.
using LayerSpec = std::vector<Interval>;

// The field instances a rule means, relative to an iteration state: a field
// name (relative) or a "/"-path (absolute), an interval for the leading index
// and one per repetition level, a semantic index template and a second name.
class FieldReference {
 public:
  enum Kind : int { kDefault = 0, kRelative = 1, kAbsolute = 2 };

  FieldReference();
  FieldReference(std::string name, Interval leadingInterval, LayerSpec layerSpec,
                 std::unique_ptr<SemanticIndexTemplate> semanticIndexTemplate, std::string secondName,
                 const InstanceFilter* instanceFilter, int kind, bool useParentState);
  FieldReference(const FieldReference& other);
  FieldReference(FieldReference&& other) noexcept;
  FieldReference& operator=(const FieldReference& other);
  FieldReference& operator=(FieldReference&& other) noexcept;
  ~FieldReference();

  const std::string& getName() const { return name_; }
  // IdentifierHash::fnv1a of the name, computed once for the reference's instances.
  std::uint32_t getNameHash() const { return nameHash_; }
  const Interval& getLeadingInterval() const { return leadingInterval_; }
  const LayerSpec& getLayerSpec() const { return layerSpec_; }
  // The leading interval followed by the layer spec.
  LayerSpec allIntervals() const;
  // std::out_of_range "invalid vector subscript" beyond the layer spec.
  const Interval& layer(std::size_t level) const;
  // Null only in a default-constructed reference.
  const SemanticIndexTemplate* getSemanticIndexTemplate() const { return semanticIndexTemplate_.get(); }
  const std::string& getSecondName() const { return secondName_; }
  bool isMultiInstance() const { return multiInstance_; }
  const InstanceFilter* getInstanceFilter() const { return instanceFilter_; }
  int getKind() const { return kind_; }
  bool isRelative() const { return kind_ == kRelative; }
  bool isUseParentState() const { return useParentState_; }
  bool hasOpenLayer() const;

  // Negative, zero or positive: name, leading interval, layer spec, template,
  // second name, kind, parent-state flag.
  int compare(const FieldReference& other) const;
  friend bool operator<(const FieldReference& a, const FieldReference& b) { return a.compare(b) < 0; }
  friend bool operator==(const FieldReference& a, const FieldReference& b) { return a.compare(b) == 0; }

 private:
  std::string name_;
  Interval leadingInterval_;
  LayerSpec layerSpec_;
  std::unique_ptr<SemanticIndexTemplate> semanticIndexTemplate_;
  std::string secondName_;
  bool multiInstance_ = false;
  const InstanceFilter* instanceFilter_ = nullptr;
  int kind_ = kDefault;
  bool useParentState_ = false;
  std::uint32_t nameHash_;
};

// How the semantic index of a reference's instances is computed: not at all
// (kind 0), from the value of another reference (kind 1) or fixed (kind 2).
class SemanticIndexTemplate {
 public:
  enum Kind : int { kNone = 0, kFromReference = 1, kFixed = 2 };

  SemanticIndexTemplate() = default;
  explicit SemanticIndexTemplate(FieldReference reference);
  explicit SemanticIndexTemplate(SemanticIndexSpec spec);
  SemanticIndexTemplate(const SemanticIndexTemplate&) = default;
  SemanticIndexTemplate(SemanticIndexTemplate&&) noexcept = default;
  SemanticIndexTemplate& operator=(const SemanticIndexTemplate&) = default;
  SemanticIndexTemplate& operator=(SemanticIndexTemplate&&) noexcept = default;
  virtual ~SemanticIndexTemplate() = default;

  // None for an empty spec, fixed over a text spec, from the reference of the
  // spec's identifier otherwise.
  static SemanticIndexTemplate fromSpec(const SemanticIndexSpec& spec);
  // "" and "\"text\"" give fixed templates; anything else is a textual
  // field reference.
  static SemanticIndexTemplate parse(const std::string& text);

  int getKind() const { return kind_; }
  const SemanticIndexSpec& getSpec() const { return spec_; }
  const FieldReference& getReference() const { return reference_; }
  // The semantic index at a state: the fixed spec, or the identifier the
  // reference names there; the empty spec for kind 0 or an empty state.
  SemanticIndexSpec resolve(const IterationState& state) const;

  int compare(const SemanticIndexTemplate& other) const;
  friend bool operator<(const SemanticIndexTemplate& a, const SemanticIndexTemplate& b) { return a.compare(b) < 0; }

 private:
  int kind_ = kNone;
  SemanticIndexSpec spec_;
  FieldReference reference_;
};

// Assembles a FieldReference; every setter answers the builder.
class FieldReferenceBuilder {
 public:
  FieldReferenceBuilder& setName(std::string name);
  FieldReferenceBuilder& setRelative(bool relative);
  FieldReferenceBuilder& setFirstIndex(int index);
  FieldReferenceBuilder& setFirstIndexRange(int from, int to);
  FieldReferenceBuilder& addIndex(int index);
  FieldReferenceBuilder& addIndexRange(Interval interval);
  FieldReferenceBuilder& setSecondName(std::string secondName);
  FieldReferenceBuilder& setInstanceFilter(const InstanceFilter* filter);
  FieldReferenceBuilder& setUseParentState(bool useParentState);
  FieldReferenceBuilder& setSemanticIndexTemplate(const SemanticIndexTemplate& semanticIndexTemplate);
  FieldReferenceBuilder& setSemanticIndexTemplateFromText(std::string text);
  FieldReferenceBuilder& setSemanticIndexTemplateFromReference(FieldReference reference);
  // Name, intervals, relative flag, second name and parent-state flag of a
  // reference; template and filter stay.
  FieldReferenceBuilder& initFrom(const FieldReference& reference);
  // Every layer interval open at its start (-1) becomes (index, index).
  FieldReferenceBuilder& resolveOpenLayers(int index);

  FieldReference build() const;

 private:
  std::string name_;
  Interval leadingInterval_{0, 0};
  LayerSpec layerSpec_;
  SemanticIndexTemplate semanticIndexTemplate_;
  bool relative_ = false;
  std::string secondName_;
  const InstanceFilter* instanceFilter_ = nullptr;
  bool useParentState_ = false;
};

// "Name@lead@layer1@...", optionally followed by "->second" and "#template".
// A non-numeric index item throws boost::bad_lexical_cast.
FieldReference parseFieldReference(const std::string& text);
// "e" -> (-1, -1); "-2", "-4", "-6" -> twice that; "3-7" -> (3, 7); "5" -> (5, 5).
Interval parseIndexItem(const std::string& text);
FieldReference fieldReferenceFromIdentifier(const RtInternalIdentifier& identifier);

}  // namespace dravelrules_51_0

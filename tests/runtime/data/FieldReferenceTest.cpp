/*
 * Covers field references: parsing them from text, assembling them with a builder, comparing them
 * and copying them. A reference holds a name, a leading interval, one interval per layer, an
 * optional second name and a semantic index template. Parser and builder both produce the same
 * immutable-looking value, which later gets resolved against an iteration state. The special
 * numbers used throughout come from parseIndexItem, where "e" stands for -1 and marks a level left
 * open.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IdentifierHash.h"
#include "runtime/data/IterationState.h"

namespace krv = dravelrules_51_0;
using krv::FieldReference;
using krv::FieldReferenceBuilder;
using krv::Interval;
using krv::LayerSpec;
using krv::SemanticIndexTemplate;

// In "Feld@1-3@-4@-6->Kat#\"17\"" the template follows '#', the second name follows "->", and the
// '@' items remain. The first item is the leading interval {1, 3}, the others are layers. A
// reference is multi-instance once an interval has differing ends, in the leading place or in a
// layer; an open "e" alone does not make it so. Blanks around the whole text are dropped.
TEST(ParseFieldReference, SplitsTemplateThenSecondNameThenIndexItems) {
  struct Case {
    std::string text;
    std::string name;
    Interval leading;
    LayerSpec layers;
    std::string secondName;
    bool multiInstance;
  };
  const Case cases[] = {
      {"Bundesfinanzamtsnummer@-2@1@1", "Bundesfinanzamtsnummer", {-2, -2}, {{1, 1}, {1, 1}}, "", false},
      {" Betrag@-2@e@2-5 ", "Betrag", {-2, -2}, {{-1, -1}, {2, 5}}, "", true},
      {"Feld@-2@1@1->Kategorie", "Feld", {-2, -2}, {{1, 1}, {1, 1}}, "Kategorie", false},
      {"Feld@1-3@-4@-6->Kat#\"17\"", "Feld", {1, 3}, {{-4, -4}, {-6, -6}}, "Kat", true},
      {"/UN@-2@7", "/UN", {-2, -2}, {{7, 7}}, "", false},
  };
  for (const Case& c : cases) {
    const FieldReference reference = krv::parseFieldReference(c.text);
    EXPECT_EQ(reference.getName(), c.name) << c.text;
    EXPECT_EQ(reference.getLeadingInterval(), c.leading) << c.text;
    EXPECT_EQ(reference.getLayerSpec(), c.layers) << c.text;
    EXPECT_EQ(reference.getSecondName(), c.secondName) << c.text;
    EXPECT_EQ(reference.isMultiInstance(), c.multiInstance) << c.text;
    EXPECT_EQ(reference.getKind(), FieldReference::kAbsolute) << c.text;
  }
}

// Quoted text after the hash gives a fixed template, and so does nothing at all after it. Other
// text is parsed as a reference of its own, with its own layers. Without a hash the kind is kNone,
// yet there is still a template object to ask.
TEST(ParseFieldReference, TemplateAfterTheHashIsTextOrReference) {
  const FieldReference fixed = krv::parseFieldReference("Feld@-2@-6@1#\"17\"");
  ASSERT_NE(fixed.getSemanticIndexTemplate(), nullptr);
  EXPECT_EQ(fixed.getSemanticIndexTemplate()->getKind(), SemanticIndexTemplate::kFixed);
  EXPECT_EQ(fixed.getSemanticIndexTemplate()->getSpec().getText(), "17");

  const FieldReference empty = krv::parseFieldReference("Feld@-2@-6@1#");
  EXPECT_EQ(empty.getSemanticIndexTemplate()->getKind(), SemanticIndexTemplate::kFixed);
  EXPECT_TRUE(empty.getSemanticIndexTemplate()->getSpec().isText());

  const FieldReference byField = krv::parseFieldReference("Feld@-2@-6@1#Idx@-2@e@1");
  const SemanticIndexTemplate* byFieldTemplate = byField.getSemanticIndexTemplate();
  EXPECT_EQ(byFieldTemplate->getKind(), SemanticIndexTemplate::kFromReference);
  EXPECT_EQ(byFieldTemplate->getReference().getName(), "Idx");
  EXPECT_EQ(byFieldTemplate->getReference().getLayerSpec(), (LayerSpec{{-1, -1}, {1, 1}}));

  EXPECT_EQ(krv::parseFieldReference("Feld@-2@1").getSemanticIndexTemplate()->getKind(), SemanticIndexTemplate::kNone);
}

// A range takes its first and last number, so "3-5-7" becomes {3, 7} and the middle one is
// ignored. Of the negative numbers, -2, -4 and -6 are accepted as constants while -3 is refused.
// Failures surface as the exception of boost::lexical_cast, which callers have to expect.
TEST(ParseIndexItem, ConstantsRangesAndNumbers) {
  const std::pair<std::string, Interval> cases[] = {
      {"e", {-1, -1}}, {"-2", {-2, -2}}, {"-4", {-4, -4}}, {"-6", {-6, -6}},
      {"5", {5, 5}},   {"3-7", {3, 7}},  {"3-5-7", {3, 7}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(krv::parseIndexItem(text), expected) << text;
  for (const std::string bad : {"x", "", "-3", "1-"}) {
    EXPECT_THROW(krv::parseIndexItem(bad), boost::bad_lexical_cast) << bad;
  }
}

// The kind depends on the flag alone, not on how the name looks. build() leaves the builder
// usable, so one builder can produce several references in a row.
TEST(FieldReferenceBuilder, KindFollowsTheRelativeFlagAndOpenLayersResolve) {
  FieldReferenceBuilder builder;
  builder.setName("Betrag").setFirstIndex(-2).addIndex(-1).addIndexRange({1, 3});
  EXPECT_EQ(builder.build().getKind(), FieldReference::kAbsolute);
  EXPECT_EQ(builder.setRelative(true).build().getKind(), FieldReference::kRelative);

  // Resolving replaces the open layer {-1, -1} with {7, 7} and leaves the range {1, 3} alone.
  // hasOpenLayer still answers true afterwards, so it cannot be used to tell whether resolving has
  // taken place.
  const FieldReference resolved = builder.resolveOpenLayers(7).build();
  EXPECT_EQ(resolved.getLayerSpec(), (LayerSpec{{7, 7}, {1, 3}}));
  EXPECT_TRUE(resolved.isMultiInstance());
  EXPECT_TRUE(resolved.hasOpenLayer());
  // The leading interval goes in front, so positions here are one higher than in getLayerSpec.
  EXPECT_EQ(resolved.allIntervals(), (LayerSpec{{-2, -2}, {7, 7}, {1, 3}}));

  FieldReferenceBuilder leadingOnly;
  // A range in the leading place makes the reference multi-instance but does not count as an open
  // layer.
  const FieldReference leadingRange = leadingOnly.setName("Kz").setFirstIndexRange(1, 2).addIndex(1).build();
  EXPECT_TRUE(leadingRange.isMultiInstance());
  EXPECT_FALSE(leadingRange.hasOpenLayer());
}

TEST(FieldReferenceBuilder, InitFromTakesThePartsButNotTemplateOrFilter) {
  const FieldReference source = krv::parseFieldReference("Feld@-2@e@1->Kat#\"9\"");
  FieldReferenceBuilder builder;
  // The template is set before initFrom so that an overwrite would be seen: the copy must show the
  // builder's "1" and not the source's "9".
  builder.setSemanticIndexTemplateFromText("1").initFrom(source).setUseParentState(true);
  const FieldReference copy = builder.build();
  EXPECT_EQ(copy.getName(), "Feld");
  EXPECT_EQ(copy.getLayerSpec(), source.getLayerSpec());
  EXPECT_EQ(copy.getSecondName(), "Kat");
  EXPECT_EQ(copy.getKind(), FieldReference::kAbsolute);
  EXPECT_TRUE(copy.isUseParentState());
  EXPECT_EQ(copy.getSemanticIndexTemplate()->getSpec().getText(), "1");
}

// The kind is compared before the rest. After it the rows show the name, then the leading
// interval, then the layers: "A@-2@2" precedes "A@1@1" although its layer is larger. With those
// equal, a reference without a template comes before one with it, and a missing second name before
// "K".
TEST(FieldReferenceOrder, ByPartsInTurn) {
  EXPECT_TRUE(FieldReference() == FieldReference());
  FieldReferenceBuilder builder;
  builder.setName("Kz").setFirstIndex(-2).addIndex(1);
  const FieldReference absolute = builder.build();
  const FieldReference relative = builder.setRelative(true).build();
  EXPECT_TRUE(relative < absolute);  // kind 1 before kind 2
  EXPECT_FALSE(absolute < relative);
  EXPECT_FALSE(absolute == relative);

  // each sorts strictly before the next
  const std::vector<FieldReference> ascending = {
      FieldReference(),
      krv::parseFieldReference("A@-2@1"),
      krv::parseFieldReference("A@-2@1@1"),
      krv::parseFieldReference("A@-2@1@2"),
      krv::parseFieldReference("A@-2@2"),
      krv::parseFieldReference("A@1@1"),
      krv::parseFieldReference("A@1@1#\"x\""),
      krv::parseFieldReference("A@1@1->K#\"x\""),
      krv::parseFieldReference("B@-2@1"),
  };
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    EXPECT_TRUE(ascending[i] < ascending[i + 1]) << i;
    EXPECT_FALSE(ascending[i + 1] < ascending[i]) << i;
  }
}

TEST(FieldReference, LayerBeyondTheSpecAndDeepCopies) {
  const FieldReference reference = krv::parseFieldReference("Feld@-2@1#Idx@-2@1");
  EXPECT_EQ(reference.layer(0), Interval(1, 1));
  // A try block is used in place of EXPECT_THROW because the message text is checked as well.
  try {
    (void)reference.layer(1);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "invalid vector subscript");
  }

  // The copy owns a template of its own: the pointers differ while the contents are equal.
  // Assigning over the copy must therefore leave the original's template and its nested reference
  // intact.
  FieldReference copy = reference;
  ASSERT_NE(copy.getSemanticIndexTemplate(), reference.getSemanticIndexTemplate());
  EXPECT_TRUE(copy == reference);
  copy = krv::parseFieldReference("Other@-2@1");
  EXPECT_EQ(reference.getSemanticIndexTemplate()->getReference().getName(), "Idx");
}

// The hash is stored beside the name, so both must travel together. A moved-from reference must
// also carry the hash of whatever name it is left with, since it can be compared or assigned to
// again.
TEST(FieldReference, NameHashFollowsTheNameThroughCopiesAndMoves) {
  using krv::IdentifierHash::fnv1a;
  const auto hashesItsName = [](const FieldReference& r) { return r.getNameHash() == fnv1a(r.getName()); };
  FieldReference original = krv::parseFieldReference("USt2A/Umsaetze/Kz81@-2@1");
  EXPECT_TRUE(hashesItsName(original));
  EXPECT_TRUE(hashesItsName(FieldReference()));
  FieldReference copy = original;
  EXPECT_TRUE(hashesItsName(copy));
  FieldReference moved(std::move(original));
  EXPECT_TRUE(hashesItsName(moved));
  EXPECT_TRUE(hashesItsName(original));  // NOLINT(bugprone-use-after-move)
  copy = krv::parseFieldReference("Other@-2@1");
  EXPECT_TRUE(hashesItsName(copy));
  original = std::move(moved);
  EXPECT_TRUE(hashesItsName(original));
  EXPECT_TRUE(hashesItsName(moved));  // NOLINT(bugprone-use-after-move)
}

// Three slashes give a depth of 2, so the depth is not simply the slash count.
TEST(PathHelpers, CountSlashesAndDepth) {
  EXPECT_EQ(krv::countSlashes("/USt2A/Mitwirk/Bearb"), 3);
  EXPECT_EQ(krv::pathDepth("/USt2A/Mitwirk/Bearb"), 2);
  EXPECT_EQ(krv::countSlashes("Kz"), 0);
}

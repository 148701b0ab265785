/*
 * Tests how concrete identifiers arise from an iteration state, either with a bare name or through
 * a field reference. The state lists a first index and then one number per level, plus a text that
 * fills a level marked -6. Open levels are taken from the state, fixed ones from the reference,
 * and a semantic index template is resolved along the same path. The way back, from identifier to
 * reference, is checked by a round trip.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/FieldReference.h"
#include "runtime/data/IdentifierBuilders.h"
#include "runtime/data/IdentifierHash.h"
#include "runtime/data/IterationState.h"

namespace krv = dravelrules_51_0;
using krv::FieldReference;
using krv::FieldReferenceBuilder;
using krv::IterationState;
using krv::RtInternalIdentifier;
using krv::SemanticIndexSpec;
using krv::SemanticIndexTemplate;

// The state {-2, 1, -6, 1} splits into first index -2 and levels {1, -6, 1}. The marker -6 turns
// into -4 in the result, and the state's text "17" becomes the semantic index belonging to it.
TEST(IdentifierFromState, MarkerBecomesASemanticIndexUnlessASpecIsGiven) {
  const IterationState state({-2, 1, -6, 1}, "17");
  const RtInternalIdentifier plain = krv::identifierFromState("Kz", state);
  EXPECT_EQ(plain.getIndices(), (std::vector<int>{1, -4, 1}));
  EXPECT_EQ(plain.getFirstIndex(), -2);
  EXPECT_EQ(plain.getSemanticIndexSpec(), SemanticIndexSpec(std::string("17")));

  // A spec passed in wins over the state's text, but the marked level still changes to -4.
  const SemanticIndexSpec explicitSpec(RtInternalIdentifier("Idx", {1, 1}));
  const RtInternalIdentifier given = krv::identifierFromState("Kz", state, "Kat", explicitSpec);
  EXPECT_EQ(given.getIndices(), (std::vector<int>{1, -4, 1}));
  EXPECT_EQ(given.getSemanticIndexSpec(), explicitSpec);
  EXPECT_EQ(given.getSecondName(), "Kat");
  // This overload takes the name's hash ready-made to save computing it. It has to be the fnv1a
  // value of that same name, otherwise equal identifiers would end up with different hashes.
  const RtInternalIdentifier hashed =
      krv::identifierFromState("Kz", krv::IdentifierHash::fnv1a(std::string_view("Kz")), state, "Kat", explicitSpec);
  EXPECT_EQ(hashed, given);
  EXPECT_EQ(hashed.hash(), given.hash());

  // Without a marked level the state's text "x" has nowhere to go and is ignored, so the spec
  // stays none.
  const RtInternalIdentifier positional = krv::identifierFromState("Kz", IterationState({3, 2, 5}, "x"));
  EXPECT_EQ(positional, RtInternalIdentifier("Kz", {2, 5}, 3));
  EXPECT_TRUE(positional.getSemanticIndexSpec().isNone());

  // a state of a spec without levels has no indices at all
  EXPECT_EQ(krv::identifierFromState("Kz", IterationState()), RtInternalIdentifier("Kz", {}, -2));
}

// Each open item takes the state's number at the same position, the leading one included:
// "Kz@e@e@e" with {4, 5, 6} gives first index 4 and levels {5, 6}. Fixed items ignore the state.
// For a level marked -6 the reference's own template "B" beats the state's "A1". A template that
// is itself a reference is resolved against the same state, so "Idx@-2@e@1" with 3 at the first
// level gives {3, 1}.
TEST(IdentifierFromReference, ResolvesOpenAndMarkedLevelsAgainstTheState) {
  struct Case {
    std::string reference;
    IterationState state;
    RtInternalIdentifier expected;
  };
  const Case cases[] = {
      {"Kz@-2@1@1", IterationState({-2, 5, 6}, ""), RtInternalIdentifier("Kz", {1, 1}, -2)},
      {"Kz@-2@e@3", IterationState({-2, 5, 6}, ""), RtInternalIdentifier("Kz", {5, 3}, -2)},
      {"Kz@e@e@e", IterationState({4, 5, 6}, ""), RtInternalIdentifier("Kz", {5, 6}, 4)},
      {"Kz@-2@-6@e", IterationState({-2, 1, 2}, "A1"),
       RtInternalIdentifier("Kz", {-4, 2}, -2, "", SemanticIndexSpec(std::string("A1")))},
      {"Kz@-2@-6@1#\"B\"", IterationState({-2, 1}, "A1"),
       RtInternalIdentifier("Kz", {-4, 1}, -2, "", SemanticIndexSpec(std::string("B")))},
      {"Kz@-2@-4@1#Idx@-2@e@1", IterationState({-2, 3}, ""),
       RtInternalIdentifier("Kz", {-4, 1}, -2, "", SemanticIndexSpec(RtInternalIdentifier("Idx", {3, 1})))},
  };
  for (const Case& c : cases) {
    const RtInternalIdentifier actual = krv::identifierFromReference(krv::parseFieldReference(c.reference), c.state);
    EXPECT_EQ(actual, c.expected) << c.reference;
    EXPECT_EQ(actual.hash(), c.expected.hash()) << c.reference;  // the reference's name hash is reused
  }
  const RtInternalIdentifier withSecond =
      krv::identifierFromReference(krv::parseFieldReference("Kz@-2@1->Kat"), IterationState({-2, 1}, ""));
  EXPECT_EQ(withSecond.getSecondName(), "Kat");
}

// The child keeps a pointer to its parent, so the parent has to outlive it. The same open level
// yields 1 from the child and 7 once the reference asks for the parent's state.
TEST(IdentifierFromReference, ParentStateAndRefusals) {
  const IterationState parent({-2, 7}, "");
  const IterationState child({-2, 1}, "", &parent);
  FieldReferenceBuilder builder;
  builder.setName("Kz").setRelative(true).setFirstIndex(-2).addIndex(-1);
  EXPECT_EQ(krv::identifierFromReference(builder.build(), child), RtInternalIdentifier("Kz", {1}, -2));
  EXPECT_EQ(krv::identifierFromReference(builder.setUseParentState(true).build(), child),
            RtInternalIdentifier("Kz", {7}, -2));

  // A range such as 1-3 stands for several fields and cannot become a single identifier, so it is
  // refused with this message and not cut down to one value.
  try {
    krv::identifierFromReference(krv::parseFieldReference("Kz@-2@1-3"), IterationState({-2, 1}, ""));
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Internal error: the method must not be called for repeatable templates!");
  }
  // an open level the state does not have
  EXPECT_THROW(krv::identifierFromReference(krv::parseFieldReference("Kz@-2@1@e"), IterationState({-2, 1}, "")),
               std::invalid_argument);
}

TEST(SemanticIndexTemplate, FromSpecParseAndResolve) {
  EXPECT_EQ(SemanticIndexTemplate::fromSpec(SemanticIndexSpec()).getKind(), SemanticIndexTemplate::kNone);
  EXPECT_EQ(SemanticIndexTemplate::fromSpec(SemanticIndexSpec(std::string("k"))).getKind(),
            SemanticIndexTemplate::kFixed);
  // An identifier used as spec becomes a template holding a reference, here a relative one because
  // "Idx" does not begin with a slash.
  const SemanticIndexTemplate byField =
      SemanticIndexTemplate::fromSpec(SemanticIndexSpec(RtInternalIdentifier("Idx", {2, 1}, -2)));
  ASSERT_EQ(byField.getKind(), SemanticIndexTemplate::kFromReference);
  EXPECT_TRUE(byField.getReference().isRelative());

  const IterationState state({-2, 9}, "");
  EXPECT_EQ(byField.resolve(state), SemanticIndexSpec(RtInternalIdentifier("Idx", {2, 1}, -2)));
  // On a state without levels a template that holds a reference resolves to none, even though this
  // one has fixed levels. A fixed text does not depend on the state and resolves just the same.
  EXPECT_TRUE(byField.resolve(IterationState()).isNone());
  EXPECT_TRUE(SemanticIndexTemplate().resolve(state).isNone());
  EXPECT_EQ(SemanticIndexTemplate::parse("\"abc\"").resolve(IterationState()), SemanticIndexSpec(std::string("abc")));

  const SemanticIndexTemplate parsed = SemanticIndexTemplate::parse("Idx@-2@e@1");
  // The open level picks up 9 from the state, giving {9, 1}.
  EXPECT_EQ(parsed.resolve(state), SemanticIndexSpec(RtInternalIdentifier("Idx", {9, 1}, -2)));
}

TEST(FieldReferenceFromIdentifier, DenotesTheIdentifierAgain) {
  const RtInternalIdentifier identifiers[] = {
      RtInternalIdentifier("Kz", {1, 2}, -2),
      RtInternalIdentifier("/UN/Zeile", {3}, 2),
      RtInternalIdentifier("Kz", {-4, 1}, -2, "Kat", SemanticIndexSpec(RtInternalIdentifier("Idx", {4, 1}))),
  };
  for (const RtInternalIdentifier& identifier : identifiers) {
    const FieldReference reference = krv::fieldReferenceFromIdentifier(identifier);
    EXPECT_EQ(reference.isRelative(), identifier.getName().front() != '/') << identifier.getName();
    EXPECT_FALSE(reference.isMultiInstance());
    // The state is filled with ones as a foil: the references carry fixed numbers, so first index
    // 2 and level 3 of "/UN/Zeile" must come back unchanged and not as 1.
    const RtInternalIdentifier back = krv::identifierFromReference(reference, IterationState({1, 1, 1}, ""));
    EXPECT_EQ(back, identifier) << identifier.getName();
    EXPECT_EQ(back.getSecondName(), identifier.getSecondName());
  }
}

/*
 * Checks the building blocks of the print framework apart from any real print: typed variable
 * stores and their nesting, the reference-counting object factory, the fixation sequence, and the
 * parsing of attributes, lists and positions. The variable stores link several of these parts,
 * since a fixation exports through them into the global store. Small counting and recording
 * classes make object lifetimes and call order visible to the assertions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/print/Components.h"
#include "host/print/FormatState.h"
#include "host/print/ObjectFactory.h"
#include "host/print/PrintElements.h"
#include "host/print/XMLConfigObject.h"

namespace olva::print2 {
namespace {

// A getter reports success by its return value and writes the output only then, which keeps "not
// set" apart from "set to empty". A name holds one value of one type: storing 9u under "n"
// replaces the int 7, after which the int getter fails. Only getAsText converts.
TEST(FormatStateVariablesTest, UnsetDiffersFromEmptyAndGettersAnswerOnlyTheirType) {
  FormatStateVariables store;
  std::string text = "unchanged";
  int number = -1;
  EXPECT_FALSE(store.getStringVariable("a", text));
  EXPECT_EQ(text, "unchanged");
  store.setStringVariable("a", "");
  EXPECT_TRUE(store.getStringVariable("a", text));
  EXPECT_EQ(text, "");
  store.setIntVariable("n", 7);
  EXPECT_FALSE(store.getStringVariable("n", text));
  EXPECT_TRUE(store.getIntVariable("n", number));
  EXPECT_EQ(number, 7);
  unsigned u = 0;
  // No conversion takes place even though the stored 7 would fit.
  EXPECT_FALSE(store.getUnsignedVariable("n", u));
  store.setUnsignedVariable("n", 9u);
  EXPECT_TRUE(store.getUnsignedVariable("n", u));
  EXPECT_FALSE(store.getIntVariable("n", number));
  EXPECT_TRUE(store.getAsText("n", text));
  EXPECT_EQ(text, "9");
}

// The first context opened plays the block, the second the field inside it. Reading goes from the
// field to the block and on to the global store. Writing reaches the block only for a name that
// already exists there, which lets a field reset a flag for the fields after it.
TEST(FormatStateVariablesTest, FieldStoreSeesItsBlockAndTheGlobalStoreAndItsResetReachesTheBlock) {
  FormatState state;
  state.getVariables(FormatState::kScopeGlobal)->setStringVariable("global", "g");
  const auto block = state.openContext();
  block->setIntVariable("flag", 1);
  const auto field = state.openContext();
  EXPECT_EQ(state.getVariables(FormatState::kScopeLocal), field);
  EXPECT_NE(field->getContextId(), block->getContextId());

  std::string text;
  int flag = 0;
  EXPECT_TRUE(field->getStringVariable("global", text));
  EXPECT_EQ(text, "g");
  EXPECT_TRUE(field->getIntVariable("flag", flag));
  EXPECT_EQ(flag, 1);

  field->setIntVariable("flag", 0);     // reaches the block's store
  field->setStringVariable("own", "x");  // stays with the field
  // Unlike the block's flag, a global variable is not written through: the field gets a value of
  // its own, and the global one still reads "g" after the field is closed.
  field->setStringVariable("global", "local copy");
  state.closeContext();

  const auto nextField = state.openContext();
  EXPECT_TRUE(nextField->getIntVariable("flag", flag));
  EXPECT_EQ(flag, 0);
  // The closed field's own variables went with it, while the flag reset in the block is still seen
  // by the next field.
  EXPECT_FALSE(nextField->hasVariable("own"));
  EXPECT_TRUE(state.getVariables(FormatState::kScopeGlobal)->getStringVariable("global", text));
  EXPECT_EQ(text, "g");
}

// Asking for a scope without a store answers null instead of failing, so callers have to test the
// pointer.
TEST(FormatStateTest, ScopesWithoutStoreAnswerNull) {
  FormatState state;
  EXPECT_FALSE(state.getVariables(FormatState::kScopeLocal));
  EXPECT_FALSE(state.getVariables(3));
  state.openBlockContext();
  EXPECT_TRUE(dynamic_cast<FormatContext*>(state.getVariables(FormatState::kScopeLocal).get()));
  state.closeContext();
  state.closeContext();  // nothing open: no effect
  EXPECT_FALSE(state.getVariables(FormatState::kScopeLocal));
}

// Counts living instances through an int owned by the test, which must outlive the objects because
// the destructor writes to it.
struct Counted : BaseObject {
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int* alive_;
};

struct CountedAllocator : ObjectAllocatorBase {
  explicit CountedAllocator(int* alive) : alive_(alive) {}
  // Returns a bare new object; the factory's create puts it into the counting reference that later
  // deletes it.
  BaseObject* createInstance() const override { return new Counted(alive_); }
  int* alive_;
};

TEST(ObjectFactoryTest, CreatesAFreshObjectPerCallAndReleasesItWithTheLastReference) {
  int alive = 0;
  ObjectFactory factory;
  EXPECT_TRUE(factory.registerClass("Counted", std::make_unique<CountedAllocator>(&alive)));
  {
    const auto first = factory.create("Counted");
    const auto second = factory.create("Counted");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(alive, 2);
    // A count of one shows that the factory keeps no reference of its own. The objects therefore
    // disappear at the end of the inner scope although the factory still exists.
    EXPECT_EQ(first->referenceCount(), 1);
  }
  EXPECT_EQ(alive, 0);
}

// A second registration under the same name is refused and does not show up twice in the list. A
// null allocator is refused too, so "C" is missing from the names.
TEST(ObjectFactoryTest, KeepsTheFirstRegistrationOfANameAndAnswersNullForUnknownNames) {
  int alive = 0;
  ObjectFactory factory;
  EXPECT_TRUE(factory.registerClass("A", std::make_unique<CountedAllocator>(&alive)));
  EXPECT_FALSE(factory.registerClass("A", std::make_unique<CountedAllocator>(&alive)));
  EXPECT_TRUE(factory.registerClass("B", std::make_unique<CountedAllocator>(&alive)));
  EXPECT_FALSE(factory.registerClass("C", nullptr));
  EXPECT_EQ(factory.getClassNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(factory.create("Unbekannt"));
}

// Records the order of the calls and what the global store holds when
// nachFixierung runs.
struct RecordingFixation : FormatFixationExternalClass {
  // Exports two variables although the test requests only "export.a", which shows whether the
  // names act as a filter.
  void fixiere(FormatState&, std::vector<std::string> names, const SimplyTypedMap& parameters,
               SimplyTypedMap& exportMap) override {
    calls.push_back("fixiere");
    exportNames = names;
    parameters.getStringVariable("p", parameter);
    exportMap.setStringVariable("export.a", "A");
    exportMap.setIntVariable("export.n", 3);
  }
  void nachFixierung(FormatState& state) override {
    calls.push_back("nachFixierung");
    state.getVariables(FormatState::kScopeGlobal)->getStringVariable("export.a", seenInGlobal);
  }
  std::vector<std::string> calls;
  std::vector<std::string> exportNames;
  std::string parameter;
  std::string seenInGlobal;
};

// The global store must be filled between the two calls, otherwise nachFixierung could not read
// "export.a". The variable "export.n" arrives as well without being requested: the names are
// information for fixiere and do not limit what is copied.
TEST(FixationTest, ExportMapBecomesGlobalVariablesBeforeNachFixierung) {
  FormatState state;
  SimplyTypedMap parameters;
  parameters.setStringVariable("p", "wert");
  RecordingFixation fixation;
  runFixation(fixation, state, {"export.a"}, parameters);
  EXPECT_EQ(fixation.calls, (std::vector<std::string>{"fixiere", "nachFixierung"}));
  EXPECT_EQ(fixation.exportNames, (std::vector<std::string>{"export.a"}));
  EXPECT_EQ(fixation.parameter, "wert");
  EXPECT_EQ(fixation.seenInGlobal, "A");
  int n = 0;
  EXPECT_TRUE(state.getVariables(FormatState::kScopeGlobal)->getIntVariable("export.n", n));
  EXPECT_EQ(n, 3);
}

// Spaces around a declared integer are accepted, so " 13 " gives 13. Attributes that were not
// declared, such as "titel", are kept and can be read as text.
TEST(XMLConfigObjectTest, DeclaredIntegersAreCheckedAndEveryAttributeIsKeptAsText) {
  XMLConfigObject config("element");
  config.addAttributeParameter("xpos", XMLConfigObject::ParameterKind::Integer);
  config.parseInternalParameterMap({{"xpos", " 13 "}, {"titel", "Bearbeitungshinweis"}});
  int x = 0;
  std::string text;
  EXPECT_TRUE(config.getIntParameter("xpos", x));
  EXPECT_EQ(x, 13);
  EXPECT_TRUE(config.getTextParameter("titel", text));
  EXPECT_EQ(text, "Bearbeitungshinweis");
  EXPECT_FALSE(config.getTextParameter("fehlt", text));

  XMLConfigObject broken("element");
  broken.addAttributeParameter("breite", XMLConfigObject::ParameterKind::Integer);
  // The check happens while parsing, not when the value is fetched; trailing characters as in "5x"
  // make the number invalid.
  EXPECT_THROW(broken.parseInternalParameterMap({{"breite", "5x"}}), PrintException);
}

// In " a , b ,, c " the piece between the two adjacent commas is empty and is dropped, leaving
// three. Empty text and a lone comma give an empty list, not a list with one empty entry.
TEST(PrintUtilTest, SplitStringXTrimsAndDropsEmptyPieces) {
  const struct {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"PropertyPublisherAttendant,MainIteratorAttendant,BlockVariableAttendant",
       {"PropertyPublisherAttendant", "MainIteratorAttendant", "BlockVariableAttendant"}},
      {" a , b ,, c ", {"a", "b", "c"}},
      {"", {}},
      {",", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintUtil_splitStringX(c.text, ","), c.pieces) << c.text;
}

// A leading plus marks the position as relative, and a minus stays part of the value. Text without
// a number and empty text throw instead of counting as zero.
TEST(DruckPositionTest, ParsesAbsoluteAndSignedPositions) {
  EXPECT_DOUBLE_EQ(DruckPosition::parse("10").value, 10);
  EXPECT_FALSE(DruckPosition::parse("10").relative);
  EXPECT_TRUE(DruckPosition::parse("+2.5").relative);
  EXPECT_DOUBLE_EQ(DruckPosition::parse("-2").value, -2);
  EXPECT_THROW(DruckPosition::parse("zehn"), PrintException);
  EXPECT_THROW(DruckPosition::parse(""), PrintException);
}

}  // namespace
}  // namespace olva::print2

// The kXML element tree: a lookup among many children looks at few of them
// (counted, not timed), and the numbering restarts per parent element
// however many children it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/xml/KXMLElementTree.h"
#include "runtime/xml/KXMLReader.h"
#include "testkit/KxmlTargets.h"

using namespace dravelrules_51_0;

namespace {

using Tree = KXMLElementTree;

std::u16string nameOf(int i) {
  const std::string digits = std::to_string(i);
  std::u16string name = u"F";
  name.append(7 - digits.size(), u'0');
  name.append(digits.begin(), digits.end());
  return name;
}

Tree::Node child(Tree& tree, Tree::Node parent, const std::u16string& name) {
  return tree.child(parent, name.data(), name.size(), [&] { return std::string(name.begin(), name.end()); });
}

enum class Order { kSame, kReversed, kScattered };

// The i-th name looked up in the second pass.
int nameAt(int i, int count, Order order) {
  switch (order) {
    case Order::kSame: return i;
    case Order::kReversed: return count - 1 - i;
    case Order::kScattered: return static_cast<int>((static_cast<std::int64_t>(i) * 7919) % count);
  }
  return i;
}

}  // namespace

TEST(KXMLElementTree, ALookupAmongManyChildrenLooksAtFewOfThem) {
  struct Case {
    int children;
    Order order;
    double stepsPerLookup;  // at most, on average, when every name is known
  };
  const Case cases[] = {
      {8, Order::kSame, 1},          {8, Order::kReversed, 8},       {17, Order::kSame, 1},
      {17, Order::kReversed, 3},     {5000, Order::kScattered, 3},   {20000, Order::kSame, 1},
      {20000, Order::kReversed, 3},  {20000, Order::kScattered, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.children << " children, order " << static_cast<int>(c.order));
    const Tree::Lease lease;
    Tree& tree = lease.get();
    const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
    std::vector<Tree::Node> made;
    std::uint64_t before = tree.lookupSteps();
    for (int i = 0; i < c.children; ++i) made.push_back(child(tree, group, nameOf(i)));
    // Each new name is looked for in vain first: in a row up to 16 children, by hash beyond.
    EXPECT_LE(tree.lookupSteps() - before, 16u * 17u + 3u * static_cast<std::uint64_t>(c.children));

    before = tree.lookupSteps();
    for (int i = 0; i < c.children; ++i) {
      const int k = nameAt(i, c.children, c.order);
      ASSERT_EQ(child(tree, group, nameOf(k)), made[static_cast<std::size_t>(k)]) << k;
    }
    EXPECT_LE(static_cast<double>(tree.lookupSteps() - before), c.stepsPerLookup * c.children);
    const std::u16string last = nameOf(c.children - 1);
    EXPECT_EQ(tree.path(made.back()), "/G/" + std::string(last.begin(), last.end()));
  }
}

// A name ended by a zero unit, as the parser hands it over, finds a child
// repeated in a list and the one after the list; a longer or shorter name is
// another child.
TEST(KXMLElementTree, ATerminatedNameFindsRepeatedAndFollowingChildren) {
  const Tree::Lease lease;
  Tree& tree = lease.get();
  const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
  const auto find = [&](const std::u16string& name) {
    return tree.child(group, name.c_str(), [&] { return std::string(name.begin(), name.end()); });
  };
  const Tree::Node einz = find(u"Einz");
  const Tree::Node sum = find(u"Sum");
  for (int list = 0; list < 3; ++list) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(find(u"Einz"), einz);
    EXPECT_EQ(find(u"Sum"), sum);
  }
  const Tree::Node shorter = find(u"Ein");
  const Tree::Node longer = find(u"Einzel");
  EXPECT_NE(shorter, einz);
  EXPECT_NE(longer, einz);
  EXPECT_EQ(find(u"Einz"), einz);
  EXPECT_EQ(find(u"Einzel"), longer);
  EXPECT_EQ(tree.path(longer), "/G/Einzel");
  // Names longer than the room the names are kept in blocks of.
  const std::u16string huge(5000, u'x');
  const Tree::Node hugeNode = find(huge);
  const Tree::Node almost = find(huge.substr(1));
  EXPECT_NE(almost, hugeNode);
  EXPECT_EQ(find(huge), hugeNode);
  EXPECT_EQ(child(tree, group, huge), hugeNode);
  EXPECT_EQ(find(u"Einz"), einz);
}

// The child tried first after a sibling is the one that followed it the last
// time: a guess gone wrong (another order, a new name, a sibling of another
// parent) still finds the child of the name below the parent asked for.
TEST(KXMLElementTree, NextChildFindsTheNamedChildWhateverFollowedBefore) {
  const Tree::Lease lease;
  Tree& tree = lease.get();
  const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
  const Tree::Node other = child(tree, Tree::DOCUMENT, u"H");
  const auto next = [&](Tree::Node parent, Tree::Node previous, const std::u16string& name) {
    return tree.nextChild(parent, previous, name.c_str(), [&] { return std::string(name.begin(), name.end()); });
  };
  const Tree::Node a = next(group, Tree::NONE, u"a");
  const Tree::Node b = next(group, a, u"b");
  const Tree::Node c = next(group, b, u"c");
  EXPECT_EQ(next(group, Tree::NONE, u"a"), a);
  EXPECT_EQ(next(group, a, u"b"), b);
  EXPECT_EQ(next(group, a, u"c"), c);
  EXPECT_EQ(next(group, c, u"b"), b);
  EXPECT_EQ(next(group, Tree::NONE, u"c"), c);
  EXPECT_EQ(next(group, Tree::NONE, u"a"), a);
  const Tree::Node d = next(group, a, u"d");
  EXPECT_EQ(tree.path(d), "/G/d");
  EXPECT_EQ(next(group, a, u"d"), d);
  // After a child of H the guess is H's child of that name, not G's.
  const Tree::Node ofOther = next(other, Tree::NONE, u"a");
  EXPECT_EQ(next(other, ofOther, u"z"), next(other, ofOther, u"z"));
  const Tree::Node z = next(group, ofOther, u"z");
  EXPECT_EQ(tree.path(z), "/G/z");
  EXPECT_EQ(child(tree, group, u"z"), z);
}

// The same name below two parents is two nodes, also once both are indexed.
TEST(KXMLElementTree, ChildrenOfDifferentParentsStayApart) {
  const Tree::Lease lease;
  Tree& tree = lease.get();
  const Tree::Node a = child(tree, Tree::DOCUMENT, u"A");
  const Tree::Node b = child(tree, Tree::DOCUMENT, u"B");
  std::vector<Tree::Node> ofA;
  std::vector<Tree::Node> ofB;
  for (int i = 0; i < 100; ++i) {
    ofA.push_back(child(tree, a, nameOf(i)));
    ofB.push_back(child(tree, b, nameOf(i)));
  }
  for (int i = 99; i >= 0; --i) {
    EXPECT_EQ(child(tree, b, nameOf(i)), ofB[static_cast<std::size_t>(i)]);
    EXPECT_EQ(child(tree, a, nameOf(i)), ofA[static_cast<std::size_t>(i)]);
    EXPECT_NE(ofA[static_cast<std::size_t>(i)], ofB[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(tree.path(ofB[42]), "/B/F0000042");
}

TEST(KXMLElementTree, NumberingRestartsInEachParentElementHoweverManyChildren) {
  for (const int children : {3, 1000}) {
    SCOPED_TRACE(children);
    {
      const Tree::Lease lease;
      Tree& tree = lease.get();
      const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
      for (int element = 1; element <= 3; ++element) {
        EXPECT_EQ(tree.start(group), element);
        for (int i = 0; i < children; ++i) {
          const Tree::Node field = child(tree, group, nameOf(i));
          EXPECT_EQ(tree.start(field), 1);
          EXPECT_EQ(tree.start(field), 2);
        }
      }
    }
    // A new read counts from the start, also the children of a parent that never ended.
    const Tree::Lease lease;
    Tree& tree = lease.get();
    const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
    EXPECT_EQ(tree.start(group), 1);
    EXPECT_EQ(tree.start(child(tree, group, nameOf(0))), 1);
  }
}

// A name ended by a zero unit finds the child its length finds, among few
// children and among many, also when it is the start of another name.
TEST(KXMLElementTree, ANameEndedByAZeroUnitFindsTheChildOfItsLength) {
  for (const int children : {3, 40}) {
    SCOPED_TRACE(children);
    const Tree::Lease lease;
    Tree& tree = lease.get();
    const Tree::Node group = child(tree, Tree::DOCUMENT, u"G");
    for (int i = 0; i < children; ++i) child(tree, group, nameOf(i));
    const Tree::Node shorter = child(tree, group, u"F");
    const Tree::Node longer = child(tree, group, u"F00000000");
    const auto utf8 = [] { return std::string("new"); };
    for (int i = children - 1; i >= 0; --i) {
      EXPECT_EQ(tree.child(group, nameOf(i).c_str(), utf8), child(tree, group, nameOf(i)));
    }
    EXPECT_EQ(tree.child(group, u"F", utf8), shorter);
    EXPECT_EQ(tree.child(group, u"F00000000", utf8), longer);
    const Tree::Node made = tree.child(group, u"F0", utf8);
    EXPECT_EQ(tree.path(made), "/G/new");
    EXPECT_EQ(child(tree, group, u"F0"), made);
    // A name of its own that holds a zero unit is no element name.
    const Tree::Node zeroHeld = child(tree, group, std::u16string{u'\0', u'F'});
    EXPECT_NE(tree.child(group, u"", utf8), zeroHeld);
  }
}

// Through the reader: a group with more children than are searched in a row
// numbers its fields per group element.
TEST(KXMLElementTree, ReaderNumbersTheFieldsOfAGroupWithManyChildren) {
  const KXMLReader reader("Q71", "", false, "", false, false);
  std::string fields;
  for (int i = 0; i < 20; ++i) fields += "<f" + std::to_string(i) + ">" + std::to_string(i) + "</f" + std::to_string(i) + ">";
  const std::string payload = "<R version='1'><G>" + fields + "<f3>x</f3></G><G><f19>y</f19><f3>z</f3></G></R>";
  krv_test::SteuerungsInformation control;
  krv_test::ListDaten values;
  std::vector<XMLReadError> errors;
  reader.read(payload, XMLReadTargets{&control, &values, nullptr, nullptr, nullptr}, nullptr, errors);
  const std::vector<std::string> lines = values.lines();
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0], "/G/f0[1,1]=0");
  EXPECT_EQ(lines[19], "/G/f19[1,1]=19");
  EXPECT_EQ(lines[20], "/G/f3[1,2]=x");
  EXPECT_EQ(lines[21], "/G/f19[2,1]=y");
  EXPECT_EQ(lines[22], "/G/f3[2,1]=z");
  EXPECT_TRUE(errors.empty());
}

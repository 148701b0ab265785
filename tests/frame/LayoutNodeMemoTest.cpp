#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comp/olvakrv2/data/IdentifierPool.h"
#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/data/LayoutNodeMemo.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/xml/KXMLWriterLayout.h"
#include "runtime/xml/KXMLWriterNodeSource.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/TestDatenart.h"

namespace olva::krv2 {
namespace {

using dravelrules_51_0::StoreLayout;

const StoreLayout& formLayout() { return formMeta().getMetaDataValidierung().getStoreLayout(); }
const StoreLayout& otherLayout() { return krv_test::testDatenart().getMetaDataValidierung().getStoreLayout(); }

// A field's unique name and path, a container's path, names of the other
// data kind, and names no layout knows.
std::vector<std::string> namesOfBothLayouts() {
  std::vector<std::string> names;
  for (const StoreLayout* layout : {&formLayout(), &otherLayout()}) {
    const StoreLayout::Node& field = layout->node(0);
    names.emplace_back(field.name);
    names.emplace_back(field.recordPath);
    names.emplace_back(layout->node(layout->containerNode(0)).name);
    names.emplace_back(layout->node(static_cast<int>(layout->nodeCount()) - 1).name);
  }
  names.emplace_back("/Unbekannt/Feld");
  names.emplace_back("");
  return names;
}

// Memos that take turns over the same pooled names and layouts answer every
// time as the layout's search.
TEST(LayoutNodeMemo, AnswersAsTheLayoutsSearchWhateverOtherMemosKept) {
  const std::vector<std::string> names = namesOfBothLayouts();
  LayoutNodeMemo form;
  LayoutNodeMemo other;
  for (int round = 0; round < 3; ++round) {
    LayoutNodeMemo fresh;
    for (const std::string& text : names) {
      const IdentifierPool::Name* name = IdentifierPool::pooledName(text);
      ASSERT_NE(name, nullptr) << text;
      EXPECT_EQ(form.node(*name, formLayout()), formLayout().find(text).node) << text;
      EXPECT_EQ(other.node(*name, otherLayout()), otherLayout().find(text).node) << text;
      EXPECT_EQ(fresh.node(*name, formLayout()), formLayout().find(text).node) << text;
      EXPECT_EQ(form.node(*name, otherLayout()), otherLayout().find(text).node) << text;
      EXPECT_EQ(form.node(*name, formLayout()), formLayout().find(text).node) << text;
    }
  }
}

// Memos of one layout (one per thread's validator) share the kept node: a
// second memo takes it as the first kept it, without writing it again.
TEST(LayoutNodeMemo, MemosOfOneLayoutShareWhatTheyKeep) {
  ASSERT_NE(formLayout().serial(), 0u);
  ASSERT_NE(formLayout().serial(), otherLayout().serial());
  LayoutNodeMemo first;
  LayoutNodeMemo second;
  for (const std::string& text : namesOfBothLayouts()) {
    const IdentifierPool::Name* name = IdentifierPool::pooledName(text);
    ASSERT_NE(name, nullptr) << text;
    first.node(*name, formLayout());
    const std::uint64_t kept = name->layoutNode.load();
    EXPECT_EQ(kept >> 32, formLayout().serial()) << text;
    EXPECT_EQ(second.node(*name, formLayout()), formLayout().find(text).node) << text;
    EXPECT_EQ(name->layoutNode.load(), kept) << text;
  }
}

// A block answers the nodes of the values of its walk, of identifiers from
// elsewhere and of names it could not pool, with the memo and without.
TEST(LayoutNodeMemo, BlocksAnswerTheNodesOfTheirValuesWithAndWithoutTheMemo) {
  const std::vector<std::string> names = namesOfBothLayouts();
  KRVDaten block;
  for (const std::string& text : names) {
    if (!text.empty()) block.addWert(KRVIdentifier(text, {1, 1}), "x");
  }
  // Beyond the pool's limit for one name: kept by the block itself.
  const std::string longName = "/" + std::string(600, 'L');
  block.addWert(KRVIdentifier(longName, {1}), "y");
  LayoutNodeMemo memo;
  for (LayoutNodeMemo* lent : {static_cast<LayoutNodeMemo*>(nullptr), &memo, &memo}) {
    block.useLayoutNodes(lent);
    std::size_t walked = 0;
    for (KRVDatenIterator it = block.ownValues(); it.hasNext(); it.next(), ++walked) {
      const KRVIdentifier& identifier = it.getIdentifier();
      EXPECT_EQ(block.layoutNode(identifier, formLayout()), formLayout().find(identifier.getName()).node);
      const KRVIdentifier copy(identifier.getName(), identifier.getIndices());
      EXPECT_EQ(block.layoutNode(copy, formLayout()), formLayout().find(identifier.getName()).node);
    }
    EXPECT_EQ(walked, block.getAnzahlWerte());
    // The walk without an iterator hands over the iterator's values, nodes and texts.
    KRVDatenIterator it = block.ownValues();
    dravelrules_51_0::LayoutNodeSource::VisitorOf visitor(
        [&](const dravelrules_51_0::IIdentifier& identifier, int node, const std::string_view* text) {
          ASSERT_TRUE(it.hasNext());
          EXPECT_EQ(&identifier, &it.getIdentifier());
          EXPECT_EQ(node, formLayout().find(identifier.getName()).node);
          ASSERT_NE(text, nullptr);
          EXPECT_EQ(*text, it.getWert());
          it.next();
        });
    block.walkValues(formLayout(), visitor);
    EXPECT_FALSE(it.hasNext());
    EXPECT_EQ(block.layoutNode(KRVIdentifier("/Nicht/Gespeichert", {1}), formLayout()), -1);
    // A copy of the block, which has no memo, answers the same.
    const KRVDaten copy(block);
    EXPECT_EQ(copy.layoutNode(copy.ownValues().getIdentifier(), formLayout()),
              formLayout().find(copy.ownValues().getIdentifier().getName()).node);
  }
  block.useLayoutNodes(nullptr);
}

// The writer's nodes kept with the pooled names: the walk answers each
// layout's search, whichever layout kept its node last; names the pool does
// not hold keep none.
TEST(LayoutNodeMemo, AWalkAnswersTheWritersNodesAsEachLayoutsSearch) {
  using dravelrules_51_0::KXMLWriterLayout;
  using dravelrules_51_0::KXMLWriterNodeSource;
  const KXMLWriterLayout form(formMeta());
  const KXMLWriterLayout other(krv_test::testDatenart());
  ASSERT_NE(form.serial(), 0u);
  ASSERT_NE(form.serial(), other.serial());
  KRVDaten block;
  for (const std::string& text : namesOfBothLayouts()) {
    if (!text.empty()) block.addWert(KRVIdentifier(text, {1, 1}), "x");
  }
  const std::string longName = "/" + std::string(600, 'L');
  block.addWert(KRVIdentifier(longName, {1}), "y");
  const auto searched = [](const KXMLWriterLayout& layout, const std::string& name) {
    const KXMLWriterLayout::Node* node = layout.find(name);
    return node == nullptr ? -1 : layout.position(*node);
  };
  for (int round = 0; round < 2; ++round) {
    for (const KXMLWriterLayout* layout : {&form, &other, &form}) {
      for (KRVDatenIterator it = block.ownValues(); it.hasNext(); it.next()) {
        const std::string& name = it.getIdentifier().getName();
        const int expected = name == longName ? KXMLWriterNodeSource::kNotKept : searched(*layout, name);
        EXPECT_EQ(it.writerNode(*layout), expected) << name;
      }
    }
  }
}

}  // namespace
}  // namespace olva::krv2

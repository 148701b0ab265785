/*
 * Tests that the layout of the test data kind gives the same answers as its meta data. Names lead
 * to node numbers by two routes, find() for the general lookup and storeNode() for the names the
 * store uses as keys, and a node number then leads to the node's path, limits, format, parent and
 * section. The tests also fix the numbering itself, the byte-order ranks of texts, and the compact
 * facts kept beside each node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/data/StoreLayout.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "tests/fixtures/TestDatenart.h"

using dravelrules_51_0::StoreLayout;
using NameKind = StoreLayout::NameKind;

namespace {

const StoreLayout& layout() { return krv_test::testDatenart().getMetaDataValidierung().getStoreLayout(); }

}  // namespace

// Field f of the table is node f, so a field's table position can serve directly as its node
// number. Containers add their count after the fields.
TEST(StoreLayout, FieldsByTablePositionThenContainers) {
  const auto& datenart = krv_test::testDatenart();
  ASSERT_EQ(layout().fieldCount(), datenart.getFeldAnzahl());
  EXPECT_EQ(layout().nodeCount(), datenart.getFeldAnzahl() + datenart.getContainerAnzahl());
  for (std::size_t f = 0; f < datenart.getFeldAnzahl(); ++f) {
    EXPECT_EQ(layout().node(static_cast<int>(f)).recordPath, datenart.getFeld(f).getPfad());
  }
  // A container node is named by its full path, not by the last path segment.
  EXPECT_EQ(layout().node(layout().containerNode(0)).name, std::string(datenart.getContainer(0).getPfad()));
}

TEST(StoreLayout, NamesGiveTheMetaDataAnswers) {
  const dravelrules_51_0::IMetaDataValidierung& meta = krv_test::testDatenart().getMetaDataValidierung();
  const StoreLayout::NameHit byName = layout().find("Betrag");
  const StoreLayout::NameHit byPath = layout().find("/Erkl/Pos/Betrag");
  const StoreLayout::NameHit group = layout().find("/Erkl/Pos");
  EXPECT_EQ(byName.kind, NameKind::kUniqueName);
  EXPECT_EQ(byPath.kind, NameKind::kFieldPath);
  EXPECT_EQ(byPath.node, byName.node);
  EXPECT_EQ(group.kind, NameKind::kContainer);
  EXPECT_EQ(layout().find("Fremd").kind, NameKind::kNone);
  // The store keys fields by unique name only.
  EXPECT_EQ(layout().storeNode("Betrag"), byName.node);
  // find() resolves this path to the field's node, yet storeNode() answers -1, so a field's path
  // must not be used as a store key. A container's path is a key, as the next check shows.
  EXPECT_EQ(layout().storeNode("/Erkl/Pos/Betrag"), -1);
  EXPECT_EQ(layout().storeNode("/Erkl/Pos"), group.node);

  const StoreLayout::Node& betrag = layout().node(byName.node);
  EXPECT_EQ(betrag.path, meta.getPfadName("Betrag"));
  EXPECT_EQ(*betrag.limits, meta.getFeldMaxIndices("Betrag"));
  EXPECT_EQ(betrag.maxIndex, meta.getMaxIndex("Betrag"));
  EXPECT_EQ(betrag.format, meta.getFormatDefinition("Betrag"));
  EXPECT_EQ(betrag.parent, group.node);
  EXPECT_EQ(layout().sectionNames()[static_cast<std::size_t>(betrag.section)], "Erkl");
  // The outermost container has no node above it, which -1 marks.
  EXPECT_EQ(layout().node(layout().storeNode("/Erkl")).parent, -1);
}

// The texts stand in ascending byte order: '/' before 'B' before 'a', and a prefix before its
// extensions. Neighbours may share a rank, so the comparison is not strict.
TEST(StoreLayout, RanksFollowTheByteOrderOfNames) {
  const std::vector<std::string> texts = {"/Erkl/Pos", "/Erkl/Pos/Betrag", "/Erkl/Pos/Bez", "/Erkl/Pot",
                                          "Betrag",    "Betrag0",          "Bez",           "a"};
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    EXPECT_LE(layout().rankOf(texts[i]), layout().rankOf(texts[i + 1])) << texts[i];
  }
  // The lowest bit of a rank tells whether the text is a name of the layout: even for one that is,
  // odd for one that falls between names.
  EXPECT_EQ(layout().rankOf("Betrag") % 2, 0u);
  EXPECT_EQ(layout().rankOf("Betrag0") % 2, 1u);  // no name of the layout
  const auto bez = layout().find("/Erkl/Pos/Bez");
  EXPECT_EQ(layout().text(bez.text), "/Erkl/Pos/Bez");
  EXPECT_EQ(layout().textRank(bez.text), layout().rankOf("/Erkl/Pos/Bez"));
}

TEST(StoreLayout, ValueFactsAreTheNodesOwn) {
  for (int n = 0; n < static_cast<int>(layout().nodeCount()); ++n) {
    const StoreLayout::Node& node = layout().node(n);
    const StoreLayout::ValueFacts& facts = layout().facts(n);
    // The level count is asserted first because the loops below index both limit lists by it.
    // Entries past the node's own levels must be 0.
    ASSERT_EQ(static_cast<std::size_t>(facts.levels), node.limits->size()) << n;
    for (std::size_t i = 0; i < node.limits->size(); ++i) EXPECT_EQ(facts.limits[i], (*node.limits)[i]) << n;
    for (std::size_t i = node.limits->size(); i < facts.limits.size(); ++i) EXPECT_EQ(facts.limits[i], 0) << n;
    EXPECT_EQ(facts.maxIndex, node.maxIndex) << n;
    EXPECT_EQ(facts.parent, node.parent) << n;
    EXPECT_EQ(facts.section, node.section) << n;
    EXPECT_EQ(facts.format, node.format) << n;
    EXPECT_EQ(facts.withoutCheck, node.withoutCheck) << n;
    EXPECT_EQ(facts.uniqueName, node.uniqueName) << n;
  }
}

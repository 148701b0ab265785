/*
 * Checks what containers of a data kind answer under their metadata keys: children, fields, index
 * limits and index fields. Small readers unwrap the boost::any answers so that tests can compare
 * lists of names. Tests of the standard tables share one data kind. The others change their own
 * tables first and build an app from them afterwards, because the links and limits are read from
 * the built app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaContainer.h"
#include "runtime/meta/MetaKeys.h"
#include "tests/fixtures/TestDatenart.h"
#include "tests/fixtures/TestTabellen.h"

namespace {

using namespace dravelrules_51_0;
using krv_test::testDatenart;
using krv_test::TestTabellen;

const IMetaContainer& container(const MetaDatenartVZApp& app, const std::string& pfad) {
  const IMetaContainer* c = app.getContainerByPfad(pfad);
  // Throws with the path, so a mistyped path fails the test with a readable message and no null
  // pointer is dereferenced.
  if (c == nullptr) throw std::out_of_range(pfad);
  return *c;
}

std::vector<std::string> namen(const MetaFeldListe& felder) {
  std::vector<std::string> n;
  for (const IMetaFeld* f : felder) n.push_back(f->getName());
  return n;
}

std::vector<std::string> namen(const MetaContainerListe& container) {
  std::vector<std::string> n;
  for (const IMetaContainer* c : container) n.push_back(c->getName());
  return n;
}

const MetaFeldListe& felder(const IMetaContainer& c) {
  return boost::any_cast<const MetaFeldListe&>(c.getWert(KEY_FelderListe));
}

const MetaContainerListe& kinder(const IMetaContainer& c) {
  return boost::any_cast<const MetaContainerListe&>(c.getWert(KEY_ContainerListe));
}

// Under this key the value holds a pointer to the list, whereas the two readers above find the
// list itself. any_cast needs the exact stored type and throws on a mismatch.
const MetaFeldListe& indexFelder(const IMetaContainer& c) {
  return *boost::any_cast<const MetaFeldListe*>(c.getWert(KEY_IndexFields));
}

TEST(MetaContainer, AnswersTheRecordUnderItsKeys) {
  const IMetaContainer& pos = container(testDatenart(), "/Erkl/Pos");
  EXPECT_EQ(pos.getName(), "Pos");
  EXPECT_EQ(boost::any_cast<const std::string&>(pos.getWert(KEY_PfadName)), "/Erkl/Pos");
  EXPECT_EQ(boost::any_cast<long>(pos.getWert(KEY_MaxIndex)), krv_test::TEST_MAX_POS);
  // One entry for each level from the top: 1 for /Erkl, then the limit of Pos itself.
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(pos.getWert(KEY_MaxIndices)),
            (MetaIndexListe{1, krv_test::TEST_MAX_POS}));
  // A limit that is not set is an empty value. A USB index field that is not set is a null pointer
  // inside a filled value, so the cast in the next line succeeds.
  EXPECT_TRUE(pos.getWert(KEY_MaxUSB).empty());
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(pos.getWert(KEY_USBIndexFeld)), nullptr);
  EXPECT_TRUE(indexFelder(pos).empty());
  EXPECT_EQ(boost::any_cast<const AnnotationMap&>(pos.getWert(KEY_Annotation)), (AnnotationMap{{"Wiederholt", "ja"}}));
  EXPECT_EQ(
      boost::any_cast<const std::string&>(pos.getWertParams(KEY_Annotation, {MetaWert(std::string("Wiederholt"))})),
      "ja");
  // Index parameters are accepted here and leave the limit unchanged.
  EXPECT_EQ(boost::any_cast<long>(pos.getWertParams(KEY_MaxIndex, {MetaWert(1), MetaWert(2)})), krv_test::TEST_MAX_POS);
  EXPECT_EQ(pos.getAttributes().size(), 10u);
  // A key that containers do not know throws, while a known key without content, as in the next
  // line, gives an empty value.
  EXPECT_THROW(pos.getWert(KEY_UniqueName), SchluesselNichtDefiniertException);
  EXPECT_TRUE(container(testDatenart(), "/Erkl").getWert(KEY_Annotation).empty());
}

TEST(MetaContainer, ListsChildrenAndFieldsInTableOrder) {
  const MetaDatenartVZApp& app = testDatenart();
  const struct {
    const char* pfad;
    std::vector<std::string> kinder;
    std::vector<std::string> felder;
  } faelle[] = {
      {"/Erkl", {"Allg", "Pos"}, {}},
      {"/Erkl/Allg", {"Kontakt"}, {"Name", "Ort", "Kleinunt", "Bestaetigt", "Summe"}},
      {"/Erkl/Allg/Kontakt", {}, {"Telefon"}},
      {"/Erkl/Pos", {}, {"Bez", "Betrag"}},
      {"/Vorsatz", {}, {"Art", "Datum", "ID"}},
  };
  for (const auto& f : faelle) {
    const IMetaContainer& c = container(app, f.pfad);
    EXPECT_EQ(namen(kinder(c)), f.kinder) << f.pfad;
    EXPECT_EQ(namen(felder(c)), f.felder) << f.pfad;
  }
}

TEST(MetaContainer, MaxIndexZeroAndMaxUsbMinusOneMeanNone) {
  TestTabellen t;
  t.containerAt("/Erkl/Allg").maxIndex = 0;
  t.containerAt("/Erkl").maxUsb = 7;
  MetaDatenartVZApp app = t.build();
  EXPECT_TRUE(container(app, "/Erkl/Allg").getWert(KEY_MaxIndex).empty());
  EXPECT_EQ(boost::any_cast<long>(container(app, "/Erkl").getWert(KEY_MaxUSB)), 7);
  // The container list still counts the level; the fields below skip it.
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(container(app, "/Erkl/Allg").getWert(KEY_MaxIndices)),
            (MetaIndexListe{1, 0}));
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(app.getFeldByUniqueName("Summe")->getWert(KEY_MaxIndices)),
            (MetaIndexListe{1, 1}));
}

TEST(MetaContainer, IndexFieldsAreNamedByNameOrPath) {
  TestTabellen t;
  t.containerAt("/Erkl/Pos").indexFelder = "Bez,/Erkl/Pos/Betrag";
  // A name that matches no field is dropped without an exception, so the list of Allg stays empty.
  t.containerAt("/Erkl/Allg").indexFelder = "Fehlt";
  MetaDatenartVZApp app = t.build();
  EXPECT_EQ(namen(indexFelder(container(app, "/Erkl/Pos"))), (std::vector<std::string>{"Bez", "Betrag"}));
  EXPECT_TRUE(indexFelder(container(app, "/Erkl/Allg")).empty());
  EXPECT_TRUE(boost::any_cast<bool>(app.getWert(KEY_IndexFields)));
  EXPECT_TRUE(app.getMetaDataValidierung().hasIndexFelder());
  // Compares addresses: the validation data must hand out the container's own list and not a copy.
  EXPECT_EQ(&app.getMetaDataValidierung().getIndexFelder("/Erkl/Pos"), &indexFelder(container(app, "/Erkl/Pos")));
}

TEST(MetaContainer, TopLevelContainersNameTheirUsbIndexFieldAndSectionLimit) {
  TestTabellen t;
  t.containerAt("/Erkl").usbIndexFeld = "/Erkl/Allg/Name";
  t.containerAt("/Erkl").maxUsb = 5;
  t.containerAt("/Erkl/Pos").usbIndexFeld = "/Erkl/Pos/Bez";  // read for top-level containers only
  // The path leads to no field. The container then answers null, yet the last part of the path,
  // Fehlt, still appears among the index field names below.
  t.containerAt("/Vorsatz").usbIndexFeld = "/Vorsatz/Fehlt";
  MetaDatenartVZApp app = t.build();
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(container(app, "/Erkl").getWert(KEY_USBIndexFeld)),
            app.getFeldByPfad("/Erkl/Allg/Name"));
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(container(app, "/Erkl/Pos").getWert(KEY_USBIndexFeld)), nullptr);
  EXPECT_EQ(boost::any_cast<const IMetaFeld*>(container(app, "/Vorsatz").getWert(KEY_USBIndexFeld)), nullptr);
  const IMetaDataValidierung& meta = app.getMetaDataValidierung();
  EXPECT_EQ(meta.getUsbIndexFeldNamen(), (std::vector<std::string>{"Name", "Fehlt"}));

  // The 5 set at /Erkl reaches the fields and containers beneath it, whether asked by name or by
  // path. /Vorsatz has no section limit and X is unknown, and both give -2.
  const struct {
    const char* name;
    int limit;
  } limits[] = {{"Summe", 5}, {"Betrag", 5}, {"/Erkl", 5}, {"/Erkl/Pos", 5}, {"Art", -2}, {"/Vorsatz", -2}, {"X", -2}};
  for (const auto& l : limits) EXPECT_EQ(meta.getMaxIndex(l.name), l.limit) << l.name;
}

}  // namespace

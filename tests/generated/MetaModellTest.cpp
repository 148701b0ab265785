/*
 * Queries the single generated model instance by key, path and field number and compares the
 * answers with fixed expectations. Lookups return type-erased values that must be cast to the
 * exact stored type, because a wrong type throws and fails the test. Traversals follow what the
 * model itself reports: containers are reached from its root list through child paths, fields by
 * counting numbers upward until the lookup gives null. Closing totals guard both walks against
 * ending early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "generated/Meta_olva_q71_2022.h"
#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "runtime/foundation/IXMLWriter.h"
#include "tests/checks/ErrorOf.h"

namespace {

using namespace dravelrules_51_0;
using olva_q71_2022::Meta_olva_q71_2022;

// getInstance() hands out an interface pointer; the reference form of dynamic_cast throws
// std::bad_cast for another concrete type instead of yielding a null to check.
const Meta_olva_q71_2022& meta() { return dynamic_cast<const Meta_olva_q71_2022&>(*Meta_olva_q71_2022::getInstance()); }

const MetaWert& wert(const std::string& key) { return meta().getWert(key); }

const IMetaFeld* feld(const std::string& nameOderPfad) {
  return boost::any_cast<const IMetaFeld*>(meta().getWertParams(KEY_MetaFeld, {MetaWert(nameOderPfad)}));
}

// A path that is not found comes back as a null pointer inside the value, not as an empty value,
// so the cast still succeeds and callers compare with nullptr.
const IMetaContainer* container(const std::string& pfad) {
  return boost::any_cast<const IMetaContainer*>(meta().getWertParams(KEY_MetaContainer, {MetaWert(pfad)}));
}

TEST(MetaOlvaQ71, ModelNameAndHeaderValues) {
  EXPECT_EQ(meta().getName(), "Olva_Q71_2022_51.0.0");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_VZ)), "2022");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_Datenart)), "Q71");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_BranchUrsprung)), "");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_Version)), "15.0");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_DVLNamespace)), "urn:olva:ust:q71:2022");
  EXPECT_EQ(boost::any_cast<const std::string&>(wert(KEY_AnhaengeNamespace)), "urn:olva:ust:q71:2022:anhaenge");
  EXPECT_TRUE(boost::any_cast<bool>(wert(KEY_A12DV)));
  EXPECT_TRUE(boost::any_cast<bool>(wert(KEY_VZbasiert)));
  EXPECT_FALSE(boost::any_cast<bool>(wert(KEY_IndexFields)));
  EXPECT_EQ(boost::any_cast<char>(wert(KEY_Dezimaltrenner)), ',');
  EXPECT_EQ(meta().getMetaDataValidierung().getVZJahr(), 2022);
  EXPECT_EQ(meta().getMetaDataValidierung().getReferenzDatum(), boost::gregorian::date(2022, 1, 1));

  // The form's kXML reader and writer are registered with the model.
  EXPECT_NE(boost::any_cast<const IXMLReader*>(wert(KEY_XMLReader)), nullptr);
  EXPECT_NE(boost::any_cast<const IXMLWriter*>(wert(KEY_XMLWriter)), nullptr);
  // A known key that has no value gives an empty result, while an unknown key and a key that needs
  // a parameter both throw.
  EXPECT_TRUE(wert(KEY_Annotation).empty());
  EXPECT_TRUE(
      meta().getWertParams(KEY_Annotation, {MetaWert(std::string("_Cpp_point_colon_instead_substitute"))}).empty());
  EXPECT_THROW(wert("Feldtyp"), SchluesselNichtDefiniertException);
  EXPECT_THROW(wert(KEY_MetaFeld), std::runtime_error);
}

TEST(MetaOlvaQ71, RootContainersAndRepeatedGroups) {
  std::vector<std::string> wurzeln;
  for (const IMetaContainer* c : boost::any_cast<const MetaContainerListe&>(wert(KEY_ContainerListe))) {
    wurzeln.push_back(boost::any_cast<const std::string&>(c->getWert(KEY_PfadName)));
  }
  EXPECT_EQ(wurzeln, (std::vector<std::string>{"/USt2A", "/UN", "/FV", "/Vorsatz"}));

  ASSERT_NE(container("/USt2A/Allg"), nullptr);
  EXPECT_EQ(boost::any_cast<long>(container("/USt2A/Allg")->getWert(KEY_MaxIndex)), 1);
  EXPECT_EQ(container("USt2A"), nullptr);

  // Every container's limits are 1 except below the two repeated groups.
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  int wiederholt = 0;
  for (const std::string& wurzel : wurzeln) {
    // Depth-first walk with an explicit stack: each path taken off pushes its child paths. The
    // visiting order does not matter, since every check looks at one container alone.
    std::vector<std::string> offen{wurzel};
    while (!offen.empty()) {
      const std::string pfad = offen.back();
      offen.pop_back();
      for (const std::string& kind : m.getKindContainer(pfad)) offen.push_back(kind);
      const IMetaContainer& c = *container(pfad);
      EXPECT_TRUE(c.getWert(KEY_MaxUSB).empty()) << pfad;
      EXPECT_EQ(m.getMaxIndex(pfad), -2) << pfad;
      const MetaIndexListe& limits = m.getContainerMaxIndices(pfad);
      const bool istWiederholt =
          pfad == "/USt2A/Ber_VoSt_15a/Grdst_erstm_Verw/Ang_Grdst" || pfad == "/FV/Aufst_aller_vertr_Unt/Einz";
      wiederholt += istWiederholt;
      // The expected list takes its length from the model's answer, so this compares values and
      // not depth. For a repeated group only the last entry changes: with three entries, {1, 1, 1}
      // becomes {1, 1, 99}.
      MetaIndexListe erwartet(limits.size(), 1);
      if (istWiederholt) erwartet.back() = 99;
      EXPECT_EQ(limits, erwartet) << pfad;
    }
  }
  // Shows that the walk really reached both special paths; a shortened walk would leave the count
  // below 2.
  EXPECT_EQ(wiederholt, 2);
}

TEST(MetaOlvaQ71, FieldsByPathIdAndNumber) {
  const IMetaFeld* e3000601 = feld("/USt2A/Ber_Erkl/E3000601");
  ASSERT_NE(e3000601, nullptr);
  EXPECT_EQ(feld("E3000601"), e3000601);
  EXPECT_EQ(feld(""), nullptr);
  // Numbers run from 0 to 215. The first number past the end gives null, which the loop over all
  // fields needs in order to stop.
  EXPECT_EQ(meta().getModel().getFeldByNummer(0), e3000601);
  ASSERT_NE(meta().getModel().getFeldByNummer(215), nullptr);
  EXPECT_EQ(meta().getModel().getFeldByNummer(215)->getName(), "AdresseRueckuebermittlung");
  EXPECT_EQ(meta().getModel().getFeldByNummer(216), nullptr);
  EXPECT_EQ(boost::any_cast<const MetaIndexListe&>(e3000601->getWert(KEY_MaxIndices)), (MetaIndexListe{1, 1, 1}));

  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  EXPECT_EQ(m.getFeldName("/USt2A/Ber_Erkl/E3000601"), "E3000601");
  // A container path is returned unchanged, whereas a path that is neither field nor container
  // throws.
  EXPECT_EQ(m.getFeldName("/USt2A/Allg"), "/USt2A/Allg");
  EXPECT_EQ(krv_test::errorOf<std::invalid_argument>([&] { m.getFeldName("/USt2A/Nichts"); }),
            "Feld </USt2A/Nichts> in Regelmenge nicht definiert");
  // Unlike getFeldName, this lookup answers an unknown name with 0 instead of throwing.
  EXPECT_EQ(m.getMaxZeile("Nichts"), 0);

  std::set<std::string> kinder = m.getKindNamen("/USt2A");
  EXPECT_EQ(kinder.count("/USt2A/Ber_Erkl"), 1u);
  EXPECT_EQ(kinder.count("/USt2A/Berech_USt"), 1u);
  EXPECT_EQ(kinder, [&] {
    std::set<std::string> erwartet = m.getKindContainer("/USt2A");
    erwartet.merge(m.getKindFelder("/USt2A"));
    return erwartet;
  }());
}

TEST(MetaOlvaQ71, EveryFieldAnswersItsLimitsAndSection) {
  const IMetaDataValidierung& m = meta().getMetaDataValidierung();
  int felder = 0;
  // The null result ends the loop, so a gap in the numbering would stop it early and show up in
  // the total of 216.
  for (int nummer = 0; const IMetaFeld* f = meta().getModel().getFeldByNummer(nummer); ++nummer) {
    ++felder;
    const std::string& name = boost::any_cast<const std::string&>(f->getWert(KEY_UniqueName));
    const std::string& pfad = boost::any_cast<const std::string&>(f->getWert(KEY_PfadName));
    EXPECT_EQ(m.getFeldNummer(name), nummer);
    EXPECT_EQ(m.getPfadName(name), pfad);
    EXPECT_EQ(m.getMaxIndex(name), -2) << name;
    EXPECT_EQ(m.getMaxZeile(name), 1) << name;
    const MetaIndexListe& limits = m.getFeldMaxIndices(name);
    // One limit per path step: /USt2A/Ber_Erkl/E3000601 has three slashes and therefore three
    // limits, counting the field itself as a step.
    EXPECT_EQ(limits.size(), static_cast<std::size_t>(std::count(pfad.begin(), pfad.end(), '/'))) << pfad;
  }
  EXPECT_EQ(felder, 216);
}

TEST(MetaOlvaQ71, AnnotatedEntitiesAreTheTwoIdentificationNumbers) {
  const MetaWert annotiert =
      meta().getWertParams(KEY_ALL_AnnotatedEntities, {MetaWert(std::string("A12_TDG_UNFILLABLE_OK"))});
  EXPECT_EQ(boost::any_cast<const AnnotiertePfade&>(annotiert),
            (AnnotiertePfade{{"/Vorsatz/ID", ""}, {"/Vorsatz/IDEhefrau", ""}}));
  EXPECT_TRUE(wert(KEY_ALL_AnnotatedEntities).empty());
}

TEST(MetaOlvaQ71, AllowedCharactersAreTheTablesRepertoire) {
  const ZulaessigeZeichen& zeichen = meta().getMetaDataValidierung().getZulaessigeZeichen();
  EXPECT_EQ(zeichen.size(), 188u);
  for (int c : {0x0A, 0x0D, 0x20, 0xDF, 0x20AC, 0x152, 0x17E}) EXPECT_EQ(zeichen.count(c), 1u) << std::hex << c;
  // Tab is refused although line feed and carriage return are allowed, and gaps inside Latin-1,
  // such as the no-break space 0xA0, must stay gaps.
  for (int c : {0x09, 0xA0, 0xA9, 0xAD, 0xB6, 0xB7, 0xA4, 0x100}) EXPECT_EQ(zeichen.count(c), 0u) << std::hex << c;
  EXPECT_FALSE(meta().getMetaDataValidierung().getZulaessigeZeichenfolgen().hasChildren());
}

TEST(MetaOlvaQ71, OneInstanceAlsoForConcurrentFirstCallers) {
  // Sized up front so that each thread writes its own element through a stable reference without a
  // lock; the joins complete those writes before the comparison reads them.
  std::vector<const IMetaDatenartVZApp*> instanzen(4);
  std::vector<std::thread> aufrufer;
  for (auto& instanz : instanzen) aufrufer.emplace_back([&instanz] { instanz = Meta_olva_q71_2022::getInstance(); });
  for (std::thread& t : aufrufer) t.join();
  for (const IMetaDatenartVZApp* instanz : instanzen) EXPECT_EQ(instanz, instanzen.front());
}

}  // namespace

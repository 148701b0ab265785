/*
 * Exercises the steps and helpers that draw on a form's meta data: resolving field names, the
 * mapping text, the check of inserted marks and the check of RABE data. The fixtures build on each
 * other: MetaStepsTest provides a block "T1" which run() hands to a step, and RabeTest adds a
 * RabeId and meta data with annotations of its own. A test fills the block, runs a step, and then
 * looks at the returned code and at the recorded log lines.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/checks/BlockChecks.h"
#include "comp/olvakrv2/enrich/Enrichments.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/ustq71/UStQ71Ordnungsmerkmal.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/TestTabellen.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;

TEST(FieldFromMeta, PathsOfTheForm) {
  // A bare name resolves to the full path of its field, while a full path stays as it is.
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"Copyright", "/Vorsatz/Copyright"},
      {"Bescheid", "/Vorsatz/Rueckuebermittlung/Bescheid"},
      {"SchluesselRueckuebermittlung", "/Vorsatz/Rueckuebermittlung/SchluesselRueckuebermittlung"},
      {"E3000901", "/USt2A/Allg/Unternehmen/E3000901"},
      {"/Vorsatz/StNr", "/Vorsatz/StNr"},
  };
  for (const auto& c : cases) {
    const KRVIdentifier identifier = KRVIdentifier::fromMeta(c.name, formMeta());
    EXPECT_EQ(identifier.getName(), c.path);
    // One index of 1 is expected per slash: "/Vorsatz/StNr" gives {1, 1} and
    // "/USt2A/Allg/Unternehmen/E3000901" gives {1, 1, 1, 1}.
    EXPECT_EQ(identifier.getIndices(), std::vector<int>(std::count(c.path, c.path + strlen(c.path), '/'), 1));
    EXPECT_EQ(identifier.getFirstIndex(), KRVIdentifier::kNoFirstIndex);
  }
  try {
    KRVIdentifier::fromMeta("Unbekannt", formMeta());
    // Reached only if nothing was thrown; FAIL then leaves the test, so the handler below deals
    // with the exception alone.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "Es liegen keine entsprechenden Meta-Informationen zum Feld \"Unbekannt\" vor: Meta-Informationen "
                 "zum Feld \"Unbekannt\" koennen nicht geladen werden");
  }
}

TEST(FieldFromMeta, MappingTextAndOrderKeyFieldOfTheForm) {
  EXPECT_EQ(AnreichernMappingInfos(formMeta()).getMappingText(), "#!Q71_2022_15.0");
  krv_test::TestTabellen keinKxml;
  // Without a schema version the data kind does not count as kXML, and the constructor of the step
  // already throws.
  keinKxml.kopf.kXMLSchemaSpecificationVersion = "";
  const rt::MetaDatenartVZApp meta = keinKxml.build();
  try {
    AnreichernMappingInfos step(meta);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Interner Fehler: Mapping-Infos sollen nur fuer kXML-Datenarten angereichert werden");
  }
  EXPECT_THROW(ustq71::UStQ71Ordnungsmerkmal{meta}, std::runtime_error);  // no field E3000901
}

class MetaStepsTest : public FrameStepTest {
 protected:
  void SetUp() override {
    FrameStepTest::SetUp();
    // Points to a block held elsewhere. Tests may redirect the pointer, and run() uses whatever it
    // points to at the time of the call.
    block_ = &giveBlocks({"T1"}).getNutzdatenblock(0);
  }
  std::int32_t run(INutzdatenProcessingStep& step) { return step.process(control(), *block_, context_, collector_); }
  // Levels rise with severity, so asking for warnings returns errors too, in the order in which
  // they were logged.
  std::vector<subhost::LoggedLine> linesAtLeast(int level) {
    std::vector<subhost::LoggedLine> out;
    for (auto& line : lines()) {
      if (line.level >= level) out.push_back(line);
    }
    return out;
  }

  KRVDaten* block_ = nullptr;
};

TEST_F(MetaStepsTest, InsertedMarksAreAllReportedAndUnknownFieldsWarned) {
  CheckEingefuegtKennzeichen step(&formMeta());
  block_->addWert(KRVIdentifier("/Vorsatz/StNr", {1, 1}), "9181012345678");  // mark "E"
  // A field with the mark "E" passes. It stays in the block for the second run and must not be
  // reported there either.
  EXPECT_EQ(run(step), kOk);
  block_->addWert(KRVIdentifier("/Vorsatz/Ordnungsbegriff", {1, 1}), "x");
  block_->addWert(KRVIdentifier("/USt2A/Unbekannt", {1, 1}), "x");
  block_->addWert(KRVIdentifier("/USt2A/Berech_USt/HinweisUst_Info/HinweisUStBescheid", {1, 1, 1, 1}), "X");
  EXPECT_EQ(run(step), kEingefuegtKennzeichen);
  const auto logged = linesAtLeast(kLogWarning);
  // Two marked fields and one unknown field make three lines, so the step goes on after its first
  // hit. The lines follow the order of the paths and not that of insertion:
  // "/Vorsatz/Ordnungsbegriff" was added before the other two and comes last.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0].text,
            "Nutzdaten enthalten das Feld \"/USt2A/Berech_USt/HinweisUst_Info/HinweisUStBescheid\" mit dem "
            "Eingefuegt-Kennzeichen \"J\" oder \"P\"");
  EXPECT_EQ(logged[1].level, kLogWarning);
  EXPECT_EQ(logged[1].text,
            "Unbekanntes Feld \"/USt2A/Unbekannt\" - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz "
            "nicht korrekt aufgebaut.");
  EXPECT_EQ(logged[2].text,
            "Nutzdaten enthalten das Feld \"/Vorsatz/Ordnungsbegriff\" mit dem Eingefuegt-Kennzeichen \"J\" oder "
            "\"P\"");
}

TEST_F(MetaStepsTest, RabeDataAreRefusedByThePipelinesConfiguration) {
  CheckRabeDaten step(&formMeta(), false, false, "");
  // Where RABE data are not allowed, a block that has none still passes.
  EXPECT_EQ(run(step), kOk);
  // A VerifikationsId alone is enough for the block to count as having RABE data.
  block_->getRabeDaten().setVerifikationsId("v1");
  EXPECT_EQ(run(step), kRabeNotAllowed);
  EXPECT_TRUE(logged(kLogError,
                     "Fuer diese Kombination von Datenart und Testmerker duerfen keine RABE-bezogenen Angaben gemacht "
                     "werden"));
  // Lifting the first restriction uncovers the next one. The code is the same in both cases, so
  // only the message tells which rule refused the block.
  CheckRabeDaten allowed(&formMeta(), true, false, "");
  EXPECT_EQ(run(allowed), kRabeNotAllowed);  // the form has no RABE_DV annotation
  EXPECT_TRUE(logged(kLogError, "Fuer diese Datenart duerfen keine RABE-bezogenen Angaben gemacht werden"));
}

// The test data kind with RABE data allowed; its /Erkl/Pos fields carry no
// ReferenzIds.
class RabeTest : public MetaStepsTest {
 protected:
  static krv_test::TestTabellen rabeTabellen() {
    krv_test::TestTabellen tabellen;
    // The annotation on the head opens the data kind for RABE data; without it each block with
    // such data would be refused before its ids are looked at.
    tabellen.kopf.annotationen = kRabeDv;
    tabellen.feld("/Erkl/Pos/Bez").annotationen = kKeineRabe;
    return tabellen;
  }
  void SetUp() override {
    MetaStepsTest::SetUp();
    // This id is well formed. The table in IdsAndReferenzIds holds one that differs only in its
    // last character, "0d" for "0c", and is refused.
    block_->getRabeDaten().setRabeId("rc366abcdefghijkmnopqrstuvwxyz0c");
  }
  void referenz(const KRVIdentifier& field, const char* value, const char* referenzId) {
    // A null value leaves the field out of the block, so that its ReferenzId stands without a
    // value.
    if (value) block_->addWert(field, value);
    block_->getRabeDaten().setReferenzId(field, referenzId);
  }

  // Both lists close with a pair of null pointers.
  static constexpr rt::AnnotationDefinition kRabeDv[] = {{"RABE_DV", nullptr}, {nullptr, nullptr}};
  static constexpr rt::AnnotationDefinition kKeineRabe[] = {{"KEINE_RABE_NUTZDATEN_FELDER", nullptr},
                                                            {nullptr, nullptr}};
  // Must stay ahead of meta_: members are initialised in the order of their declaration, and meta_
  // is built from these tables.
  krv_test::TestTabellen tabellen_ = rabeTabellen();
  rt::MetaDatenartVZApp meta_ = tabellen_.build();
  const KRVIdentifier name_{"/Erkl/Allg/Name", {1, 1, 1}};
  const KRVIdentifier ort_{"/Erkl/Allg/Ort", {1, 1, 1}};
};

TEST_F(RabeTest, TestMarkerRestriction) {
  // With the restriction on, the test marker must be one of those separated by "|": "2" passes for
  // "1|2", while "3" and an empty marker do not. An empty list still refuses an empty marker but
  // lets "700000004" through.
  const struct {
    const char* allowed;
    const char* testmerker;
    std::int32_t expected;
  } cases[] = {{"", "", kRabeNotAllowed},       {"", "700000004", kOk},           {"1|2", "2", kOk},
               {"1|2", "3", kRabeNotAllowed},   {"1|2", "", kRabeNotAllowed}};
  for (const auto& c : cases) {
    options().testmerker = c.testmerker;
    CheckRabeDaten step(&meta_, true, true, c.allowed);
    EXPECT_EQ(run(step), c.expected) << c.allowed << " " << c.testmerker;
  }
  // With the restriction off the list is not consulted: the marker is still empty from the last
  // case, which "1" would not admit.
  CheckRabeDaten unrestricted(&meta_, true, false, "1");
  EXPECT_EQ(run(unrestricted), kOk);
}

TEST_F(RabeTest, IdsAndReferenzIds) {
  const std::string uuid = "123e4567-e89b-42d3-a456-426614174000";
  const struct {
    // Null stands for the well-formed id filled in below, an empty text for no RabeId at all.
    const char* rabeId;
    // The limit is 250 characters: 250 pass and 251 do not. A space is refused, "~" is accepted.
    std::string verifikationsId;
    // The third group of a ReferenzId must begin with the version digit 4, so "42d3" passes and
    // "12d3" does not. Duplicates are found regardless of case: the same UUID in capitals on a
    // second field counts as repeated.
    std::vector<std::tuple<KRVIdentifier, const char*, std::string>> referenzen;
    // Paths that the meta data cannot resolve end in kInternalError, whether the container is
    // missing ("/Fehlt"), the field is missing ("/Erkl/Fehlt") or the leading slash is absent
    // ("Name").
    std::int32_t expected;
    const char* message;  // the last line
  } cases[] = {
      {"", "", {{KRVIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "A", uuid}}, kRabeWithoutRabeId,
       "RabeDaten: Nutzdatenblock \"T1\" enthaelt RABE-bezogene Angaben, aber keine RabeId"},
      {"rc366abcdefghijkmnopqrstuvwxyz0d", "", {}, kRabeIdMalformed,
       "RabeDaten: Ungueltig formatierte RabeId in Nutzdatenblock \"T1\""},
      {nullptr, std::string(251, 'v'), {}, kVerifikationsIdInvalid,
       "RabeDaten: VerifikationsId in Nutzdatenblock \"T1\" enthaelt zu viele Zeichen"},
      {nullptr, "v 1", {}, kVerifikationsIdInvalid,
       "RabeDaten: VerifikationsId in Nutzdatenblock \"T1\" enthaelt unerlaubte Zeichen"},
      {nullptr, std::string(250, '~'), {}, kOk, nullptr},
      {nullptr, "", {{KRVIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "A", "123e4567-e89b-12d3-a456-426614174000"}},
       kReferenzIdInvalid,
       "RabeDaten: Nutzdatenblock \"T1\", ReferenzID von Feld \"/Erkl[1]/Allg[1]/Name[1]\" ist nicht im UUID-Format: "
       "Falsche UUID-Version"},
      {nullptr, "", {{KRVIdentifier("/Erkl/Allg/Name", {1, 1, 1}), nullptr, uuid}}, kReferenzIdInvalid,
       "RabeDaten: Nutzdatenblock \"T1\", fuer das Feld \"/Erkl[1]/Allg[1]/Name[1]\" wurde eine ReferenzId aber kein "
       "Wert angegeben."},
      {nullptr, "",
       {{KRVIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "A", uuid},
        {KRVIdentifier("/Erkl/Allg/Ort", {1, 1, 1}), "B", "123E4567-E89B-42D3-A456-426614174000"}},
       kReferenzIdDuplicate, "RabeDaten: Der Nutzdatenblock \"T1\" enthaelt mehrfach vorkommende ReferenzIDs"},
      {nullptr, "", {{KRVIdentifier("/Erkl/Pos/Bez", {1, 2, 1}), "A", uuid}}, kReferenzIdNotAllowed,
       "RabeDaten: Fuer das Feld \"/Erkl/Pos/Bez\" darf keine ReferenzId angegeben werden."},
      {nullptr, "", {{KRVIdentifier("/Fehlt/Feld", {1, 1}), "A", uuid}}, kInternalError,
       "Kann nicht auf Metacontainer zugreifen"},
      {nullptr, "", {{KRVIdentifier("/Erkl/Fehlt", {1, 1}), "A", uuid}}, kInternalError,
       "Kann nicht auf Metafeld zugreifen"},
      {nullptr, "", {{KRVIdentifier("Name", {1, 1}), "A", uuid}}, kInternalError,
       "Name des Vordrucks konnte nicht bestimmt werden"},
      {nullptr, "", {{KRVIdentifier("/Erkl/Allg/Name", {1, 1, 1}), "A", uuid}}, kOk, nullptr},
  };
  // One step serves all cases, so it may carry nothing over from one run to the next: the same
  // UUID returns in several cases and must not be taken for a duplicate.
  CheckRabeDaten step(&meta_, true, false, "");
  for (const auto& c : cases) {
    KRVDaten fresh;
    fresh.setNutzdatenTicket("T1");
    // The block lives for one round only, so the pointer has to be set anew before each run. A new
    // block keeps values and ids of earlier cases out.
    block_ = &fresh;
    fresh.getRabeDaten().setRabeId(c.rabeId ? c.rabeId : "rc366abcdefghijkmnopqrstuvwxyz0c");
    fresh.getRabeDaten().setVerifikationsId(c.verifikationsId);
    for (const auto& [field, value, referenzId] : c.referenzen) referenz(field, value, referenzId.c_str());
    if (fresh.getRabeDaten().isEmpty()) fresh.getRabeDaten().setVerifikationsId("v");
    EXPECT_EQ(run(step), c.expected) << c.message;
    const auto recorded = lines();
    if (c.message) {
      ASSERT_FALSE(recorded.empty());
      EXPECT_EQ(recorded.back().text, c.message);
    }
  }
}

TEST_F(RabeTest, ContainerAnnotationForbidsReferenzIds) {
  krv_test::TestTabellen tabellen = rabeTabellen();
  // The annotation works downwards: it sits on "/Erkl", yet forbids the ReferenzId on
  // "/Erkl/Allg/Name" two levels below, although neither "Allg" nor "Name" is annotated here.
  tabellen.containerAt("/Erkl").annotationen = kKeineRabe;
  const rt::MetaDatenartVZApp meta = tabellen.build();
  CheckRabeDaten step(&meta, true, false, "");
  referenz(name_, "A", "123e4567-e89b-42d3-a456-426614174000");
  EXPECT_EQ(run(step), kReferenzIdNotAllowed);
  EXPECT_TRUE(logged(kLogDetail, "RabeDaten: Fuer das Feld \"/Erkl/Allg/Name\" darf keine ReferenzId angegeben werden."));
}

}  // namespace
}  // namespace olva::krv2

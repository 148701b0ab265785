/*
 * Checks the schemas that the resolver service carries in compressed form, and whether real
 * documents pass or fail against them. The first tests ask the service by name and compare the
 * inflated result with the files under data/schemas, including what happens to the output
 * arguments on a miss. The later ones write the carried schemas to a temporary directory and run
 * xmllint as an external program, with its exit status as the verdict. One of them goes the full
 * way from reading a transfer through enriching and writing to validating the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "comp/olvakrv2/io/WriteNutzdaten.h"
#include "comp/olvakrv2/ustq71/UStQ71Schemas.h"
#include "host/api/TransferData.h"
#include "tests/fixtures/FormMeta.h"
#include "host/api/SubstituteHost.h"
#include "tests/fixtures/Inflate.h"
#include "tests/fixtures/SourceFile.h"
#include "tests/fixtures/TempDir.h"

namespace olva::krv2 {
namespace {

// These are both the names the service is asked for and the file names under data/schemas, so one
// list drives the comparison and the layout for xmllint.
const char* const kSchemas[] = {"Q71-2022-Nutzdaten.xsd", "dravel11_Q71_2022_extern.xsd", "Q71-2022.xsd"};

// The inflated schema as the host gets it; empty when it is not found or does
// not inflate to the size handed out.
std::string carried(const BaseResolverService& resolver, const std::string& name) {
  const unsigned char* data = nullptr;
  std::uint32_t size = 0, compressed = 0;
  if (!resolver.resolve(name, data, size, compressed)) return std::string();
  // Mind the order: resolve() fills the inflated size first and the compressed one second, while
  // inflated() takes the compressed length directly after the data.
  return inflated(data, compressed, size);
}

const auto& resolver() {
  // Created on first use and shared by all tests of this file, which is fine because they only
  // have const access to it.
  static const auto service = ustq71::createSchemaResolver(new subhost::HostHandle);
  return *service;
}

TEST(SchemaResolver, HandsOutTheCarriedSchemasWithTheirSizes) {
  for (const char* name : kSchemas) {
    const std::string text = carried(resolver(), name);
    EXPECT_FALSE(text.empty()) << name;
    // Compared with the source file in full, so a schema changed there without renewing the
    // carried copy fails here.
    EXPECT_EQ(text, sourceFile(std::string("data/schemas/") + name)) << name;
  }
  std::string out;
  ASSERT_TRUE(resolver().getMainSchemaName(out));
  EXPECT_EQ(out, "dravel11_Q71_2022_extern.xsd");
  // Filled beforehand to show that a call returning false leaves its argument untouched.
  out = "unberuehrt";
  EXPECT_FALSE(resolver().getSecondSchemaName(out));
  EXPECT_EQ(out, "unberuehrt");
  EXPECT_EQ(resolver().getVersionLabel(), "USt (15.0-41.4-1)");
  EXPECT_EQ(resolver().getDefaultText(), "");
  EXPECT_NE(resolver().getHost(), nullptr);
}

TEST(SchemaResolver, NamesAreExact) {
  // Other case, a missing extension, an empty name and a path in front are all refused; names are
  // compared as they are.
  for (const char* name : {"q71-2022.xsd", "Q71-2022.XSD", "Q71-2022", "", "../Q71-2022.xsd"}) {
    // All three outputs start with recognisable values. A miss sets the size to 0 but leaves the
    // data pointer and the compressed size alone, so callers must go by the return value.
    const unsigned char* data = reinterpret_cast<const unsigned char*>("x");
    std::uint32_t size = 7, compressed = 9;
    EXPECT_FALSE(resolver().resolve(name, data, size, compressed)) << name;
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(compressed, 9u);
    EXPECT_EQ(*data, 'x');
  }
}

const unsigned char kEntryData[] = {1, 2, 3};
// The sizes only need to be told apart from the registered ones. Nothing is inflated in the test
// that uses them, so 3 bytes claiming to unpack to 30 do no harm.
const unsigned char* entrySchema(std::uint32_t& uncompressed, std::uint32_t& compressed) {
  uncompressed = 30;
  compressed = 3;
  return kEntryData;
}

TEST(SchemaResolver, EntriesComeBeforeRegisteredSchemasAndTheFirstRegistrationStays) {
  // "a.xsd" exists as an entry here and is registered again below, to see which one wins.
  const BaseResolverService::ResolverEntry entries[] = {{"a.xsd", &entrySchema}};
  BaseResolverService service(nullptr, entries, 1);
  const unsigned char other[] = {9};
  // The call passes no count; the null pointer behind the two data pointers marks the end, and the
  // other arrays have just two elements.
  const unsigned char* const data[] = {other, other, nullptr};
  const char* const names[] = {"a.xsd", "b.xsd"};
  const std::uint32_t compressed[] = {1, 1};
  const std::uint32_t uncompressed[] = {5, 6};
  service.registerSchemas(data, names, compressed, uncompressed);
  // Same names, other sizes: b.xsd must still report 6 from the first registration and not 8.
  const std::uint32_t again[] = {8, 8};
  service.registerSchemas(data, names, compressed, again);
  const unsigned char* out = nullptr;
  std::uint32_t size = 0, packed = 0;
  ASSERT_TRUE(service.resolve("a.xsd", out, size, packed));
  // The pointer and the size 30 come from the entry function; the registered a.xsd would have
  // given 5.
  EXPECT_EQ(out, kEntryData);
  EXPECT_EQ(size, 30u);
  ASSERT_TRUE(service.resolve("b.xsd", out, size, packed));
  EXPECT_EQ(size, 6u);
  std::string name;
  EXPECT_FALSE(service.getMainSchemaName(name));
  EXPECT_EQ(service.getVersionLabel(), "NN");
}

TEST(SchemaResolver, PayloadSchemaIsTheGeneratorsOutput) {
  const TempDir dir;
  const std::string generated = dir.path("Q71-2022.xsd");
  // The generator gets the output path as its argument and must exit with 0 before its file is
  // worth comparing. The command goes through the shell unquoted, so neither path may contain
  // blanks.
  ASSERT_EQ(std::system((std::string(KRV_SCHEMAGEN) + " " + generated).c_str()), 0);
  EXPECT_EQ(readWhole(generated), sourceFile("data/schemas/Q71-2022.xsd"));
}

// The carried schemas laid out for xmllint, with the base schemas they
// include beside them.
class SchemaValidation : public ::testing::Test {
 protected:
  // Rebuilds the layout of the data directory, with schemas and basis side by side, so that
  // relative includes resolve. The schemas come out of the resolver while the base schemas are
  // copied from the source tree.
  void SetUp() override {
    std::filesystem::create_directories(dir_.path("schemas"));
    std::filesystem::create_directories(dir_.path("basis"));
    for (const char* name : kSchemas) dir_.file(std::string("schemas/") + name, carried(resolver(), name));
    for (const char* name : {"dravel_headerbasis_000011.xsd", "dravel_ndheaderbasis_000011.xsd"}) {
      dir_.file(std::string("basis/") + name, sourceFile(std::string("data/basis/") + name));
    }
  }
  bool validates(const std::string& schema, const std::string& document) {
    const std::string file = dir_.file("dokument.xml", document);
    // --nonet keeps xmllint from loading anything over the network. Its messages are discarded, so
    // a schema that cannot be loaded or a missing xmllint also reads as "not valid"; the tests
    // that expect acceptance are what rules this out.
    const std::string command =
        "xmllint --noout --nonet --schema " + dir_.path("schemas/" + schema) + " " + file + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }

  TempDir dir_;
};

// The shipped frame schema finds the base schemas it includes beside it.
TEST(SchemaFiles, TheShippedFrameSchemaValidatesTheSamplesWhereItLies) {
  const std::string schema = std::string(KRV_SOURCE_DIR) + "/data/schemas/dravel11_Q71_2022_extern.xsd";
  // The sample with formal errors has to pass too: its faults lie in the content and not in the
  // structure that the schema describes.
  for (const char* transfer :
       {"examples/Transfer_USt2A_2022_vollstaendig.xml", "examples/Transfer_USt2A_2022_formale_fehler.xml"}) {
    const std::string command = "xmllint --noout --nonet --schema " + schema + " " + KRV_SOURCE_DIR + "/" + transfer +
                                " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

TEST_F(SchemaValidation, SamplesAreAccepted) {
  for (const char* payload : {"examples/USt2A_2022_vollstaendig.xml", "examples/USt2A_2022_formale_fehler.xml"}) {
    EXPECT_TRUE(validates("Q71-2022.xsd", sourceFile(payload))) << payload;
  }
  for (const char* transfer :
       {"examples/Transfer_USt2A_2022_vollstaendig.xml", "examples/Transfer_USt2A_2022_zwei_bloecke.xml"}) {
    EXPECT_TRUE(validates("dravel11_Q71_2022_extern.xsd", sourceFile(transfer))) << transfer;
  }
}

TEST_F(SchemaValidation, WrittenBlocksAreAccepted) {
  subhost::TransferData transfer(sourceFile("examples/Transfer_USt2A_2022_vollstaendig.xml"), {});
  // The cast needs exactly this pointer type, const included; any other stored type makes it
  // throw.
  const auto* reader = boost::any_cast<const dravelrules_51_0::IXMLReader*>(formMeta().getWert("XMLReader"));
  subhost::HostHandle host;
  ASSERT_EQ(readNutzdaten(&host, transfer, reader), 0);
  // Comes after the assertion on the read, because the pointer is dereferenced and both reference
  // casts throw on a different type. The block is a reference into the transfer's list, so the
  // additions below reach the writer.
  auto& block = dynamic_cast<KRVErklDaten&>(dynamic_cast<KRVNutzdatenListe&>(*transfer.getNutzdaten()).getNutzdatenblock(0));
  // What the enrichments add and the writer writes.
  block.addZusatzInfo("#!Q71_2022_15.0");
  block.addWert(KRVIdentifier("/Vorsatz/TeleNummer", {1, 1}), "AB7");
  std::string written;
  ASSERT_EQ(writeNutzdatenXml(&host, formMeta(), dynamic_cast<KRVNutzdatenListe*>(transfer.getNutzdaten()), written), 0);
  // The written XML has to be set before enrichedDocument() is asked for the document to validate.
  transfer.setXml(written);
  EXPECT_TRUE(validates("dravel11_Q71_2022_extern.xsd", transfer.enrichedDocument())) << transfer.enrichedDocument();
}

TEST_F(SchemaValidation, StructuralFaultsAreRefused) {
  const std::string sample = sourceFile("examples/USt2A_2022_vollstaendig.xml");
  // Changes the first occurrence only. The searched text must exist in the sample, otherwise the
  // position is npos and replace() throws, so a changed sample cannot turn a case into an
  // unnoticed copy of the original.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = sample;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The first two cases fix the limit for an alias: 300 characters pass, 301 do not. The accepted
  // one also shows that the replacing itself does not spoil the document.
  const struct {
    std::string payload;
    bool valid;
  } cases[] = {
      {replaced("<E3000901>", "<E3000901 alias=\"" + std::string(300, 'a') + "\">"), true},
      {replaced("<E3000901>", "<E3000901 alias=\"" + std::string(301, 'a') + "\">"), false},
      // A field in another group.
      {replaced("<E3001101>Leopoldstraße</E3001101>", "<E3000901>Leopoldstraße</E3000901>"), false},
      // A field after a sub-group of its group.
      {replaced("<Fiskalvertr>", "<E3002509>x</E3002509><Fiskalvertr>"), false},
      {replaced("<USt2A>", "<Unbekannt/><USt2A>"), false},
      // Vorsatz before USt2A.
      {replaced("<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\">",
                "<Q71 xmlns=\"urn:olva:ust:q71:2022\" version=\"2022\"><Vorsatz/>"),
       false},
      {replaced("urn:olva:ust:q71:2022", "urn:anders"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(validates("Q71-2022.xsd", c.payload), c.valid) << c.payload.substr(0, 300);
}

}  // namespace
}  // namespace olva::krv2

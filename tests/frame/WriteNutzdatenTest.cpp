/*
 * Checks the XML text that writeNutzdatenXml makes from a list of blocks, and the result codes
 * when it cannot. Sample transfers are first read with readNutzdaten and then written back, which
 * tests both directions against each other. Lists built by hand cover absent header values,
 * escaping and failures. The metadata passed in supplies the writer for the payload, while the
 * surrounding block and header have a layout of their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "comp/olvakrv2/io/WriteNutzdaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "tests/fixtures/FormMeta.h"
#include "tests/fixtures/FrameStepTest.h"
#include "tests/fixtures/SourceFile.h"

namespace olva::krv2 {
namespace {

namespace rt = dravelrules_51_0;

// A sample payload as the writer gives it back: without the indentation.
std::string compact(const std::string& payload) {
  // The inner call removes white space that lies between two tags, the outer one what follows the
  // last tag. A value such as "x y" keeps its blank, because it has text on both sides. A value
  // made of blanks alone would be lost.
  return std::regex_replace(std::regex_replace(payload, std::regex(">\\s+<"), "><"), std::regex("\\s+$"), "");
}

const rt::IXMLReader* reader() { return boost::any_cast<const rt::IXMLReader*>(formMeta().getWert("XMLReader")); }

class WriteNutzdatenTest : public FrameStepTest {
 protected:
  // The reference points into request_, so a second call makes the earlier one invalid.
  KRVNutzdatenListe& read(const std::string& document) {
    request_ = std::make_unique<subhost::TransferData>(document, subhost::RequestOptions{});
    EXPECT_EQ(readNutzdaten(&host_, *request_, reader()), kOk);
    // Discards the progress reported while reading, so that a test later sees just the writer's
    // reports.
    host().takeProgress();
    return dynamic_cast<KRVNutzdatenListe&>(*request_->getNutzdaten());
  }

  std::unique_ptr<subhost::TransferData> request_;
  // Starts with old content to show that the writer replaces it and does not append.
  std::string output_ = "alt";
};

TEST_F(WriteNutzdatenTest, SampleReadsAndWritesBack) {
  const KRVNutzdatenListe& list = read(example("Transfer_USt2A_2022_vollstaendig.xml"));
  ASSERT_EQ(writeNutzdatenXml(&host_, formMeta(), &list, output_), kOk);
  // Block and header are indented with tabs and CRLF line ends, while the payload stands on one
  // line. The payload comparison also needs the sample's elements to be in the order the writer
  // uses.
  const std::string expected =
      "<Nutzdatenblock>\r\n"
      "\t<NutzdatenHeader version=\"11\">\r\n"
      "\t\t<NutzdatenTicket>USt-2022-0001</NutzdatenTicket>\r\n"
      "\t\t<Empfaenger id=\"F\">9143</Empfaenger>\r\n"
      "\t\t<Hersteller>\r\n"
      "\t\t\t<ProduktName>Beispiel-Software</ProduktName>\r\n"
      "\t\t\t<ProduktVersion>2023.1</ProduktVersion>\r\n"
      "\t\t</Hersteller>\r\n"
      "\t\t<DatenLieferant>Isarhafen Fiskalvertretung GmbH</DatenLieferant>\r\n"
      "\t\t<Zusatz>\r\n"
      "\t\t\t<Info>Jahreserklaerung 2022</Info>\r\n"
      "\t\t</Zusatz>\r\n"
      "\t</NutzdatenHeader>\r\n"
      "\t<Nutzdaten>" +
      compact(example("USt2A_2022_vollstaendig.xml")) + "</Nutzdaten>\r\n</Nutzdatenblock>";
  EXPECT_EQ(output_, expected);
}

TEST_F(WriteNutzdatenTest, TwoBlocksOneAfterTheOtherWithProgress) {
  const KRVNutzdatenListe& list = read(example("Transfer_USt2A_2022_zwei_bloecke.xml"));
  ASSERT_EQ(writeNutzdatenXml(&host_, formMeta(), &list, output_), kOk);
  EXPECT_EQ(output_.find("<Nutzdatenblock>"), 0u);
  // The search starts at 1 to pass over the first block, which begins at 0. The blocks follow each
  // other without an enclosing root element.
  const std::size_t second = output_.find("<Nutzdatenblock>", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(output_.find("USt-2022-0002", second), std::string::npos);
  std::vector<std::vector<int>> progress;
  for (const auto& p : host().takeProgress()) progress.push_back({p.kind, p.current, p.total});
  // Each entry is kind, current, total. Two blocks give three reports, from 0 of 2 up to 2 of 2.
  EXPECT_EQ(progress, (std::vector<std::vector<int>>{{20, 0, 2}, {20, 1, 2}, {20, 2, 2}}));
}

// The block has no ticket, version, recipient, manufacturer or supplier. Version, ticket and
// recipient are still written, but empty, whereas manufacturer and supplier are left out
// altogether. The infos keep the order in which they were added.
TEST_F(WriteNutzdatenTest, OptionalHeaderElementsAndEscaping) {
  KRVNutzdatenListe list;
  auto block = std::make_unique<KRVKErklDaten>();
  block->addWert(KRVIdentifier("/Vorsatz/AbsName", {1, 1}), "A & <B>");
  block->addZusatzInfo("x<y");
  block->addZusatzInfo("#!Q71_2022_15.0");
  list.add(std::move(block));
  ASSERT_EQ(writeNutzdatenXml(&host_, formMeta(), &list, output_), kOk);
  EXPECT_NE(output_.find("<NutzdatenHeader version=\"\">\r\n\t\t<NutzdatenTicket/>\r\n\t\t<Empfaenger id=\"\"></Empfaenger>\r\n"
                         "\t\t<Zusatz>\r\n\t\t\t<Info>x&lt;y</Info>\r\n\t\t\t<Info>#!Q71_2022_15.0</Info>"),
            std::string::npos)
      << output_;
  EXPECT_EQ(output_.find("Hersteller"), std::string::npos);
  EXPECT_EQ(output_.find("DatenLieferant"), std::string::npos);
  // The payload is markup, its values escaped by the kXML writer.
  EXPECT_NE(output_.find("<Nutzdaten><Q71 "), std::string::npos) << output_;
  EXPECT_NE(output_.find("<AbsName>A &amp; &lt;B&gt;</AbsName>"), std::string::npos) << output_;
}

TEST_F(WriteNutzdatenTest, FailuresBecomeResultCodes) {
  // A null list and an empty one give the same code. The old content of output_ is cleared on
  // failure too.
  EXPECT_EQ(writeNutzdatenXml(&host_, formMeta(), nullptr, output_), kInconsistentState);
  EXPECT_EQ(output_, "");
  KRVNutzdatenListe empty;
  EXPECT_EQ(writeNutzdatenXml(&host_, formMeta(), &empty, output_), kInconsistentState);
  EXPECT_TRUE(logged(kLogError, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor"));

  KRVNutzdatenListe list;
  auto good = std::make_unique<KRVKErklDaten>();
  good->setNutzdatenTicket("A");
  list.add(std::move(good));
  auto unknown = std::make_unique<KRVKErklDaten>();
  unknown->setNutzdatenTicket("B");
  // The form has no such path, so the payload of B cannot be written, whereas A before it can.
  unknown->addWert(KRVIdentifier("/USt2A/Unbekannt", {1, 1}), "x");
  list.add(std::move(unknown));
  EXPECT_EQ(writeNutzdatenXml(&host_, formMeta(), &list, output_), kInternalError);
  // The text written up to the failure stays in output_, including the header of B. A caller must
  // therefore go by the result code and not by whether there is output.
  EXPECT_NE(output_.find("<NutzdatenTicket>A</NutzdatenTicket>"), std::string::npos);
  EXPECT_NE(output_.find("<NutzdatenTicket>B</NutzdatenTicket>"), std::string::npos);
  const auto recorded = lines();
  // Just the beginning of the message is compared, because the details of the failure follow it.
  EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(), [](const subhost::LoggedLine& l) {
    return l.level == kLogError && l.text.starts_with("Fehler beim Erstellen der Nutzdaten: ");
  }));

  // Metadata with the same tables but nullptr as the last argument offers no XML writer. The list
  // still contains the faulty block, so the message, not the code, tells this failure from the
  // previous one.
  const rt::MetaDatenartVZApp withoutWriter(olva_q71_2022::META_KOPF, olva_q71_2022::META_FELD_TABELLE,
                                            olva_q71_2022::META_CONTAINER_TABELLE, nullptr);
  EXPECT_EQ(writeNutzdatenXml(&host_, withoutWriter, &list, output_), kInternalError);
  EXPECT_TRUE(logged(kLogError, "XML-Writer konnte nicht gefunden werden"));
}

}  // namespace
}  // namespace olva::krv2

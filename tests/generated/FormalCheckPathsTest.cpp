// The check of the runtime's own data takes each value straight from its
// entry, with the layout node found when the reader added it: it must give
// every finding, in order and word for word, that the walk of any data
// through their iterator gives.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generated/KRValidator_olva_q71_2022.h"
#include "generated/Meta_olva_q71_2022.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/formal/ErgebnisFacade.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/foundation/IXMLReader.h"
#include "testkit/KxmlTargets.h"
#include "tests/fixtures/XercesEnvironment.h"

namespace {

using namespace dravelrules_51_0;

std::string beispiel(const std::string& name) {
  std::ifstream in(std::string(KRV_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The same data, seen only through IDaten.
class ForwardedDaten : public IDaten {
 public:
  explicit ForwardedDaten(DatenImpl& daten) : daten_(daten) {}
  std::string getWert(const IIdentifier& identifier) const override { return daten_.getWert(identifier); }
  std::string toText(const IIdentifier& identifier) const override { return daten_.toText(identifier); }
  IDatenIterator* createIterator() const override { return daten_.createIterator(); }
  void addWert(const IIdentifier& identifier, const std::string& value) override { daten_.addWert(identifier, value); }

 private:
  DatenImpl& daten_;
};

std::vector<std::string> findings(IDaten& daten, int regelart) {
  static olva_q71_2022::KRValidator_olva_q71_2022 validator;
  ValidierungsModus mode;
  mode.regelart = regelart;
  mode.referenzZeit = boost::posix_time::ptime(boost::gregorian::date(2023, 3, 1));
  LoggerImpl logger;
  ErgebnisFacade result;
  validator.checkAll(&daten, {}, &result, &mode, &logger);
  std::vector<std::string> lines;
  for (const ErgebnisEintrag& e : result.getEintraege()) {
    lines.push_back(std::to_string(e.art) + " " + e.regelPfad + " " + e.regelNummer + " " +
                    daten.toText(e.identifier) + " " + e.meldung);
  }
  return lines;
}

TEST(FormalCheckPaths, OwnDataGiveTheFindingsOfTheIteratorWalk) {
  const std::string sample = beispiel("USt2A_2022_vollstaendig.xml");
  const std::string payloads[] = {
      sample,
      beispiel("USt2A_2022_formale_fehler.xml"),
      // A name outside the layout, a repetition beyond its limit, a group with a text, a container inside a field.
      replaced(sample, "<Adr>", "<Adr><Unbekannt>x</Unbekannt><E3001101>zweite</E3001101><E3001101>dritte</E3001101>"),
      replaced(sample, "<E3001801>1</E3001801>", ""),
      replaced(sample, "<E3001801>1</E3001801>", "<E3001801><Innen>1</Innen></E3001801>"),
  };
  const auto* reader =
      boost::any_cast<const IXMLReader*>(olva_q71_2022::Meta_olva_q71_2022::getInstance()->getWert(KEY_XMLReader));
  for (const std::string& payload : payloads) {
    DatenImpl read;
    krv_test::SteuerungsInformation control;
    std::vector<XMLReadError> errors;
    reader->read(payload, XMLReadTargets{&control, &read, nullptr, nullptr, nullptr}, nullptr, errors);
    ASSERT_NE(read.getLayout(), nullptr);
    // The same values added without a layout: each name is looked up as the check meets it.
    DatenImpl unlaid;
    std::unique_ptr<IDatenIterator> values(read.createIterator());
    for (; values->hasNext(); values->next()) unlaid.addWert(values->getIdentifier(), values->getWert());
    ASSERT_EQ(unlaid.getLayout(), nullptr);
    for (const int regelart : {0, 3}) {
      ForwardedDaten forwarded(read);
      const std::vector<std::string> expected = findings(forwarded, regelart);
      EXPECT_EQ(findings(read, regelart), expected);
      EXPECT_EQ(findings(unlaid, regelart), expected);
    }
  }
}

}  // namespace

/*
 * Registers the plug-in with a registry and reads back what arrived there: the versions, the
 * services in their order, and the information map attached to each. That map is derived from the
 * properties of the validator, for which a stub stands in. The properties must therefore be set
 * before registerPlugin is called.
 */
#include <gtest/gtest.h>

#include "comp/olvakrv2/ustq71/PluginRegistration.h"
#include "host/api/PluginRegistry.h"
#include "tests/fixtures/StubValidator.h"
#include "util/Version.h"

namespace olva::ustq71 {
namespace {

using InformationMap = plugin2::iface::InformationMap;

// The properties of the validator of this data kind.
std::map<std::string, boost::any> q71Properties() {
  // The exact types matter, since boost::any gives a value back only as the type it was stored
  // with. Texts are thus wrapped as std::string, and "VZbasiert" is a bool.
  return {{"Version", std::string("15.0")},    {"BranchUrsprung", std::string()}, {"Datenart", std::string("Q71")},
          {"VZbasiert", true},                 {"VZ", std::string("2022")},       {"AppVersion", std::string("2022")}};
}

TEST(PluginRegistration, VersionsAndTheFourServicesInOrder) {
  StubValidator validator;
  validator.properties = q71Properties();
  subhost::PluginRegistry registry;
  ASSERT_TRUE(registerPlugin(registry, validator));
  EXPECT_EQ(registry.versions(),
            (std::vector<std::string>{"41, 4, 2, 0", "2025, 41, 4, 2", util::hostInterfaceVersionText()}));
  // The property "Version" appears here as "Label-Information". The empty "BranchUrsprung" leaves
  // no entry.
  const InformationMap information{{"Label-Information", "15.0"},
                                   {"Datenart", "Q71"},
                                   {"Veranlagungszeitraum", "2022"},
                                   {"KRV Runtime-Version", "51_0"}};
  InformationMap withTemplate = information;
  // Only the data processing service carries the print template, written as file name, asterisk
  // and version.
  withTemplate["Druckvorlage-Information"] = "2022_q71.xml*15.0";
  const struct {
    int kind;
    const char* getter;
    // Refers to the maps above without copying them, so they have to outlive the table.
    const InformationMap& information;
  } expected[] = {
      {1, "olva_plugin_get_selectlistservice_ust_q71", information},
      {4, "olva_plugin_get_processinginformation_service_ust_q71", information},
      {7, "olva_plugin_get_schema_resolver_service_ust_q71", information},
      {2, "olva_plugin_get_dataprocessing_service_ust_q71", withTemplate},
  };
  // Has to stop the test on a wrong number, because the loop indexes four entries.
  ASSERT_EQ(registry.registrations().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& r = registry.registrations()[i];
    EXPECT_EQ(r.kind, expected[i].kind);
    EXPECT_EQ(r.getterName, expected[i].getter);
    EXPECT_EQ(r.pluginName, "USt_2022");
    EXPECT_EQ(r.information, expected[i].information) << r.kind;
  }
}

TEST(PluginRegistration, InformationFromTheValidatorsProperties) {
  // "VZbasiert" decides which entry is added: false gives "Version" with "7.1" and leaves "VZ"
  // aside. The text "true" is not a bool and counts like a missing property. The runtime version
  // is there in each case, as it does not depend on the properties.
  const struct {
    std::map<std::string, boost::any> properties;
    InformationMap expected;
  } cases[] = {
      // Not VZ-based: the application version.
      {{{"Datenart", std::string("Q71")}, {"VZbasiert", false}, {"AppVersion", std::string("7.1")},
        {"VZ", std::string("2022")}},
       {{"Datenart", "Q71"}, {"Version", "7.1"}, {"KRV Runtime-Version", "51_0"}}},
      // "VZbasiert" missing or not a truth value: neither.
      {{{"Datenart", std::string("Q71")}, {"VZ", std::string("2022")}}, {{"Datenart", "Q71"}, {"KRV Runtime-Version", "51_0"}}},
      {{{"VZbasiert", std::string("true")}, {"VZ", std::string("2022")}}, {{"KRV Runtime-Version", "51_0"}}},
      // Empty texts and other types add nothing; a branch origin does.
      {{{"Version", std::string()}, {"BranchUrsprung", std::string("B1")}, {"Datenart", 71}},
       {{"Branch-Information", "B1"}, {"KRV Runtime-Version", "51_0"}}},
  };
  for (const auto& c : cases) {
    StubValidator validator;
    validator.properties = c.properties;
    subhost::PluginRegistry registry;
    registerPlugin(registry, validator);
    // Looks at the first registration only, which carries the map without the print template.
    EXPECT_EQ(registry.registrations().front().information, c.expected);
  }
}

}  // namespace
}  // namespace olva::ustq71

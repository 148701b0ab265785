/*
 * Loads a small test plug-in into the test process and drives it as a host does. LoadedPlugin
 * initializes it into a PluginRegistry, the registry gives the getter name for a kind of service,
 * and createService turns that name into an object. The request then goes through read, process
 * and write on one TransferData, with a ResultCollector taking the findings. Settings, log
 * recording, progress and withheld factories belong to the one SubstituteHost of the process, so
 * the tests share them and depend on the fixture's resets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/api/PluginLoader.h"
#include "host/api/ResultCollector.h"
#include "host/api/TransferData.h"
#include "tests/fixtures/DiscardingResultEntry.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

// Resets the host on both sides of a test, since the singleton outlives it: a factory withheld in
// one test would otherwise still be missing in the next.
class PluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().reset();
    host().log().startRecording();
  }
  void TearDown() override { host().reset(); }

  static SubstituteHost& host() { return SubstituteHost::instance(); }
  // Level and whole text must both match; the position in the recording does not matter.
  static bool logged(const std::vector<LoggedLine>& lines, int level, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LoggedLine& l) { return l.level == level && l.text == text; });
  }
};

TEST_F(PluginHostTest, EntryRegistersItsServicesAndTypes) {
  LoadedPlugin plugin(KRV_TEST_PLUGIN);
  PluginRegistry registry;
  ASSERT_TRUE(plugin.initialize(registry));
  EXPECT_EQ(registry.versions(), (std::vector<std::string>{"1, 0, 0, 0", "2026, 1, 0, 0", "1.0"}));
  ASSERT_EQ(registry.registrations().size(), 2u);
  EXPECT_EQ(registry.registrations()[0].kind, iface::kServiceProcessingInfo);
  EXPECT_EQ(registry.registrations()[1].pluginName, "TestPlugin");
  EXPECT_EQ(registry.registrations()[1].information.at("Datenart"), "Test");
  EXPECT_EQ(plugin.types(), std::vector<int>{iface::kServiceDataProcessing});

  // The registration holds just the name of the getter. An unknown name such as "fehlt" throws
  // PluginError and does not give an empty service.
  const auto info = plugin.createService<iface::IProcessingInfoService>(registry.find(iface::kServiceProcessingInfo)->getterName);
  ASSERT_TRUE(info);
  EXPECT_NE(info->getHost(), nullptr);
  EXPECT_THROW(plugin.createService<iface::IProcessingInfoService>("fehlt"), PluginError);
}

TEST_F(PluginHostTest, RequestRunsThroughReadProcessAndWrite) {
  // The test plug-in reports this text as its finding, which shows that a host setting reaches the
  // plug-in.
  host().settings().set("test.meldung", "Feld fehlt");
  LoadedPlugin plugin(KRV_TEST_PLUGIN);
  PluginRegistry registry;
  plugin.initialize(registry);
  auto service = plugin.createService<iface::IDravelDataProcessingService>(
      registry.find(iface::kServiceDataProcessing)->getterName);
  ASSERT_TRUE(service);

  // The ticket T-1 can be followed through the request: it returns in the data part, in the
  // finding, as the key of the telenumber and in the written XML.
  TransferData transfer("T-1", RequestOptions{});
  EXPECT_EQ(service->read(&transfer, 0), 0);
  EXPECT_EQ(transfer.datenTeil(), "T-1");
  const iface::INutzdaten* first = transfer.getNutzdaten();
  ASSERT_NE(first, nullptr);

  ResultCollector results;
  EXPECT_EQ(service->process(&transfer, &host().definitionen(), &results), 610001002);
  // The plug-in destroyed its entry; the collector kept a copy.
  ASSERT_EQ(results.findings().size(), 1u);
  EXPECT_EQ(results.findings()[0].text, "Feld fehlt");
  EXPECT_EQ(results.findings()[0].ticket, "T-1");
  EXPECT_EQ(results.countOf(Finding::Kind::kError), 1);
  EXPECT_EQ(results.getErrorState(), 1);
  EXPECT_EQ(results.teleNummern().at("T-1"), "BW");

  EXPECT_EQ(service->write(&transfer, 0, 0), 0);
  EXPECT_EQ(transfer.writtenXml(), "<Nutzdatenblock>T-1</Nutzdatenblock>");
  EXPECT_EQ(service->readAgain(&transfer, 0), 0);
  EXPECT_NE(transfer.getNutzdaten(), nullptr);

  const auto lines = host().log().takeRecording();
  EXPECT_TRUE(logged(lines, 1, "{{ Einstieg >>test::read<<"));
  EXPECT_TRUE(logged(lines, 1, "}} Ausstieg >>test::read<<"));
  EXPECT_TRUE(logged(lines, 2, "Es wurden 1 Plausibilisierungsfehler gefunden"));
  const auto progress = host().takeProgress();
  ASSERT_EQ(progress.size(), 4u);
  EXPECT_EQ(progress[1].kind, iface::kProgressReading);
  EXPECT_EQ(progress[1].current, 1);
  EXPECT_EQ(progress[1].total, 1);
  // The code of the service lies in the loaded library, so the object has to be gone before the
  // plug-in is.
  service.reset();
}

// A host object can be missing in two ways. With withholdObject the factory is still found but
// makes null; with withholdFactory the lookup itself gives null. createHostObject returns null in
// both cases, as the plug-in would see it.
TEST_F(PluginHostTest, FactoriesCanBeWithheldOrGiveNoObject) {
  EXPECT_NE(iface::getFactoryFuncById(iface::kFactorySettings), nullptr);
  EXPECT_EQ(iface::getFactoryFuncById(2), nullptr);
  EXPECT_EQ(iface::getFactoryFuncById(5), nullptr);
  HostHandle handle;
  EXPECT_NE(iface::createHostObject<iface::kFactoryFile>(&handle), nullptr);
  host().withholdObject(iface::kFactoryFile);
  EXPECT_NE(iface::findFactory<iface::kFactoryFile>(), nullptr);
  EXPECT_EQ(iface::createHostObject<iface::kFactoryFile>(&handle), nullptr);
  host().withholdFactory(iface::kFactorySettings);
  EXPECT_EQ(iface::findFactory<iface::kFactorySettings>(), nullptr);
  EXPECT_EQ(iface::createHostObject<iface::kFactorySettings>(&handle), nullptr);
}

TEST_F(PluginHostTest, CollectorRefusesEntriesNotMadeByIt) {
  ResultCollector results;
  EXPECT_THROW(results.addHint(DiscardingResultEntry{}), std::invalid_argument);
  EXPECT_EQ(results.getErrorState(), 0);
  // The caller owns the entry: addHint takes it by reference, and the unique_ptr frees it
  // afterwards. A hint leaves the error state at 0, while a host error sets it to 1.
  std::unique_ptr<iface::IHostResultEntry> hint(results.createEntry());
  results.addHint(*hint);
  EXPECT_EQ(results.getErrorState(), 0);
  results.addHostError("T", 10422);
  EXPECT_EQ(results.getErrorState(), 1);
}

}  // namespace
}  // namespace olva::subhost

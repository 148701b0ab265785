// A small plug-in for the tests of the substitute host: it registers two
// services, logs through the frame's host logging, and answers each request
// in a way the tests can see.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/HostLogging.h"
#include "host/iface/PluginInterface.h"

namespace {

namespace iface = olva::plugin2::iface;
using olva::krv2::LogLine;
using olva::krv2::ScopeTrace;

constexpr const char* kPluginName = "TestPlugin";
// Both getter names must equal the names of the exported functions at the end of the file, because
// the host is given them only as strings.
constexpr const char* kDataProcessingGetter = "test_get_dataprocessing_service";
constexpr const char* kProcessingInfoGetter = "test_get_processinginformation_service";
// process returns this after adding an error; kNoData is the answer of process and write when the
// transfer holds no BlockList.
constexpr int kErrorsFound = 610001002;
constexpr int kNoData = 610001017;

class Block final : public iface::INutzdatenblock {
 public:
  explicit Block(std::string ticket) : ticket_(std::move(ticket)) {}
  const std::string& getNutzdatenTicket() const override { return ticket_; }

 private:
  std::string ticket_;
};

// read stores exactly one block, which is why write and process may take at(0) once the cast to
// this type has succeeded.
class BlockList final : public iface::INutzdaten {
 public:
  std::vector<Block> blocks;
};

// Owns the host handle given to the constructor and deletes it with the service, so each service
// needs a handle of its own.
template <class Interface>
class ServiceBase : public Interface {
 public:
  explicit ServiceBase(iface::IHostHandle* host) : host_(host) {}
  ~ServiceBase() override { delete host_; }
  const iface::IHostHandle* getHost() const override { return host_; }
  iface::IHostHandle* getHost() override { return host_; }

 private:
  iface::IHostHandle* host_;
};

class ProcessingInfo final : public ServiceBase<iface::IProcessingInfoService> {
 public:
  using ServiceBase::ServiceBase;
  // An unknown key answers false and leaves value as it was.
  bool getValue(const std::string& key, std::string& value) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
  }
  void setValue(const std::string& key, const std::string& value) override { values_.emplace(key, value); }

 private:
  std::map<std::string, std::string> values_;
};

// Reads one block whose ticket is the whole document text; reports one error
// with the text of the setting "test.meldung" when that is set.
class DataProcessing final : public ServiceBase<iface::IDravelDataProcessingService> {
 public:
  using ServiceBase::ServiceBase;

  // Builds the block list that process and write look for later, so it has to run before them.
  int read(iface::ITransferData* transfer, int) override {
    ScopeTrace trace(olva::krv2::kLogDetail, "test::read");
    // The result can be null when the host withholds the factory; the reports are then skipped and
    // reading goes on.
    const auto progress = iface::createHostObject<iface::kFactoryProgress>(getHost());
    if (progress) progress->report(iface::kProgressReading, 0, 1);
    auto list = std::make_unique<BlockList>();
    list->blocks.emplace_back(transfer->getXml());
    // The data part spans the whole text, from 0 to its size: for "T-9" that is 0 and 3.
    transfer->setDatenTeil(0, transfer->getXml().size());
    // The list belongs to the transfer from here on, and list is empty afterwards.
    transfer->setNutzdaten(std::move(list));
    if (progress) progress->report(iface::kProgressReading, 1, 1);
    return 0;
  }
  int readAgain(iface::ITransferData* transfer, int reserved) override { return read(transfer, reserved); }

  int write(iface::ITransferData* transfer, int, int) override {
    // The cast gives null both when nothing was read and when the data are of another type, so
    // both end in kNoData.
    const auto* list = dynamic_cast<const BlockList*>(transfer->getNutzdaten());
    if (list == nullptr) return kNoData;
    transfer->setXml("<Nutzdatenblock>" + list->blocks.at(0).getNutzdatenTicket() + "</Nutzdatenblock>");
    return 0;
  }

  int process(iface::ITransferData* transfer, const iface::IHostStNrDefinitionen* definitionen,
              iface::IResultCollector* collector) override {
    // The trace writes its exit line when it goes out of scope, so every return below is covered.
    ScopeTrace trace(olva::krv2::kLogProgress, "test::process");
    const auto* list = dynamic_cast<const BlockList*>(transfer->getNutzdaten());
    if (list == nullptr) {
      LogLine(olva::krv2::kLogError) << "Keine Nutzdaten";
      return kNoData;
    }
    const std::string& ticket = list->blocks.at(0).getNutzdatenTicket();
    collector->setTeleNummer(definitionen->getLandeskuerzel(28), ticket);
    const auto settings = iface::createHostObject<iface::kFactorySettings>(getHost());
    std::string meldung;
    // Without the settings factory or without the setting there is nothing to report, and the
    // document counts as free of errors. With "Feld fehlt" set, the entry below gets that text and
    // rule number T1.
    if (!settings || settings->getText("test.meldung", meldung) != 0) return 0;
    // createEntry hands over a raw pointer; the unique_ptr frees the entry on return, after
    // addError has received it by reference.
    std::unique_ptr<iface::IHostResultEntry> entry(collector->createEntry());
    entry->setTicket(ticket);
    entry->setRegelNummer("T1");
    entry->setText(meldung);
    collector->addError(*entry);
    LogLine(olva::krv2::kLogProgress) << "Es wurden " << 1 << " Plausibilisierungsfehler gefunden";
    return kErrorsFound;
  }

  int print(iface::ITransferData*, const iface::IHostStNrDefinitionen*, iface::IPrintEngine*) override { return 0; }
};

}  // namespace

// extern "C" keeps the plain names, so that they can be looked up by string; default visibility
// exports them even in a build that hides symbols.
#define TEST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

// Only names and information are registered here; the services themselves are made later, when
// their getters are called.
TEST_PLUGIN_EXPORT bool olva_plugin2_initialize(iface::IPluginRegistry* registry) {
  registry->setVersions("1, 0, 0, 0", "2026, 1, 0, 0", "1.0");
  const iface::InformationMap information{{"Datenart", "Test"}};
  registry->registerService(iface::kServiceProcessingInfo, kProcessingInfoGetter, kPluginName, information);
  registry->registerService(iface::kServiceDataProcessing, kDataProcessingGetter, kPluginName, information);
  return true;
}

// Lists just the data processing kind, although two services are registered.
TEST_PLUGIN_EXPORT void olva_plugin_get_types(std::vector<int>* kinds) { kinds->push_back(iface::kServiceDataProcessing); }

// The new service takes over the handle, and the caller takes over the service: deleting it
// deletes the handle as well. The same holds for the getter below.
TEST_PLUGIN_EXPORT iface::IProcessingInfoService* test_get_processinginformation_service(iface::IHostHandle* host) {
  return new ProcessingInfo(host);
}

TEST_PLUGIN_EXPORT iface::IDravelDataProcessingService* test_get_dataprocessing_service(iface::IHostHandle* host) {
  return new DataProcessing(host);
}

// The plug-in under a host whose callbacks fail one after another: each case
// makes one callback throw, answer an error or null, or answer an absurd
// value, and runs read, process, write and print of a return with a finding.
// No exception leaves the plug-in, nothing crashes or hangs, and each
// operation answers the code the case names: where the host is at fault, a
// code that says so (610001032 internal error, 610001001 failed print-out),
// never one that blames the document.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <xercesc/util/PlatformUtils.hpp>

#include "host/api/PluginLoader.h"
#include "host/api/TransferData.h"
#include "host/print/PrintEngine.h"
#include "tests/fixtures/SubstituteHostTest.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/XercesEnvironment.h"
#include "tests/host/FailingHostObjects.h"

namespace {

using namespace krv_test;
using olva::subhost::SubstituteHost;

// Marks an operation that was not called. It differs from the result codes below, so a skipped
// step cannot pass for a successful or failed one.
constexpr int kNotRun = -2;
constexpr int kOk = 0;
constexpr int kRuntimeError = 610001001;
constexpr int kErrorsFound = 610001002;
constexpr int kInconsistentState = 610001017;
constexpr int kInternalError = 610001032;
constexpr int kPageDescriptionFaulty = 610401001;

// The codes of one run in call order. The defaulted comparison lets a test compare all four at
// once, so a wrong code in any step fails the case.
struct Outcome {
  int read = kNotRun;
  int process = kNotRun;
  int write = kNotRun;
  int print = kNotRun;
  bool operator==(const Outcome&) const = default;
};

// Found by GoogleTest when a comparison fails, so the message shows the four codes and not raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "{" << o.read << ", " << o.process << ", " << o.write << ", " << o.print << "}";
}

// Stands in for the print engine; like the host's, it refuses a page description that is no XML.
class StubEngine final : public iface::IPrintEngine {
 public:
  int answer = kOk;
  bool throws = false;
  int run(iface::ITransferData*, iface::IPrintDaten*, olva::print2::ObjectFactory&, const iface::ProcessingInfoList&,
          const std::string& pageDescription, bool, int, int) override {
    // Throwing comes first, so a case with throws set does not depend on the page description.
    if (throws) hostFails("run");
    // The description is checked before answer is used: a template that could not be loaded gives
    // 610401001 even when answer is 0. Only the presence of an XML declaration is tested, not
    // whether the text is well-formed.
    return pageDescription.find("<?xml") == std::string::npos ? kPageDescriptionFaulty : answer;
  }
};

// What a case changes for its run.
struct HostFaults {
  // A working collector by default; collectorFails puts a failing one in its place. The members
  // must live until the last service call of the run, since the service is handed plain pointers
  // to them.
  std::unique_ptr<iface::IResultCollector> collector = std::make_unique<olva::subhost::ResultCollector>();
  std::unique_ptr<FailingDefinitionen> failingDefinitionen;
  bool noDefinitionen = false;
  // Only the choice is stored, because the failing request has to wrap a real one that run creates
  // after the case is arranged.
  std::optional<std::pair<FailingTransfer::Part, Fault>> transfer;
  StubEngine engine;
  bool noEngine = false;
  bool parserOffFromStart = false;
  bool parserOffAfterRead = false;
};

// Maps a factory number to the interface its factory makes, so the helpers below cast to the right
// type from the number alone.
template <int Id>
using Object = typename iface::Factory<Id>::Object;

// The objects of the factory Id are what make turns the host's one into; the
// objects of owning factories are handed over to make.
template <int Id>
void decorate(std::function<Object<Id>*(Object<Id>*)> make) {
  // The hook sees each object as a void pointer with its factory number. Objects of other
  // factories pass through unchanged. The result of make becomes a void pointer again, so it must
  // already have the type Object<Id>, not that of a derived class.
  SubstituteHost::instance().decorateObjects(
      [make](int id, void* made) -> void* { return id == Id ? make(static_cast<Object<Id>*>(made)) : made; });
}

template <int Id>
void noObject() {
  // Ownership is read from the factory's signature at compile time: one that takes only a host
  // handle and returns the object hands it over, so it is deleted here or it would leak. Objects
  // of other factories are left alone.
  decorate<Id>([](Object<Id>* made) -> Object<Id>* {
    if constexpr (std::is_same_v<typename iface::Factory<Id>::Func, Object<Id>* (*)(iface::IHostHandle*)>) delete made;
    return nullptr;
  });
}

template <int Id>
void factoryThrows() {
  // Deletes a handed-over object just as noObject does, before throwing, since the exception
  // leaves nobody holding the pointer.
  decorate<Id>([](Object<Id>* made) -> Object<Id>* {
    if constexpr (std::is_same_v<typename iface::Factory<Id>::Func, Object<Id>* (*)(iface::IHostHandle*)>) delete made;
    hostFails("factory");
  });
}

// The lambda captures by value because it is called later, when the plug-in asks for settings and
// these parameters are gone. Each request gets a new wrapper that owns the object made for it.
void failingSettings(Fault fault, const std::string& key, bool ints) {
  decorate<iface::kFactorySettings>(
      [=](iface::IHostSettings* made) -> iface::IHostSettings* { return new FailingSettings(made, fault, key, ints); });
}

void failingFile(Fault fault) {
  decorate<iface::kFactoryFile>(
      [=](iface::IHostFile* made) -> iface::IHostFile* { return new FailingFile(made, fault); });
}

// Handed out by address and not made anew, so it has static lifetime and whoever receives it must
// not delete it.
ThrowingLogger throwingLogger;

// A host object of the factory Id replaced by another one.
template <int Id, class Replacement>
void replaceObjects(std::function<Replacement*()> make) {
  // Deletes the object made without looking at the factory's signature, so use it only for
  // factories that hand over ownership. make has to return a new object on each call.
  decorate<Id>([make](Object<Id>* made) -> Object<Id>* {
    delete made;
    return make();
  });
}

using Arrange = std::function<void(HostFaults&)>;

// The name is printed when the case fails; arrange runs on a freshly reset host, before the first
// call of the service.
struct Case {
  std::string name;
  Arrange arrange;
  Outcome expected;
};

Arrange collectorFails(FailingCollector::Callback callback, Fault fault) {
  return [=](HostFaults& r) { r.collector = std::make_unique<FailingCollector>(callback, fault); };
}
// The host's definitions are looked up when the case is arranged, not when the table of cases is
// built.
Arrange definitionsFail(Fault fault) {
  return [=](HostFaults& r) {
    r.failingDefinitionen = std::make_unique<FailingDefinitionen>(SubstituteHost::instance().definitionen(), fault);
  };
}
Arrange transferFails(FailingTransfer::Part part, Fault fault) {
  return [=](HostFaults& r) { r.transfer = {part, fault}; };
}
// Adapts a change to the shared SubstituteHost, which needs nothing from HostFaults, to the form a
// case expects.
Arrange hostDoes(std::function<void()> change) {
  return [change](HostFaults&) { change(); };
}
// The key is captured as a plain pointer and must outlive the case, as a literal does; the value
// is copied, so a temporary string is fine.
Arrange setting(const char* key, std::string value) {
  return hostDoes([key, value] { SubstituteHost::instance().settings().set(key, value); });
}

// A return with one finding of the rules: the company's name is missing.
std::string returnWithAFinding() {
  std::string document = readWhole(std::string(KRV_SOURCE_DIR) + "/examples/Transfer_USt2A_2022_vollstaendig.xml");
  const std::string name = "<E3000901>Isarhafen Fiskalvertretung GmbH</E3000901>";
  // If the sample no longer holds exactly this element, find gives npos and erase throws
  // std::out_of_range, so the fixture fails instead of testing a return without a finding.
  document.erase(document.find(name), name.size());
  return document;
}

class FailingHost : public SubstituteHostTest {
 protected:
  void SetUp() override {
    // The base class goes first. A failed assertion below ends the set-up and keeps the test body
    // from running with a null service_.
    SubstituteHostTest::SetUp();
    ASSERT_TRUE(plugin_.initialize(registry_));
    const auto* registration = registry_.find(iface::kServiceDataProcessing);
    ASSERT_NE(registration, nullptr);
    service_ = plugin_.createService<iface::IDravelDataProcessingService>(registration->getterName);
    ASSERT_TRUE(service_);
  }
  void TearDown() override {
    // The service comes from the plug-in, so it is released before the base class tears down its
    // part and before plugin_ is destroyed.
    service_.reset();
    SubstituteHostTest::TearDown();
  }

  // Runs one case from reset to reset. The service is shared by all cases of a test, so a case
  // also shows whether read recovers from the state the case before it left behind.
  Outcome run(const Case& c) {
    // Has to come before arrange, whose settings and decorators go into the shared host and would
    // otherwise be lost.
    host().reset();
    host().log().startRecording();
    HostFaults r;
    c.arrange(r);
    olva::subhost::TransferData real(document_, olva::subhost::RequestOptions{});
    std::optional<FailingTransfer> failing;
    // Built in place, because the Control inside refers to the object's own address.
    if (r.transfer) failing.emplace(real, r.transfer->first, r.transfer->second);
    iface::ITransferData* transfer = failing ? static_cast<iface::ITransferData*>(&*failing) : &real;
    // A missing object takes precedence over a failing one, and without either the host's own
    // definitions are used.
    const iface::IHostStNrDefinitionen* definitionen =
        r.noDefinitionen        ? nullptr
        : r.failingDefinitionen ? static_cast<const iface::IHostStNrDefinitionen*>(r.failingDefinitionen.get())
                                : &host().definitionen();
    Outcome outcome;
    // Xerces counts Initialize against Terminate, so this shuts the library down only if one
    // initialisation is open. The matching Initialize after read restores that count for later
    // cases.
    if (r.parserOffFromStart) xercesc::XMLPlatformUtils::Terminate();
    outcome.read = service_->read(transfer, 0);
    if (r.parserOffFromStart) xercesc::XMLPlatformUtils::Initialize();
    // A failed read leaves the other three at kNotRun: when getXml throws, the outcome is
    // {610001032, -2, -2, -2}.
    if (outcome.read == kOk) {
      // The library stays off for all three calls, and is started again only after print.
      if (r.parserOffAfterRead) xercesc::XMLPlatformUtils::Terminate();
      outcome.process = service_->process(transfer, definitionen, r.collector.get());
      // Write and print follow whatever process answered, so one run shows whether a failure in
      // processing spreads to them.
      outcome.write = service_->write(transfer, 0, 0);
      outcome.print = service_->print(transfer, definitionen, r.noEngine ? nullptr : &r.engine);
      if (r.parserOffAfterRead) xercesc::XMLPlatformUtils::Initialize();
    }
    // Done while the arranged objects still exist, and so that no decorator or setting of this
    // case reaches the next one.
    host().reset();
    return outcome;
  }

  const std::string document_ = returnWithAFinding();
  olva::subhost::LoadedPlugin plugin_{KRV_PLUGIN};
  olva::subhost::PluginRegistry registry_;
  std::unique_ptr<iface::IDravelDataProcessingService> service_;
};

TEST_F(FailingHost, EveryFailingCallbackGetsACodeThatNamesIt) {
  TempDir dir;
  const std::string fifo = dir.path("vorlage.fifo");
  // Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does here.
  // The case that uses it as a print template would hang if the plug-in simply opened the path.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A sound run still answers 610001002 in process, because the document has a finding. An answer
  // of 0 would mean that the rules did not see it.
  const Outcome sound{kOk, kErrorsFound, kOk, kOk};
  // Expected codes stand in the order read, process, write, print. When createEntry answers null,
  // for instance, the return is read (0), processing answers 610001032 because the finding has no
  // entry to go into, and write and print still answer 0. A fault that leaves the outcome at sound
  // is one the plug-in has to tolerate; note that getInt may fail in every way without effect,
  // while a throwing getText stops process and print.
  const Case cases[] = {
      {"a sound host", [](HostFaults&) {}, sound},
      // The result collector.
      {"createEntry answers null",
       collectorFails(FailingCollector::kCreateEntry, Fault::kAnswersError),
       {kOk, kInternalError, kOk, kOk}},
      {"createEntry throws",
       collectorFails(FailingCollector::kCreateEntry, Fault::kThrows),
       {kOk, kInternalError, kOk, kOk}},
      {"addError throws", collectorFails(FailingCollector::kAddError, Fault::kThrows), {kOk, kInternalError, kOk, kOk}},
      {"addHostError throws", collectorFails(FailingCollector::kAddHostError, Fault::kThrows), sound},
      {"setTeleNummer throws",
       collectorFails(FailingCollector::kSetTeleNummer, Fault::kThrows),
       {kOk, kInternalError, kOk, kOk}},
      {"getErrorState absurd", collectorFails(FailingCollector::kErrorState, Fault::kAbsurd), sound},
      // The tax-number definitions.
      {"no definitions", [](HostFaults& r) { r.noDefinitionen = true; }, {kOk, kInternalError, kOk, kOk}},
      {"definitions throw", definitionsFail(Fault::kThrows), {kOk, kInternalError, kOk, kOk}},
      // A host that knows no tax office: the receiver is no tax office.
      {"definitions answer nothing", definitionsFail(Fault::kAnswersError), {kOk, 610001038, kOk, kOk}},
      {"definitions absurd", definitionsFail(Fault::kAbsurd), {kOk, kErrorsFound, kOk, kOk}},
      // The request.
      {"no control data",
       transferFails(FailingTransfer::kControlData, Fault::kAnswersError),
       {kOk, kInconsistentState, kOk, kOk}},
      {"control data throw",
       transferFails(FailingTransfer::kControlData, Fault::kThrows),
       {kOk, kInternalError, kOk, kRuntimeError}},
      {"no transfer parameters", transferFails(FailingTransfer::kTransferParameters, Fault::kAnswersError), sound},
      {"no transfer header",
       transferFails(FailingTransfer::kTransferHeader, Fault::kAnswersError),
       {kOk, kInternalError, kOk, kOk}},
      {"getXml throws",
       transferFails(FailingTransfer::kXml, Fault::kThrows),
       {kInternalError, kNotRun, kNotRun, kNotRun}},
      {"setDatenTeil absurd", transferFails(FailingTransfer::kXml, Fault::kAbsurd), sound},
      // The print engine.
      {"no print engine", [](HostFaults& r) { r.noEngine = true; }, {kOk, kErrorsFound, kOk, kRuntimeError}},
      {"print engine answers -1", [](HostFaults& r) { r.engine.answer = -1; }, {kOk, kErrorsFound, kOk, kRuntimeError}},
      {"print engine answers its code",
       [](HostFaults& r) { r.engine.answer = 610401003; },
       {kOk, kErrorsFound, kOk, 610401003}},
      {"print engine throws", [](HostFaults& r) { r.engine.throws = true; }, {kOk, kErrorsFound, kOk, kRuntimeError}},
      {"print template a character device",
       setting("olva.print.druckvorlage", "/dev/zero"),
       {kOk, kErrorsFound, kOk, kPageDescriptionFaulty}},
      {"print template a FIFO",
       setting("olva.print.druckvorlage", fifo),
       {kOk, kErrorsFound, kOk, kPageDescriptionFaulty}},
      {"print template a directory",
       setting("olva.print.druckvorlage", dir.path("")),
       {kOk, kErrorsFound, kOk, kPageDescriptionFaulty}},
      // The parser library.
      {"parser library not initialised",
       [](HostFaults& r) { r.parserOffFromStart = true; },
       {kInternalError, kNotRun, kNotRun, kNotRun}},
      {"parser library terminated after read",
       [](HostFaults& r) { r.parserOffAfterRead = true; },
       {kOk, kInternalError, kInternalError, kInternalError}},
      // The settings.
      {"no settings object", hostDoes([] { noObject<iface::kFactorySettings>(); }), sound},
      {"settings factory throws",
       hostDoes([] { factoryThrows<iface::kFactorySettings>(); }),
       {kOk, kInternalError, kOk, kInternalError}},
      {"getInt throws", hostDoes([] { failingSettings(Fault::kThrows, "", true); }), sound},
      {"getInt answers an error", hostDoes([] { failingSettings(Fault::kAnswersError, "", true); }), sound},
      {"getInt absurd", hostDoes([] { failingSettings(Fault::kAbsurd, "", true); }), sound},
      {"getText throws",
       hostDoes([] { failingSettings(Fault::kThrows, "", false); }),
       {kOk, kInternalError, kOk, kInternalError}},
      {"getText answers an error", hostDoes([] { failingSettings(Fault::kAnswersError, "", false); }), sound},
      // Among them a test date in a real case.
      {"getText absurd",
       hostDoes([] { failingSettings(Fault::kAbsurd, "", false); }),
       {kOk, 610001019, kOk, kPageDescriptionFaulty}},
      // The file system.
      {"no file object", hostDoes([] { noObject<iface::kFactoryFile>(); }), sound},
      {"file factory throws",
       hostDoes([] { factoryThrows<iface::kFactoryFile>(); }),
       {kOk, kErrorsFound, kOk, kInternalError}},
      {"file callbacks throw", hostDoes([] { failingFile(Fault::kThrows); }), sound},
      {"file callbacks answer errors", hostDoes([] { failingFile(Fault::kAnswersError); }), sound},
      {"file callbacks absurd", hostDoes([] { failingFile(Fault::kAbsurd); }), sound},
      // Progress, key check, manufacturer.
      {"no progress reporter", hostDoes([] { noObject<iface::kFactoryProgress>(); }), sound},
      {"progress factory throws",
       hostDoes([] { factoryThrows<iface::kFactoryProgress>(); }),
       {kInternalError, kNotRun, kNotRun, kNotRun}},
      {"progress report throws",
       hostDoes([] {
         // Made anew for each request, since the receiver takes ownership. Progress is already
         // reported during read, so the case ends there.
         replaceObjects<iface::kFactoryProgress, iface::IProgressReporter>([] { return new FailingProgress; });
       }),
       {kInternalError, kNotRun, kNotRun, kNotRun}},
      {"no key check", hostDoes([] { noObject<iface::kFactoryKeyCheck>(); }), sound},
      {"key check throws", hostDoes([] {
         // The replacement throws for any key, and the outcome is still expected to match a sound
         // host.
         replaceObjects<iface::kFactoryKeyCheck, iface::IHostKeyCheck>(
             [] { return new FailingKeyCheck(Fault::kThrows); });
       }),
       sound},
      {"no manufacturer object", hostDoes([] { noObject<iface::kFactoryHersteller>(); }), sound},
      {"manufacturer throws", hostDoes([] {
         replaceObjects<iface::kFactoryHersteller, iface::IHersteller>([] { return new FailingHersteller; });
       }),
       sound},
      // Logging never fails an operation.
      {"no logger", hostDoes([] { noObject<iface::kFactoryLogger>(); }), sound},
      {"logger factory throws", hostDoes([] { factoryThrows<iface::kFactoryLogger>(); }), sound},
      {"logger throws", hostDoes([] {
         // The lambda's return type matters: it converts the object to IHostLogger before the
         // pointer turns into a void pointer. The logger made by the host is ignored and not
         // deleted.
         decorate<iface::kFactoryLogger>([](iface::IHostLogger*) -> iface::IHostLogger* { return &throwingLogger; });
       }),
       sound},
      {"log filter factory throws", hostDoes([] { factoryThrows<iface::kFactoryLogFilter>(); }), sound},
      {"log filter throws", hostDoes([] {
         // Here the conversion picks the second base, IHostLogFilter, whose address differs from
         // that of the whole object; passed on unconverted, the pointer would lead to calls
         // through the wrong interface.
         decorate<iface::kFactoryLogFilter>(
             [](iface::IHostLogFilter*) -> iface::IHostLogFilter* { return &throwingLogger; });
       }),
       sound},
  };
  // EXPECT and not ASSERT, so the remaining cases still run after a mismatch.
  for (const Case& c : cases) EXPECT_EQ(run(c), c.expected) << c.name;
}

TEST_F(FailingHost, CallsOutOfOrderAndWithNullArguments) {
  olva::subhost::TransferData transfer(document_, olva::subhost::RequestOptions{});
  olva::subhost::ResultCollector collector;
  StubEngine engine;
  // SetUp has made a new service that has read nothing yet. Process and write report this as an
  // inconsistent state, while print answers its general failure code 610001001.
  EXPECT_EQ(service_->process(&transfer, &host().definitionen(), &collector), kInconsistentState);
  EXPECT_EQ(service_->write(&transfer, 0, 0), kInconsistentState);
  EXPECT_EQ(service_->print(&transfer, &host().definitionen(), &engine), kRuntimeError);
  EXPECT_EQ(service_->read(nullptr, 0), kInternalError);
  // The calls below need a document that was read, so the test stops here if this fails.
  ASSERT_EQ(service_->read(&transfer, 0), kOk);
  // Null arguments are tried with a document loaded, so the code answered stems from the null
  // pointer and not from the order of calls. These failures must also leave the document in place,
  // as the write that follows expects success.
  EXPECT_EQ(service_->process(&transfer, &host().definitionen(), nullptr), kInternalError);
  EXPECT_EQ(service_->process(nullptr, &host().definitionen(), &collector), kInternalError);
  EXPECT_EQ(service_->write(nullptr, 0, 0), kInternalError);
  EXPECT_EQ(service_->print(nullptr, &host().definitionen(), &engine), kRuntimeError);
  // Written before processing, and again after reading anew.
  EXPECT_EQ(service_->write(&transfer, 0, 0), kOk);
  // Reads the same request a second time on the same service; the following process has to find
  // the missing name as in a first run.
  EXPECT_EQ(service_->readAgain(&transfer, 0), kOk);
  EXPECT_EQ(service_->process(&transfer, &host().definitionen(), &collector), kErrorsFound);
  // Print is expected to succeed without the definitions, whereas process answers an internal
  // error for the same null pointer in the cases above.
  EXPECT_EQ(service_->print(&transfer, nullptr, &engine), kOk);
}

}  // namespace

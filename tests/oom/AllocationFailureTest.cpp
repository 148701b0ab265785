// One read, process and write of the faulty sample through the plug-in with
// the N-th allocation failing, for every N: in operator new (std::bad_alloc)
// and in the parser's memory manager (OutOfMemoryException). Each run goes in
// a child process from the same warm state, so that N counts alike in all of
// them and a crash names its N. Each ends without a crash, a leak or an
// exception out of the plug-in; an operation that the failure hit answers an
// error code, and one that answers as without the failure gave all it gives
// without it. Where the parser library itself asked for the failing
// allocation it does not always release what it had allocated (the
// constructor of the DTD grammar its scanner makes for each parse keeps its
// pools): those runs are checked for all but leaks.
#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "host/api/PluginLoader.h"
#include "host/api/PluginRegistry.h"
#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "tests/fixtures/TempDir.h"
#include "tests/oom/FailingAllocations.h"

namespace {

namespace iface = olva::plugin2::iface;
using krv_test::FailingAllocations;

class ParserWithFailingMemory : public testing::Environment {
 public:
  void SetUp() override {
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr, &memory_);
  }
  void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }

 private:
  krv_test::FailingXercesMemory memory_;
};

const testing::Environment* const parserEnvironment = testing::AddGlobalTestEnvironment(new ParserWithFailingMemory);

constexpr int kNotRun = -2;
constexpr int kEscaped = -3;

struct Outcome {
  int read = kNotRun;
  int process = kNotRun;
  int write = kNotRun;
  std::size_t findings = 0;
  std::string written;
};

// A code that reports the data, not a failure: success and the two finding codes.
bool reportsTheData(int code) { return code == 0 || code == 610001002 || code == 610001003; }

template <class Call>
int guarded(const Call& call) {
  try {
    return call();
  } catch (...) {
    return kEscaped;
  }
}

// The written blocks without the telephone number, which is drawn at random.
std::string withoutTeleNummer(std::string written) {
  const std::size_t start = written.find("<TeleNummer>");
  const std::size_t end = written.find("</TeleNummer>");
  if (start != std::string::npos && end != std::string::npos) written.erase(start, end - start);
  return written;
}

// One run with the n-th allocation failing (0: none); counts its allocations.
Outcome runOnce(iface::IDravelDataProcessingService& service, const std::string& document, std::uint64_t n,
                std::uint64_t* allocations = nullptr) {
  Outcome outcome;
  olva::subhost::TransferData transfer(document, olva::subhost::RequestOptions{});
  olva::subhost::ResultCollector collector;
  const iface::IHostStNrDefinitionen* definitionen = &olva::subhost::SubstituteHost::instance().definitionen();
  FailingAllocations::failAt(n == 0 ? UINT64_MAX : n);
  outcome.read = guarded([&] { return service.read(&transfer, 0); });
  if (outcome.read == 0) {
    outcome.process = guarded([&] { return service.process(&transfer, definitionen, &collector); });
    outcome.write = guarded([&] { return service.write(&transfer, 0, 0); });
  }
  const std::uint64_t counted = FailingAllocations::stop();
  if (allocations != nullptr) *allocations = counted;
  outcome.findings = collector.findings().size();
  outcome.written = withoutTeleNummer(transfer.writtenXml());
  return outcome;
}

// What a child reports of its run.
struct Report {
  int read;
  int process;
  int write;
  bool failed;
  bool inParserLibrary;
  bool findingsKept;
  bool writtenKept;
  bool leaked;
  std::uint64_t allocations;
};

Report runInChild(iface::IDravelDataProcessingService& service, const std::string& document, std::uint64_t n,
                  const Outcome& sound) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::uint64_t allocations = 0;
    const Outcome o = runOnce(service, document, n, &allocations);
    Report report{o.read,
                  o.process,
                  o.write,
                  FailingAllocations::failed(),
                  FailingAllocations::failedInParserLibrary(),
                  o.findings == sound.findings,
                  o.written == sound.written,
                  false,
                  allocations};
#if defined(__SANITIZE_ADDRESS__)
    if (!report.inParserLibrary) report.leaked = __lsan_do_recoverable_leak_check() != 0;
#endif
    const bool sent = ::write(channel[1], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    ::_exit(sent ? 0 : 3);
  }
  ::close(channel[1]);
  Report report{};
  const ssize_t got = ::read(channel[0], &report, sizeof report);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (got != static_cast<ssize_t>(sizeof report) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the run crashed (status " + std::to_string(status) + ")");
  return report;
}

TEST(AllocationFailure, EveryFailedAllocationEndsInAnErrorCodeWithoutCrashOrLeak) {
  olva::subhost::SubstituteHost::instance().reset();
  olva::subhost::SubstituteHost::instance().log().startRecording();
  olva::subhost::LoadedPlugin plugin(KRV_PLUGIN);
  olva::subhost::PluginRegistry registry;
  ASSERT_TRUE(plugin.initialize(registry));
  auto service = plugin.createService<iface::IDravelDataProcessingService>(
      registry.find(iface::kServiceDataProcessing)->getterName);
  ASSERT_TRUE(service);
  const std::string document =
      readWhole(std::string(KRV_SOURCE_DIR) + "/examples/Transfer_USt2A_2022_formale_fehler.xml");

  // The first run builds what the plug-in keeps for all later ones.
  const Outcome sound = runOnce(*service, document, 0);
  ASSERT_EQ(sound.read, 0);
  ASSERT_EQ(sound.process, 610001002);
  ASSERT_EQ(sound.write, 0);
  olva::subhost::SubstituteHost::instance().log().takeRecording();
  // Each child starts from this state: its run without a failure counts the allocations.
  const std::uint64_t total = runInChild(*service, document, 0, sound).allocations;
  ASSERT_GT(total, 0u);

  std::size_t inParserLibrary = 0;
  for (std::uint64_t n = 1; n <= total; ++n) {
    Report r{};
    try {
      r = runInChild(*service, document, n, sound);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "allocation " << n << ": " << e.what();
      continue;
    }
    const std::string at = "allocation " + std::to_string(n) + ": " + std::to_string(r.read) + " " +
                           std::to_string(r.process) + " " + std::to_string(r.write);
    EXPECT_TRUE(r.failed) << at;
    EXPECT_NE(r.read, kEscaped) << at;
    EXPECT_NE(r.process, kEscaped) << at;
    EXPECT_NE(r.write, kEscaped) << at;
    EXPECT_FALSE(r.leaked) << at;
    inParserLibrary += r.inParserLibrary ? 1 : 0;
    // Each operation answers as without the failure or with a failure code.
    if (r.read != sound.read) {
      EXPECT_FALSE(reportsTheData(r.read)) << at;
      continue;
    }
    if (r.process != sound.process) {
      EXPECT_FALSE(reportsTheData(r.process)) << at;
    } else {
      EXPECT_TRUE(r.findingsKept) << at;
    }
    if (r.write != sound.write) {
      EXPECT_FALSE(reportsTheData(r.write)) << at;
    } else if (r.process == sound.process) {
      EXPECT_TRUE(r.writtenKept) << at;
    }
  }
  std::cout << total << " allocations failed one by one, " << inParserLibrary
            << " of them in the parser library (not checked for leaks)\n";
}

}  // namespace

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>

#include "base/xml/KeptXercesReader.h"

using namespace olva::base;

namespace {

// Counts the readers alive.
class CountedReader : public KeptXercesReader {
 public:
  static inline std::atomic<int> alive{0};
  CountedReader() { ++alive; }
  ~CountedReader() override { --alive; }
};

struct TestKind;
using Lease = KeptReaderLease<TestKind>;

std::unique_ptr<XercesSessionObject::Held> make() { return makeKeptReaderEntry<CountedReader>({}); }

// Reads a document from inside the start of the first element.
class NestingHandler : public xercesc::DefaultHandler {
 public:
  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const, const xercesc::Attributes&) override;
  void fatalError(const xercesc::SAXParseException& e) override { throw e; }
  const void* inner = nullptr;
  bool nest = false;
};

// The reader of one read of the document; kept after it if it succeeded.
const void* read(const std::string& document, bool nest = false, const void** inner = nullptr) {
  Lease lease(make);
  NestingHandler handler;
  handler.nest = nest;
  lease.reader().setContentHandler(&handler);
  lease.reader().setErrorHandler(&handler);
  xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "test",
                                    false);
  try {
    lease.reader().parse(source);
    lease.readSucceeded();
  } catch (const xercesc::SAXParseException&) {
  }
  if (inner != nullptr) *inner = handler.inner;
  return &lease.reader();
}

void NestingHandler::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                                  const xercesc::Attributes&) {
  if (nest && inner == nullptr) inner = read("<inner/>");
}

const std::string GOOD = "<a><b>1</b></a>";
const std::string BAD = "<a><b>1</c></a>";

// Waits until told to go on.
class Gate {
 public:
  void open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

struct Plain final : XercesSessionObject::Held {};

}  // namespace

// A read started inside a callback of a read gets a reader of its own; one
// of the two is kept, a failed read's reader is not, and a thread's kept
// reader goes when the thread ends.
TEST(KeptXercesReader, NestedFailedAndEndedReads) {
  const int before = CountedReader::alive;
  std::thread([&] {
    const void* inner = nullptr;
    const void* outer = read(GOOD, true, &inner);
    EXPECT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(CountedReader::alive, before + 1);
    const void* next = read(GOOD);
    EXPECT_TRUE(next == inner || next == outer);
    EXPECT_EQ(read(GOOD), next);
    read(BAD);
    EXPECT_EQ(CountedReader::alive, before);
    read(GOOD);
    EXPECT_EQ(CountedReader::alive, before + 1);
  }).join();
  EXPECT_EQ(CountedReader::alive, before);
}

// At the end of the parser's session the idle readers of every thread are
// destroyed; one in use is left whole and not used again. The next session
// makes readers of its own.
TEST(KeptXercesReader, TheEndOfASessionEndsItsReaders) {
  const int before = CountedReader::alive;
  Gate kept, ended, checked;
  std::thread other([&] {
    read(GOOD);
    kept.open();
    ended.wait();
    EXPECT_EQ(CountedReader::alive, before + 1);  // the one left in use
    read(GOOD);
    EXPECT_EQ(CountedReader::alive, before + 2);
    checked.open();
  });
  kept.wait();
  read(GOOD);
  EXPECT_EQ(CountedReader::alive, before + 2);
  {
    Lease inUse(make);
    EXPECT_EQ(CountedReader::alive, before + 2);
    xercesc::XMLPlatformUtils::Terminate();
    EXPECT_EQ(CountedReader::alive, before + 1);
    xercesc::XMLPlatformUtils::Initialize();
    inUse.readSucceeded();
  }
  ended.open();
  checked.wait();
  other.join();
  EXPECT_EQ(CountedReader::alive, before + 1);
  const void* first = read(GOOD);
  EXPECT_EQ(read(GOOD), first);
  EXPECT_EQ(CountedReader::alive, before + 2);  // this thread's and the one left
  for (int cycle = 0; cycle < 3; ++cycle) {
    xercesc::XMLPlatformUtils::Terminate();
    EXPECT_EQ(CountedReader::alive, before + 1);
    xercesc::XMLPlatformUtils::Initialize();
    read(GOOD);
  }
}

// When someone else puts another net accessor in the library's place, the
// end of the session can no longer be heard: the readers made before are
// left, never used again.
TEST(KeptXercesReader, AReplacedListenerLeavesTheReadersMadeBefore) {
  const void* first = read(GOOD);
  const int before = CountedReader::alive;
  xercesc::XMLNetAccessor* listener = xercesc::XMLPlatformUtils::fgNetAccessor;
  xercesc::XMLPlatformUtils::fgNetAccessor = nullptr;
  const void* second = read(GOOD);
  EXPECT_NE(second, first);
  EXPECT_EQ(CountedReader::alive, before + 1);
  EXPECT_EQ(read(GOOD), second);
  delete listener;  // also the library's own accessor it held
  EXPECT_EQ(read(GOOD), second);
}

// A child of fork never starts with the mutex behind the kept readers
// locked, whatever another thread did at the moment of the fork.
TEST(KeptXercesReader, AChildOfForkCanKeepReaders) {
  std::atomic<bool> stop{false};
  std::thread churn([&] {
    while (!stop) {
      XercesSessionObject object([] { return std::make_unique<Plain>(); });
      object.release();
    }
  });
  for (int child = 0; child < 20; ++child) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(20);
      XercesSessionObject object([] { return std::make_unique<Plain>(); });
      object.release();
      _exit(object.claim() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  stop = true;
  churn.join();
}

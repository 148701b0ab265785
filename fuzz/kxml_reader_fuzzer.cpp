// Feeds arbitrary bytes to the kXML reader (see KxmlFuzzInput.h). A read
// either succeeds or ends with the reader's documented errors.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

#include "runtime/data/RtExternalIdentifier.h"
#include "runtime/execution/DravelRulesException.h"
#include "fuzz/KxmlFuzzInput.h"

using namespace dravelrules_51_0;

namespace {

class Control : public ISteuerungsInformation {
 public:
  std::string getArt() const override { return art_; }
  std::string getVersion() const override { return version_; }
  void setArt(const std::string& art) override { art_ = art; }
  void setVersion(const std::string& version) override { version_ = version; }
  std::string getAnhaengeVersion() const override { return anhaenge_; }
  void setAnhaengeVersion(const std::string& version) override { anhaenge_ = version; }

 private:
  std::string art_, version_, anhaenge_;
};

class Values : public IDaten {
 public:
  using Entry = std::pair<RtExternalIdentifier, std::string>;

  std::string getWert(const IIdentifier&) const override { return {}; }
  std::string toText(const IIdentifier& identifier) const override { return identifier.getName(); }
  IDatenIterator* createIterator() const override { return new Iterator(entries_); }
  void addWert(const IIdentifier& identifier, const std::string& value) override {
    entries_.emplace_back(RtExternalIdentifier(identifier), value);
  }

 private:
  class Iterator : public IDatenIterator {
   public:
    explicit Iterator(const std::vector<Entry>& entries) : entries_(entries) {}
    bool hasNext() const override { return position_ < entries_.size(); }
    void next() override { ++position_; }
    const IIdentifier& getIdentifier() const override { return entries_[position_].first; }
    std::string getWert() const override { return entries_[position_].second; }

   private:
    const std::vector<Entry>& entries_;
    std::size_t position_ = 0;
  };
  std::vector<Entry> entries_;
};

class Rabe : public IRabeDaten {
 public:
  std::string getReferenzId(const IIdentifier&) const override { return {}; }
  void setReferenzId(const IIdentifier&, const std::string&) override {}
  std::string getRabeId() const override { return {}; }
  void setRabeId(const std::string&) override {}
  std::string getVerifikationsId() const override { return {}; }
  void setVerifikationsId(const std::string&) override {}
  IRabeDatenIterator* createIterator() const override { return nullptr; }
};

// Wants every debug text, so the trace lines and the dump are built.
class Logger : public LoggerImpl {
 public:
  int getTraceLevel() override { return 1; }
  bool isInfoEnabled() override { return true; }
  bool isWarningEnabled() override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const KXMLReader reader = krv_fuzz::readerFor(data[0]);
  const std::string payload = krv_fuzz::payloadOf(data, size);
  Control control;
  Values values;
  Values aliases;
  Rabe rabe;
  Logger logger;
  std::vector<XMLReadError> errors;
  try {
    reader.read(payload, XMLReadTargets{&control, &values, nullptr, &aliases, &rabe}, &logger, errors);
  } catch (const XMLException&) {
  } catch (const std::runtime_error&) {
    if (!payload.empty()) throw;  // only the empty payload is refused this way
  }
  return 0;
}

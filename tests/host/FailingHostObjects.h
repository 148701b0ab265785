/*
 * Wraps or replaces the objects a host hands to the plug-in, so that a chosen call goes wrong.
 * What fails and how is fixed at construction, and the methods consult that choice before they
 * answer or forward. FailingSettings and FailingFile own what they wrap, FailingDefinitionen and
 * FailingTransfer only refer to it, and FailingCollector keeps a working collector of its own; the
 * progress, key check, manufacturer and logger doubles wrap nothing. Throwing runs through
 * hostFails in all of them. FailingTransfer also hands out a nested Control, which reaches back
 * through its owner to the wrapped request.
 */
#pragma once

// Host objects that fail: each forwards to the object it decorates but for
// the one callback its fault names, which throws, answers an error code or
// null, or answers an absurd value.

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/api/ResultCollector.h"
#include "host/iface/HostObjects.h"
#include "host/iface/ResultCollector.h"
#include "host/iface/StNrDefinitionen.h"
#include "host/iface/TransferData.h"

namespace krv_test {

namespace iface = olva::plugin2::iface;

// Callbacks differ in which faults they tell apart, so look at the method before combining the
// two: FailingFile::create answers false for kAnswersError but asks the wrapped file for kAbsurd,
// while release reacts to kAbsurd alone.
enum class Fault {
  kNone,
  kThrows,        // the callback throws
  kAnswersError,  // an error code, false or null
  kAbsurd,        // a value no host would give
};

// Being noreturn, it can end a function with a return type, as in FailingHersteller::check,
// without a return statement after it. The text passed in names the callback in the exception's
// message.
[[noreturn]] inline void hostFails(const char* what) { throw std::runtime_error(std::string("Host versagt: ") + what); }

// Settings: one key's getter (all keys when the key is empty) fails.
class FailingSettings final : public iface::IHostSettings {
 public:
  // Takes ownership of inner, which may be null; forwarded calls then answer 1. The flag ints
  // picks the getter that fails: true breaks getInt and leaves getText forwarding, false the
  // reverse, so one object never breaks both.
  FailingSettings(iface::IHostSettings* inner, Fault fault, std::string key, bool ints)
      : inner_(inner), fault_(fault), key_(std::move(key)), ints_(ints) {}
  int getText(const std::string& key, std::string& value) const override {
    if (!ints_ && hits(key)) {
      if (fault_ == Fault::kThrows) hostFails("getText");
      if (fault_ == Fault::kAnswersError) return -1;
      // The absurd text comes with the success code 0, so the caller cannot tell from the return
      // value that 100000 control characters are no real setting. The error branch above leaves
      // value untouched.
      value = std::string(100000, '\x01');
      return 0;
    }
    return inner_ ? inner_->getText(key, value) : 1;
  }
  int getInt(const std::string& key, int& value) const override {
    if (ints_ && hits(key)) {
      if (fault_ == Fault::kThrows) hostFails("getInt");
      if (fault_ == Fault::kAnswersError) return -1;
      value = INT_MIN;
      return 0;
    }
    return inner_ ? inner_->getInt(key, value) : 1;
  }

 private:
  bool hits(const std::string& key) const { return key_.empty() || key == key_; }
  std::unique_ptr<iface::IHostSettings> inner_;
  Fault fault_;
  std::string key_;
  bool ints_;
};

class FailingFile final : public iface::IHostFile {
 public:
  // Owns inner. Unlike FailingSettings it forwards without a null check, so inner must be a real
  // object.
  FailingFile(iface::IHostFile* inner, Fault fault) : inner_(inner), fault_(fault) {}
  void setPath(const std::string& path) override { inner_->setPath(path); }
  const std::string& getPath() const override { return inner_->getPath(); }
  bool access(int mode) const override {
    if (fault_ == Fault::kThrows) hostFails("access");
    // The absurd answer contradicts itself: asked for kExists it says false, asked for another
    // mode it says true, so a file that is not there can still be accessed. For kAnswersError the
    // question goes to the wrapped file.
    return fault_ == Fault::kAbsurd ? mode != IHostFile::kExists : inner_->access(mode);
  }
  bool create() override {
    if (fault_ == Fault::kThrows) hostFails("create");
    return fault_ == Fault::kAnswersError ? false : inner_->create();
  }
  // The absurd answer replaces the call, so the wrapped file is not released through this path.
  // There is no throwing variant: with kThrows the call is forwarded.
  int release(int flags) override { return fault_ == Fault::kAbsurd ? INT_MIN : inner_->release(flags); }
  bool read(std::string& content) const override {
    if (fault_ == Fault::kThrows) hostFails("read");
    if (fault_ == Fault::kAnswersError) return false;
    return inner_->read(content);
  }

 private:
  std::unique_ptr<iface::IHostFile> inner_;
  Fault fault_;
};

class FailingProgress final : public iface::IProgressReporter {
 public:
  void report(int, int, int) override { hostFails("report"); }
};

class FailingKeyCheck final : public iface::IHostKeyCheck {
 public:
  explicit FailingKeyCheck(Fault fault) : fault_(fault) {}
  // The key bytes are ignored, and no fault leads to a success: the answer is an exception,
  // INT_MIN or -1.
  int check(const std::vector<unsigned char>&) override {
    if (fault_ == Fault::kThrows) hostFails("check");
    return fault_ == Fault::kAbsurd ? INT_MIN : -1;
  }

 private:
  Fault fault_;
};

class FailingHersteller final : public iface::IHersteller {
 public:
  void set(const std::string&) override { hostFails("set"); }
  bool check(int) override { hostFails("check"); }
};

// Carries both logging interfaces, so one object can serve as logger and as filter. The two bases
// have different addresses within it; convert to the wanted interface before the pointer becomes a
// void pointer.
class ThrowingLogger final : public iface::IHostLogger, public iface::IHostLogFilter {
 public:
  void log(int, const std::string&) override { hostFails("log"); }
  bool isEnabled(int) const override { hostFails("isEnabled"); }
};

// The collector of the host with one of its callbacks failing.
class FailingCollector final : public iface::IResultCollector {
 public:
  // Names the callback to break. Two values cover a pair of methods: kAddError also breaks
  // addHint, and kSetTeleNummer also breaks setOrdnungsbegriff.
  enum Callback { kCreateEntry, kAddError, kAddHostError, kAddFormalFinding, kSetTeleNummer, kErrorState };
  FailingCollector(Callback callback, Fault fault) : callback_(callback), fault_(fault) {}

  void addHostError(const std::string& ticket, int code) override {
    // Callbacks without a return value have nothing to answer, so they ignore the result of
    // failIf: kThrows stops them here, while other faults still let the call reach the inner
    // collector.
    failIf(kAddHostError);
    inner_.addHostError(ticket, code);
  }
  iface::IHostResultEntry* createEntry() override {
    if (failIf(kCreateEntry)) return nullptr;
    return inner_.createEntry();
  }
  void addError(const iface::IHostResultEntry& entry) override {
    failIf(kAddError);
    inner_.addError(entry);
  }
  void addHint(const iface::IHostResultEntry& entry) override {
    failIf(kAddError);
    inner_.addHint(entry);
  }
  void addFormalFinding(const std::string& ticket, const std::string& feld, const std::string& feldName,
                        const std::string& ersterIndex, const std::string& letzterIndex,
                        const iface::KontextPaare& kontext, const std::string& privateKennnummer,
                        const std::string& vordruckZeilennummer, const std::string& pruefung,
                        const std::string& fehlerart, const std::string& text) override {
    failIf(kAddFormalFinding);
    inner_.addFormalFinding(ticket, feld, feldName, ersterIndex, letzterIndex, kontext, privateKennnummer,
                            vordruckZeilennummer, pruefung, fehlerart, text);
  }
  void setTeleNummer(const std::string& teleNummer, const std::string& ticket) override {
    failIf(kSetTeleNummer);
    inner_.setTeleNummer(teleNummer, ticket);
  }
  void setOrdnungsbegriff(const std::string& ordnungsbegriff, const std::string& ticket) override {
    failIf(kSetTeleNummer);
    inner_.setOrdnungsbegriff(ordnungsbegriff, ticket);
  }
  int getErrorState() const override {
    if (callback_ == kErrorState && fault_ == Fault::kThrows) hostFails("getErrorState");
    // Any fault but kThrows gives INT_MIN here. The inner collector keeps its true state, which
    // this answer hides.
    return callback_ == kErrorState ? INT_MIN : inner_.getErrorState();
  }

 private:
  // True when the callback answers its failure value instead of forwarding.
  bool failIf(Callback callback) const {
    // A callback that is not the chosen one leaves at once, whatever the fault. For the chosen one
    // kThrows raises and other faults give true, which createEntry turns into a null entry.
    if (callback != callback_) return false;
    if (fault_ == Fault::kThrows) hostFails("collector");
    return true;
  }
  Callback callback_;
  Fault fault_;
  olva::subhost::ResultCollector inner_;
};

// The host's tax-number definitions with every lookup failing.
class FailingDefinitionen final : public iface::IHostStNrDefinitionen {
 public:
  // Keeps a reference only, so the definitions passed in must outlive this object.
  FailingDefinitionen(const iface::IHostStNrDefinitionen& inner, Fault fault) : inner_(inner), fault_(fault) {}
  iface::IHostFormatierung* getFormatierung(int land) const override {
    return fails() ? nullptr : inner_.getFormatierung(land);
  }
  // Without an exception the answer is the same for each number: false under kAnswersError, true
  // under kAbsurd. isLandeskuerzel follows the same pattern.
  bool isBufaNummer(int bufa) const override { return fails() ? fault_ == Fault::kAbsurd : inner_.isBufaNummer(bufa); }
  iface::IHostPruefziffernverfahren* getPruefziffernverfahren(int land, int bufa, int bezirk) const override {
    return fails() ? nullptr : inner_.getPruefziffernverfahren(land, bufa, bezirk);
  }
  std::string getLandeskuerzel(int land) const override {
    // Returned for kAnswersError as well as kAbsurd: 70000 bytes of 0xFF, which is also no valid
    // UTF-8.
    return fails() ? std::string(70000, '\xFF') : inner_.getLandeskuerzel(land);
  }
  iface::Negativmuster getNummernliste(int land) const override {
    // The first pair holds three parentheses that are never closed, which no regular expression
    // parser accepts; the second is empty on both sides.
    return fails() ? iface::Negativmuster{{"(((", "kaputt"}, {"", ""}} : inner_.getNummernliste(land);
  }
  bool isLandeskuerzel(const std::string& kuerzel) const override {
    return fails() ? fault_ == Fault::kAbsurd : inner_.isLandeskuerzel(kuerzel);
  }
  bool isEWAzNummer(int nummer) const override { return fails() ? true : inner_.isEWAzNummer(nummer); }
  std::vector<std::string> getTeleNummerSperrliste() const override {
    // The count decides the fault: 0 gives an empty list, 1 gives a list whose single entry is an
    // empty string.
    if (fails()) return std::vector<std::string>(fault_ == Fault::kAbsurd ? 1 : 0, "");
    return inner_.getTeleNummerSperrliste();
  }
  int toLaenderformat(const std::string& steuernummer, std::string& laenderformat) const override {
    // Answers -1 without writing to laenderformat, so the caller keeps whatever the string held
    // before.
    return fails() ? -1 : inner_.toLaenderformat(steuernummer, laenderformat);
  }
  int getFinanzamtName(const std::string& bufa, std::string& zeile1, std::string& zeile2, std::string& land,
                       std::string& kuerzel, std::string& reserve, int flags) const override {
    return fails() ? -1 : inner_.getFinanzamtName(bufa, zeile1, zeile2, land, kuerzel, reserve, flags);
  }
  int convertToBescheidEWAz(const std::string& aktenzeichen, std::string& bescheidform) const override {
    return fails() ? -1 : inner_.convertToBescheidEWAz(aktenzeichen, bescheidform);
  }

 private:
  // Either throws or returns true, so the lookups take their failure value whatever non-throwing
  // fault was given.
  bool fails() const {
    if (fault_ == Fault::kThrows) hostFails("Definitionen");
    return true;
  }
  const iface::IHostStNrDefinitionen& inner_;
  Fault fault_;
};

// A request whose control data or its parts are missing.
class FailingTransfer final : public iface::ITransferData {
 public:
  enum Part { kControlData, kTransferParameters, kTransferHeader, kXml };
  FailingTransfer(iface::ITransferData& inner, Part part, Fault fault) : inner_(inner), part_(part), fault_(fault) {}

  const std::string& getXml() const override {
    if (part_ == kXml && fault_ == Fault::kThrows) hostFails("getXml");
    return inner_.getXml();
  }
  void setDatenTeil(std::size_t offset, std::size_t length) override {
    // Only the offset is replaced and the length is passed on. Their sum wraps around in size_t:
    // with a length of 10, SIZE_MAX - 1 + 10 comes out as 8, so a bounds check that adds the two
    // would accept the range.
    if (part_ == kXml && fault_ == Fault::kAbsurd) return inner_.setDatenTeil(SIZE_MAX - 1, length);
    inner_.setDatenTeil(offset, length);
  }
  void setNutzdaten(std::unique_ptr<iface::INutzdaten> nutzdaten) override {
    inner_.setNutzdaten(std::move(nutzdaten));
  }
  iface::INutzdaten* getNutzdaten() const override { return inner_.getNutzdaten(); }
  void setXml(const std::string& xml) override {
    if (part_ == kXml && fault_ == Fault::kThrows) hostFails("setXml");
    inner_.setXml(xml);
  }
  iface::IControlData* getControlData() const override {
    if (part_ == kControlData) {
      if (fault_ == Fault::kThrows) hostFails("getControlData");
      return nullptr;
    }
    // With kXml the control data stay those of the request. For a missing parameter or header
    // block the caller gets control_ instead, which fails later, when that block is asked for.
    return part_ == kXml ? inner_.getControlData() : &control_;
  }

 private:
  // The control data of the request with its transfer parameters or header missing.
  class Control final : public iface::IControlData2 {
   public:
    explicit Control(const FailingTransfer& owner) : owner_(owner) {}
    bool isPrintRequested() const override { return inner().isPrintRequested(); }
    int getBufferOutput() const override { return inner().getBufferOutput(); }
    std::string getOutputPath() const override { return inner().getOutputPath(); }
    bool isFullRun() const override { return inner().isFullRun(); }
    bool isHintRun() const override { return inner().isHintRun(); }
    bool isTestCase() const override { return inner().isTestCase(); }
    bool isApprovalRequired() const override { return inner().isApprovalRequired(); }
    bool isVorschau() const override { return inner().isVorschau(); }
    bool isOhneDokumenttyp() const override { return inner().isOhneDokumenttyp(); }
    std::string getFusstext() const override { return inner().getFusstext(); }
    // Answered here and not forwarded, so the wrapped control data have no influence on it.
    bool isValidateWithoutReleaseDate() const override { return false; }
    iface::IHostTransferParameters* getTransferParameters() const override {
      if (owner_.part_ != kTransferParameters) return inner().getTransferParameters();
      if (owner_.fault_ == Fault::kThrows) hostFails("getTransferParameters");
      return nullptr;
    }
    iface::IHostTransferHeader* getTransferHeader() const override {
      if (owner_.part_ != kTransferHeader) return inner().getTransferHeader();
      if (owner_.fault_ == Fault::kThrows) hostFails("getTransferHeader");
      return nullptr;
    }

   private:
    // Fetches the control data anew on each call and dereferences them unchecked, so the wrapped
    // request must have some.
    const iface::IControlData& inner() const { return *owner_.inner_.getControlData(); }
    const FailingTransfer& owner_;
  };

  iface::ITransferData& inner_;
  Part part_;
  Fault fault_;
  // Mutable because getControlData is const but hands out a non-const pointer to it. It holds a
  // reference to its owner, so a copied FailingTransfer would still have a control_ that refers to
  // the first object; construct it in place.
  mutable Control control_{*this};
};

}  // namespace krv_test

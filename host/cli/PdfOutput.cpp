/*
 * Runs a print through the engine with the PDF kept in memory, then writes that PDF to disk
 * itself. The request is wrapped in two forwarding objects whose one changed answer asks for
 * buffered output. After a successful engine run the PDF is looked up in the engine's buffer under
 * the output name of the print data, given its final file name by the shared RunOutputs, and
 * written. Outcomes gather in lists of files, failed files and messages, which grow from run to
 * run.
 */
#include "host/cli/PdfOutput.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

// The request's control data, but asking the engine for output to memory.
class BufferedControl final : public iface::IControlData2 {
 public:
  // The cast gives null when the request implements only IControlData; the one question that
  // IControlData2 adds here is then answered with false.
  explicit BufferedControl(const iface::IControlData& control)
      : control_(control), extended_(dynamic_cast<const iface::IControlData2*>(&control)) {}
  bool isPrintRequested() const override { return control_.isPrintRequested(); }
  int getBufferOutput() const override { return 1; }
  std::string getOutputPath() const override { return control_.getOutputPath(); }
  bool isFullRun() const override { return control_.isFullRun(); }
  bool isHintRun() const override { return control_.isHintRun(); }
  bool isTestCase() const override { return control_.isTestCase(); }
  bool isApprovalRequired() const override { return control_.isApprovalRequired(); }
  bool isVorschau() const override { return control_.isVorschau(); }
  bool isOhneDokumenttyp() const override { return control_.isOhneDokumenttyp(); }
  std::string getFusstext() const override { return control_.getFusstext(); }
  iface::IHostTransferParameters* getTransferParameters() const override { return control_.getTransferParameters(); }
  iface::IHostTransferHeader* getTransferHeader() const override { return control_.getTransferHeader(); }
  bool isValidateWithoutReleaseDate() const override {
    return extended_ != nullptr && extended_->isValidateWithoutReleaseDate();
  }

 private:
  const iface::IControlData& control_;
  const iface::IControlData2* extended_;
};

// The request as the engine sees it: the same, with buffered control data.
class BufferedTransfer final : public iface::ITransferData {
 public:
  BufferedTransfer(iface::ITransferData& transfer, const iface::IControlData& control)
      : transfer_(transfer), control_(control) {}
  const std::string& getXml() const override { return transfer_.getXml(); }
  // The setters act on the caller's own transfer object, so what the engine stores there outlives
  // this wrapper.
  void setDatenTeil(std::size_t offset, std::size_t length) override { transfer_.setDatenTeil(offset, length); }
  void setNutzdaten(std::unique_ptr<iface::INutzdaten> nutzdaten) override {
    transfer_.setNutzdaten(std::move(nutzdaten));
  }
  iface::INutzdaten* getNutzdaten() const override { return transfer_.getNutzdaten(); }
  void setXml(const std::string& xml) override { transfer_.setXml(xml); }
  iface::IControlData* getControlData() const override { return &control_; }

 private:
  iface::ITransferData& transfer_;
  // Mutable because getControlData is const but has to hand out a non-const pointer to this
  // member.
  mutable BufferedControl control_;
};

}  // namespace

PdfOutput::PdfOutput(print2::engine::HaruEngine::Einstellungen einstellungen, RunOutputs& outputs)
    : engine_(std::move(einstellungen)), outputs_(outputs) {}

int PdfOutput::run(iface::ITransferData* context, iface::IPrintDaten* printDaten, print2::ObjectFactory& factory,
                   const iface::ProcessingInfoList& processingInfo, const std::string& pageDescription,
                   bool severalBlocks, int reserved, int extra) {
  const iface::IControlData* control = context == nullptr ? nullptr : context->getControlData();
  // Without control data there is nothing to wrap, and without print data no output name. The
  // engine then gets the arguments unchanged, and its code is returned with nothing recorded in
  // the lists.
  if (control == nullptr || printDaten == nullptr) {
    return engine_.run(context, printDaten, factory, processingInfo, pageDescription, severalBlocks, reserved, extra);
  }
  BufferedTransfer buffered(*context, *control);
  const int code =
      engine_.run(&buffered, printDaten, factory, processingInfo, pageDescription, severalBlocks, reserved, extra);
  // Read after the engine has run, so that a name set during the run is the one used.
  const std::string name = printDaten->getAusgabedateiname();
  if (code != 0) {
    if (!name.empty()) failedFiles_.push_back(name);
    return code;
  }
  const auto pdf = engine_.getPuffer().find(name);
  // This check must come before pdf->second is used below, since the end iterator must not be
  // dereferenced.
  if (name.empty() || pdf == engine_.getPuffer().end()) {
    messages_.push_back("Für den Ausdruck wurde kein Dateiname bestimmt; es wurde keine PDF-Datei geschrieben.");
    return print2::engine::HaruEngine::kPdfNichtGeschrieben;
  }
  const std::string target = outputs_.claim(name);
  // A value here is the reason the write failed; no value means the file is complete.
  if (const auto reason = writeWholeFile(target, pdf->second)) {
    messages_.push_back(writeFailureMessage("Der Ausdruck", target, *reason));
    failedFiles_.push_back(target);
    return print2::engine::HaruEngine::kPdfNichtGeschrieben;
  }
  // Told only after the write succeeded, so the user is not sent to a file that does not exist.
  if (target != name) messages_.push_back(renamedOutputMessage("dieser Ausdruck", name, target));
  files_.push_back(target);
  return 0;
}

}  // namespace olva::subhost

#pragma once

#include <string>
#include <vector>

#include "host/cli/OutputFiles.h"
#include "host/print/engine/HaruEngine.h"

namespace olva::subhost {

// The print engine as the program uses it: the substitute host's engine lays
// out each block into memory, and the PDF is then written here, completely
// or with a message, never over a file written earlier in the same run.
class PdfOutput final : public plugin2::iface::IPrintEngine {
 public:
  PdfOutput(print2::engine::HaruEngine::Einstellungen einstellungen, RunOutputs& outputs);

  int run(plugin2::iface::ITransferData* context, plugin2::iface::IPrintDaten* printDaten,
          print2::ObjectFactory& factory, const plugin2::iface::ProcessingInfoList& processingInfo,
          const std::string& pageDescription, bool severalBlocks, int reserved, int extra) override;

  // The PDF files written, in order.
  const std::vector<std::string>& files() const { return files_; }
  // The PDF files a print was meant for and that were not written.
  const std::vector<std::string>& failedFiles() const { return failedFiles_; }
  // What the user must know: where a print went instead, why one failed.
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  print2::engine::HaruEngine engine_;
  RunOutputs& outputs_;
  std::vector<std::string> files_;
  std::vector<std::string> failedFiles_;
  std::vector<std::string> messages_;
};

}  // namespace olva::subhost

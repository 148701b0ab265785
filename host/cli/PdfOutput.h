#pragma once

#include <set>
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

// The empty PDF files that the plug-in's write-access check creates before
// a document is printed, named after the document (stem). Those that were
// not in the folder before the document and that no print filled are
// removed afterwards; a file that was there before is never touched.
class PdfPlaceholders {
 public:
  // An empty folder: nothing is printed, nothing removed.
  PdfPlaceholders(std::string folder, std::string stem);
  void removeUnfilled() const;

 private:
  std::string folder_;
  std::string stem_;
  std::set<std::string> before_;
};

}  // namespace olva::subhost

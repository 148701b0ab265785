#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/api/ResultCollector.h"
#include "host/cli/FieldReferences.h"
#include "host/cli/Options.h"
#include "host/cli/OutputFiles.h"
#include "host/iface/Services.h"

namespace olva::subhost {

// Exit codes of the program.
enum ExitCode : int { kExitOk = 0, kExitFindings = 1, kExitFailure = 2, kExitUsage = 64 };

// What one transfer document gave. A step that did not run has no code.
struct DocumentResult {
  std::string file;
  std::optional<std::int32_t> read, processed, written, output, printed;
  ResultCollector results;
  std::string empfaenger, empfaengerId;  // as the plug-in set them
  std::string outputFile;                // where --output went
  std::vector<std::string> pdfFiles;
  // What the host has to say about the document: why it could not be read,
  // where an output went instead, why one failed.
  std::vector<std::string> messages;

  // The first code that stopped or failed a step; else the finding code of
  // processing; else 0.
  std::int32_t resultCode() const;
  int exitCode() const;
};

// What every document of a run is checked with.
struct CheckContext {
  plugin2::iface::IDravelDataProcessingService& service;
  const Options& options;
  RunOutputs& outputs;
};

// Reads, processes, writes and prints one document, as far as each step
// allows; never throws.
DocumentResult checkDocument(const CheckContext& context, const std::string& file);

}  // namespace olva::subhost

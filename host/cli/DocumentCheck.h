#pragma once

#include <array>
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

// The steps of a document, in order.
enum class Step : std::size_t { kLesen, kVerarbeiten, kSchreiben, kAusgabe, kDrucken };
inline constexpr std::size_t kStepCount = 5;

// What one transfer document gave. A step that did not run has no code.
struct DocumentResult {
  std::string file;
  std::optional<std::int32_t> read, processed, written, output, printed;
  // Why a step of the plug-in failed, shown under its line: the error-level
  // lines logged while it ran, then what the host found out.
  std::array<std::vector<std::string>, kStepCount> reasons;
  std::vector<std::string>& reasonsOf(Step step) { return reasons[static_cast<std::size_t>(step)]; }
  const std::vector<std::string>& reasonsOf(Step step) const { return reasons[static_cast<std::size_t>(step)]; }
  std::vector<std::string> failedPdfFiles;  // prints that were not written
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
  // Whether processing ran to its end, so that the counts of findings are
  // those of a checked document.
  bool checked() const;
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

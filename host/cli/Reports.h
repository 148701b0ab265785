#pragma once

#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "host/cli/DocumentCheck.h"
#include "host/cli/FindingView.h"

namespace olva::subhost {

// One checked document; its findings are shown one at a time, each rendered
// when it is written.
struct DocumentReport {
  DocumentReport(DocumentResult result, const FieldRenderer& renderer);

  DocumentResult result;
  const FieldRenderer* renderer;
  FindingCounts counts;
};

// The document's codes, findings per block, outputs and messages, then its
// summary line.
void printDocument(const DocumentReport& document, std::ostream& out);
// "Gesamt: ..." over all documents.
void printTotal(const std::vector<DocumentReport>& documents, int exitCode, std::ostream& out);

// The machine-readable report, as nlohmann::json writes it with an indent of
// 2 and invalid UTF-8 replaced, and a final line feed; its shape is
// described in the README. Written to the sink piece by piece, a finding at
// a time, so the report is never held whole.
using TextSink = std::function<void(std::string_view)>;
void writeJsonReport(const std::vector<DocumentReport>& documents, int exitCode, const TextSink& sink);

}  // namespace olva::subhost

#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "host/cli/DocumentCheck.h"
#include "host/cli/FindingView.h"

namespace olva::subhost {

// One checked document with its findings as the reports show them.
struct DocumentReport {
  DocumentReport(DocumentResult result, const FieldRenderer& renderer);

  DocumentResult result;
  std::vector<FindingView> findings;
  FindingCounts counts;
};

// The document's codes, findings per block, outputs and messages, then its
// summary line.
void printDocument(const DocumentReport& document, std::ostream& out);
// "Gesamt: ..." over all documents.
void printTotal(const std::vector<DocumentReport>& documents, int exitCode, std::ostream& out);

// The machine-readable report; its shape is described in the README.
nlohmann::ordered_json jsonReport(const std::vector<DocumentReport>& documents, int exitCode);

}  // namespace olva::subhost

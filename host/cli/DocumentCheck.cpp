/*
 * Takes one transfer document through the plug-in's read, process, write and print calls and
 * gathers codes, reasons and messages in a DocumentResult. Each of these calls goes through
 * guarded, which turns an escaping exception into a code. A step that did not run keeps an empty
 * code, and the result code, the exit code and the messages about outputs not written are all
 * derived from that.
 */
#include "host/cli/DocumentCheck.h"

#include <filesystem>

#include "host/api/HostCodes.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "host/api/TransferFile.h"
#include "host/cli/ErrorTexts.h"
#include "host/cli/PdfOutput.h"
#include "host/cli/PdfPlaceholders.h"
#include "host/cli/ResultCodes.h"
#include "host/print/engine/Einstellungen.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

// Calls one operation of the plug-in; an exception it lets escape becomes a
// code of the host and a message. When the step fails, the error-level
// lines logged while it ran are its reasons.
template <class Operation>
std::int32_t guarded(DocumentResult& document, Step step, const char* name, Operation operation) {
  // The capture has to exist before the operation starts, so that it sees the lines logged during
  // the call.
  const HostLog::ErrorCapture capture;
  // This value remains when the operation throws, because the assignment below then never happens.
  std::int32_t code = kCodePluginAusnahme;
  try {
    code = operation();
  } catch (const std::exception& e) {
    document.messages.push_back(std::string("Das Plug-in hat beim ") + name +
                                " eine Ausnahme nicht abgefangen: " + germanText(e) + ".");
  } catch (...) {
    document.messages.push_back(std::string("Das Plug-in hat beim ") + name +
                                " eine unbekannte Ausnahme nicht abgefangen.");
  }
  // A finding code counts as success here, so error lines logged during such a step are not kept
  // as reasons.
  if (!isFindingOrSuccess(code)) {
    std::vector<std::string>& reasons = document.reasonsOf(step);
    reasons.insert(reasons.end(), capture.lines().begin(), capture.lines().end());
  }
  return code;
}

// One PDF per block into the folder: the document's name, with "_Preview"
// for a preview as the plug-in names its outputs, and with "_" and the
// ticket when it holds several blocks (the plug-in adds those).
std::string pdfPath(const std::string& folder, const std::string& file, bool preview) {
  // With folder "out", "in/a.b.xml" has the stem "a.b" and gives "out/a.b_Preview.pdf" for a
  // preview. The ending is appended as text because replacing the extension would cut off ".b".
  const std::filesystem::path stem = file == kStandardInput ? "Standardeingabe" : std::filesystem::path(file).stem();
  return (std::filesystem::path(folder) / stem).string() + (preview ? "_Preview" : "") + ".pdf";
}

void writeOutput(const CheckContext& context, DocumentResult& document, const TransferData& transfer) {
  // The claimed path can differ from the one asked for; the comparison at the end then tells the
  // user where the document went.
  document.outputFile = context.outputs.claim(context.options.output);
  document.output = kCodeOk;
  FileOutput file(document.outputFile);
  // Writing the pieces one by one avoids a second full copy of the document in memory.
  for (const std::string_view piece : transfer.enrichedPieces()) file.write(piece);
  if (const auto reason = file.finish()) {
    document.output = kCodeAusgabeNichtGeschrieben;
    document.messages.push_back(writeFailureMessage("Das angereicherte Transferdokument", document.outputFile, *reason));
  } else if (document.outputFile != context.options.output) {
    document.messages.push_back(
        renamedOutputMessage("das angereicherte Transferdokument", context.options.output, document.outputFile));
  }
}

void print(const CheckContext& context, DocumentResult& document, TransferData& transfer,
           const std::string& pdfFile) {
  SubstituteHost& host = SubstituteHost::instance();
  PdfOutput engine(context.options.engine, context.outputs);
  document.printed = guarded(document, Step::kDrucken, "Drucken",
                             [&] { return context.service.print(&transfer, &host.definitionen(), &engine); });
  // The engine's lists are taken over even when the print call failed or threw, so files it had
  // recorded by then are still reported.
  document.pdfFiles = engine.files();
  document.failedPdfFiles = engine.failedFiles();
  // When the engine names no failed file, the planned path stands in, so that a failed print
  // always has a file to show.
  if (*document.printed != kCodeOk && document.failedPdfFiles.empty()) document.failedPdfFiles.push_back(pdfFile);
  document.messages.insert(document.messages.end(), engine.messages().begin(), engine.messages().end());
}

// Reads, processes, writes and prints, as far as each step allows.
void runSteps(const CheckContext& context, DocumentResult& document, TransferFile input, const std::string& pdfFile) {
  SubstituteHost& host = SubstituteHost::instance();
  // A copy, because the options are shared by the whole run while the output path belongs to this
  // document.
  RequestOptions request = context.options.request;
  if (!pdfFile.empty()) {
    request.printRequested = true;
    request.outputPath = pdfFile;
  }
  TransferData transfer(std::move(input.content), request);
  iface::IDravelDataProcessingService& service = context.service;
  document.read = guarded(document, Step::kLesen, "Lesen", [&] { return service.read(&transfer, 0); });
  if (*document.read != kCodeOk) return;

  document.processed = guarded(document, Step::kVerarbeiten, "Verarbeiten", [&] {
    return service.process(&transfer, &host.definitionen(), &document.results);
  });
  // Taken over before the check of the processing code, so that a recipient the plug-in has set is
  // shown for a failed document too.
  document.empfaenger = transfer.control().getTransferHeader()->getEmpfaenger();
  document.empfaengerId = transfer.control().getTransferHeader()->getEmpfaengerId();
  // The plug-in's code does not say why the file cannot be written, so the host looks for the
  // reason itself and adds it behind the logged lines.
  if (*document.processed == kCodePdfNichtBeschreibbar && !pdfFile.empty()) {
    if (const auto reason = whyNotWritable(pdfFile))
      document.reasonsOf(Step::kVerarbeiten)
          .push_back("Die PDF-Datei '" + pdfFile + "' kann nicht geschrieben werden: " + *reason + ".");
  }
  // Unlike reading and writing, processing may end with a finding code and still go on: a document
  // with findings is written and printed too.
  if (!isFindingOrSuccess(*document.processed)) return;

  document.written = guarded(document, Step::kSchreiben, "Schreiben", [&] { return service.write(&transfer, 0, 0); });
  if (*document.written != kCodeOk) return;

  if (!context.options.output.empty()) writeOutput(context, document, transfer);
  // Printing does not depend on writeOutput; a failure there is only recorded in the output code.
  if (!pdfFile.empty()) print(context, document, transfer, pdfFile);
}

// The step that stopped the document before its outputs, as a German noun
// phrase with its code.
std::string stoppedBy(const DocumentResult& document) {
  if (document.read && *document.read != kCodeOk) return "das Lesen endete mit " + std::to_string(*document.read);
  if (document.processed && !isFindingOrSuccess(*document.processed))
    return "die Verarbeitung endete mit " + std::to_string(*document.processed);
  if (document.written && *document.written != kCodeOk)
    return "das Schreiben endete mit " + std::to_string(*document.written);
  return "das Transferdokument wurde nicht gelesen";
}

// Says of each output asked for that did not come to be written why not.
void reportOutputsNotWritten(const Options& options, DocumentResult& document) {
  if (document.written && *document.written == kCodeOk) return;
  if (!options.output.empty())
    document.messages.push_back("Das angereicherte Transferdokument wurde nicht nach '" + options.output +
                                "' geschrieben: " + stoppedBy(document) + ".");
  if (!options.pdfDirectory.empty())
    document.messages.push_back("Es wurde kein Ausdruck nach '" + options.pdfDirectory +
                                "' geschrieben: " + stoppedBy(document) + ".");
}

}  // namespace

std::int32_t DocumentResult::resultCode() const {
  // The order of the list decides which failure is reported. If processing gave findings and the
  // output file then failed, the result is the output's code and not the finding code. Steps
  // without a code are passed over.
  for (const auto& step : {read, processed, written, output, printed}) {
    if (step && !isFindingOrSuccess(*step)) return *step;
  }
  return processed.value_or(kCodeOk);
}

int DocumentResult::exitCode() const {
  const std::int32_t code = resultCode();
  if (!isFindingOrSuccess(code)) return kExitFailure;
  return code == kCodeErrorsFound ? kExitFindings : kExitOk;
}

bool DocumentResult::checked() const { return processed && isFindingOrSuccess(*processed); }

DocumentResult checkDocument(const CheckContext& context, const std::string& file) {
  SubstituteHost& host = SubstituteHost::instance();
  DocumentResult document;
  document.file = file;
  TransferFile input = readTransferFile(file, host.maxTransferBytes());
  if (input.code != 0) {
    // The failure is stored as the code of the read step although the plug-in was not called, so
    // resultCode and stoppedBy treat it like any failed read.
    document.read = input.code;
    document.messages.push_back(std::move(input.message));
  } else {
    const Options& options = context.options;
    const bool preview = options.engine.druckmodus == print2::kPrintModePreview;
    const std::string pdfFile = options.pdfDirectory.empty() ? "" : pdfPath(options.pdfDirectory, file, preview);
    // The base name comes from pdfFile and not from the document, so that it carries the
    // "_Preview" which pdfPath may have added. Without a PDF folder both arguments are empty.
    const PdfPlaceholders placeholders(options.pdfDirectory, std::filesystem::path(pdfFile).stem().string());
    runSteps(context, document, std::move(input), pdfFile);
    placeholders.removeUnfilled();
  }
  // Runs on both paths, so a document that could not be opened also explains its absent outputs.
  reportOutputsNotWritten(context.options, document);
  return document;
}

}  // namespace olva::subhost

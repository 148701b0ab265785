#include "host/cli/DocumentCheck.h"

#include <filesystem>

#include "host/api/HostCodes.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "host/api/TransferFile.h"
#include "host/cli/ErrorTexts.h"
#include "host/cli/PdfOutput.h"
#include "host/cli/ResultCodes.h"

namespace olva::subhost {
namespace {

namespace iface = plugin2::iface;

// Calls one operation of the plug-in; an exception it lets escape becomes a
// code of the host and a message.
template <class Operation>
std::int32_t guarded(DocumentResult& document, const char* step, Operation operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    document.messages.push_back(std::string("Das Plug-in hat beim ") + step +
                                " eine Ausnahme nicht abgefangen: " + germanText(e) + ".");
  } catch (...) {
    document.messages.push_back(std::string("Das Plug-in hat beim ") + step +
                                " eine unbekannte Ausnahme nicht abgefangen.");
  }
  return kCodePluginAusnahme;
}

// One PDF per block into the folder: the document's name, with "_" and the
// ticket when it holds several blocks (the plug-in adds those).
std::string pdfPath(const std::string& folder, const std::string& file) {
  const std::filesystem::path stem = file == kStandardInput ? "Standardeingabe" : std::filesystem::path(file).stem();
  return (std::filesystem::path(folder) / stem).string() + ".pdf";
}

}  // namespace

std::int32_t DocumentResult::resultCode() const {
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

DocumentResult checkDocument(const CheckContext& context, const std::string& file) {
  SubstituteHost& host = SubstituteHost::instance();
  DocumentResult document;
  document.file = file;
  TransferFile input = readTransferFile(file, host.maxTransferBytes());
  if (input.code != 0) {
    document.read = input.code;
    document.messages.push_back(std::move(input.message));
    return document;
  }

  RequestOptions request = context.options.request;
  if (!context.options.pdfDirectory.empty()) {
    request.printRequested = true;
    request.outputPath = pdfPath(context.options.pdfDirectory, file);
  }
  TransferData transfer(std::move(input.content), request);
  iface::IDravelDataProcessingService& service = context.service;
  document.read = guarded(document, "Lesen", [&] { return service.read(&transfer, 0); });
  if (*document.read != kCodeOk) return document;

  document.processed = guarded(document, "Verarbeiten",
                               [&] { return service.process(&transfer, &host.definitionen(), &document.results); });
  document.empfaenger = transfer.control().getTransferHeader()->getEmpfaenger();
  document.empfaengerId = transfer.control().getTransferHeader()->getEmpfaengerId();
  if (!isFindingOrSuccess(*document.processed)) return document;

  document.written = guarded(document, "Schreiben", [&] { return service.write(&transfer, 0, 0); });
  if (*document.written != kCodeOk) return document;

  if (!context.options.output.empty()) {
    document.outputFile = context.outputs.claim(context.options.output);
    document.output = kCodeOk;
    FileOutput file(document.outputFile);
    for (const std::string_view piece : transfer.enrichedPieces()) file.write(piece);
    if (const auto reason = file.finish()) {
      document.output = kCodeAusgabeNichtGeschrieben;
      document.messages.push_back(
          writeFailureMessage("Das angereicherte Transferdokument", document.outputFile, *reason));
    } else if (document.outputFile != context.options.output) {
      document.messages.push_back(
          renamedOutputMessage("das angereicherte Transferdokument", context.options.output, document.outputFile));
    }
  }

  if (!context.options.pdfDirectory.empty()) {
    PdfOutput engine(context.options.engine, context.outputs);
    document.printed =
        guarded(document, "Drucken", [&] { return service.print(&transfer, &host.definitionen(), &engine); });
    document.pdfFiles = engine.files();
    document.messages.insert(document.messages.end(), engine.messages().begin(), engine.messages().end());
  }
  return document;
}

}  // namespace olva::subhost

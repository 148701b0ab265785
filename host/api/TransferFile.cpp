/*
 * Reads a transfer document from a file or from standard input and turns a failed read into a host
 * code with a German message. The reading functions report a status, which refusalOf maps to the
 * code and to the advice that ends the message. A good read leaves the code at 0 and the message
 * empty.
 */
#include "host/api/TransferFile.h"

#include "host/api/FileReading.h"
#include "host/api/HostCodes.h"

namespace olva::subhost {
namespace {

struct Refusal {
  std::int32_t code;
  const char* advice;
};

Refusal refusalOf(ReadStatus status) {
  switch (status) {
    case ReadStatus::kMissing: return {kCodeDokumentFehlt, "Prüfen Sie Pfad und Dateinamen."};
    case ReadStatus::kNoPermission:
      return {kCodeDokumentKeineBerechtigung,
              "Geben Sie sich Leserechte (chmod) oder rufen Sie mit einem berechtigten Benutzer auf."};
    case ReadStatus::kDirectory: return {kCodeDokumentIstVerzeichnis, "Geben Sie die XML-Dateien darin einzeln an."};
    case ReadStatus::kNotRegular:
      return {kCodeDokumentKeineDatei, "Speichern Sie das Transferdokument zuerst in einer Datei."};
    case ReadStatus::kTooLarge:
      return {kCodeDokumentZuGross,
              "Teilen Sie das Dokument auf oder erhöhen Sie die Grenze mit --set host.transfer.maxgroesse=BYTES."};
    case ReadStatus::kReadError:
    // readTransferFile returns before asking for kOk, so it is listed here only to complete the
    // cases; it shares the general read error below.
    case ReadStatus::kOk: break;
  }
  return {kCodeDokumentLesefehler, "Prüfen Sie den Datenträger und versuchen Sie es erneut."};
}

}  // namespace

TransferFile readTransferFile(const std::string& path, std::uintmax_t maxBytes) {
  const bool standardInput = path == kStandardInput;
  FileRead read = standardInput ? readStandardInput(maxBytes) : readRegularFile(path, maxBytes);
  TransferFile file;
  if (read.status == ReadStatus::kOk) {
    file.content = std::move(read.content);
    return file;
  }
  const Refusal refusal = refusalOf(read.status);
  file.code = refusal.code;
  // The full stop is added here, so the description has to come without one.
  file.message = describeReadFailure(read, standardInput ? "Das Transferdokument der Standardeingabe" : "Das Transferdokument",
                                     path, maxBytes) + ". " + refusal.advice;
  return file;
}

}  // namespace olva::subhost

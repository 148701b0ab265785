/*
 * Tests a transfer as a whole: the number of its blocks, their tickets, and whether the files for
 * a print-out can be written. The steps work on the list that nutzdatenOf returns, answer
 * kInconsistentState when they need it and there is none, and stop at the first failure. Only a
 * surplus block can be reported through the collector; the other failures come back as codes.
 */
#include "comp/olvakrv2/checks/TransferChecks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <set>
#include <string>
#include <string_view>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/PrintUtils.h"
#include "comp/olvakrv2/steps/NutzdatenOf.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {

// Holds both kinds of slash, and is printed as it stands in the message for a refused ticket.
constexpr const char* kFileNameForbidden = "<>?\":|\\/*";

// An exclusive read-write open of an existing file, closed at once; fails
// while another holder has the file locked.
bool opensExclusively(const std::string& path) {
  // Without O_CREAT a missing file makes the open fail, and without O_TRUNC the content stays as
  // it is.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  // LOCK_NB makes flock fail at once instead of waiting for the other holder. Such locks are
  // advisory, so only holders that use flock themselves are noticed.
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (locked) ::flock(fd, LOCK_UN);
  ::close(fd);
  return locked;
}

}  // namespace

std::int32_t CheckMaxNumSammeldaten::process(iface::ITransferData& transfer, const ProcessingContext&,
                                             iface::IResultCollector& collector) {
  const KRVNutzdatenListe* list = nutzdatenOf(transfer);
  if (list == nullptr) return kInconsistentState;
  const std::size_t count = list->size();
  if (count == 0) {
    hostLog(kLogError, "Inkonsistenter Zustand: Es sind keine Nutzdaten vorhanden");
    return kInternalError;
  }
  // A negative maximum sets no limit; the cast is made only for values from 0 up.
  if (maxBlocks_ < 0 || count <= static_cast<std::size_t>(maxBlocks_)) return kOk;
  // A maximum of 1 has its own code, whatever hostErrorCode_ holds.
  if (maxBlocks_ == 1) return kOnlyOneBlockAllowed;
  if (hostErrorCode_ == 0) return kTooManyBlocks;
  // The error goes to the first surplus block: with a maximum of 3 and 5 blocks that is index 3,
  // the fourth. The index is valid because count exceeds the maximum here.
  collector.addHostError(list->getNutzdatenblock(static_cast<std::size_t>(maxBlocks_)).getNutzdatenTicket(),
                         hostErrorCode_);
  return kErrorsFound;
}

std::int32_t CheckNutzdatenTickets::process(iface::ITransferData& transfer, const ProcessingContext&,
                                            iface::IResultCollector&) {
  const KRVNutzdatenListe* list = nutzdatenOf(transfer);
  if (list == nullptr) return kInconsistentState;
  const std::size_t count = list->size();
  if (count == 0) {
    hostLog(kLogError, "Interner Fehler: Es liegen keine Nutzdaten vor");
    return kInternalError;
  }
  hostLog(kLogDetail, "NutzdatenTickets-Checks");
  // The tickets stay in their blocks while the set is used.
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& ticket = list->getNutzdatenblock(i).getNutzdatenTicket();
    // A single block skips both ticket tests. The insert answers false for a ticket already in the
    // set; bytes are compared, so "A1" and "a1" count as different.
    if (count > 1 && !seen.insert(ticket).second) {
      LogLine(kLogError) << "Nutzdatenticket " << ticket << " kommt mehrfach vor";
      return kDuplicateTicket;
    }
    if (count > 1 && ticket.find_first_of(kFileNameForbidden) != std::string::npos) {
      LogLine(kLogError) << "Bei Sammeldaten duerfen die Nutzdatentickets keine Zeichen enthalten, die in "
                            "Dateinamen nicht zulaessig sind. Unzulaessig: "
                         << kFileNameForbidden;
      return kTicketNotAFileName;
    }
  }
  return kOk;
}

std::int32_t CheckPrintWriteAccess::process(iface::ITransferData& transfer, const ProcessingContext& context,
                                            iface::IResultCollector&) {
  const iface::IControlData* control = transfer.getControlData();
  // Without a print-out, or with output into a buffer, no file is needed, and the step passes
  // before it asks for the list.
  if (control == nullptr || !control->isPrintRequested() || control->getBufferOutput() != 0) return kOk;
  const KRVNutzdatenListe* list = nutzdatenOf(transfer);
  if (list == nullptr) return kInconsistentState;
  const auto factory = iface::findFactory<iface::kFactoryFile>();
  if (!factory) {
    hostLog(kLogError, "Factory fuer Dateisystemobjekt kann nicht instanziiert werden");
    return kInternalError;
  }
  const std::unique_ptr<iface::IHostFile> file(factory(context.getHostHandle()));
  if (!file) {
    hostLog(kLogError, "Dateisystemobjekt kann nicht instanziiert werden");
    return kInternalError;
  }
  const std::size_t count = list->size();
  const std::string outputPath = control->getOutputPath();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = PrintUtils::getOutputFileName(
        context.getHostHandle(), outputPath, list->getNutzdatenblock(i).getNutzdatenTicket(), false, count > 1);
    if (name.empty()) {
      hostLog(kLogError, "Vollstaendiger PDF-Dateiname kann nicht bestimmt werden");
      return kInternalError;
    }
    // One file object serves all blocks, so the path has to be set before each round of access and
    // create calls.
    file->setPath(name);
    if (!file->access(iface::IHostFile::kExists)) {
      // For a missing file, creating it is the test itself.
      if (!file->create()) {
        LogLine(kLogError) << "PDF-Datei fuer Ausdruck kann nicht angelegt werden: " << name;
        return kPdfNotWritable;
      }
      file->release(0);
    } else if (!file->access(iface::IHostFile::kWritable) || !opensExclusively(name)) {
      // Reached when an existing file is not writable, or is writable but cannot be locked; the
      // lock is tried only after the writable test has passed.
      LogLine(kLogError) << "PDF-Datei fuer Ausdruck kann nicht beschrieben werden: " << name;
      return kPdfNotWritable;
    }
  }
  return kOk;
}

}  // namespace olva::krv2

#pragma once

// How a fuzz input drives the whole plug-in: the first byte chooses the
// request's options, the rest is the transfer document. The document is read,
// processed and written back through the plug-in's data-processing service,
// as the substitute host calls it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/api/ResultCollector.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "host/iface/Services.h"

namespace krv_fuzz {

inline olva::subhost::RequestOptions requestFor(std::uint8_t settings) {
  olva::subhost::RequestOptions options;
  options.fullRun = settings & 1;
  options.hintRun = settings & 2;
  options.testCase = settings & 4;
  options.approvalRequired = settings & 8;
  options.ohneDokumenttyp = settings & 16;
  options.validateWithoutReleaseDate = settings & 32;
  options.authenticated = settings & 64;
  if (settings & 128) options.herstellerId = "74931";
  return options;
}

// The codes of the three operations; -1 for one that did not run.
struct PluginOutcome {
  int read = -1;
  int processed = -1;
  int written = -1;
  // A hint run without the full run reports no formal errors, so data the
  // writer refuses can reach it unreported.
  bool formalErrorsReported = true;
};

inline constexpr int kErrorsFound = 610001002;
inline constexpr int kHintsFound = 610001003;
inline constexpr int kInternalError = 610001032;

// Codes after which the host writes the block back.
inline bool writesBack(int processed) { return processed == 0 || processed == kErrorsFound || processed == kHintsFound; }

// No operation ends in an internal error (an exception it caught), but
// writing back data in which the check found errors: the writer refuses
// fields the form does not know, and the check has reported them (or, in a
// run that reports no formal errors, would have).
inline bool soundOutcome(const PluginOutcome& outcome) {
  if (outcome.read == kInternalError || outcome.processed == kInternalError) return false;
  return outcome.written != kInternalError || outcome.processed == kErrorsFound || !outcome.formalErrorsReported;
}

inline PluginOutcome runTransfer(olva::plugin2::iface::IDravelDataProcessingService& service, const std::uint8_t* data,
                                 std::size_t size) {
  PluginOutcome outcome;
  if (size == 0) return outcome;
  const olva::subhost::RequestOptions options = requestFor(data[0]);
  outcome.formalErrorsReported = !options.hintRun || options.fullRun;
  olva::subhost::TransferData transfer(std::string(reinterpret_cast<const char*>(data + 1), size - 1), options);
  outcome.read = service.read(&transfer, 0);
  if (outcome.read != 0) return outcome;
  olva::subhost::ResultCollector results;
  outcome.processed =
      service.process(&transfer, &olva::subhost::SubstituteHost::instance().definitionen(), &results);
  if (writesBack(outcome.processed)) outcome.written = service.write(&transfer, 0, 0);
  return outcome;
}

}  // namespace krv_fuzz

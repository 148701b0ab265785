#pragma once

#include <cstdint>

namespace olva::krv2 {

// Result codes of the frame's operations and steps (0: success).
enum ResultCode : std::int32_t {
  kOk = 0,
  kRuntimeError = 610001001,
  kErrorsFound = 610001002,
  kHintsFound = 610001003,
  kSelectListEmpty = 610001008,
  kInconsistentState = 610001017,
  kTestDateInRealCase = 610001019,
  kInternalError = 610001032,
  kInvalidBufaEmpfaenger = 610001038,
  kInvalidPublicKey = 610001048,
  kInvalidLandEmpfaenger = 610001528,
  kTestDateUnreadable = 610001861,
  kDuplicateTicket = 610001865,
  kEmpfaengerKindMismatch = 610001869,
  kNoReader = 610301001,
  kUnreadable = 610301006,
  kEingefuegtKennzeichen = 610301106,
  kTicketNotAFileName = 610301107,
  kSeveralNutzdaten = 610301109,
  kOnlyOneBlockAllowed = 610301110,
  kTooManyBlocks = 610301115,
  kRabeNotAllowed = 610301170,
  kRabeWithoutRabeId = 610301171,
  kRabeIdMalformed = 610301172,
  kVerifikationsIdInvalid = 610301173,
  kReferenzIdInvalid = 610301174,
  kReferenzIdNotAllowed = 610301175,
  kReferenzIdDuplicate = 610301176,
  kTooManyZusatzInfos = 610301200,
  kNoDatenTeil = 610301252,
  kPdfNotWritable = 610501004,
};

// Error codes of the host that checks report with the block's ticket.
enum HostErrorCode : int {
  kHostStNrNotEmpfaenger = 10010,
  kHostArtRueckuebermittlung = 10150,
  kHostEmpfaengerMissing = 10422,
  kHostUnauthenticatedWithValue = 10441,
  kHostAuthenticatedWithoutValue = 10442,
};

// True for success and the two finding codes, which let processing go on.
constexpr bool continueProcessing(std::int32_t code) {
  return code == kOk || code == kErrorsFound || code == kHintsFound;
}

// Merges the running result of a list with a step's result: errors outrank
// hints, any failure outranks both, and the first failure stays.
constexpr std::int32_t combineResults(std::int32_t running, std::int32_t step) {
  if (running == kOk) return step;
  if (running == kHintsFound) return step == kOk ? running : step;
  if (running == kErrorsFound) return step == kOk || step == kHintsFound ? running : step;
  return running;
}

}  // namespace olva::krv2

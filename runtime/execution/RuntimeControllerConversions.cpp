/*
 * Fetches a number or text through the controller's own getters, or takes the text from the
 * caller, and hands it to a conversion function whose result is returned unchanged. Nothing is
 * stored between calls.
 */
#include "runtime/execution/NumberBuiltins.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

KRVRationalNumber RuntimeController::runden(const RtInternalIdentifier& identifier, int places) const {
  // The namespace qualifier is required: inside the member function a bare runden would find the
  // class members and hide the free function.
  return dravelrules_51_0::runden(getNumber(identifier), places);
}

KRVRationalNumber RuntimeController::aufrunden(const RtInternalIdentifier& identifier, int places) const {
  return dravelrules_51_0::aufrunden(getNumber(identifier), places);
}

KRVRationalNumber RuntimeController::abrunden(const RtInternalIdentifier& identifier, int places) const {
  return dravelrules_51_0::abrunden(getNumber(identifier), places);
}

KRVRationalNumber RuntimeController::betrag(const RtInternalIdentifier& identifier) const {
  return dravelrules_51_0::betrag(getNumber(identifier));
}

KRVRationalNumber RuntimeController::betrag(const IterationState& state, const FieldReference& reference) const {
  return dravelrules_51_0::betrag(getNumber(state, reference));
}

KRVDate RuntimeController::parseDate(const std::string& text, const std::string& pattern) const {
  // The year setting is read from the metadata on each call, so the caller supplies only text and
  // pattern.
  return dravelrules_51_0::parseDate(text, pattern, metaDaten->getVZJahr());
}

KRVDate RuntimeController::getDateWithPattern(const RtInternalIdentifier& identifier, bool boundary,
                                              const std::string& pattern) const {
  return toDateWithPattern(getString(identifier), boundary, pattern);
}

}  // namespace dravelrules_51_0

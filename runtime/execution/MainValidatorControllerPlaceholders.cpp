/*
 * Replaces the placeholders in a rule's message with values, indices and names drawn from the
 * iteration state, the data store and the meta data. resolveMessagePlaceholders hands each token
 * to appendPlaceholder, which tries the kinds of token in a fixed order and appends the text of
 * the first that matches; resolvePlaceholder does the same for a single token. A plain field
 * reference becomes the host's text between dollar signs, not the field's value. Tokens that
 * cannot be answered from a state with too few indices mostly add nothing.
 */
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/data/DataStore.h"
#include "runtime/data/FieldReference.h"
#include "runtime/data/InstanceIteration.h"
#include "runtime/data/IterationState.h"
#include "runtime/execution/MainValidatorController.h"
#include "runtime/execution/MainValidatorControllerInstance.h"
#include "runtime/execution/PlaceholderTokens.h"
#include "runtime/meta/FormalUngueltigException.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/meta/IMetaFeld.h"

namespace dravelrules_51_0 {

namespace {

using namespace PlaceholderTokens;

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text without leading and trailing spaces (RtStringUtil::trim with " ", as a view).
std::string_view trimmedOfSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this return a text of spaces only would pass npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool endsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction is unsigned and would wrap for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The first instance a textual reference names at the state; "NoSuchElement"
// when it names none.
RtInternalIdentifier firstInstance(std::string_view referenz, const IterationState& state) {
  std::string name;
  int first = 0;
  std::vector<int> indices;
  // A reference with fixed indices is taken as it stands and does not depend on the state; only
  // the others need an iteration.
  if (parseFixedInstance(referenz, name, first, indices)) {
    return RtInternalIdentifier(std::move(name), std::move(indices), first);
  }
  return InstanceIteration(parseFieldReference(std::string(referenz)), state).firstIdentifier();
}

}  // namespace

std::string MainValidatorController::resolveMessagePlaceholders(std::string_view meldung,
                                                                const IterationState& state) const {
  return resolveMessageAppending(
      meldung, [&](std::string_view token, std::string& out) { appendPlaceholder(out, token, state); });
}

std::string MainValidatorController::resolvePlaceholder(std::string_view rawToken, const IterationState& state) const {
  std::string text;
  appendPlaceholder(text, rawToken, state);
  return text;
}

void MainValidatorController::appendPlaceholder(std::string& out, std::string_view rawToken,
                                                const IterationState& state) const {
  // Tested before trimming: an empty token gives a literal dollar sign, but a token of spaces does
  // not.
  if (rawToken.empty()) {
    out += '$';
    return;
  }
  const std::string_view token = trimmedOfSpaces(rawToken);
  const std::vector<int>& indices = state.getIndices();
  if (token == kLfdNrAnlageNBez) {
    // Position 1 is the outermost repetition index, so a state holding just a first index adds
    // nothing.
    if (indices.size() > 1) out += personDesignation(indices[1]);
    return;
  }
  if (token == kUsb) {
    // The mapping is asked by first index; a state without indices shows "0" instead.
    out += indices.empty() ? "0" : dataStore->getRepetitionIndexMapping().usbText(indices[0]);
    return;
  }
  if (isIndexOffsetToken(token)) {
    // The offset applies to the innermost index: state indices {1, 4} pass 4.
    if (!indices.empty()) out += resolveIndexOffset(std::string(token), indices.back());
    return;
  }
  if (startsWith(token, "#")) {
    out += resolveIndexToken(std::string(token), state);
    return;
  }
  const std::string_view name = strippedPlaceholderToken(token);
  if (startsWith(token, kIndexFieldPrefix)) {
    out += resolveIndexFieldToken(std::string(token), state, std::string(name));
    return;
  }
  // Tokens with the value suffix or the second-name marker need an actual value and go on to the
  // identifier below; the rest are left to the host's text.
  if (!endsWith(token, kWertSuffix) && token.find(kSecondNameMarker) == std::string::npos) {
    appendFieldPlaceholder(out, name, state);
    return;
  }
  const RtInternalIdentifier identifier = firstInstance(name, state);
  // The suffix asks for the display value, which can fall back to the format's default; a token
  // with just the marker gets the store's value unchanged.
  if (endsWith(token, kWertSuffix)) {
    out += getDisplayValue(identifier);
    return;
  }
  out += dataStore->getValue(identifier);
}

void MainValidatorController::appendFieldPlaceholder(std::string& out, std::string_view referenz,
                                                     const IterationState& state) const {
  FindingInstance instance;
  std::string_view name;
  int first = 0;
  // The parser writes the indices straight into the buffer that fixed reads, so instance must not
  // be used for anything else in between. If parsing fails, the reference is resolved at the state
  // and converted.
  const IIdentifier& extern_ =
      parseFixedInstance(referenz, name, first, instance.indices())
          ? instance.fixed(*dataStore, name, first, keepFirstIndex)
          : instance.converted(*dataStore, firstInstance(referenz, state), keepFirstIndex);
  out += '$';
  dataStore->getDaten()->appendText(out, extern_);
  out += '$';
}

std::string MainValidatorController::resolveIndexOffset(const std::string& token, int innermostIndex) const {
  // The qualifier is required: an unqualified call would find this member and recurse without end.
  return PlaceholderTokens::resolveIndexOffset(token, innermostIndex);
}

std::string MainValidatorController::stripPlaceholderToken(const std::string& token) const {
  return PlaceholderTokens::stripPlaceholderToken(token);
}

std::string MainValidatorController::resolveIndexToken(const std::string& token, const IterationState& state) const {
  const std::string rest = token.substr(1);
  std::string text;
  // A level number is answered from the state's indices alone. Anything else after the "#" is read
  // as a reference, whose semantic indices the store resolves before the last one is shown.
  if (resolveLevelNumber(rest, state.getIndices(), text)) {
    return text;
  }
  const RtInternalIdentifier resolved = dataStore->resolveSemanticIndex(firstInstance(rest, state));
  const std::vector<int>& indices = resolved.getIndices();
  if (indices.empty()) {
    return std::string();
  }
  // A last index of -5 is shown as "?"; otherwise indices {1, 3} give "3".
  return indices.back() == -5 ? "?" : std::to_string(indices.back());
}

std::string MainValidatorController::getIndexFieldValue(const std::string& feldName,
                                                        const IterationState& state) const {
  // A text carried by the state wins, and the store is then not read at all.
  if (!state.getText().empty()) {
    return state.getText();
  }
  const std::size_t k = metaDaten->getMaxIndices(metaDaten->getMetaFeld(feldName)).size();
  const std::vector<int>& stateIndices = state.getIndices();
  // The state needs one index more than the field has levels, because its position 0 is the first
  // index. A field without levels has no index field value.
  if (k == 0 || stateIndices.size() < k + 1) {
    return std::string();
  }
  // Takes the state's indices for the field's levels and sets the innermost to 1: with k = 2,
  // state indices {1, 4, 7} give {4, 7} and then {4, 1}. The state's own first index is not used.
  std::vector<int> indices(stateIndices.begin() + 1, stateIndices.begin() + 1 + static_cast<std::ptrdiff_t>(k));
  indices.back() = 1;
  return std::string(dataStore->getValue(RtInternalIdentifier(feldName, std::move(indices), -2)));
}

std::string MainValidatorController::resolveIndexFieldToken(const std::string& token, const IterationState& state,
                                                            const std::string& feldName) const {
  const std::string wert = getIndexFieldValue(feldName, state);
  if (wert.empty()) {
    return std::string();
  }
  if (endsWith(token, kWertSuffix)) {
    // The field converts for display: formal check first, a value that fails it shows as nothing.
    try {
      return metaDaten->getMetaFeld(feldName).convert(wert, &modus->darstellungsOptionen, true,
                                                      modus->steuernummerDefinition);
    } catch (const FormalUngueltigException&) {
      return std::string();
    }
  }
  // The cast gives null both for a field without a format and for another kind of format, so
  // either case yields an empty text. Otherwise the token's category picks which column of the
  // value's entry is shown.
  const auto* format = dynamic_cast<const FormatDefinitionString*>(metaDaten->getFormatDefinition(feldName));
  return format != nullptr ? format->getSpaltenwert(wert, categoryOf(token)) : std::string();
}

// The input value is returned as entered. Only when it is empty does the format supply its
// default, and a field without a format then shows nothing.
std::string MainValidatorController::getDisplayValue(const RtInternalIdentifier& identifier) const {
  std::string eingabe(dataStore->getInputValue(identifier));
  if (!eingabe.empty()) {
    return eingabe;
  }
  const IFormatDefinition* format = metaDaten->getFormatDefinition(identifier.getName());
  return format != nullptr ? format->getDefaultValue(*metaDaten, modus->darstellungsOptionen) : std::string();
}

}  // namespace dravelrules_51_0

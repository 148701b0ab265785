/*
 * Judges the indices, leading index, length and text of a value and answers the first violation,
 * or nullopt when there is none. Each error is built from its key and number by fehler, then fill
 * puts the actual values into the text. The functions keep no state. The inline pass tests in the
 * header answer the same questions without building an error, so a changed limit or condition must
 * change in both places. Errors for numbers below 1 are the ones that ask for no trace line.
 */
#include "runtime/formal/FormalValueChecks.h"

#include <algorithm>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/IFormaleFehlerConstants.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0::FormalValueChecks {

namespace {

using K = IFormaleFehlerConstants;

FormalerFehler fehler(const char* key, int id, bool mitTrace) {
  return FormalerFehler{key, id, mitTrace, getFormalErrorText(id)};
}

void fill(FormalerFehler& f, const char* placeholder, const std::string& value) {
  f.text = RtStringUtil::replaceAll(f.text, placeholder, value);
}

// level is a position in the identifier's indices and is not range checked here; the callers pass
// one they have just read.
FormalerFehler groupFehler(const char* key, int id, const IIdentifier& identifier, std::size_t level, bool mitTrace) {
  FormalerFehler f = fehler(key, id, mitTrace);
  fill(f, "<groupName>", RtStringUtil::pathPrefix(identifier.getName(), static_cast<int>(level)));
  fill(f, "<groupIndexSpecified>", std::to_string(identifier.getIndices()[level]));
  return f;
}

}  // namespace

std::optional<FormalerFehler> checkIndexCount(const IIdentifier& identifier, std::size_t expected) {
  const std::size_t count = identifier.getIndices().size();
  if (count == expected) {
    return std::nullopt;
  }
  // Two indices where three are expected give error 82 with 2 and 3 filled in.
  FormalerFehler f = fehler(K::FALSCHE_ANZAHL_INDICES, 82, true);
  fill(f, "<fieldPathName>", identifier.getName());
  fill(f, "<numberOfIndicesSpecified>", std::to_string(count));
  fill(f, "<numberOfIndicesExpected>", std::to_string(expected));
  return f;
}

std::optional<FormalerFehler> checkIndexLowerBounds(const IIdentifier& identifier) {
  const std::vector<int>& indices = identifier.getIndices();
  if (indices.empty()) {
    return std::nullopt;
  }
  // Position 0 is judged before the loop, so a single index of 0 gives 68 and not 70, although it
  // is also the last one.
  if (indices[0] < 1) {
    return fehler(K::ZU_KLEINE_LFD_NUMMER, 68, false);
  }
  for (std::size_t i = 1; i < indices.size(); ++i) {
    if (indices[i] >= 1) {
      continue;
    }
    // The last index and those between first and last have different errors: {1, 2, 0} gives 70,
    // {1, 0, 2} gives 83 for level 1.
    if (i + 1 == indices.size()) {
      return fehler(K::ZU_KLEINE_ZEILE, 70, false);
    }
    return groupFehler(K::ZU_KLEINE_KONTEXTNUMMER, 83, identifier, i, false);
  }
  return std::nullopt;
}

std::optional<FormalerFehler> checkIndexUpperBounds(const IIdentifier& identifier, const std::vector<long>& limits) {
  const std::vector<int>& indices = identifier.getIndices();
  // When the counts differ, only the levels present in both lists are compared, so neither is read
  // past its end.
  const std::size_t n = std::min(indices.size(), limits.size());
  if (n == 0) {
    return std::nullopt;
  }
  if (indices[0] > limits[0]) {
    return fehler(K::ZU_GROSSE_LFD_NUMMER, 69, true);
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (indices[i] <= limits[i]) {
      continue;
    }
    // Last means last of the indices, not of the compared levels. With limits {9, 3}, indices {1,
    // 5} give 71, but {1, 5, 2} give 84 with the limit 3.
    if (i + 1 == indices.size()) {
      return fehler(K::ZU_GROSSE_ZEILE, 71, true);
    }
    FormalerFehler f = groupFehler(K::ZU_GROSSE_KONTEXTNUMMER, 84, identifier, i, true);
    fill(f, "<maxGroupIndex>", std::to_string(limits[i]));
    return f;
  }
  return std::nullopt;
}

std::optional<FormalerFehler> checkUsb(const IIdentifier& identifier, int maxUsb) {
  const int u = identifier.getFirstIndex();
  // -2 stands for no leading index on both sides and has to be handled before the range tests, or
  // a missing one would be reported as too small. With maxUsb 3, -2 gives 74, 0 gives 72, 4 gives
  // 73 and 2 passes.
  if (maxUsb == -2) {
    if (u == -2) {
      return std::nullopt;
    }
    return fehler(K::USB_ANGEGEBEN_BEI_MAX_USB_NULL, 75, true);
  }
  if (u == -2) {
    return fehler(K::KEIN_USB_ANGEGEBEN, 74, true);
  }
  if (u < 1) {
    return fehler(K::ZU_KLEINER_USB, 72, false);
  }
  if (u > maxUsb) {
    return fehler(K::ZU_GROSSER_USB, 73, true);
  }
  return std::nullopt;
}

std::optional<FormalerFehler> checkLength(std::size_t zeichen) {
  // 99999 characters pass, 100000 give error 77.
  if (lengthPasses(zeichen)) {
    return std::nullopt;
  }
  return fehler(K::WERT_ZU_LANG, 77, true);
}

std::optional<FormalerFehler> checkText(const std::string& value, bool zeichensatzOk) {
  // The order decides which error is reported when several apply: a value with a leading blank and
  // a forbidden character gives 81, not 78.
  if (value.empty()) {
    return fehler(K::FELD_LEER, 76, true);
  }
  if (!zeichensatzOk) {
    return fehler(K::ZEICHEN_NICHT_IM_ZEICHENSATZ, 81, true);
  }
  if (RtStringUtil::startsWithBlank(value)) {
    return fehler(K::FUEHRENDES_BLANK, 78, true);
  }
  if (RtStringUtil::endsWithBlank(value)) {
    return fehler(K::NACHFOLGENDES_BLANK, 79, true);
  }
  return std::nullopt;
}

}  // namespace dravelrules_51_0::FormalValueChecks

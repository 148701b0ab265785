/*
 * Turns the stored text of an instance into strings, numbers, dates, range ends, lengths and
 * substrings, and reads repetition indices from its path. An unusable instance becomes an absent
 * value and a usable one without text an empty value, and conversions try to carry that difference
 * along as flags. The overloads taking a state and a reference resolve them to an identifier and
 * delegate. Formats come from the metadata by field name, or from the layout node when a FieldKey
 * is given.
 */
#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/formats/FormatDefinitionDatum.h"
#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/data/DataStore.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/execution/StoredNumber.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/PartialDate.h"

namespace dravelrules_51_0 {

namespace {

using boost::posix_time::ptime;

// Not-a-date-time carrying the flags of the text it came from.
KRVDate noDate(const KRVString& text) { return KRVDate(ptime(), text.isEmpty(), text.isAbsent()); }

// A sign, blank or separator makes the text fail. An empty text passes, since no character
// contradicts.
bool onlyDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// A stored text as a value: the empty string value when there is none.
[[gnu::always_inline]] inline KRVString storedString(std::string_view text) {
  return text.empty() ? KRVString::emptyString() : KRVString(std::string(text), false, false);
}

}  // namespace

// Passes false for both flags even when the text is empty, whereas storedString switches to the
// empty string value in that case.
KRVString makeString(const std::string& text) { return KRVString(text, false, false); }

// Usability decides between absent and the rest before the store is read, so text stored at an
// unusable instance is not returned.
KRVString RuntimeController::getString(const RtInternalIdentifier& identifier) const {
  if (!isUsable(identifier, false)) {
    return KRVString::absentString();
  }
  return storedString(dataStore->getValue(identifier));
}

KRVString RuntimeController::getString(const FieldKey& key) const {
  if (!isUsable(key, false)) {
    return KRVString::absentString();
  }
  return storedString(dataStore->getValue(key));
}

KRVString RuntimeController::getString(const IterationState& state, const FieldReference& reference) const {
  return getString(resolveIdentifier(state, reference));
}

KRVRationalNumber RuntimeController::getNumber(const RtInternalIdentifier& identifier) const {
  return KRVRationalNumber(getString(identifier), metaDaten->getFormatDefinition(identifier.getName()));
}

// Works on a view and builds no KRVString. The view stays empty for an unusable instance, so
// usable has to be passed along to tell that case from a field without text.
KRVRationalNumber RuntimeController::getNumber(const FieldKey& key) const {
  const bool usable = isUsable(key, false);
  std::string_view text;
  if (usable) dataStore->lookupValue(key, text);
  return storedNumber(usable, text, dataStore->getLayout().node(key.node).format);
}

KRVRationalNumber RuntimeController::getNumber(const IterationState& state, const FieldReference& reference) const {
  return getNumber(resolveIdentifier(state, reference));
}

// Leaves out the usability test of getNumber, so text at an unusable instance is still read as a
// number; a missing text gives an empty value, not an absent one.
KRVRationalNumber RuntimeController::getStoredNumber(const RtInternalIdentifier& identifier) const {
  return KRVRationalNumber(storedString(dataStore->getValue(identifier)),
                           metaDaten->getFormatDefinition(identifier.getName()));
}

KRVDate RuntimeController::getDate(const RtInternalIdentifier& identifier) const {
  const KRVString text = getString(identifier);
  const IFormatDefinition* definition = metaDaten->getFormatDefinition(identifier.getName());
  // The format type is checked before the cast, and a field without a definition takes the same
  // path as one with another type.
  const auto* format = definition != nullptr && definition->getFormatTyp() == FORMAT_DATUM
                           ? dynamic_cast<const FormatDefinitionDatum*>(definition)
                           : nullptr;
  // Comes before the test of the text: without a date format even an absent text gives a
  // not-a-date-time with both flags false. dateRangePart tests in the opposite order and keeps the
  // flags.
  if (format == nullptr) {
    return KRVDate(ptime(), false, false);
  }
  if (text.isAbsent() || text.isEmpty()) {
    return noDate(text);
  }
  DatumMitMuster datum{text.getText(), format->getDatumFormat()};
  // An unknown year gives an absent date. This must be tested before completion, which works on
  // the same datum and could fill the unknown part.
  if (RtDateUtil::isPartUnknown(datum, DatumsTeil::jahr())) {
    return KRVDate::absentDate();
  }
  // Only formats that permit partly known dates are completed, towards the anfang() boundary.
  if (format->isTeilbekannt()) {
    RtDateUtil::completePartial(datum, DatumsGrenze::anfang());
  }
  return KRVDate(RtDateUtil::parseWithYear(std::move(datum), metaDaten->getVZJahr()), false, false);
}

KRVDate RuntimeController::getDate(const IterationState& state, const FieldReference& reference) const {
  return getDate(resolveIdentifier(state, reference));
}

namespace {

// The start or end of a field's date range value; definition: the field's format.
KRVDate dateRangePart(const RuntimeController& c, const KRVString& text, const IFormatDefinition* definition,
                      bool start) {
  // Absent and empty texts leave here with their flags, before the format is looked at.
  if (!text.hasValue()) {
    return noDate(text);
  }
  const IMetaDataValidierung& meta = c.getMetaDaten();
  const auto* format = dynamic_cast<const FormatDefinitionDatumBereich*>(definition);
  // The cast gives null both for a missing definition and for one of another type, so one test
  // covers both.
  if (format == nullptr) {
    return KRVDate(ptime(), false, false);
  }
  const DarstellungsInformation darstellung(meta.getDezimaltrenner(), c.getModus().darstellungsOptionen,
                                            meta.getVZJahr());
  const std::string& muster = format->getDatumFormat();
  std::vector<DatumMitMuster> teile;
  RtDateUtil::splitDatumBereichValue(text.getText(), format->getTrenner(), muster,
                                     darstellung.needsTrailingSeparatorSync(muster), meta.getVZJahr(),
                                     format->getOption(), teile);
  const std::size_t teil = start ? 0 : 1;
  // A text that splits into a single part has a start but no end: index 0 is below the size 1,
  // index 1 is not.
  if (teile.size() <= teil) {
    return KRVDate(ptime(), false, false);
  }
  // The requested side is also passed as the boundary, so a part is parsed towards the start or
  // the end of the range.
  return KRVDate(RtDateUtil::parseToBoundary(teile[teil], DatumsGrenze::of(start), meta.getVZJahr()), false, false);
}

// Characters from position from up to, not including, to of the text of a
// value with those flags; the flags kept.
KRVString substringOf(std::string_view t, bool empty, bool absent, int from, int to) {
  // Positions count characters, not bytes: "Straße" has 6 characters, so 4 to 6 gives "ße", while
  // 4 to 7 gives an empty text instead of a shortened one. The flags still describe the source, so
  // such a result is not flagged empty. These checks also make the unsigned casts below valid.
  if (t.empty() || from < 0 || to < from || utf8Length(t) < to) return KRVString(std::string(), empty, absent);
  return KRVString(utf8Substring(t, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from)), empty,
                   absent);
}

KRVString substringOf(const KRVString& text, int from, int to) {
  return substringOf(text.getText(), text.isEmpty(), text.isAbsent(), from, to);
}

// The part of a stored text, as substringOf(storedString(text)) without copying the whole text.
KRVString storedSubstring(std::string_view text, int from, int to) {
  // The empty flag is derived from the whole stored text, as storedString would do it; absent is
  // false because callers have already tested usability.
  return substringOf(text, text.empty(), false, from, to);
}

KRVRationalNumber numberOf(const KRVString& part) {
  // Anything but plain digits counts as 0 rather than as an error: "12-4" gives 0. The flags of
  // the part are kept beside the number.
  const RationalNumber n = onlyDigits(part.getText()) ? RationalNumber(part.getText()) : RationalNumber(0);
  return KRVRationalNumber(n, part.isAbsent(), part.isEmpty(), false, false);
}

}  // namespace

// Start and end share one routine; each call splits the text again and keeps only its own part.
KRVDate RuntimeController::getDateRangeStart(const RtInternalIdentifier& identifier) const {
  return dateRangePart(*this, getString(identifier), metaDaten->getFormatDefinition(identifier.getName()), true);
}

KRVDate RuntimeController::getDateRangeEnd(const RtInternalIdentifier& identifier) const {
  return dateRangePart(*this, getString(identifier), metaDaten->getFormatDefinition(identifier.getName()), false);
}

KRVDate RuntimeController::getDateRangeStart(const FieldKey& key) const {
  return dateRangePart(*this, getString(key), dataStore->getLayout().node(key.node).format, true);
}

KRVDate RuntimeController::getDateRangeEnd(const FieldKey& key) const {
  return dateRangePart(*this, getString(key), dataStore->getLayout().node(key.node).format, false);
}

// Gives the first, outermost index, and only for an instance with field state 0.
KRVRationalNumber RuntimeController::getRepetitionIndex(const RtInternalIdentifier& identifier) const {
  if (getFieldState(identifier, false) != 0 || identifier.getIndices().empty()) {
    return KRVRationalNumber::absentNumber();
  }
  return KRVRationalNumber(identifier.getIndices().front(), false, false, false, false);
}

KRVRationalNumber RuntimeController::getRepetitionIndex(const IterationState& state,
                                                        const FieldReference& reference) const {
  return getRepetitionIndex(resolveIdentifier(state, reference));
}

// Gives the last index after semantic indices were resolved. The field state is not asked, so an
// instance without value has an innermost index too. A last index of -5 after resolving gives an
// absent number.
KRVRationalNumber RuntimeController::getInnermostIndex(const RtInternalIdentifier& identifier) const {
  const RtInternalIdentifier resolved = dataStore->resolveSemanticIndex(identifier);
  if (resolved.getIndices().empty() || resolved.getIndices().back() == -5) {
    return KRVRationalNumber::absentNumber();
  }
  return KRVRationalNumber(resolved.getIndices().back(), false, false, false, false);
}

KRVRationalNumber RuntimeController::getInnermostIndex(const IterationState& state,
                                                       const FieldReference& reference) const {
  return getInnermostIndex(resolveIdentifier(state, reference));
}

// Counts characters, not bytes, and hands on the flags, so the length of an absent text differs
// from that of an empty one.
KRVRationalNumber RuntimeController::getLength(const RtInternalIdentifier& identifier) const {
  const KRVString text = getString(identifier);
  return KRVRationalNumber(utf8Length(text.getText()), text.isAbsent(), text.isEmpty(), false, false);
}

KRVRationalNumber RuntimeController::getLength(const IterationState& state, const FieldReference& reference) const {
  return getLength(resolveIdentifier(state, reference));
}

// Cuts from the store's view without copying the whole text. An unusable instance goes through the
// same routine with the absent string, so the result keeps the absent flag.
KRVString RuntimeController::getSubstring(const RtInternalIdentifier& identifier, int from, int to) const {
  if (!isUsable(identifier, false)) return substringOf(KRVString::absentString(), from, to);
  return storedSubstring(dataStore->getValue(identifier), from, to);
}

KRVRationalNumber RuntimeController::getNumberFromSubstring(const RtInternalIdentifier& identifier, int from,
                                                            int to) const {
  return numberOf(getSubstring(identifier, from, to));
}

KRVString RuntimeController::getSubstring(const FieldKey& key, int from, int to) const {
  if (!isUsable(key, false)) return substringOf(KRVString::absentString(), from, to);
  return storedSubstring(dataStore->getValue(key), from, to);
}

KRVRationalNumber RuntimeController::getNumberFromSubstring(const FieldKey& key, int from, int to) const {
  return numberOf(getSubstring(key, from, to));
}

// Taken from the controller's referenzZeit, not from the system clock. Only the date is kept:
// 14:30 becomes midnight of that day, whereas getReferenzZeit keeps the time.
KRVDate RuntimeController::today() const {
  return KRVDate(ptime(referenzZeit.date()), false, false);
}

KRVDate RuntimeController::getReferenzZeit() const { return KRVDate(referenzZeit, false, false); }

KRVDate RuntimeController::getMetaDatum() const {
  return KRVDate(ptime(metaDaten->getReferenzDatum()), false, false);
}

}  // namespace dravelrules_51_0

#include "runtime/checks/DarstellungsInformation.h"
#include "runtime/checks/formats/FormatDefinitionDatum.h"
#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/data/DataStore.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"
#include "runtime/values/PartialDate.h"

namespace dravelrules_51_0 {

namespace {

using boost::posix_time::ptime;

// Not-a-date-time carrying the flags of the text it came from.
KRVDate noDate(const KRVString& text) { return KRVDate(ptime(), text.isEmpty(), text.isAbsent()); }

bool onlyDigits(const std::string& text) {
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

}  // namespace

KRVString makeString(const std::string& text) { return KRVString(text, false, false); }

KRVString RuntimeController::getString(const RtInternalIdentifier& identifier) const {
  if (!isUsable(identifier, false)) {
    return KRVString::absentString();
  }
  std::string text(dataStore->getValue(identifier));
  return text.empty() ? KRVString::emptyString() : KRVString(std::move(text), false, false);
}

KRVString RuntimeController::getString(const IterationState& state, const FieldReference& reference) const {
  return getString(resolveIdentifier(state, reference));
}

KRVRationalNumber RuntimeController::getNumber(const RtInternalIdentifier& identifier) const {
  return KRVRationalNumber(getString(identifier), metaDaten->getFormatDefinition(identifier.getName()));
}

KRVRationalNumber RuntimeController::getNumber(const IterationState& state, const FieldReference& reference) const {
  return getNumber(resolveIdentifier(state, reference));
}

KRVRationalNumber RuntimeController::getStoredNumber(const RtInternalIdentifier& identifier) const {
  std::string text(dataStore->getValue(identifier));
  const KRVString value = text.empty() ? KRVString::emptyString() : KRVString(std::move(text), false, false);
  return KRVRationalNumber(value, metaDaten->getFormatDefinition(identifier.getName()));
}

KRVDate RuntimeController::getDate(const RtInternalIdentifier& identifier) const {
  const KRVString text = getString(identifier);
  const IFormatDefinition* definition = metaDaten->getFormatDefinition(identifier.getName());
  const auto* format = definition != nullptr && definition->getFormatTyp() == FORMAT_DATUM
                           ? dynamic_cast<const FormatDefinitionDatum*>(definition)
                           : nullptr;
  if (format == nullptr) {
    return KRVDate(ptime(), false, false);
  }
  if (text.isAbsent() || text.isEmpty()) {
    return noDate(text);
  }
  DatumMitMuster datum{text.getText(), format->getDatumFormat()};
  if (RtDateUtil::isPartUnknown(datum, DatumsTeil::jahr())) {
    return KRVDate::absentDate();
  }
  if (format->isTeilbekannt()) {
    RtDateUtil::completePartial(datum, DatumsGrenze::anfang());
  }
  return KRVDate(RtDateUtil::parseWithYear(std::move(datum), metaDaten->getVZJahr()), false, false);
}

KRVDate RuntimeController::getDate(const IterationState& state, const FieldReference& reference) const {
  return getDate(resolveIdentifier(state, reference));
}

namespace {

KRVDate dateRangePart(const RuntimeController& c, const RtInternalIdentifier& identifier, bool start) {
  const KRVString text = c.getString(identifier);
  if (!text.hasValue()) {
    return noDate(text);
  }
  const IMetaDataValidierung& meta = c.getMetaDaten();
  const auto* format = dynamic_cast<const FormatDefinitionDatumBereich*>(meta.getFormatDefinition(identifier.getName()));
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
  if (teile.size() <= teil) {
    return KRVDate(ptime(), false, false);
  }
  return KRVDate(RtDateUtil::parseToBoundary(teile[teil], DatumsGrenze::of(start), meta.getVZJahr()), false, false);
}

}  // namespace

KRVDate RuntimeController::getDateRangeStart(const RtInternalIdentifier& identifier) const {
  return dateRangePart(*this, identifier, true);
}

KRVDate RuntimeController::getDateRangeEnd(const RtInternalIdentifier& identifier) const {
  return dateRangePart(*this, identifier, false);
}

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

KRVRationalNumber RuntimeController::getLength(const RtInternalIdentifier& identifier) const {
  const KRVString text = getString(identifier);
  return KRVRationalNumber(utf8Length(text.getText()), text.isAbsent(), text.isEmpty(), false, false);
}

KRVRationalNumber RuntimeController::getLength(const IterationState& state, const FieldReference& reference) const {
  return getLength(resolveIdentifier(state, reference));
}

KRVString RuntimeController::getSubstring(const RtInternalIdentifier& identifier, int from, int to) const {
  const KRVString text = getString(identifier);
  const std::string& t = text.getText();
  if (t.empty() || from < 0 || to < from || utf8Length(t) < to) {
    return KRVString(std::string(), text.isEmpty(), text.isAbsent());
  }
  return KRVString(utf8Substring(t, static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from)),
                   text.isEmpty(), text.isAbsent());
}

KRVRationalNumber RuntimeController::getNumberFromSubstring(const RtInternalIdentifier& identifier, int from,
                                                            int to) const {
  const KRVString part = getSubstring(identifier, from, to);
  const RationalNumber n = onlyDigits(part.getText()) ? RationalNumber(part.getText()) : RationalNumber(0);
  return KRVRationalNumber(n, part.isAbsent(), part.isEmpty(), false, false);
}

KRVDate RuntimeController::today() const {
  return KRVDate(ptime(referenzZeit.date()), false, false);
}

KRVDate RuntimeController::getReferenzZeit() const { return KRVDate(referenzZeit, false, false); }

KRVDate RuntimeController::getMetaDatum() const {
  return KRVDate(ptime(metaDaten->getReferenzDatum()), false, false);
}

}  // namespace dravelrules_51_0

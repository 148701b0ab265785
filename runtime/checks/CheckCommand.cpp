/*
 * Runs the formal check over all values of the input data and fills the data store with those that
 * pass. Each value is matched to its layout node, checked for indices, length, characters and
 * format, converted to its internal form and accepted. Accepting either writes straight to the
 * store or, when storage order matters, collects entries that are sorted and stored after the
 * loop. Groups above accepted values are then marked as present, and names that could not be
 * placed are reported last. Errors go to the result only if the mode's rule kind allows it, but
 * rejection does not depend on that.
 */
#include "runtime/checks/CheckCommand.h"

#include <boost/any.hpp>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/checks/FeldWerteIteratorWrapper.h"
#include "runtime/checks/FormalValueChecks.h"
#include "runtime/checks/IFormaleFehlerConstants.h"
#include "runtime/checks/formats/FormalCheckContext.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/execution/LogGuards.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

const char* const kFormalePruefung = "formalePruefung";
// Stored value of a field exempt from the formal check and of a container
// that holds values.
const std::string kOhnePruefungWert = "X";

// Turns a check's optional error into the pass flag the callers chain on. False means the value
// failed, even when the mode keeps the error out of the result.
bool report(CheckCommand& command, IErgebnis& ergebnis, const IIdentifier& identifier,
            const std::optional<FormalValueChecks::FormalerFehler>& fehler) {
  if (!fehler) {
    return true;
  }
  if (fehler->mitTrace) {
    command.addFormalError(ergebnis, identifier, fehler->key, fehler->text);
  } else {
    command.addFormalErrorOhneTrace(ergebnis, identifier, fehler->key, fehler->text);
  }
  return false;
}

// The pointer form of any_cast yields null for a missing attribute as well as for one of another
// type, so both count as no enumeration.
bool isEnumeration(const IFormatDefinition& format) {
  const boost::any* feldtyp = format.getAttribut("Feldtyp");
  const auto* name = boost::any_cast<std::string>(feldtyp);
  return name != nullptr && *name == "Enumeration";
}

}  // namespace

// Sets no input data; setDaten has to be called on the store before checkFormal, which
// dereferences getDaten(). direct_ is computed from the store's layout, so dataStore_ must be
// declared before it. With regelart 1, for example, fehlerRegelnLaufen_ is false and values are
// still checked and stored.
CheckCommand::CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus, const IMetaDataValidierung& meta,
                           ILogger& logger)
    : logger_(logger),
      modus_(modus),
      darstellung_(meta.getDezimaltrenner(), modus_.darstellungsOptionen, meta.getVZJahr()),
      regeln_(regeln),
      meta_(&meta),
      dataStore_(&meta, &modus_, &darstellung_),
      legalChars_(meta.getZulaessigeZeichen(), meta.getZulaessigeZeichenfolgen()),
      fehlerRegelnLaufen_(modus_.regelart == 0 || modus_.regelart == 3),
      steuernummerDefinition_(modus_.steuernummerDefinition),
      // Index fields and renumbered first indices depend on the order values are stored in.
      direct_(!dataStore_.getLayout().hasIndexFields() && !dataStore_.getLayout().hasSectionLimits()) {}

CheckCommand::CheckCommand(IValidatorIntern* regeln, const IMetaDataValidierung& meta, ILogger& logger,
                           IDaten& daten)
    : CheckCommand(regeln, ValidierungsModus(), meta, logger) {
  dataStore_.setDaten(&daten);
}

std::string CheckCommand::getFormalFehlertext(int id) const { return getFormalErrorText(id); }

void CheckCommand::addFormalError(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& key,
                                  const std::string& text) {
  if (!fehlerRegelnLaufen_) {
    return;
  }
  const std::string feld = dataStore_.getDaten()->toText(identifier);
  // The log line shows the text with its "<fieldName>" placeholder; only the text for the result
  // has the field name filled in.
  if (wantsInfo(logger_)) {
    logger_.logInfo("Feld <" + feld + "> hat formalen Fehler " + key + ": " + text);
  }
  ergebnis.addFehler(kFormalePruefung, key, identifier, RtStringUtil::replaceAll(text, "<fieldName>", feld));
}

void CheckCommand::addFormalErrorOhneTrace(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& key,
                                           const std::string& text) {
  if (!fehlerRegelnLaufen_) {
    return;
  }
  const std::string feld = dataStore_.getDaten()->toText(identifier);
  ergebnis.addFehler(kFormalePruefung, key, identifier, RtStringUtil::replaceAll(text, "<fieldName>", feld));
}

bool CheckCommand::checkIndexCount(IErgebnis& ergebnis, const IIdentifier& identifier, std::size_t expected) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkIndexCount(identifier, expected));
}

bool CheckCommand::checkIndexLowerBounds(IErgebnis& ergebnis, const IIdentifier& identifier) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkIndexLowerBounds(identifier));
}

bool CheckCommand::checkIndexUpperBounds(IErgebnis& ergebnis, const IIdentifier& identifier,
                                         const MetaIndexListe& limits) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkIndexUpperBounds(identifier, limits));
}

// Looks the limit up by field name. The main loop does not come through here: checkFeldWert passes
// the limit its layout node already holds.
bool CheckCommand::checkUsb(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& feldName) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkUsb(identifier, meta_->getMaxIndex(feldName)));
}

// While enumerations are being converted, a value of an enumeration format skips the test for
// legal characters.
bool CheckCommand::isZeichensatzOk(const std::string& value, const IFormatDefinition* format) const {
  if (format != nullptr && darstellung_.isKonvertiereEnumerationen() && isEnumeration(*format)) {
    return true;
  }
  return legalChars_.test(value);
}

// Returns 1 when the text itself is rejected, 0 when there is no format to test against, and
// otherwise the format's own result. checkFeldWert drops the value on 1 and accepts it on any
// other result, counting the 2s.
int CheckCommand::checkValue(IErgebnis& ergebnis, const std::string& value, const IIdentifier& identifier,
                             const IFormatDefinition* format) {
  const bool zeichensatzOk = value.empty() || isZeichensatzOk(value, format);
  if (!report(*this, ergebnis, identifier, FormalValueChecks::checkText(value, zeichensatzOk))) {
    return 1;
  }
  if (format == nullptr) {
    return 0;
  }
  const FormalCheckContext context{value,        identifier, ergebnis, !fehlerRegelnLaufen_, darstellung_,
                                   steuernummerDefinition_, logger_,    *dataStore_.getDaten()};
  return format->check(context, *meta_);
}

void CheckCommand::checkFormal(IErgebnis& ergebnis) {
  if (wantsDebug(logger_)) {
    logger_.logDebug("Starte die formale Pruefung");
  }
  const std::int64_t start = logger_.startTimer();
  const IDaten& daten = *dataStore_.getDaten();
  const StoreLayout& layout = dataStore_.getLayout();
  // The runtime's own data know each value's node and hand out its text without a copy.
  const auto* own = dynamic_cast<const DatenImpl*>(&daten);
  // Values, their groups and the groups' "X".
  if (own != nullptr) {
    // With 100 values holding 900 bytes of text this reserves 208 entries and 1100 bytes.
    dataStore_.reserve(2 * own->size() + 8, own->textSize() + 2 * own->size());
  } else {
    dataStore_.reserve(256, 4096);
  }
  FeldWerteIteratorWrapper werte(&logger_.getLogger(), daten.createIterator());
  // Stays null when the data or their iterator are of another type; node and text are then fetched
  // through the general interface.
  const auto* flat = own != nullptr ? dynamic_cast<const DatenIteratorImpl*>(&werte.iterator()) : nullptr;
  for (; werte.isValid(); werte.advance()) {
    const IIdentifier& identifier = werte.current();
    int node = flat != nullptr ? flat->node() : -1;
    // A negative node means not resolved yet, so the layout is searched by name; if it is still
    // negative afterwards, the name is unknown.
    if (node < 0) node = layout.find(identifier.getName()).node;
    // Fetches the text only when called, so values recorded by name alone never cost a copy. On
    // the general path the view points into wert_ and holds only until the next call overwrites
    // it.
    const auto wert = [&]() -> std::string_view {
      if (flat != nullptr) return flat->wertView();
      wert_ = daten.getWert(identifier);
      return wert_;
    };
    if (node < 0 || !layout.isField(node)) {
      // A known group may carry a value of its own unless isNichtA12DV() is set; in that case it
      // is recorded by name like an unknown field and reported at the end.
      if (node >= 0 && !meta_->isNichtA12DV()) {
        addContainerValue(identifier, node, wert(), ergebnis);
      } else {
        dataStore_.addExternalIdentifierByName(identifier);
      }
      continue;
    }
    checkFeldWert(ergebnis, identifier, node, wert());
  }
  // Has to wait for the end of the loop, because marking groups and sorting need the complete set
  // of accepted keys.
  storeCheckedValues();
  dataStore_.registerFaultyIdentifiers();
  reportUnknownFields(ergebnis);
  if (wantsTrace(logger_)) {
    logger_.logDuration("Die formale Pruefung benoetigt ", start);
  }
}

void CheckCommand::checkFeldWert(IErgebnis& ergebnis, const IIdentifier& identifier, int node, std::string_view wert) {
  const StoreLayout::Node& feld = dataStore_.getLayout().node(node);
  const MetaIndexListe& limits = *feld.limits;
  // The chain stops at the first failure, so a value gets at most one index error. The count comes
  // first: the key built below relies on it matching the field's limits. A value failing here is
  // reported but, unlike one failing on length or content, not added to the external identifiers.
  if (!checkIndexCount(ergebnis, identifier, limits.size()) || !checkIndexLowerBounds(ergebnis, identifier) ||
      !checkIndexUpperBounds(ergebnis, identifier, limits) ||
      !report(*this, ergebnis, identifier, FormalValueChecks::checkUsb(identifier, feld.maxIndex))) {
    return;
  }
  if (wantsTrace(logger_)) {
    logger_.logTrace("Field == " + dataStore_.getDaten()->toText(identifier));
  }
  // The index count is the field's, which the layout fits into a key.
  const FieldKey key(node, identifier.getFirstIndex(), identifier.getIndices());
  const IFormatDefinition* format = feld.format;
  // Only the indices of such a field are checked. Its actual text is dropped and "X" stored in
  // both forms, so the store shows no more than that the field is present.
  if (feld.withoutCheck) {
    accept(key, kOhnePruefungWert, kOhnePruefungWert);
    return;
  }
  // Measured on the text as delivered, before line breaks are shortened: "a\r\nb" counts with its
  // '\r'.
  if (!report(*this, ergebnis, identifier,
              FormalValueChecks::checkLength(static_cast<std::size_t>(utf8Length(wert))))) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  // Only texts containing '\r' take the costlier path, where "a\r\nb" becomes "a\nb"; a lone '\r'
  // is kept.
  if (wert.find('\r') == std::string_view::npos) {
    value_.assign(wert);
  } else {
    value_ = RtStringUtil::replaceAll(std::string(wert), "\r\n", "\n");
  }
  const int result = checkValue(ergebnis, value_, identifier, format);
  if (result == 1) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  if (result == 2) {
    ++testIdZaehler_;
  }
  if (format != nullptr) {
    // internal_ is reused from value to value, so it is emptied before the conversion writes to
    // it.
    internal_.clear();
    format->convert(internal_, value_, darstellung_, false, steuernummerDefinition_);
  } else {
    internal_ = value_;
  }
  // accept returns true only for a new key in collecting mode. Just then is the index registered,
  // which storeCheckedValues later needs to translate first indices.
  if (accept(key, value_, internal_) && feld.maxIndex != -2) {
    dataStore_.getRepetitionIndexMapping().registerIndex(
        RtInternalIdentifier(std::string(feld.name), identifier.getIndices(), identifier.getFirstIndex()), internal_);
  }
}

// An empty text is tested last, so index errors of an empty container are still reported. It is
// not stored itself, but the group can still get its "X" from an accepted value below it.
void CheckCommand::addContainerValue(const IIdentifier& identifier, int node, std::string_view wert,
                                     IErgebnis& ergebnis) {
  const MetaIndexListe& limits = *dataStore_.getLayout().node(node).limits;
  if (!checkIndexCount(ergebnis, identifier, limits.size()) || !checkIndexLowerBounds(ergebnis, identifier) ||
      !checkIndexUpperBounds(ergebnis, identifier, limits) || wert.empty()) {
    return;
  }
  accept(FieldKey(node, identifier.getFirstIndex(), identifier.getIndices()), wert, wert);
}

// Direct mode stores at once and returns false, as there is no index mapping to prepare. Otherwise
// both texts are appended to one buffer and remembered by offset, because views would break when
// the buffer grows. Starting empty, input "1,5" and internal "1.5" give offsets 0 and 3, each with
// length 3.
bool CheckCommand::accept(const FieldKey& key, std::string_view input, std::string_view internal) {
  if (direct_) {
    dataStore_.storeValue(key, input, internal);
    return false;
  }
  // A key already accepted keeps its texts.
  if (!akzeptiertIndex_.insert(key).second) return false;
  const auto inputAt = static_cast<std::uint32_t>(akzeptiertText_.size());
  akzeptiertText_.append(input);
  const auto internalAt = static_cast<std::uint32_t>(akzeptiertText_.size());
  akzeptiertText_.append(internal);
  akzeptiert_.push_back(Akzeptiert{key, inputAt, static_cast<std::uint32_t>(input.size()), internalAt,
                                   static_cast<std::uint32_t>(internal.size())});
  return true;
}

// Gives every group above an accepted value an "X", unless it has a value already. For a field in
// group B inside group A, B is added first, then A; a later field in B finds B present and stops
// there.
void CheckCommand::markContainers() {
  if (meta_->isNichtA12DV()) {
    return;
  }
  const StoreLayout& layout = dataStore_.getLayout();
  const auto known = [&](const FieldKey& key) {
    return direct_ ? dataStore_.hasValue(key) : akzeptiertIndex_.contains(key);
  };
  // Groups added on the way are walked too; the walk up stops at the first group present.
  FieldKey previous;
  // Counts by index and reads the size anew each round, since accept can append to the list being
  // walked.
  for (std::size_t i = 0; i < (direct_ ? dataStore_.getStoredKeys().size() : akzeptiert_.size()); ++i) {
    FieldKey group = layout.parentGroup(direct_ ? dataStore_.getStoredKeys()[i] : akzeptiert_[i].key);
    // Siblings follow each other: their group is there already.
    if (group == previous) continue;
    previous = group;
    while (group.node >= 0 && !known(group)) {
      accept(group, kOhnePruefungWert, kOhnePruefungWert);
      group = layout.parentGroup(group);
    }
  }
}

void CheckCommand::storeCheckedValues() {
  // Must come before the sort, so that the added groups take their place in the order as well.
  markContainers();
  if (!direct_) {
    const StoreLayout& layout = dataStore_.getLayout();
    // In the order of RtInternalIdentifier: name length, index count, first index, indices, name.
    std::sort(akzeptiert_.begin(), akzeptiert_.end(), [&](const Akzeptiert& a, const Akzeptiert& b) {
      const std::string_view x = layout.node(a.key.node).name;
      const std::string_view y = layout.node(b.key.node).name;
      // Length decides before spelling, so "ZZ" comes before "AAA". Names of equal length are
      // compared only when all indices agree.
      if (x.size() != y.size()) return x.size() < y.size();
      if (a.key.levels != b.key.levels || a.key.first != b.key.first || a.key.index != b.key.index) {
        return lessWithinNode(a.key, b.key);
      }
      return x < y;
    });
    RepetitionIndexMapping& mapping = dataStore_.getRepetitionIndexMapping();
    for (const Akzeptiert& entry : akzeptiert_) {
      FieldKey key = entry.key;
      // Works on a copy of the key, whose first index is replaced by the internal one. The mapping
      // is complete by now, as all registrations happened in the loop over the values.
      key.first = mapping.toInternalIndex(
          RtInternalIdentifier(std::string(layout.node(key.node).name), key.indexVector(), key.first));
      dataStore_.storeValue(key, std::string_view(akzeptiertText_).substr(entry.input, entry.inputLength),
                            std::string_view(akzeptiertText_).substr(entry.internal, entry.internalLength));
    }
    // Emptied so that a further run on this object does not find old keys and discard its values
    // as duplicates.
    akzeptiert_.clear();
    akzeptiertIndex_.clear();
    akzeptiertText_.clear();
  }
  dataStore_.addDefaultIndexValues();
}

// The identifier is rebuilt with neutral indices, as the error concerns the name and not one
// occurrence: indices 3 and 2 with first index 5 become 0, 0 and 0. A first index of -2 is kept.
void CheckCommand::reportUnknownFields(IErgebnis& ergebnis) {
  for (const auto& [name, recorded] : dataStore_.getExternalIdentifiersByName()) {
    const RtExternalIdentifier unbekannt(name, std::vector<int>(recorded.getIndices().size(), 0),
                                         recorded.getFirstIndex() == -2 ? -2 : 0);
    addFormalError(ergebnis, unbekannt, IFormaleFehlerConstants::FELD_UNBEKANNT, getFormalFehlertext(80));
  }
}

}  // namespace dravelrules_51_0

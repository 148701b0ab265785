#include "runtime/formal/CheckCommand.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include <boost/any.hpp>

#include "runtime/checks/DefaultFehlerLookup.h"
#include "runtime/formal/DeferredEntryIdentifier.h"
#include "runtime/formal/FeldWerteIteratorWrapper.h"
#include "runtime/formal/FormalValueChecks.h"
#include "runtime/checks/IFormaleFehlerConstants.h"
#include "runtime/checks/formats/FormalCheckContext.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/IFormatDefinition.h"
#include "runtime/checks/formats/Utf8Text.h"
#include "runtime/data/DatenImpl.h"
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/data/LayoutNodeSource.h"
#include "runtime/data/StoreLayout.h"
#include "runtime/foundation/LogGuards.h"
#include "runtime/values/RtStringUtil.h"

namespace dravelrules_51_0 {

namespace {

const char* const kFormalePruefung = "formalePruefung";
// Stored value of a field exempt from the formal check and of a container
// that holds values.
const std::string kOhnePruefungWert = "X";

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

// The level count of the enclosing group of key (see StoreLayout::parentGroup).
std::int32_t groupLevels(const FieldKey& key) { return key.levels > 1 ? key.levels - 1 : key.levels; }

// Whether group is the enclosing group of key, parent the key's parent node.
bool isInGroup(const FieldKey& key, int parent, const FieldKey& group) {
  const std::int32_t levels = groupLevels(key);
  if (parent != group.node || key.first != group.first || levels != group.levels) return false;
  for (std::int32_t i = 0; i < levels; ++i) {
    if (key.index[static_cast<std::size_t>(i)] != group.index[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

std::span<const std::int32_t> limitsOf(const StoreLayout::ValueFacts& facts) {
  return {facts.limits.data(), static_cast<std::size_t>(facts.levels)};
}

// Per level count, the lowest index of each slot: 1 for a level, 0 beyond.
constexpr auto kLowestIndex = [] {
  std::array<std::array<std::int32_t, FieldKey::kMaxLevels>, FieldKey::kMaxLevels + 1> lowest{};
  for (std::size_t levels = 0; levels <= FieldKey::kMaxLevels; ++levels) {
    for (std::size_t i = 0; i < levels; ++i) lowest[levels][i] = 1;
  }
  return lowest;
}();

// indicesPass for a key of the field's level count, over all slots at once:
// beyond the levels both the key's indices and the limits hold 0.
// Four slots a step, each compare answering -1 (outside) or 0.
bool indicesInRange(const FieldKey& key, const StoreLayout::ValueFacts& facts) {
  using Slots = std::int32_t __attribute__((vector_size(16)));
  const std::array<std::int32_t, FieldKey::kMaxLevels>& lowest = kLowestIndex[static_cast<std::size_t>(key.levels)];
  const auto slots = [](const std::array<std::int32_t, FieldKey::kMaxLevels>& from, std::size_t at) {
    Slots four;
    std::memcpy(&four, from.data() + at, sizeof four);
    return four;
  };
  const Slots outside = (slots(key.index, 0) < slots(lowest, 0)) | (slots(key.index, 0) > slots(facts.limits, 0)) |
                        (slots(key.index, 4) < slots(lowest, 4)) | (slots(key.index, 4) > slots(facts.limits, 4));
  return (outside[0] | outside[1] | outside[2] | outside[3]) == 0;
}

bool isEnumeration(const IFormatDefinition& format) {
  const boost::any* feldtyp = format.getAttribut("Feldtyp");
  const auto* name = boost::any_cast<std::string>(feldtyp);
  return name != nullptr && *name == "Enumeration";
}

}  // namespace

CheckCommand::CheckCommand(IValidatorIntern* regeln, const ValidierungsModus& modus, const IMetaDataValidierung& meta,
                           ILogger& logger)
    : logger_(logger),
      modus_(modus),
      darstellung_(meta.getDezimaltrenner(), modus_.darstellungsOptionen, meta.getVZJahr()),
      regeln_(regeln),
      meta_(&meta),
      dataStore_(&meta, &modus_, &darstellung_),
      legalChars_(meta.getZulaessigeZeichen(), meta.getZulaessigeZeichenfolgen(), meta.getByteKlassen(),
                  meta.getZeichenKurzwege()),
      fehlerRegelnLaufen_(modus_.regelart == 0 || modus_.regelart == 3),
      steuernummerDefinition_(modus_.steuernummerDefinition),
      // Index fields and renumbered first indices depend on the order values are stored in.
      direct_(!dataStore_.getLayout().hasIndexFields() && !dataStore_.getLayout().hasSectionLimits()),
      run_([] { return std::make_unique<RunBuffers>(); }),
      accepted_(run_.get().accepted),
      acceptedTexts_(run_.get().acceptedTexts),
      acceptedText_(run_.get().acceptedText),
      order_(run_.get().order),
      readText_(run_.get().readText),
      value_(run_.get().value),
      internal_(run_.get().internal) {}

CheckCommand::~CheckCommand() {
  if (run_.get().oversized()) run_.discard();
}

void CheckCommand::RunBuffers::clear() {
  // An empty index has no slot to reset (the data store hands its empty one over).
  if (!accepted.empty()) accepted.clear();
  acceptedTexts.clear();
  acceptedText.clear();
  order.clear();
  readText.clear();
  value.clear();
  internal.clear();
}

bool CheckCommand::RunBuffers::oversized() const {
  constexpr std::size_t kKeptBytes = 1u << 20;
  return acceptedText.capacity() + readText.capacity() + value.capacity() + internal.capacity() > kKeptBytes ||
         acceptedTexts.capacity() > (1u << 14);
}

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
  const std::string field = dataStore_.getDaten()->toText(identifier);
  if (wantsInfo(logger_)) {
    logger_.logInfo("Feld <" + field + "> hat formalen Fehler " + key + ": " + text);
  }
  ergebnis.addFehler(kFormalePruefung, key, identifier, RtStringUtil::replaceAll(text, "<fieldName>", field));
}

void CheckCommand::addFormalErrorOhneTrace(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& key,
                                           const std::string& text) {
  if (!fehlerRegelnLaufen_) {
    return;
  }
  const std::string field = dataStore_.getDaten()->toText(identifier);
  ergebnis.addFehler(kFormalePruefung, key, identifier, RtStringUtil::replaceAll(text, "<fieldName>", field));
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

bool CheckCommand::checkUsb(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& feldName) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkUsb(identifier, meta_->getMaxIndex(feldName)));
}

bool CheckCommand::isZeichensatzOk(std::string_view value, const IFormatDefinition* format) const {
  if (format != nullptr && darstellung_.isKonvertiereEnumerationen() && isEnumeration(*format)) {
    return true;
  }
  return legalChars_.test(value);
}

const std::string& CheckCommand::valueText(std::string_view value, const std::string* valueString) {
  if (valueString != nullptr) return *valueString;
  value_.assign(value);
  return value_;
}

inline int CheckCommand::checkValue(IErgebnis& ergebnis, std::string_view value, const std::string* valueString,
                                    const IIdentifier& identifier, const IFormatDefinition* format, int length,
                                    bool charactersOk, bool plain) {
  if (!FormalValueChecks::textPasses(value, charactersOk) &&
      !reportText(ergebnis, identifier, value, valueString, charactersOk)) {
    return 1;
  }
  if (format == nullptr) {
    return 0;
  }
  const FormalCheckContext context{value,   identifier,  ergebnis, !fehlerRegelnLaufen_, darstellung_,
                                   steuernummerDefinition_, logger_, *dataStore_.getDaten(), length, plain,
                                   valueString, &value_};
  return format->check(context, *meta_);
}

int CheckCommand::checkValue(IErgebnis& ergebnis, const std::string& value, const IIdentifier& identifier,
                             const IFormatDefinition* format, int length) {
  return checkValue(ergebnis, value, &value, identifier, format, length,
                    value.empty() || isZeichensatzOk(value, format), false);
}

void CheckCommand::checkFormal(IErgebnis& ergebnis) {
  if (wantsDebug(logger_)) {
    logger_.logDebug("Starte die formale Pruefung");
  }
  const std::int64_t start = logger_.startTimer();
  // What a run before left staged (kept buffers, or this command run again).
  run_.get().clear();
  markText_ = {};
  const IDaten& daten = *dataStore_.getDaten();
  const StoreLayout& layout = dataStore_.getLayout();
  // Values, their groups and the groups' "X".
  accepted_.reserve(128);
  acceptedTexts_.reserve(128);
  acceptedText_.reserve(4096);
  accepted_.prefetch();
  // DatenImpl is final: its type alone tells, without the walk through the
  // bases that a cast failing on other data makes.
  const auto* own = typeid(daten) == typeid(DatenImpl) ? static_cast<const DatenImpl*>(&daten) : nullptr;
  if (own != nullptr && !logger_.getLogger().isTraceEnabled()) {
    // The runtime's own data hand over each value with its layout node
    // (found when it was added, if the data share the check's layout).
    // The entry itself gives the value's identity; its identifier is made
    // only for a report.
    const bool sameLayout = own->getLayout() == &layout;
    DeferredEntryIdentifier identifier(*own);
    // The trace level holds for the run: asked once, above.
    traceValues_ = false;
    const std::vector<std::uint32_t>& order = own->inIdentifierOrder();
    const std::span<const DatenImpl::Entry> entries = own->entries();
    for (const std::uint32_t position : order) {
      const DatenImpl::Entry& entry = entries[position];
      identifier.point(entry);
      const int node = sameLayout ? entry.node : layout.find(identifier.getName()).node;
      checkInputValue(ergebnis, identifier, node, entry.first, own->indicesOf(entry),
                      [&] { return own->valueOf(entry); });
    }
    traceValues_ = true;
  } else if (const auto* walk = dynamic_cast<const LayoutNodeSource*>(&daten);
             walk != nullptr && !logger_.getLogger().isTraceEnabled()) {
    // Data that know their values' nodes hand them over without an iterator.
    traceValues_ = false;
    LayoutNodeSource::VisitorOf visitor([&](const IIdentifier& identifier, int node, const std::string_view* held) {
      checkInputValue(ergebnis, identifier, node, identifier.getFirstIndex(), identifier.getIndices(),
                      [&]() -> std::string_view {
        if (held != nullptr) return *held;
        readText_ = daten.getWert(identifier);
        return readText_;
      });
    });
    walk->walkValues(layout, visitor);
    traceValues_ = true;
  } else {
    // The values of one name follow each other: its node is looked up once
    // (data that know it answer it for each value).
    // last: the layout's text of the name found last.
    std::string_view last;
    int node = -1;
    const auto* nodes = dynamic_cast<const LayoutNodeSource*>(&daten);
    FeldWerteIteratorWrapper values(&logger_.getLogger(), daten.createIterator());
    // The trace level holds for the run (as for the walk): without, asked once.
    traceValues_ = wantsTrace(logger_);
    for (; values.isValid(); values.advance()) {
      const IIdentifier& identifier = values.current();
      if (nodes != nullptr) {
        node = nodes->layoutNode(identifier, layout);
      } else if (last.empty() || identifier.getName() != last) {
        const StoreLayout::NameHit hit = layout.find(identifier.getName());
        node = hit.node;
        last = hit.kind == StoreLayout::NameKind::kNone ? std::string_view() : layout.text(hit.text);
      }
      checkInputValue(ergebnis, identifier, node, identifier.getFirstIndex(), identifier.getIndices(),
                      [&]() -> std::string_view {
        // Data that hold the walk's value in place hand it over uncopied (an
        // identifier without indices still goes to getWert, which may refuse it).
        std::string_view held;
        if (!identifier.getIndices().empty() && values.iterator().viewWert(held)) return held;
        readText_ = daten.getWert(identifier);
        return readText_;
      });
    }
    traceValues_ = true;
  }
  storeCheckedValues();
  dataStore_.registerFaultyIdentifiers();
  reportUnknownFields(ergebnis);
  if (wantsTrace(logger_)) {
    logger_.logDuration("Die formale Pruefung benoetigt ", start);
  }
}

// In the line of each value that passes.
[[gnu::always_inline]] inline bool CheckCommand::accept(const FieldKey& key, std::string_view input,
                                                        std::string_view internal) {
  // A key already accepted keeps its texts.
  if (!accepted_.insert(key).second) return false;
  const auto appended = [&](std::string_view text) {
    const DataStore::TextRef ref{static_cast<std::uint32_t>(acceptedText_.size()),
                                 static_cast<std::uint32_t>(text.size())};
    acceptedText_.append(text);
    return ref;
  };
  DataStore::StoredTexts texts;
  texts.input = appended(input);
  const bool sameView = internal.data() == input.data() && internal.size() == input.size();
  texts.internal = sameView || internal == input ? texts.input : appended(internal);
  acceptedTexts_.push_back(texts);
  return true;
}

template <class Text>
void CheckCommand::checkInputValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                                   std::span<const int> indices, const Text& text) {
  if (node < 0 || !dataStore_.getLayout().isField(node)) {
    if (node >= 0 && !meta_->isNichtA12DV()) {
      addContainerValue(ergebnis, identifier, node, first, indices, text());
    } else {
      dataStore_.addExternalIdentifierByName(identifier);
    }
    return;
  }
  checkFieldValue(ergebnis, identifier, node, first, indices, text());
}

void CheckCommand::checkFieldValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                                   std::span<const int> indices, std::string_view text) {
  // The node itself is read only for a report or a section limit.
  const StoreLayout::Node& field = dataStore_.getLayout().node(node);
  const StoreLayout::ValueFacts& facts = dataStore_.getLayout().facts(node);
  // A key of the field's index count, which the layout fits into a key, is
  // checked as it stands; the checks that report run only when one fails.
  const bool countFits = indices.size() == static_cast<std::size_t>(facts.levels);
  FieldKey key(node, first, indices.first(std::min(indices.size(), FieldKey::kMaxLevels)));
  const bool identityPasses =
      countFits && indicesInRange(key, facts) && FormalValueChecks::usbPasses(first, facts.maxIndex);
  if (!identityPasses) {
    if (!reportFieldIdentity(ergebnis, identifier, field, facts.maxIndex)) return;
    key = FieldKey(node, first, indices);
  }
  if (traceValues_ && wantsTrace(logger_)) traceField(identifier);
  const IFormatDefinition* format = facts.format;
  if (facts.withoutCheck) {
    acceptMark(key);
    return;
  }
  const bool plain = legalChars_.isPlain(text);
  // A value of allowed characters is counted in the same walk.
  const int legal = plain ? static_cast<int>(text.size()) : legalChars_.countIfLegal(text);
  const int length = legal >= 0 ? legal : utf8Length(text);
  if (!FormalValueChecks::lengthPasses(static_cast<std::size_t>(length)) && !reportLength(ergebnis, identifier, length)) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  // The length counted holds for the value checked when it has no "\r".
  // The value is checked where it lies; one with "\r" is rewritten into value_.
  int checkedLength = -1;
  std::string_view value = text;
  const std::string* valueString = nullptr;
  if (legal >= 0 || text.find('\r') == std::string_view::npos) {
    checkedLength = length;
  } else {
    value = withLineFeeds(text);
    valueString = &value_;
  }
  const int result = checkValue(ergebnis, value, valueString, identifier, format, checkedLength,
                                legal >= 0 || value.empty() || isZeichensatzOk(value, format), plain);
  if (result == 1) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  if (result == 2) {
    ++testIdZaehler_;
  }
  // Without a format, or with one that keeps it, the value is its own internal form.
  if (format != keptFormat_) {
    keptFormat_ = format;
    keptAnswer_ = format == nullptr || format->keepsValuesFromDisplay(darstellung_);
  }
  const bool kept = keptAnswer_;
  if (!kept) {
    internal_.clear();
    format->convert(internal_, valueText(value, valueString), darstellung_, false, steuernummerDefinition_);
  }
  const std::string_view internal = kept ? value : std::string_view(internal_);
  if (accept(key, value, internal) && facts.maxIndex != -2) {
    registerIndex(field, first, indices, kept ? valueText(value, valueString) : internal_);
  }
}

bool CheckCommand::reportFieldIdentity(IErgebnis& ergebnis, const IIdentifier& identifier,
                                       const StoreLayout::Node& field, int maxUsb) {
  return reportIndices(ergebnis, identifier, *field.limits) &&
         report(*this, ergebnis, identifier, FormalValueChecks::checkUsb(identifier, maxUsb));
}

bool CheckCommand::reportLength(IErgebnis& ergebnis, const IIdentifier& identifier, int length) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkLength(static_cast<std::size_t>(length)));
}

bool CheckCommand::reportText(IErgebnis& ergebnis, const IIdentifier& identifier, std::string_view value,
                              const std::string* valueString, bool charactersOk) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkText(valueText(value, valueString), charactersOk));
}

void CheckCommand::traceField(const IIdentifier& identifier) {
  logger_.logTrace("Field == " + dataStore_.getDaten()->toText(identifier));
}

std::string_view CheckCommand::withLineFeeds(std::string_view text) {
  value_ = RtStringUtil::replaceAll(std::string(text), "\r\n", "\n");
  return value_;
}

void CheckCommand::registerIndex(const StoreLayout::Node& field, int first, std::span<const int> indices,
                                 const std::string& internal) {
  dataStore_.getRepetitionIndexMapping().registerIndex(
      RtInternalIdentifier(std::string(field.name), std::vector<int>(indices.begin(), indices.end()), first), internal);
}

bool CheckCommand::reportIndices(IErgebnis& ergebnis, const IIdentifier& identifier, const MetaIndexListe& limits) {
  return checkIndexCount(ergebnis, identifier, limits.size()) && checkIndexLowerBounds(ergebnis, identifier) &&
         checkIndexUpperBounds(ergebnis, identifier, limits);
}

void CheckCommand::addContainerValue(IErgebnis& ergebnis, const IIdentifier& identifier, int node, int first,
                                     std::span<const int> indices, std::string_view text) {
  const StoreLayout& layout = dataStore_.getLayout();
  if ((!FormalValueChecks::indicesPass(indices, limitsOf(layout.facts(node))) &&
       !reportIndices(ergebnis, identifier, *layout.node(node).limits)) ||
      text.empty()) {
    return;
  }
  accept(FieldKey(node, first, indices), text, text);
}

std::pair<std::uint32_t, bool> CheckCommand::acceptMark(const FieldKey& key) {
  const auto found = accepted_.insert(key);
  if (!found.second) return found;
  if (markText_.length == 0) {
    markText_ = {static_cast<std::uint32_t>(acceptedText_.size()), static_cast<std::uint32_t>(kOhnePruefungWert.size())};
    acceptedText_.append(kOhnePruefungWert);
  }
  acceptedTexts_.push_back({markText_, markText_});
  return found;
}

void CheckCommand::markContainers(DataStore::KeyNotes* notes) {
  // Noted in a copy of the walk's own, which stays in registers.
  if (notes != nullptr) {
    *notes = markContainers<true>(*notes);
  } else {
    markContainers<false>(dataStore_.notesOfKeys());
  }
}

template <bool kNote>
DataStore::KeyNotes CheckCommand::markContainers(DataStore::KeyNotes notes) {
  const StoreLayout& layout = dataStore_.getLayout();
  const std::size_t values = accepted_.size();
  if (meta_->isNichtA12DV()) {
    if (!kNote) return notes;
    for (std::size_t i = 0; i < values; ++i) {
      const FieldKey& key = accepted_.key(static_cast<std::uint32_t>(i));
      notes.note(key, layout.facts(key.node));
    }
    return notes;
  }
  // The groups met, by a slot of their container, first and last index: the
  // values of a group mostly find it there without a lookup. The table
  // grows with the values (it is filled anew for each run).
  const unsigned slotBits = values > 256 ? 10 : values > 128 ? 8 : 7;
  std::array<std::uint32_t, std::size_t{1} << 10> added;
  std::fill_n(added.begin(), std::size_t{1} << slotBits, FieldKeyIndex::npos);
  const auto slotOf = [slotBits](int container, int first, std::int32_t levels, const FieldKey& key) {
    const auto last = static_cast<std::uint32_t>(levels > 0 ? key.index[static_cast<std::size_t>(levels - 1)] : 0);
    return (static_cast<std::uint32_t>(container) * 0x9E3779B1u ^ static_cast<std::uint32_t>(first) * 0x85EBCA77u ^
            last * 0xC2B2AE3Du) >> (32 - slotBits);
  };
  // The walk up stops at the first group present; a group added on the way
  // has its enclosing group present after the walk, so only the values
  // accepted before are walked from. A group found present takes its slot as well.
  for (std::size_t i = 0; i < values; ++i) {
    const FieldKey& key = accepted_.key(static_cast<std::uint32_t>(i));
    const StoreLayout::ValueFacts& facts = layout.facts(key.node);
    if (kNote) notes.note(key, facts);
    const int parent = facts.parent;
    if (parent < 0) continue;
    const std::uint32_t slot = slotOf(parent, key.first, groupLevels(key), key);
    if (added[slot] != FieldKeyIndex::npos && isInGroup(key, parent, accepted_.key(added[slot]))) continue;
    FieldKey group = layout.parentGroup(key);
    std::uint32_t at = slot;
    while (true) {
      const auto [position, isNew] = acceptMark(group);
      added[at] = position;
      if (!isNew) break;
      if (kNote) notes.note(group, layout.facts(group.node));
      layout.toParentGroup(group);
      if (group.node < 0) break;
      at = slotOf(group.node, group.first, group.levels, group);
      if (added[at] != FieldKeyIndex::npos && accepted_.key(added[at]) == group) break;
    }
  }
  return notes;
}

void CheckCommand::storeCheckedValues() {
  if (direct_) {
    // The keys are noted for the store in the walk that marks their groups.
    DataStore::KeyNotes notes = dataStore_.notesOfKeys();
    markContainers(&notes);
    dataStore_.storeValues(accepted_, acceptedTexts_, acceptedText_, notes);
  } else {
    markContainers(nullptr);
    const StoreLayout& layout = dataStore_.getLayout();
    order_.resize(accepted_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    // In the order of RtInternalIdentifier: name length, index count, first index, indices, name.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t p, std::uint32_t q) {
      const FieldKey& a = accepted_.key(p);
      const FieldKey& b = accepted_.key(q);
      const std::string_view x = layout.node(a.node).name;
      const std::string_view y = layout.node(b.node).name;
      if (x.size() != y.size()) return x.size() < y.size();
      if (a.levels != b.levels || a.first != b.first || a.index != b.index) {
        return lessWithinNode(a, b);
      }
      return x < y;
    });
    RepetitionIndexMapping& mapping = dataStore_.getRepetitionIndexMapping();
    const std::string_view texts(acceptedText_);
    for (const std::uint32_t position : order_) {
      FieldKey key = accepted_.key(position);
      const DataStore::StoredTexts& at = acceptedTexts_[position];
      key.first = mapping.toInternalIndex(
          RtInternalIdentifier(std::string(layout.node(key.node).name), key.indexVector(), key.first));
      dataStore_.storeValue(key, texts.substr(at.input.offset, at.input.length),
                            texts.substr(at.internal.offset, at.internal.length));
    }
  }
  // The staged tables are emptied when the next check starts.
  dataStore_.addDefaultIndexValues();
}

void CheckCommand::reportUnknownFields(IErgebnis& ergebnis) {
  for (const auto& [name, recorded] : dataStore_.getExternalIdentifiersByName()) {
    const RtExternalIdentifier unknown(name, std::vector<int>(recorded.getIndices().size(), 0),
                                         recorded.getFirstIndex() == -2 ? -2 : 0);
    addFormalError(ergebnis, unknown, IFormaleFehlerConstants::FELD_UNBEKANNT, getFormalFehlertext(80));
  }
}

}  // namespace dravelrules_51_0

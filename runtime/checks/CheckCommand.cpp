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
#include "runtime/data/IdentifierHelpers.h"
#include "runtime/execution/LogGuards.h"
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

bool isOhnePruefung(const IFormatDefinition& format) {
  if (format.getFormatTyp() != FORMAT_STRING) {
    return false;
  }
  const auto* text = dynamic_cast<const FormatDefinitionString*>(&format);
  return text != nullptr && text->isOhnePruefung();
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
      legalChars_(meta.getZulaessigeZeichen(), meta.getZulaessigeZeichenfolgen()),
      fehlerRegelnLaufen_(modus_.regelart == 0 || modus_.regelart == 3),
      steuernummerDefinition_(modus_.steuernummerDefinition) {}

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

bool CheckCommand::checkUsb(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& feldName) {
  return report(*this, ergebnis, identifier, FormalValueChecks::checkUsb(identifier, meta_->getMaxIndex(feldName)));
}

bool CheckCommand::isZeichensatzOk(const std::string& value, const IFormatDefinition* format) const {
  if (format != nullptr && darstellung_.isKonvertiereEnumerationen() && isEnumeration(*format)) {
    return true;
  }
  return legalChars_.test(value);
}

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
  AkzeptierteWerte akzeptiert;
  for (FeldWerteIteratorWrapper werte(&logger_.getLogger(), daten.createIterator()); werte.isValid();
       werte.advance()) {
    const IIdentifier& identifier = werte.current();
    const std::string& name = identifier.getName();
    if (!meta_->isFeld(name)) {
      if (meta_->isContainer(name) && !meta_->isNichtA12DV()) {
        addContainerValue(identifier, daten.getWert(identifier), ergebnis, akzeptiert);
      } else {
        dataStore_.addExternalIdentifierByName(identifier);
      }
      continue;
    }
    checkFeldWert(ergebnis, identifier, daten.getWert(identifier), akzeptiert);
  }
  storeCheckedValues(akzeptiert);
  dataStore_.registerFaultyIdentifiers();
  reportUnknownFields(ergebnis);
  if (wantsTrace(logger_)) {
    logger_.logDuration("Die formale Pruefung benoetigt ", start);
  }
}

void CheckCommand::checkFeldWert(IErgebnis& ergebnis, const IIdentifier& identifier, const std::string& wert,
                                 AkzeptierteWerte& akzeptiert) {
  const std::string feldName = meta_->getFeldName(identifier.getName());
  const MetaIndexListe& limits = meta_->getFeldMaxIndices(feldName);
  if (!checkIndexCount(ergebnis, identifier, limits.size()) || !checkIndexLowerBounds(ergebnis, identifier) ||
      !checkIndexUpperBounds(ergebnis, identifier, limits) || !checkUsb(ergebnis, identifier, feldName)) {
    return;
  }
  if (wantsTrace(logger_)) {
    logger_.logTrace("Field == " + dataStore_.getDaten()->toText(identifier));
  }
  RtInternalIdentifier intern(feldName, identifier.getIndices(), identifier.getFirstIndex());
  const IFormatDefinition* format = meta_->getFormatDefinition(feldName);
  if (format != nullptr && isOhnePruefung(*format)) {
    akzeptiert.emplace(std::move(intern), std::make_pair(kOhnePruefungWert, kOhnePruefungWert));
    return;
  }
  if (!report(*this, ergebnis, identifier,
              FormalValueChecks::checkLength(static_cast<std::size_t>(utf8Length(wert))))) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  std::string value = RtStringUtil::replaceAll(wert, "\r\n", "\n");
  const int result = checkValue(ergebnis, value, identifier, format);
  if (result == 1) {
    dataStore_.addExternalIdentifier(identifier);
    return;
  }
  if (result == 2) {
    ++testIdZaehler_;
  }
  std::string internal;
  if (format != nullptr) {
    format->convert(internal, value, darstellung_, false, steuernummerDefinition_);
  } else {
    internal = value;
  }
  const auto [entry, inserted] = akzeptiert.try_emplace(std::move(intern), std::move(value), std::move(internal));
  if (inserted && meta_->getMaxIndex(feldName) != -2) {
    dataStore_.getRepetitionIndexMapping().registerIndex(entry->first, entry->second.second);
  }
}

void CheckCommand::addContainerValue(const IIdentifier& identifier, const std::string& wert, IErgebnis& ergebnis,
                                     AkzeptierteWerte& akzeptiert) {
  const MetaIndexListe& limits = meta_->getContainerMaxIndices(identifier.getName());
  if (!checkIndexCount(ergebnis, identifier, limits.size()) || !checkIndexLowerBounds(ergebnis, identifier) ||
      !checkIndexUpperBounds(ergebnis, identifier, limits) || wert.empty()) {
    return;
  }
  akzeptiert.emplace(RtInternalIdentifier(identifier.getName(), identifier.getIndices(), identifier.getFirstIndex()),
                     std::make_pair(wert, wert));
}

void CheckCommand::markContainers(AkzeptierteWerte& akzeptiert) const {
  if (meta_->isNichtA12DV()) {
    return;
  }
  for (const auto& [identifier, werte] : akzeptiert) {
    std::optional<RtInternalIdentifier> parent = parentIdentifier(identifier, meta_->getPfadName(identifier.getName()));
    while (parent) {
      // try_emplace builds no entry for a parent that is already there
      const auto [entry, inserted] = akzeptiert.try_emplace(std::move(*parent), kOhnePruefungWert, kOhnePruefungWert);
      if (!inserted) {
        break;
      }
      parent = parentIdentifier(entry->first, entry->first.getName());
    }
  }
}

void CheckCommand::storeCheckedValues(AkzeptierteWerte& akzeptiert) {
  markContainers(akzeptiert);
  RepetitionIndexMapping& mapping = dataStore_.getRepetitionIndexMapping();
  // In order; each entry is taken out of the map, so its identifier is not copied.
  while (!akzeptiert.empty()) {
    auto entry = akzeptiert.extract(akzeptiert.begin());
    RtInternalIdentifier& intern = entry.key();
    intern.setFirstIndex(mapping.toInternalIndex(intern));
    dataStore_.storeValue(intern, entry.mapped().first, entry.mapped().second);
  }
  dataStore_.addDefaultIndexValues();
}

void CheckCommand::reportUnknownFields(IErgebnis& ergebnis) {
  for (const auto& [name, recorded] : dataStore_.getExternalIdentifiersByName()) {
    const RtExternalIdentifier unbekannt(name, std::vector<int>(recorded.getIndices().size(), 0),
                                         recorded.getFirstIndex() == -2 ? -2 : 0);
    addFormalError(ergebnis, unbekannt, IFormaleFehlerConstants::FELD_UNBEKANNT, getFormalFehlertext(80));
  }
}

}  // namespace dravelrules_51_0

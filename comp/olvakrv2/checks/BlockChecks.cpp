/*
 * Checks one data block against rules on its header, authentication, RABE data and inserted
 * fields, each check answering with kOk or a result code. CheckAuthentification reports through
 * the host's collector, while the others explain a failure in the log. CheckRabeDaten tests the
 * permissions first, then the block's ids, and last walks the reference ids field by field with
 * meta data lookups. The two format functions at the end serve it and depend on nothing but their
 * argument.
 */
#include "comp/olvakrv2/checks/BlockChecks.h"

#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "comp/olvakrv2/data/MetaAccess.h"
#include "util/CodePointText.h"
#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {
// A character's position is its value in the check sum of isRabeIdFormat, so the order matters.
// The letter l is left out, which makes 35 characters.
constexpr std::string_view kRabeAlphabet = "0123456789abcdefghijkmnopqrstuvwxyz";
constexpr std::size_t kRabeIdLength = 32;
constexpr std::size_t kUuidLength = 36;
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
}  // namespace

std::int32_t CheckNdhZusatzInfo::process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                                         iface::IResultCollector&) {
  for (const std::string& info : block.getZusatzInfos()) {
    if (info.size() >= 2 && info.compare(0, 2, "#!") == 0) {
      hostLog(kLogError,
              "In einem NutzdatenHeader beginnt der Inhalt eines Zusatz/Info-Elements mit der Zeichenfolge \"#!\".");
      return kUnreadable;
    }
  }
  return kOk;
}

std::int32_t CheckAuthentification::process(iface::IControlData& control, KRVDaten& block, const ProcessingContext&,
                                            iface::IResultCollector& collector) {
  // A value of nothing but white space counts as missing.
  const bool hasValue = !util::trim(block.getWert(field_)).empty();
  const iface::IHostTransferParameters* parameters = control.getTransferParameters();
  const bool authenticated = parameters != nullptr && parameters->isAuthenticated();
  int code = 0;
  // Sign-in and value must go together: both present or both absent is fine, and each mismatch has
  // its own code. Missing transfer parameters count as not authenticated.
  if (authenticated && !hasValue) code = kHostAuthenticatedWithoutValue;
  if (!authenticated && hasValue) code = kHostUnauthenticatedWithValue;
  if (code == 0) return kOk;
  collector.addHostError(block.getNutzdatenTicket(), code);
  return kErrorsFound;
}

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A meta lookup of the RABE check: failures become the given level-4 line.
struct MetaLookupFehler {
  const char* message;
};

template <class Query>
auto lookup(const char* message, const Query& query) {
  try {
    const auto* entity = query();
    // MetaLookupFehler does not derive from std::exception, so this throw passes the handler
    // below. Null and a failing query thus reach the caller as the same error. The message is kept
    // as a bare pointer and must outlive the throw, as a literal does.
    if (entity == nullptr) throw MetaLookupFehler{message};
    return entity;
  } catch (const std::exception&) {
    throw MetaLookupFehler{message};
  }
}

}  // namespace

bool CheckRabeDaten::isTestmerkerAllowed(const iface::IControlData& control) const {
  const iface::IHostTransferParameters* parameters = control.getTransferParameters();
  const std::string testmerker = parameters ? parameters->getTestmerker() : std::string();
  // An empty Testmerker is refused even when the list of allowed ones is empty; an empty list
  // admits any other. Entries must match as a whole: with "T1|T2", "T1" passes and "T" does not.
  if (testmerker.empty()) return false;
  if (allowedTestmerker_.empty()) return true;
  for (const std::string& allowed : util::utf8str::split(allowedTestmerker_, "|")) {
    if (allowed == testmerker) return true;
  }
  return false;
}

std::int32_t CheckRabeDaten::process(iface::IControlData& control, KRVDaten& block, const ProcessingContext&,
                                     iface::IResultCollector&) {
  const KRVRabeDaten& rabe = block.getRabeDaten();
  // Blocks without RABE data pass here, before any permission is looked at.
  if (rabe.isEmpty()) return kOk;
  if (!rabeAllowed_ || (testmerkerRestricted_ && !isTestmerkerAllowed(control))) {
    hostLog(kLogError,
            "Fuer diese Kombination von Datenart und Testmerker duerfen keine RABE-bezogenen Angaben gemacht werden");
    return kRabeNotAllowed;
  }
  // This also guarantees that meta_ is not null in checkReferenzIds, which dereferences it without
  // a test.
  if (meta_ == nullptr || !hasAnnotation(*meta_, "RABE_DV")) {
    hostLog(kLogError, "Fuer diese Datenart duerfen keine RABE-bezogenen Angaben gemacht werden");
    return kRabeNotAllowed;
  }
  const std::string ticket = quoted(block.getNutzdatenTicket());
  if (rabe.getRabeId().empty()) {
    LogLine(kLogDetail) << "RabeDaten: Nutzdatenblock " << ticket << " enthaelt RABE-bezogene Angaben, aber keine RabeId";
    return kRabeWithoutRabeId;
  }
  if (!isRabeIdFormat(rabe.getRabeId())) {
    LogLine(kLogDetail) << "RabeDaten: Ungueltig formatierte RabeId in Nutzdatenblock " << ticket;
    return kRabeIdMalformed;
  }
  const std::string& verifikationsId = rabe.getVerifikationsId();
  const char* reason = nullptr;
  // The limit counts bytes, and exactly 250 still pass. Bytes 33 to 126 are the visible ASCII
  // characters, so spaces and umlauts are refused. An empty VerifikationsId passes both tests.
  if (verifikationsId.size() > 250) {
    reason = " enthaelt zu viele Zeichen";
  } else if (std::any_of(verifikationsId.begin(), verifikationsId.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 33 || byte > 126;
             })) {
    reason = " enthaelt unerlaubte Zeichen";
  }
  if (reason != nullptr) {
    LogLine(kLogDetail) << "RabeDaten: VerifikationsId in Nutzdatenblock " << ticket << reason;
    return kVerifikationsIdInvalid;
  }
  try {
    return checkReferenzIds(block);
  } catch (const MetaLookupFehler& fehler) {
    hostLog(kLogError, fehler.message);
    return kInternalError;
  }
}

std::int32_t CheckRabeDaten::checkReferenzIds(const KRVDaten& block) const {
  const std::string ticket = quoted(block.getNutzdatenTicket());
  // Holds the forms whose container was found and permits reference ids, so each is looked up once
  // per block. A form that forbids them ends the check and need not be remembered.
  std::set<std::string> testedForms;
  std::set<std::string> seen;
  const std::unique_ptr<KRVRabeDatenIterator> it(block.getRabeDaten().createIterator());
  for (; it->hasNext(); it->next()) {
    const KRVIdentifier& field = it->getIdentifier();
    const std::string referenzId = it->getReferenzId();
    const std::string uuidError = uuidFormatError(referenzId);
    if (!uuidError.empty()) {
      LogLine(kLogDetail) << "RabeDaten: Nutzdatenblock " << ticket << ", ReferenzID von Feld "
                          << quoted(field.toPathText()) << " ist nicht im UUID-Format: " << uuidError;
      return kReferenzIdInvalid;
    }
    if (block.getWert(field).empty()) {
      LogLine(kLogDetail) << "RabeDaten: Nutzdatenblock " << ticket << ", fuer das Feld " << quoted(field.toPathText())
                          << " wurde eine ReferenzId aber kein Wert angegeben.";
      return kReferenzIdInvalid;
    }
    const std::string form = "/" + field.firstPathComponent();
    // A lone slash means that the field's path has no first step.
    if (form == "/") {
      hostLog(kLogError, "Name des Vordrucks konnte nicht bestimmt werden");
      return kInternalError;
    }
    const auto notAllowed = [&] {
      LogLine(kLogDetail) << "RabeDaten: Fuer das Feld " << quoted(field.getName())
                          << " darf keine ReferenzId angegeben werden.";
      return kReferenzIdNotAllowed;
    };
    if (testedForms.count(form) == 0) {
      const auto* container = lookup("Kann nicht auf Metacontainer zugreifen", [&] { return metaContainer(*meta_, form); });
      if (hasAnnotation(*container, "KEINE_RABE_NUTZDATEN_FELDER")) return notAllowed();
      testedForms.insert(form);
    }
    const auto* feld = lookup("Kann nicht auf Metafeld zugreifen", [&] { return metaFeld(*meta_, field.getName()); });
    if (hasAnnotation(*feld, "KEINE_RABE_NUTZDATEN_FELDER")) return notAllowed();
    // Compared in lower case, since uuidFormatError admits both cases and the same UUID may be
    // written either way. insert reports false for an id that is already there.
    if (!seen.insert(util::utf8str::toLower(referenzId)).second) {
      LogLine(kLogDetail) << "RabeDaten: Der Nutzdatenblock " << ticket << " enthaelt mehrfach vorkommende ReferenzIDs";
      return kReferenzIdDuplicate;
    }
  }
  return kOk;
}

std::int32_t CheckEingefuegtKennzeichen::process(iface::IControlData&, KRVDaten& block, const ProcessingContext&,
                                                 iface::IResultCollector&) {
  // The loop goes on after a hit so that every inserted field gets its log line.
  bool found = false;
  // The block's own iterator type: its calls are direct.
  for (KRVDatenIterator it = block.ownValues(); it.hasNext(); it.next()) {
    const KRVIdentifier& identifier = it.getIdentifier();
    const std::string& name = identifier.getName();
    try {
      const Mark mark = marks_.get(
          name,
          [this](const std::string& field) {
            // Without meta data the lookup gives kUnknownField, which leads to a warning and does
            // not fail the check.
            const dravelrules_51_0::IMetaFeld* feld = meta_ ? metaFeld(*meta_, field) : nullptr;
            if (feld == nullptr) return std::pair(Mark::kUnknownField, false);
            const std::string* text = metaTextOrNull(*feld, dravelrules_51_0::KEY_EingefuegtKennzeichen);
            return std::pair(text != nullptr && (*text == "J" || *text == "P") ? Mark::kInserted : Mark::kNone, true);
          },
          identifier.pooledName() != nullptr);
      if (mark == Mark::kUnknownField) {
        LogLine(kLogWarning) << "Unbekanntes Feld " << quoted(name)
                             << " - Meta-Informationen nicht gefunden, evtl. ist der XML-Datensatz nicht korrekt "
                                "aufgebaut.";
        continue;
      }
      if (mark == Mark::kInserted) {
        LogLine(kLogError) << "Nutzdaten enthalten das Feld " << quoted(name)
                           << " mit dem Eingefuegt-Kennzeichen \"J\" oder \"P\"";
        found = true;
      }
    } catch (const std::exception& e) {
      LogLine(kLogError) << "Unerwarteter Fehler beim Zugriff auf die Meta-Informationen zu " << quoted(name) << " : "
                         << e.what();
      // An exception ends the check at once, and its code takes precedence over inserted fields
      // already found.
      return kInternalError;
    }
  }
  return found ? kEingefuegtKennzeichen : kOk;
}

bool isRabeIdFormat(const std::string& rabeId) {
  if (rabeId.size() != kRabeIdLength || rabeId.compare(0, 2, "rc") != 0) return false;
  int day = 0;
  // The three characters after "rc" must be a number from 1 to 366. The conversion also takes a
  // sign, as in "+12", but the alphabet test below refuses it.
  if (!boost::conversion::try_lexical_convert(rabeId.substr(2, 3), day) || day < 1 || day > 366) return false;
  std::size_t sum = 0;
  for (std::size_t i = 0; i + 1 < rabeId.size(); ++i) {
    const std::size_t position = kRabeAlphabet.find(rabeId[i]);
    if (position == std::string_view::npos) return false;
    // Weights alternate between 4 and 9, and the last character, the check digit, is not summed.
    // For "rc001" followed by 26 zeros: r is 26 * 4 = 104, c is 12 * 9 = 108, 1 is 1 * 4 = 4. The
    // sum 216 modulo 35 is 6, so the last character must be "6".
    sum += position * (i % 2 == 0 ? 4 : 9);
  }
  return rabeId.back() == kRabeAlphabet[sum % kRabeAlphabet.size()];
}

std::string uuidFormatError(const std::string& text) {
  // An empty answer means that the format is right. The length must be tested first, because the
  // steps below read fixed positions.
  if (text.size() != kUuidLength) return "Falsche Laenge";
  for (const std::size_t hyphen : {8u, 13u, 18u, 23u}) {
    if (text[hyphen] != '-') return "Bindestriche \"-\" nicht richtig gesetzt";
  }
  // Position 14 opens the third group and position 19 the fourth.
  // "123e4567-e89b-42d3-a456-426614174000" has "4" and "a" there and passes.
  if (text[14] != '4') return "Falsche UUID-Version";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    if (kHexDigits.find(text[i]) == std::string_view::npos) return "Unerlaubte Zeichen";
  }
  if (std::string_view("89abAB").find(text[19]) == std::string_view::npos) return "Falsche Variant-Bits";
  return std::string();
}

}  // namespace olva::krv2

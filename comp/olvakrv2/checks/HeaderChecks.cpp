/*
 * Checks the receiver, the kind of return transmission and the return key against the processing
 * information, the host's settings and the host's own check objects. Refusals take two forms: a
 * code returned after a log line, or an error put into the collector under the block's ticket,
 * with kErrorsFound as the answer. The receiver check for declarations runs its own tests first
 * and only then hands over to the one for plain blocks. Apart from the receiver kind fixed at
 * construction, the steps keep nothing between calls.
 */
#include "comp/olvakrv2/checks/HeaderChecks.h"

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/Base64.h"
#include "util/CodePointText.h"
#include "util/Conversions.h"
#include "util/StringUtil.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {

constexpr const char* kIdNotL = "Als Empfaenger id im NutzdatenHeader ist der Wert 'L' (fuer Landeskuerzel) anzugeben";
constexpr const char* kInvalidKey =
    "Das Element <SchluesselRueckuebermittlung> enthaelt keinen gueltigen oeffentlichen Schluessel";

std::int32_t refuse(const char* message, std::int32_t code) {
  hostLog(kLogError, message);
  return code;
}

// Gives an empty id when the control data carry no transfer parameters, so that callers need no
// null test of their own.
std::string herstellerId(const iface::IControlData& control) {
  const iface::IHostTransferParameters* parameters = control.getTransferParameters();
  return parameters ? parameters->getHerstellerId() : std::string();
}

// The manufacturer ids for which "PK" passes, from the host settings.
bool isPkHersteller(const ProcessingContext& context, int hersteller) {
  std::string ids = kPkHerstellerDefault;
  if (const auto settings = iface::createHostObject<iface::kFactorySettings>(context.getHostHandle())) {
    std::string value;
    // The default gives way only when getText answers 0: a missing settings object or a failed
    // read leaves it in force.
    if (settings->getText(kPkHerstellerSetting, value) == 0) ids = value;
  }
  if (ids.empty()) return false;
  for (const std::string& id : util::utf8str::split(ids, "|")) {
    // Numbers are compared, not texts, and the trim allows blanks around the separator, as in "200
    // | 315".
    if (util::toIntOrDefault(util::trim(id), -1) == hersteller) return true;
  }
  return false;
}

}  // namespace

std::int32_t CheckEmpfaenger::process(iface::IControlData&, KRVDaten& block, const ProcessingContext& context,
                                      iface::IResultCollector&) {
  return checkEmpfaenger(util::trim(block.getEmpfaenger()), util::trim(block.getEmpfaengerId()),
                         context.getHostObject());
}

std::int32_t CheckEmpfaenger::checkEmpfaenger(const std::string& e, const std::string& id,
                                              const iface::IHostStNrDefinitionen* definitionen) const {
  switch (kind_) {
    case 'C':
      // The id is tested before the receiver, so a block with both wrong is refused with the
      // message about the id.
      if (id != "L") return refuse(kIdNotL, kEmpfaengerKindMismatch);
      if (e != "CS") return refuse("Als Empfaenger im NutzdatenHeader ist der Wert 'CS' anzugeben", kEmpfaengerKindMismatch);
      return kOk;
    case 'O':
      if (id != "L") return refuse(kIdNotL, kEmpfaengerKindMismatch);
      if (e != "OP") return refuse("Als Empfaenger im NutzdatenHeader ist der Wert 'OP' anzugeben", kEmpfaengerKindMismatch);
      return kOk;
    case 'F': {
      if (id != "F") {
        return refuse("Als Empfaenger id im NutzdatenHeader ist der Wert 'F' (fuer Finanzamtsnummer) anzugeben",
                      kEmpfaengerKindMismatch);
      }
      int bufa = 0;
      // The whole text has to convert: "9198" goes on to the host's lookup, "9198a" does not. The
      // order matters, since the lookup needs a filled bufa and definitions that are not null;
      // without definitions every number is refused.
      const bool known = boost::conversion::try_lexical_convert(e, bufa) && definitionen != nullptr &&
                         definitionen->isBufaNummer(bufa);
      if (!known) return refuse("Empfaenger im NutzdatenHeader enthaelt ungueltige Bundesfinanzamtnummer", kInvalidBufaEmpfaenger);
      return kOk;
    }
    case 'L':
      if (id != "L") return refuse(kIdNotL, kEmpfaengerKindMismatch);
      if (definitionen == nullptr || !definitionen->isLandeskuerzel(e)) {
        return refuse("Der Empfaenger im NutzdatenHeader enthaelt ein ungueltiges Landeskuerzel", kInvalidLandEmpfaenger);
      }
      return kOk;
    case 'X':
      hostLog(kLogDetail, "Die Pruefung des Elements <Empfaenger> in den Nutzdaten ist deaktiviert");
      return kOk;
    default:
      // The kind comes from the processing information, not from the block, so an unknown one is
      // logged as a warning and does not stop the block.
      hostLog(kLogWarning, "Interner Fehler: Unbekannter Empfaengertyp im NutzdatenHeader erwartet");
      return kOk;
  }
}

std::int32_t CheckErklEmpfaenger::process(iface::IControlData& control, KRVErklDaten& erklaerung,
                                          const ProcessingContext& context, iface::IResultCollector& collector) {
  const std::string e = util::trim(erklaerung.getEmpfaenger());
  const std::string id = util::trim(erklaerung.getEmpfaengerId());
  std::int32_t result = kOk;
  if (e.empty() || id == "L") {
    // An id "L" is reported with the same code as an empty receiver. The step does not return yet,
    // so that the tax number test can add its own error.
    collector.addHostError(erklaerung.getNutzdatenTicket(), kHostEmpfaengerMissing);
    result = kErrorsFound;
  }
  const std::string nr = util::trim(erklaerung.getStNr());
  // The first four characters of the tax number are compared with the whole receiver: for
  // "9198011310010" the receiver "9198" fits, "919" does not. An empty receiver fails here too and
  // so gets both errors.
  if (erklaerung.getOrdNrArt() == "S" && id == "F" && (nr.size() < 4 || nr.compare(0, 4, e) != 0)) {
    collector.addHostError(erklaerung.getNutzdatenTicket(), kHostStNrNotEmpfaenger);
    return kErrorsFound;
  }
  // Errors collected so far end the step before the general check could answer with a code of its
  // own.
  if (result != kOk) return result;
  return empfaenger_.process(control, erklaerung, context, collector);
}

std::int32_t CheckRueckuebermittlungE::process(iface::IControlData& control, KRVErklDaten& erklaerung,
                                               const ProcessingContext& context, iface::IResultCollector& collector) {
  const std::string& art = erklaerung.getArtRueckuebermittlung();
  // Bescheid "1" demands exactly "INTERNET", any other value demands an empty kind.
  const bool fits = erklaerung.getBescheid() == "1" ? art == "INTERNET" : art.empty();
  if (fits) return kOk;
  // The exemption holds whatever Bescheid says, and the settings are read only when the kind is
  // "PK".
  if (art == "PK" && isPkHersteller(context, util::toIntOrDefault(herstellerId(control), -1))) return kOk;
  hostLog(kLogError,
          "Falls eine Bescheidabholung gewünscht ist, darf das Element <ArtRueckuebermittlung> nur den Wert "
          "\"INTERNET\" enthalten, andernfalls darf es nicht angegeben werden");
  collector.addHostError(erklaerung.getNutzdatenTicket(), kHostArtRueckuebermittlung);
  return kErrorsFound;
}

std::int32_t CheckSchluesselRueckuebermittlungE::process(iface::IControlData& control, KRVErklDaten& erklaerung,
                                                         const ProcessingContext& context, iface::IResultCollector&) {
  if (erklaerung.getBescheid() == "2") return kOk;
  const std::string key = util::trim(erklaerung.getSchluesselRueckuebermittlung());
  if (key.empty()) return kOk;
  // The length decides how the key is read: from 6 characters on as a Base64 public key, below
  // that, as with "12345", as a manufacturer number.
  if (key.size() >= 6) {
    const auto checker = iface::createHostObject<iface::kFactoryKeyCheck>(context.getHostHandle());
    if (!checker) {
      hostLog(kLogWarning,
              "Das Element <SchluesselRueckuebermittlung> kann mit der vorliegenden Version des Olva-Kerns nicht "
              "geprueft werden");
      return refuse(kInvalidKey, kInvalidPublicKey);
    }
    std::string decoded;
    try {
      decoded = util::decodeBase64(key);
    } catch (const std::exception& e) {
      LogLine(kLogError) << "Die Daten im Element <SchluesselRueckuebermittlung> liegen nicht in einer gueltigen "
                            "Base64-Kodierung vor: "
                         << e.what();
      return kInvalidPublicKey;
    }
    // The host's result becomes the step's own: a value other than 0 is logged and returned
    // unchanged.
    const int result = checker->check(std::vector<unsigned char>(decoded.begin(), decoded.end()));
    if (result != 0) hostLog(kLogError, kInvalidKey);
    return result;
  }
  if (const auto hersteller = iface::createHostObject<iface::kFactoryHersteller>(context.getHostHandle())) {
    hersteller->set(key);
    // One object is used twice, first for the key, then, set anew, for the id from the transfer
    // parameters. Both have to pass check(4), otherwise control falls through to the refusal at
    // the end.
    if (hersteller->check(4)) {
      hersteller->set(herstellerId(control));
      if (hersteller->check(4)) return kOk;
    }
  } else {
    hostLog(kLogProgress, "Das Interface 'IHersteller' wird vom vorliegenden Olva-Kern nicht angeboten");
  }
  return refuse(kInvalidKey, kInvalidPublicKey);
}

}  // namespace olva::krv2

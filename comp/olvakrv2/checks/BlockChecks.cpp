#include "comp/olvakrv2/checks/BlockChecks.h"

#include <boost/lexical_cast.hpp>

#include "comp/olvakrv2/HostLogging.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/steps/ResultCodes.h"
#include "util/StringUtil.h"

namespace olva::krv2 {
namespace iface = plugin2::iface;

namespace {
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
  const bool hasValue = !util::trim(block.getWert(field_)).empty();
  const iface::IHostTransferParameters* parameters = control.getTransferParameters();
  const bool authenticated = parameters != nullptr && parameters->isAuthenticated();
  int code = 0;
  if (authenticated && !hasValue) code = kHostAuthenticatedWithoutValue;
  if (!authenticated && hasValue) code = kHostUnauthenticatedWithValue;
  if (code == 0) return kOk;
  collector.addHostError(block.getNutzdatenTicket(), code);
  return kErrorsFound;
}

bool isRabeIdFormat(const std::string& rabeId) {
  if (rabeId.size() != kRabeIdLength || rabeId.compare(0, 2, "rc") != 0) return false;
  int day = 0;
  if (!boost::conversion::try_lexical_convert(rabeId.substr(2, 3), day) || day < 1 || day > 366) return false;
  std::size_t sum = 0;
  for (std::size_t i = 0; i + 1 < rabeId.size(); ++i) {
    const std::size_t position = kRabeAlphabet.find(rabeId[i]);
    if (position == std::string_view::npos) return false;
    sum += position * (i % 2 == 0 ? 4 : 9);
  }
  return rabeId.back() == kRabeAlphabet[sum % kRabeAlphabet.size()];
}

std::string uuidFormatError(const std::string& text) {
  if (text.size() != kUuidLength) return "Falsche Laenge";
  for (const std::size_t hyphen : {8u, 13u, 18u, 23u}) {
    if (text[hyphen] != '-') return "Bindestriche \"-\" nicht richtig gesetzt";
  }
  if (text[14] != '4') return "Falsche UUID-Version";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) continue;
    if (kHexDigits.find(text[i]) == std::string_view::npos) return "Unerlaubte Zeichen";
  }
  if (std::string_view("89abAB").find(text[19]) == std::string_view::npos) return "Falsche Variant-Bits";
  return std::string();
}

}  // namespace olva::krv2

/*
 * Presents the host's tax number definitions through the interface the rules read. Objects
 * obtained from the host are copied into members and then deleted, so results do not depend on
 * their lifetime. The getters that return references hand out these members, which the next call
 * of the same getter overwrites, even though the methods are const. Without a host the checks
 * answer false and the getters give default or empty values.
 */
#include "comp/olvakrv2/adapters/DefdatenSteuernummerImpl.h"

#include <memory>

namespace olva::krv2 {

FormatierungImpl::FormatierungImpl(const plugin2::iface::IHostFormatierung& host)
    : stellenBezirk_(host.getStellenBezirk()),
      stellenFinanzamt_(host.getStellenFinanzamt()),
      stellenPruefziffer_(host.getStellenPruefziffer()),
      stellenUnterscheidung_(host.getStellenUnterscheidung()),
      text1_(host.getText1()),
      text2_(host.getText2()),
      text3_(host.getText3()),
      text4_(host.getText4()) {}

PruefziffernverfahrenDefinitionImpl::PruefziffernverfahrenDefinitionImpl(
    const plugin2::iface::IHostPruefziffernverfahren& host)
    : bezeichnung_(host.getBezeichnung()), faktoren_(host.getFaktoren()), summanden_(host.getSummanden()) {}

const dravelrules_51_0::IFormatierung& DefdatenSteuernummerImpl::getFormatierung(int32_t landesPrefix) const {
  // The host hands over ownership: the object is deleted on return, after its values were copied.
  const std::unique_ptr<plugin2::iface::IHostFormatierung> host(host_ ? host_->getFormatierung(landesPrefix)
                                                                      : nullptr);
  // A null from the host also ends in the default, so values of an earlier prefix never remain.
  formatierung_ = host ? FormatierungImpl(*host) : FormatierungImpl();
  return formatierung_;
}

bool DefdatenSteuernummerImpl::isGueltigeBundesfinanzamtsnummer(int32_t finanzamtsnummer) const {
  return host_ && host_->isBufaNummer(finanzamtsnummer);
}

const dravelrules_51_0::IPruefziffernverfahrenDefinition& DefdatenSteuernummerImpl::getPruefziffernverfahren(
    int32_t landesPrefix, int32_t finanzamtsnummer, int32_t bezirksnummer) const {
  // All three numbers select the procedure, yet one member holds the result: a caller comparing
  // two offices must copy the first before asking for the second.
  const std::unique_ptr<plugin2::iface::IHostPruefziffernverfahren> host(
      host_ ? host_->getPruefziffernverfahren(landesPrefix, finanzamtsnummer, bezirksnummer) : nullptr);
  verfahren_ = host ? PruefziffernverfahrenDefinitionImpl(*host) : PruefziffernverfahrenDefinitionImpl();
  return verfahren_;
}

// The text is replaced in either case, so nothing the caller passed in survives.
void DefdatenSteuernummerImpl::getLandeskuerzel(std::string& kuerzel, int32_t landesPrefix) const {
  kuerzel = host_ ? host_->getLandeskuerzel(landesPrefix) : std::string();
}

const std::vector<DefdatenSteuernummerImpl::Negativmuster>& DefdatenSteuernummerImpl::getNegativmuster(
    int32_t landesPrefix) const {
  negativmuster_ = host_ ? host_->getNummernliste(landesPrefix) : std::vector<Negativmuster>();
  return negativmuster_;
}

bool DefdatenSteuernummerImpl::isGueltigesLaenderkuerzel(const std::string& kuerzel) const {
  return host_ && host_->isLandeskuerzel(kuerzel);
}

bool DefdatenSteuernummerImpl::isGueltigeEWAzFinanzamtsnummer(int32_t nummer) const {
  return host_ && host_->isEWAzNummer(nummer);
}

}  // namespace olva::krv2

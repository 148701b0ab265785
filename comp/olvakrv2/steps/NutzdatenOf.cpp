/*
 * Gives steps typed access to a transfer's payload and logs a mismatch here, so callers need only
 * return their code.
 */
#include "comp/olvakrv2/steps/NutzdatenOf.h"

#include "comp/olvakrv2/HostLogging.h"

namespace olva::krv2 {

KRVNutzdatenListe* nutzdatenOf(const plugin2::iface::ITransferData& transfer) {
  auto* list = KRVNutzdatenListe::of(transfer.getNutzdaten());
  if (list == nullptr) hostLog(kLogError, "Inkonsistenter Zustand: Nutzdaten liegen nicht im erwarteten Format vor");
  return list;
}

}  // namespace olva::krv2

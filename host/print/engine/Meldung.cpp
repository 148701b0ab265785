/*
 * Asks the host for its logger on each call and drops the message when there is none.
 */
#include "host/print/engine/Meldung.h"

#include "host/iface/HostObjects.h"

namespace olva::print2::engine {

void melde(int stufe, const std::string& text) {
  using namespace plugin2::iface;
  if (const auto factory = findFactory<kFactoryLogger>()) {
    if (IHostLogger* logger = factory()) logger->log(stufe, text);
  }
}

}  // namespace olva::print2::engine

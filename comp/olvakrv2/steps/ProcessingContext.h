#pragma once

#include "host/iface/HostObjects.h"
#include "host/iface/StNrDefinitionen.h"

namespace olva::krv2 {

// What a request hands every step: the service's host handle and the host's
// tax-number definitions of the request.
class ProcessingContext {
 public:
  ProcessingContext(plugin2::iface::IHostHandle* host, const plugin2::iface::IHostStNrDefinitionen* definitionen)
      : host_(host), definitionen_(definitionen) {}

  plugin2::iface::IHostHandle* getHostHandle() const { return host_; }
  const plugin2::iface::IHostStNrDefinitionen* getHostObject() const { return definitionen_; }

 private:
  plugin2::iface::IHostHandle* host_;
  const plugin2::iface::IHostStNrDefinitionen* definitionen_;
};

}  // namespace olva::krv2

#pragma once

#include "host/iface/HostObjects.h"

namespace olva::krv2 {

// Common base of the plug-in's services over the host interface Service: it
// takes over the host handle given by the getter and destroys it.
template <class Service>
class BasePluginService : public Service {
 public:
  explicit BasePluginService(plugin2::iface::IHostHandle* host) : host_(host) {}
  BasePluginService(const BasePluginService&) = delete;
  BasePluginService& operator=(const BasePluginService&) = delete;
  ~BasePluginService() override {
    delete host_;
    host_ = nullptr;
  }

  const plugin2::iface::IHostHandle* getHost() const override { return host_; }
  plugin2::iface::IHostHandle* getHost() override { return host_; }

 private:
  plugin2::iface::IHostHandle* host_;
};

}  // namespace olva::krv2

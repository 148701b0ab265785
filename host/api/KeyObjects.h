#pragma once

#include <string>
#include <vector>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

// Accepts a key whose bytes start like a DER-encoded public key (a SEQUENCE).
class HostKeyCheck final : public plugin2::iface::IHostKeyCheck {
 public:
  static constexpr int kInvalidKey = 610001048;
  int check(const std::vector<unsigned char>& key) override;
};

// Manufacturer information. Check kind 4 accepts a manufacturer number:
// one to five digits.
class HostHersteller final : public plugin2::iface::IHersteller {
 public:
  static constexpr int kCheckHerstellerNummer = 4;
  void set(const std::string& text) override { text_ = text; }
  bool check(int kind) override;

 private:
  std::string text_;
};

}  // namespace olva::subhost

#pragma once

#include <string>

#include "host/iface/HostObjects.h"

namespace olva::subhost {

class HostFile final : public plugin2::iface::IHostFile {
 public:
  void setPath(const std::string& path) override { path_ = path; }
  const std::string& getPath() const override { return path_; }
  bool access(int mode) const override;
  // Creates a new empty file; false when it exists or cannot be created.
  bool create() override;
  int release(int flags) override;
  bool read(std::string& content) const override;

 private:
  std::string path_;
};

}  // namespace olva::subhost

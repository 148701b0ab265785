#include "host/api/HostFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace olva::subhost {

bool HostFile::access(int mode) const {
  if (path_.empty()) return false;
  if (mode == kExists) return ::access(path_.c_str(), F_OK) == 0;
  if (mode == kWritable) return ::access(path_.c_str(), W_OK) == 0;
  return false;
}

bool HostFile::create() {
  if (path_.empty()) return false;
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int HostFile::release(int /*flags*/) { return 0; }

bool HostFile::read(std::string& content) const {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace olva::subhost

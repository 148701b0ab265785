#include "host/api/HostFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "host/api/FileReading.h"
#include "host/api/SubstituteHost.h"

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

// Only a regular file of at most the largest transfer document's size: a
// device or a pipe could be read without end.
bool HostFile::read(std::string& content) const {
  FileRead read = readRegularFile(path_, SubstituteHost::instance().maxTransferBytes());
  if (read.status != ReadStatus::kOk) return false;
  content = std::move(read.content);
  return true;
}

}  // namespace olva::subhost

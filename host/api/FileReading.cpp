/*
 * Reads a whole file or standard input into memory under a byte limit, and words a failure in
 * German. Both readers first judge what the system tells about the file, then leave the bytes to
 * readAll, which counts for itself because a size can change or be unknown. A failed system call
 * or a refusal travels as a FileRead with its status, and describeReadFailure turns that status,
 * size and error number into a sentence.
 */
#include "host/api/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/api/SystemErrorText.h"

namespace olva::subhost {
namespace {

// ENOTDIR counts as missing: for a/b where a is a plain file, there can be no b.
ReadStatus statusOfOpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return ReadStatus::kMissing;
    case EACCES:
    case EPERM: return ReadStatus::kNoPermission;
    case EISDIR: return ReadStatus::kDirectory;
    default: return ReadStatus::kReadError;
  }
}

FileRead failed(ReadStatus status, int error = 0, std::uintmax_t size = 0) {
  FileRead read;
  read.status = status;
  read.systemError = error;
  read.size = size;
  return read;
}

// Refuses what is not a regular file of at most maxBytes bytes.
ReadStatus statusOf(const struct stat& info, std::uintmax_t maxBytes) {
  if (S_ISDIR(info.st_mode)) return ReadStatus::kDirectory;
  if (!S_ISREG(info.st_mode)) return ReadStatus::kNotRegular;
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return ReadStatus::kTooLarge;
  return ReadStatus::kOk;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same number twice, and by then it may belong to another file.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads to the end, refusing more than maxBytes bytes. A buffer of one byte
// more than expected tells a file that grew since; it grows up to one byte
// beyond the limit.
FileRead readAll(int fd, std::size_t expected, std::uintmax_t maxBytes) {
  FileRead read;
  read.content.resize(expected);
  std::size_t filled = 0;
  for (;;) {
    // Only a full buffer asks for more room; a read with a length of 0 would return 0 and look
    // like the end.
    if (filled == read.content.size()) {
      if (filled > maxBytes) return failed(ReadStatus::kTooLarge, 0, filled);
      // With a limit of 100 and 64 bytes read, the buffer grows to 101, not 128: 100 bytes
      // followed by the end pass, a 101st is refused. expected must be at least 1, since doubling
      // 0 gives no room.
      read.content.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * filled, maxBytes + 1)));
    }
    const ssize_t n = ::read(fd, read.content.data() + filled, read.content.size() - filled);
    if (n < 0) {
      // A signal came before any byte was read, so the same read is simply tried again.
      if (errno == EINTR) continue;
      return failed(ReadStatus::kReadError, errno);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  if (filled > maxBytes) return failed(ReadStatus::kTooLarge, 0, filled);
  // Drops the spare room: a file of 10 bytes was read into a buffer of 11.
  read.content.resize(filled);
  return read;
}

}  // namespace

FileRead readRegularFile(const std::string& path, std::uintmax_t maxBytes) {
  struct stat info {};
  // Tested by path first, so that a device or pipe is normally refused without being opened.
  if (::stat(path.c_str(), &info) != 0) return failed(statusOfOpenError(errno), errno);
  if (const ReadStatus status = statusOf(info, maxBytes); status != ReadStatus::kOk)
    return failed(status, 0, static_cast<std::uintmax_t>(info.st_size));

  // Non-blocking, so that a file replaced by a pipe since the test cannot
  // hold the program; the opened file is tested again.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return failed(statusOfOpenError(errno), errno);
  if (::fstat(fd.get(), &info) != 0) return failed(ReadStatus::kReadError, errno);
  if (const ReadStatus status = statusOf(info, maxBytes); status != ReadStatus::kOk)
    return failed(status, 0, static_cast<std::uintmax_t>(info.st_size));

  return readAll(fd.get(), static_cast<std::size_t>(info.st_size) + 1, maxBytes);
}

FileRead readStandardInput(std::uintmax_t maxBytes) {
  struct stat info {};
  if (::fstat(STDIN_FILENO, &info) != 0) return failed(ReadStatus::kReadError, errno);
  if (S_ISDIR(info.st_mode)) return failed(ReadStatus::kDirectory);
  // A file's size is known before reading; a pipe's only by reading.
  const bool regular = S_ISREG(info.st_mode);
  if (regular && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return failed(ReadStatus::kTooLarge, 0, static_cast<std::uintmax_t>(info.st_size));
  constexpr std::uintmax_t kFirstBuffer = 64 * 1024;
  const std::uintmax_t expected = regular ? static_cast<std::uintmax_t>(info.st_size) + 1 : kFirstBuffer;
  // For a pipe and a limit of 100 the first buffer is 101 bytes rather than 64 KiB, so one byte
  // over the limit is the most that is read.
  FileRead read = readAll(STDIN_FILENO, static_cast<std::size_t>(std::min(expected, maxBytes + 1)), maxBytes);
  // What readAll counted is only where it stopped, not the pipe's length; 0 makes
  // describeReadFailure leave the size out.
  if (read.status == ReadStatus::kTooLarge && !regular) read.size = 0;
  return read;
}

std::string describeReadFailure(const FileRead& read, const std::string& what, const std::string& path,
                                std::uintmax_t maxBytes) {
  const std::string subject = what + " '" + path + "'";
  switch (read.status) {
    case ReadStatus::kOk: return {};
    case ReadStatus::kMissing: return subject + " gibt es nicht";
    case ReadStatus::kNoPermission: return subject + " darf nicht gelesen werden (keine Berechtigung)";
    case ReadStatus::kDirectory: return subject + " ist ein Verzeichnis, keine Datei";
    case ReadStatus::kNotRegular:
      return subject +
             " ist keine gewöhnliche Datei (sondern ein Gerät, eine Pipe oder ein Socket) und wird nicht gelesen";
    case ReadStatus::kTooLarge:
      if (read.size == 0) return subject + " ist zu groß; erlaubt sind höchstens " + std::to_string(maxBytes) + " Bytes";
      return subject + " ist mit " + std::to_string(read.size) + " Bytes zu groß; erlaubt sind höchstens " +
             std::to_string(maxBytes) + " Bytes";
    case ReadStatus::kReadError: return subject + " kann nicht gelesen werden: " + systemErrorText(read.systemError);
  }
  // Reached only by a status outside the enumeration; each named one returns above.
  return {};
}

}  // namespace olva::subhost

/*
 * Keeps report files from colliding with the files behind standard output and standard error. It
 * compares file identity instead of path text, rewrites the one case that can be served and throws
 * for the others.
 */
#include "host/cli/StandardStreams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace olva::subhost {
namespace {

// Whether the path names the file open as the descriptor.
bool sharesFileWith(const std::string& path, int fd) {
  // stat follows symbolic links, so /dev/stdout leads to the file behind it. A path that does not
  // exist yet cannot be an open stream and gives false.
  struct stat named {}, open {};
  if (path.empty() || ::stat(path.c_str(), &named) != 0 || ::fstat(fd, &open) != 0) return false;
  // Inode numbers are unique only within one device, so both must match.
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// A character device (terminal, /dev/null) keeps no offset to write over.
bool clashes(const std::string& path, int fd) {
  struct stat open {};
  return sharesFileWith(path, fd) && ::fstat(fd, &open) == 0 && !S_ISCHR(open.st_mode);
}

const char* streamName(int fd) { return fd == STDOUT_FILENO ? "Standardausgabe" : "Standardfehlerausgabe"; }

}  // namespace

void routeStandardStreams(Options& options) {
  // Must come before the loop, which sees the new value through its reference and skips it.
  if (clashes(options.jsonReport, STDOUT_FILENO)) options.jsonReport = kStandardOutput;
  const struct {
    const char* option;
    const std::string& path;
  } outputs[] = {{"--json", options.jsonReport}, {"--output", options.output}};
  for (const auto& o : outputs) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      if (o.path == kStandardOutput || !clashes(o.path, fd)) continue;
      // The text ends without a full stop because main adds one.
      throw std::invalid_argument(std::string(o.option) + " " + o.path + " ist die Datei der " + streamName(fd) +
                                  ", in die schon der Textbericht oder die Meldungen gehen; geben Sie eine andere "
                                  "Datei an" +
                                  (o.option == std::string("--json") ? " oder --json - für die Standardausgabe" : ""));
    }
  }
}

}  // namespace olva::subhost

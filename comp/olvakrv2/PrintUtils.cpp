/*
 * Forms the output name of one print block. The ticket is checked only where it becomes part of a
 * path; as a buffer name it passes as it is. An empty result means the ticket was refused, which
 * is also logged.
 */
#include "comp/olvakrv2/PrintUtils.h"

#include <algorithm>

#include "comp/olvakrv2/HostLogging.h"
#include "util/StringUtil.h"
#include "util/file/FilePath.h"

namespace olva::krv2 {

bool PrintUtils::isFileNamePart(const std::string& ticket) {
  if (ticket.find("..") != std::string::npos) return false;
  return std::none_of(ticket.begin(), ticket.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
    // characters without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
  });
}

std::string PrintUtils::getOutputFileName(plugin2::iface::IHostHandle*, const std::string& outputPath,
                                          const std::string& ticket, bool bufferOutput, bool severalBlocks) {
  if (bufferOutput) return ticket.empty() ? std::string("Uebertragungsprotokoll") : ticket;
  const util::file::FilePath path(outputPath);
  if (!severalBlocks) return path.text();
  if (!isFileNamePart(ticket)) {
    hostLog(kLogError, "Das Nutzdatenticket kann nicht Teil eines Dateinamens sein");
    return std::string();
  }
  if (path.text().find("%t") != std::string::npos) {
    return util::file::FilePath(util::replaceAll(path.text(), "%t", ticket)).text();
  }
  std::string directory, stem, extension;
  path.splitParts(directory, stem, extension);
  // "out/druck.pdf" with ticket "42" becomes "out/druck_42.pdf".
  const std::string name = stem + "_" + ticket + extension;
  if (directory.empty()) return name;
  // A directory such as "/" already ends in the separator and must not get a second.
  if (directory.back() == util::file::FilePath::SEPARATOR) return directory + name;
  return directory + util::file::FilePath::SEPARATOR + name;
}

std::string PrintUtils::convertUtf8ToFileApiCodePage(const std::string& text) { return text; }

}  // namespace olva::krv2

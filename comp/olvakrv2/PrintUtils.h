#pragma once

#include <string>

#include "host/iface/HostObjects.h"

namespace olva::krv2 {

// Names of the PDF outputs of a print-out.
class PrintUtils {
 public:
  // The output of one block: into a buffer its ticket ("Uebertragungsprotokoll"
  // without one); to a single file the configured path; with several blocks
  // the path with every "%t" replaced by the ticket, or with "_" + ticket
  // added to the file name. A ticket that would leave its directory (a path
  // separator, "..", a control character) gives the empty text there.
  static std::string getOutputFileName(plugin2::iface::IHostHandle* host, const std::string& outputPath,
                                       const std::string& ticket, bool bufferOutput, bool severalBlocks);

  // The ticket in the code page of the file functions: UTF-8 on this
  // platform, so every ticket is representable and returned unchanged.
  static std::string convertUtf8ToFileApiCodePage(const std::string& text);

  // True when the ticket can be part of a file name.
  static bool isFileNamePart(const std::string& ticket);
};

}  // namespace olva::krv2

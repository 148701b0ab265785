#pragma once

#include <cstddef>
#include <string>

#include "host/iface/HostObjects.h"
#include "host/iface/StNrDefinitionen.h"
#include "host/iface/TransferData.h"
#include "host/print/ObjectFactory.h"
#include "host/print/PrintEngine.h"
#include "runtime/meta/IMetaDatenartVZApp.h"

namespace olva::krv2 {

// A print template: name, version and its plain size.
struct DruckvorlageInformation {
  std::string name;
  std::string version;
  std::size_t groesse = 0;
};

// Names of the PDF outputs of a print-out; the page description and the
// print driver.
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

  // The page description: the host setting's XML text, or the content of the
  // file it names, else the built-in template inflated. True when an
  // external one was taken or inflating succeeded.
  static bool getPageDescription(plugin2::iface::IHostHandle* host, const unsigned char* vorlage,
                                 std::size_t komprimiert, std::size_t groesse, std::string& seitenbeschreibung);
  static bool getPageDescription(plugin2::iface::IHostHandle* host, const unsigned char* vorlage,
                                 std::size_t komprimiert, const DruckvorlageInformation& information,
                                 std::string& seitenbeschreibung);

  // Prints every block (only the first with nurErster) through the engine;
  // the first non-zero engine result is returned, 610001001 for a transfer
  // without block list and for every failure inside a block's print.
  static int printNutzdaten(plugin2::iface::IHostHandle* host, plugin2::iface::ITransferData* context,
                            plugin2::iface::IPrintEngine* engine, print2::ObjectFactory& factory,
                            const plugin2::iface::IHostStNrDefinitionen* definitionen,
                            const plugin2::iface::ProcessingInfoList& processingInfo,
                            const std::string& seitenbeschreibung, const dravelrules_51_0::IMetaDatenartVZApp* meta,
                            bool nurErster, int extra);
};

// The key of the print-template setting in the host settings.
inline constexpr const char* kDruckvorlageEinstellung = "olva.print.druckvorlage";

// "name*version".
std::string makeDruckvorlageInformation(const std::string& name, const std::string& version);
std::string makeDruckvorlageInformation(const DruckvorlageInformation& information);

}  // namespace olva::krv2

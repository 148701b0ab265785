#pragma once

#include <string>
#include <vector>

#include "host/api/TransferData.h"

namespace olva::subhost {

struct Options {
  std::string plugin;
  std::string settingsFile;
  std::vector<std::string> assignments;  // "key=value"
  std::vector<std::string> transfers;    // transfer documents to check, in order
  std::string output;                    // file for the written blocks
  std::string jsonReport;                // file for the machine-readable report
  std::string pdfDirectory;              // folder for the PDF print-outs (empty: no print)
  std::vector<int> withheldFactories;
  bool printPreview = false;             // --vorschau: a preview print instead of a final one
  std::string printOperatingMode = "client";  // --betriebsmodus: "client" or "unbekannt"
  RequestOptions request;
  bool help = false;
};

// Settings the plug-in reads, set by options of the program.
inline constexpr const char* kSettingTestDatum = "test.datum";
inline constexpr const char* kSettingTraceLevel = "krv.trace.level";

// Throws std::invalid_argument with a message for the user. defaultPlugin is
// used when no --plugin is given (empty: --plugin is required).
Options parseOptions(int argc, char** argv, const std::string& defaultPlugin = "");

extern const char* const kUsage;

}  // namespace olva::subhost

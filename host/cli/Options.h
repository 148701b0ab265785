#pragma once

#include <string>
#include <vector>

#include "host/api/SettingKeys.h"
#include "host/api/TransferData.h"
#include "host/api/TransferFile.h"
#include "host/print/engine/HaruEngine.h"

namespace olva::subhost {

// "--json -" writes the report to standard output.
inline constexpr const char* kStandardOutput = "-";

// A setting given on the command line, and the option that gave it.
struct Assignment {
  std::string text;  // "key=value"
  std::string option;
};

struct Options {
  std::string plugin;
  std::string settingsFile;
  std::vector<Assignment> assignments;
  std::vector<std::string> transfers;    // transfer documents to check, in order; "-" standard input
  std::string output;                    // file for the enriched document
  std::string jsonReport;                // file for the machine-readable report; "-" standard output
  std::string pdfDirectory;              // folder for the PDF print-outs (empty: no print)
  std::vector<int> withheldFactories;
  RequestOptions request;
  print2::engine::HaruEngine::Einstellungen engine;
  bool verbose = false;  // show registrations and services
  bool help = false;
  bool version = false;
};

// Throws std::invalid_argument with a message for the user. defaultPlugin is
// used when no --plugin is given (empty: --plugin is required).
// "--name=value" is the same as "--name value"; every argument after "--"
// is a transfer document.
Options parseOptions(int argc, char** argv, const std::string& defaultPlugin = "");

// The help text, with every known setting.
std::string usage();

}  // namespace olva::subhost

#pragma once

#include <string>
#include <vector>

#include "host/api/SettingKeys.h"
#include "host/api/TransferData.h"
#include "host/print/engine/HaruEngine.h"

namespace olva::subhost {

// A setting given on the command line, and the option that gave it.
struct Assignment {
  std::string text;  // "key=value"
  std::string option;
};

struct Options {
  std::string plugin;
  std::string settingsFile;
  std::vector<Assignment> assignments;
  std::vector<std::string> transfers;    // transfer documents to check, in order
  std::string output;                    // file for the enriched document
  std::string jsonReport;                // file for the machine-readable report
  std::string pdfDirectory;              // folder for the PDF print-outs (empty: no print)
  std::vector<int> withheldFactories;
  RequestOptions request;
  print2::engine::HaruEngine::Einstellungen engine;
  bool verbose = false;  // show registrations and services
  bool help = false;
};

// Throws std::invalid_argument with a message for the user. defaultPlugin is
// used when no --plugin is given (empty: --plugin is required).
Options parseOptions(int argc, char** argv, const std::string& defaultPlugin = "");

// The help text, with every known setting.
std::string usage();

}  // namespace olva::subhost

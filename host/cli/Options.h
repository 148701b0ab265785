#pragma once

#include <string>
#include <vector>

#include "host/api/TransferData.h"

namespace olva::subhost {

struct Options {
  std::string plugin;
  std::string settingsFile;
  std::vector<std::string> assignments;  // "key=value"
  std::string transfer;                  // transfer document to check
  std::string output;                    // file for the written blocks
  std::vector<int> withheldFactories;
  RequestOptions request;
  bool help = false;
};

// Throws std::invalid_argument with a message for the user.
Options parseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace olva::subhost

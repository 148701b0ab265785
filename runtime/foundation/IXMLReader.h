#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/foundation/IRabeDaten.h"
#include "runtime/foundation/ISteuerungsInformation.h"

namespace dravelrules_51_0 {

// Where one read puts what it finds; none of the pointers is owned.
struct XMLReadTargets {
  ISteuerungsInformation* steuerungsInformation = nullptr;
  IDaten* daten = nullptr;
  // Not touched by the reader.
  std::map<std::string, std::string>* zusatzDaten = nullptr;
  // May be null.
  IDaten* aliasDaten = nullptr;
  // May be null.
  IRabeDaten* rabeDaten = nullptr;
};

// A structural problem of a payload; reading goes on.
struct XMLReadError {
  std::string code;
  std::string text;
};

class IXMLReader {
 public:
  virtual ~IXMLReader() = default;
  // Throws XMLException when the payload cannot be parsed.
  virtual void read(const std::string& nutzdaten, const XMLReadTargets& targets, ILogger* logger,
                    std::vector<XMLReadError>& errors) const = 0;
};

}  // namespace dravelrules_51_0

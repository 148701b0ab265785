#pragma once

#include <map>
#include <string>

#include "runtime/foundation/IDaten.h"
#include "runtime/foundation/ILogger.h"
#include "runtime/foundation/IRabeDaten.h"

namespace dravelrules_51_0 {

// The writing mode of one write.
class XMLWriterModus {
 public:
  virtual ~XMLWriterModus() = default;
  // Must be empty.
  std::string vorsatz;
  // Kept for callers; values from input are escaped whatever it says.
  bool escapeValues = true;
};

class IXMLWriter {
 public:
  virtual ~IXMLWriter() = default;
  // Writes the kXML payload of the values into out and returns out. Failures
  // are std::invalid_argument; out is then unchanged.
  virtual std::string& write(std::string& out, const IDaten& daten, const std::map<std::string, std::string>* zusatzDaten,
                             const IRabeDaten* rabeDaten, const XMLWriterModus& parameter, ILogger* logger) const = 0;
  // The payload as write gives it, appended to what out holds; failures
  // leave out as it was.
  virtual std::string& append(std::string& out, const IDaten& daten,
                              const std::map<std::string, std::string>* zusatzDaten, const IRabeDaten* rabeDaten,
                              const XMLWriterModus& parameter, ILogger* logger) const {
    std::string payload;
    write(payload, daten, zusatzDaten, rabeDaten, parameter, logger);
    return out.append(payload);
  }
};

}  // namespace dravelrules_51_0

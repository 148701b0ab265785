#pragma once

#include <string>
#include <vector>

#include "runtime/xml/IXMLReader.h"

namespace dravelrules_51_0 {

// Reads the kXML payload of one transfer block into field values keyed by
// element path and repetition indices. The settings never change.
class KXMLReader : public IXMLReader {
 public:
  KXMLReader(std::string datenart, std::string rootElementName, bool rootGroupLevelAsRoot, std::string rootGroupName,
             bool wrapInNutzdaten, bool readRabeDaten);
  KXMLReader(bool rootGroupLevelAsRoot, bool readRabeDaten);
  explicit KXMLReader(bool rootGroupLevelAsRoot);

  // An empty payload throws std::runtime_error; a parse failure XMLException.
  // A DOCTYPE, an external resource and elements nested deeper than 256
  // levels are refused as parse failures.
  void read(const std::string& nutzdaten, const XMLReadTargets& targets, ILogger* logger,
            std::vector<XMLReadError>& errors) const override;

 private:
  const std::string datenart_;
  const std::string rootElementName_;
  const bool rootGroupLevelAsRoot_;
  const std::string rootGroupName_;
  const bool wrapInNutzdaten_;
  const bool readRabeDaten_;
  const std::string systemId_;
};

// The debug form of an identifier: /[]/A[1]/B[2]/C[1] for /A/B/C with 1, 2, 1.
std::string kxmlDumpName(const IIdentifier& identifier);
// The debug dump of what a read stored.
std::string kxmlDump(const ISteuerungsInformation* steuerungsInformation, const IDaten* daten);

}  // namespace dravelrules_51_0

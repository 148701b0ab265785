#pragma once

// The cases of the W3C XML Conformance Test Suite as its catalogue lists
// them: the catalogue names one file per collection by an external entity
// and gives each collection its base folder.

#include <string>
#include <vector>

namespace krv_test {

struct ConformanceCase {
  std::string id;
  std::string type;     // valid, invalid, not-wf or error
  std::string version;  // empty: XML 1.0
  std::string edition;  // empty: every edition
  bool namespaces;      // false: for a parser without namespaces
  std::string file;     // absolute path
};

// The cases of the suite in the folder; throws when the catalogue cannot be read.
std::vector<ConformanceCase> readConformanceCatalogue(const std::string& folder);

// A case of XML 1.0 in its fifth edition.
bool isXml10FifthEdition(const ConformanceCase& c);

}  // namespace krv_test

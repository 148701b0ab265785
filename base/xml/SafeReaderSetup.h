#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace olva::base {

// What a reader of input reports besides the safe defaults.
struct SafeReaderOptions {
  bool namespaces = true;
  // Namespace declarations reported as attributes too.
  bool namespacePrefixes = false;
  // Source offsets calculated, for a progressive parse.
  bool sourceOffsets = false;
};

// Sets up a SAX2 reader of input: validation and schemas off (schema hints
// are never followed), no external DTD loaded, no default entity resolution,
// entity expansion limited through the security manager, which must outlive
// the reader's reads.
void configureSafeReader(xercesc::SAX2XMLReader& reader, xercesc::SecurityManager& securityManager,
                         const SafeReaderOptions& options);

}  // namespace olva::base

#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "runtime/xml/KeptXercesReader.h"

namespace dravelrules_51_0 {

// The SAX2 reader of one kXML read: validation, schemas, external DTDs and
// default entity resolution off, namespaces on, entity expansion limited,
// every DOCTYPE declaration and an XML declaration of another version than
// 1.0 refused (as RefusedKXMLInput). Each thread keeps one such reader,
// configured once, for its next reads while the parser library stays in the
// session it was made in; a read inside a read gets a reader of its own.
// Giving the reader back detaches every handler the read set.
class KXMLParserLease {
 public:
  KXMLParserLease();

  xercesc::SAX2XMLReader& get() const { return lease_.reader(); }
  // The reader is not kept (after an out-of-memory failure its state is unknown).
  void discard() { lease_.discard(); }

 private:
  KeptReaderLease lease_;
};

}  // namespace dravelrules_51_0

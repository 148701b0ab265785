#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "base/xml/KeptXercesReader.h"

namespace dravelrules_51_0 {

// The SAX2 reader of one kXML read: set up as a safe reader with namespaces,
// every DOCTYPE declaration and an XML declaration of another version than
// 1.0 refused (as RefusedKXMLInput). Each thread keeps one such reader,
// configured once, for its next reads while the parser library stays in the
// session it was made in, if the last read succeeded; a read inside a read
// gets a reader of its own. Giving the reader back detaches every handler
// the read set.
class KXMLParserLease {
 public:
  KXMLParserLease();

  xercesc::SAX2XMLReader& get() const { return lease_.reader(); }
  // The read ended as on a new reader: the reader may be kept.
  void readSucceeded() { lease_.readSucceeded(); }

 private:
  struct Kind;
  olva::base::KeptReaderLease<Kind> lease_;
};

}  // namespace dravelrules_51_0

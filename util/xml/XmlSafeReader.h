#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "base/xml/KeptXercesReader.h"

namespace olva::util::xml {

// A safe SAX2 reader for one read: set up as a safe reader (namespaces on or
// off) that calculates source offsets and reports namespace declarations as
// attributes too, and refuses every DOCTYPE declaration before anything of
// it is processed (as RefusedXmlInput, with the position when the content
// handler is an XmlReaderHandler). Each thread keeps one reader per
// namespace setting, configured once, for its next reads while the parser
// library stays in the session it was made in, if the last read succeeded; a
// read inside a read gets a reader of its own. Giving the reader back
// detaches every handler the read set.
template <bool namespaces>
class SafeReaderLease {
 public:
  SafeReaderLease();

  xercesc::SAX2XMLReader& get() const { return lease_.reader(); }
  // The read ended as on a new reader: the reader may be kept.
  void readSucceeded() { lease_.readSucceeded(); }
  // The reader is not kept, whatever follows.
  void discard() { lease_.discard(); }

 private:
  struct Kind;
  base::KeptReaderLease<Kind> lease_;
};

extern template class SafeReaderLease<true>;
extern template class SafeReaderLease<false>;

}  // namespace olva::util::xml

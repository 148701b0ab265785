#pragma once

#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "runtime/xml/KeptXercesReader.h"

namespace olva::util::xml {

// A safe SAX2 reader for one read: it loads no external DTD, resolves no
// default entities, limits entity expansion, calculates source offsets,
// reports namespace declarations as attributes too and refuses every DOCTYPE
// declaration before anything of it is processed (as RefusedXmlInput, with
// the position when the content handler is an XmlReaderHandler); validation
// and schemas are off. Each thread keeps one reader per namespace setting,
// configured once, for its next reads while the parser library stays
// in the session it was made in; a read inside a read gets a reader of its
// own. Giving the reader back detaches every handler the read set.
class SafeReaderLease {
 public:
  explicit SafeReaderLease(bool namespaces);

  xercesc::SAX2XMLReader& get() const { return lease_.reader(); }
  // The reader is not kept (after an out-of-memory failure its state is unknown).
  void discard() { lease_.discard(); }

 private:
  dravelrules_51_0::KeptReaderLease lease_;
};

}  // namespace olva::util::xml

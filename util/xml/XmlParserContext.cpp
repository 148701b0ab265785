#include "util/xml/XmlParserContext.h"

#include <stdexcept>

namespace olva::util::xml {

XmlParserContext::XmlParserContext() : transcoder_(createTranscoder("UTF-8")) {
  if (!transcoder_) throw std::runtime_error("Konnte Transcoder fuer \"UTF-8\" nicht initialisieren");
}

XmlParserContext::~XmlParserContext() {
  if (lease_ && scanStarted_) {
    // Releases the stream over the caller's bytes; a scan that never got
    // going has nothing to reset.
    try {
      lease_->get().parseReset(scanToken_);
    } catch (...) {
    }
  }
  lease_.reset();
  delete reader_;
}

void XmlParserContext::setReader(xercesc::SAX2XMLReader* reader) {
  lease_.reset();
  if (reader != reader_) delete reader_;
  reader_ = reader;
}

void XmlParserContext::leaseReader() {
  setReader(nullptr);
  lease_ = std::make_unique<SafeReaderLease>(true);
}

void XmlParserContext::discardLeasedReader() {
  if (lease_) lease_->discard();
}

}  // namespace olva::util::xml

#include "util/xml/XmlParserContext.h"

#include <stdexcept>

namespace olva::util::xml {

XmlParserContext::XmlParserContext() : transcoder_(createTranscoder("UTF-8")) {
  if (!transcoder_) throw std::runtime_error("Konnte Transcoder fuer \"UTF-8\" nicht initialisieren");
}

XmlParserContext::~XmlParserContext() { delete reader_; }

void XmlParserContext::setReader(xercesc::SAX2XMLReader* reader) {
  if (reader != reader_) delete reader_;
  reader_ = reader;
}

}  // namespace olva::util::xml

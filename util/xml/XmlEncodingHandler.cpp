#include "util/xml/XmlEncodingHandler.h"

#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util::xml {

XmlEncodingHandler::XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderHandle transcoder)
    : transcoder_(std::move(transcoder)), expectedEncoding_(std::move(expectedEncoding)) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const) {
  if (encoding == nullptr || *encoding == 0) return;
  declared_ = true;
  if (expectedEncoding_.empty()) return;
  encoding_ = transcodeToUtf8(encoding, *transcoder_);
  const auto normalized = [](const std::string& name) { return trim(utf8str::toLower(name)); };
  if (normalized(encoding_) != normalized(expectedEncoding_)) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + encoding_ + "\". Erwartetes Encoding ist \"" +
                                 expectedEncoding_ + "\"");
  }
}

}  // namespace olva::util::xml

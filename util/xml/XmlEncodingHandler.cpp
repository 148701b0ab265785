#include "util/xml/XmlEncodingHandler.h"

#include "util/StringUtil.h"
#include "util/Utf8Text.h"

namespace olva::util::xml {

void requireEncoding(const std::string& declared, const std::string& expected) {
  const auto normalized = [](const std::string& name) { return trim(utf8str::toLower(name)); };
  if (normalized(declared) != normalized(expected)) {
    throw WrongEncodingException("Falsches Encoding der XML-Daten: \"" + declared + "\". Erwartetes Encoding ist \"" +
                                 expected + "\"");
  }
}

XmlEncodingHandler::XmlEncodingHandler(std::string expectedEncoding, XmlTranscoderHandle transcoder)
    : transcoder_(std::move(transcoder)), expectedEncoding_(std::move(expectedEncoding)) {}

void XmlEncodingHandler::XMLDecl(const XMLCh* const, const XMLCh* const encoding, const XMLCh* const,
                                 const XMLCh* const) {
  if (encoding == nullptr || *encoding == 0) return;
  declared_ = true;
  if (expectedEncoding_.empty()) return;
  encoding_ = transcodeToUtf8(encoding, *transcoder_);
  requireEncoding(encoding_, expectedEncoding_);
}

}  // namespace olva::util::xml

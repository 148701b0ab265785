/*
 * Holds the state of one request and builds the enriched document from it. The setters record a
 * span into the original text, the blocks and the written output, while the original text stays as
 * it came. enrichedPieces cuts that text around the span, and enrichedDocument joins the pieces.
 */
#include "host/api/TransferData.h"

namespace olva::subhost {

plugin2::iface::IHostTransferParameters* ControlData::getTransferParameters() const { return &parameters_; }

plugin2::iface::IHostTransferHeader* ControlData::getTransferHeader() const { return &header_; }

TransferData::TransferData(std::string xml, RequestOptions options)
    : xml_(std::move(xml)), control_(std::move(options)) {}

void TransferData::setDatenTeil(std::size_t offset, std::size_t length) {
  datenTeilOffset_ = offset;
  datenTeilLength_ = length;
  hasDatenTeil_ = true;
}

void TransferData::setNutzdaten(std::unique_ptr<plugin2::iface::INutzdaten> nutzdaten) {
  nutzdaten_ = std::move(nutzdaten);
}

void TransferData::setXml(const std::string& xml) {
  writtenXml_ = xml;
  hasWrittenXml_ = true;
}

std::string TransferData::datenTeil() const {
  // Offset and length are not added up, as the sum could wrap around; the first test keeps the
  // subtraction from going below zero.
  if (datenTeilOffset_ > xml_.size() || datenTeilLength_ > xml_.size() - datenTeilOffset_) return {};
  return xml_.substr(datenTeilOffset_, datenTeilLength_);
}

std::array<std::string_view, 3> TransferData::enrichedPieces() const {
  if (!hasDatenTeil_ || datenTeilOffset_ > xml_.size() || datenTeilLength_ > xml_.size() - datenTeilOffset_) {
    return {std::string_view(), writtenXml_, std::string_view()};
  }
  const std::string_view xml(xml_);
  // Offset 10 and length 5 in 40 bytes give bytes 0 to 9, the written text and bytes 15 to 39.
  return {xml.substr(0, datenTeilOffset_), writtenXml_, xml.substr(datenTeilOffset_ + datenTeilLength_)};
}

std::string TransferData::enrichedDocument() const {
  const auto pieces = enrichedPieces();
  std::string document;
  document.reserve(pieces[0].size() + pieces[1].size() + pieces[2].size());
  for (const std::string_view piece : pieces) document.append(piece);
  return document;
}

}  // namespace olva::subhost

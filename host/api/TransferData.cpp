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
  if (datenTeilOffset_ > xml_.size() || datenTeilLength_ > xml_.size() - datenTeilOffset_) return {};
  return xml_.substr(datenTeilOffset_, datenTeilLength_);
}

std::string TransferData::enrichedDocument() const {
  if (!hasDatenTeil_ || datenTeilOffset_ > xml_.size() || datenTeilLength_ > xml_.size() - datenTeilOffset_) {
    return writtenXml_;
  }
  std::string document;
  document.reserve(xml_.size() - datenTeilLength_ + writtenXml_.size());
  document.append(xml_, 0, datenTeilOffset_).append(writtenXml_).append(xml_, datenTeilOffset_ + datenTeilLength_);
  return document;
}

}  // namespace olva::subhost

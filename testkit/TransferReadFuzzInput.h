#pragma once

// How a fuzz input drives the frame's reading of a transfer document: the
// first byte chooses the trace level (bit 0) and whether the reader passes on
// RABE data (bit 1), the rest is the document. Reading takes each payload
// from the events of the pass over the document; that must give exactly what
// copying each payload out and reading it on its own gives. Shared by the
// fuzz target and the test that replays the inputs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comp/olvakrv2/adapters/KrvLoggerAdapter.h"
#include "comp/olvakrv2/data/KRVErklDaten.h"
#include "comp/olvakrv2/io/ReadNutzdaten.h"
#include "host/api/SubstituteHost.h"
#include "host/api/TransferData.h"
#include "runtime/xml/KXMLReader.h"

namespace krv_fuzz {

// The kXML reader known only by its interface: reading then copies each
// payload out of the document and reads it on its own.
class PayloadCopyReader final : public dravelrules_51_0::IXMLReader {
 public:
  explicit PayloadCopyReader(const dravelrules_51_0::IXMLReader& reader) : reader_(reader) {}
  void read(const std::string& payload, const dravelrules_51_0::XMLReadTargets& targets, dravelrules_51_0::ILogger* logger,
            std::vector<dravelrules_51_0::XMLReadError>& errors) const override {
    reader_.read(payload, targets, logger, errors);
  }

 private:
  const dravelrules_51_0::IXMLReader& reader_;
};

// Everything reading gives: the code, the log, the data part and each block.
inline std::string readingOutcome(const std::string& document, const dravelrules_51_0::IXMLReader& reader) {
  using namespace olva;
  subhost::SubstituteHost& host = subhost::SubstituteHost::instance();
  subhost::HostHandle handle;
  subhost::TransferData transfer(document, subhost::RequestOptions{});
  host.log().startRecording();
  const std::int32_t code = krv2::readNutzdaten(&handle, transfer, &reader);
  std::string text = std::to_string(code) + "\n";
  for (const subhost::LoggedLine& line : host.log().takeRecording()) {
    text += std::to_string(line.level) + " " + line.text + "\n";
  }
  text += "DatenTeil " + transfer.datenTeil() + "\n";
  const auto* list = dynamic_cast<const krv2::KRVNutzdatenListe*>(transfer.getNutzdaten());
  for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
    const auto& block = dynamic_cast<const krv2::KRVKErklDaten&>(list->getNutzdatenblock(i));
    text += "Block " + block.getNutzdatenTicket() + "|" + block.getVersion() + "|" + block.getEmpfaenger() + "|" +
            block.getEmpfaengerId() + "|" + block.getProduktName() + "|" + block.getDatenVersion() + "|" +
            block.getArt() + "|" + block.getAnhaengeVersion() + "|" + block.getRabeDaten().getRabeId() + "|" +
            block.getRabeDaten().getVerifikationsId() + "\n";
    const std::unique_ptr<krv2::KRVDatenIterator> value(block.createIterator());
    for (; value->hasNext(); value->next()) {
      text += value->getIdentifier().toPathText() + "=" + value->getWert() + " [" +
              block.getPrivateKennnummer(value->getIdentifier()) + "|" +
              block.getRabeDaten().getReferenzId(value->getIdentifier()) + "]\n";
    }
  }
  return text;
}

// Empty when reading in one pass gives what reading each payload on its own
// gives; otherwise both outcomes.
inline std::string singlePassDifference(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  olva::subhost::SubstituteHost::instance().settings().set(olva::krv2::kTraceLevelSetting, data[0] & 1 ? "1" : "0");
  const dravelrules_51_0::KXMLReader reader("Q71", "", false, "", false, (data[0] & 2) != 0);
  const std::string document(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string singlePass = readingOutcome(document, reader);
  const std::string copied = readingOutcome(document, PayloadCopyReader(reader));
  return singlePass == copied ? std::string() : "one pass:\n" + singlePass + "\neach payload alone:\n" + copied;
}

}  // namespace krv_fuzz

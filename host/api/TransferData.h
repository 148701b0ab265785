#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "host/iface/TransferData.h"

namespace olva::subhost {

// What a request asks for; the substitute host fills it from its options.
struct RequestOptions {
  bool printRequested = false;
  int bufferOutput = 0;
  std::string outputPath;
  bool fullRun = true;
  bool hintRun = true;
  bool testCase = false;
  bool approvalRequired = true;
  bool vorschau = false;
  bool ohneDokumenttyp = false;
  std::string fusstext;
  bool validateWithoutReleaseDate = false;
  // Transfer parameters.
  std::string testmerker;
  bool authenticated = false;
  std::string herstellerId;
  std::string versandart;
  std::string uebermittlungszeitpunkt;
  std::string hashcode;
  std::string ausgabenamenTeil;
};

class TransferParameters final : public plugin2::iface::IHostTransferParameters {
 public:
  explicit TransferParameters(const RequestOptions& options) : options_(options) {}
  std::string getTestmerker() const override { return options_.testmerker; }
  bool isAuthenticated() const override { return options_.authenticated; }
  std::string getHerstellerId() const override { return options_.herstellerId; }
  std::string getVersandart() const override { return options_.versandart; }
  std::string getUebermittlungszeitpunkt() const override { return options_.uebermittlungszeitpunkt; }
  std::string getHashcode() const override { return options_.hashcode; }
  std::string getAusgabenamenTeil() const override { return options_.ausgabenamenTeil; }

 private:
  const RequestOptions& options_;
};

class TransferHeader final : public plugin2::iface::IHostTransferHeader {
 public:
  void setEmpfaenger(const std::string& empfaenger) override { empfaenger_ = empfaenger; }
  void setEmpfaengerId(const std::string& id) override { empfaengerId_ = id; }
  std::string getEmpfaenger() const override { return empfaenger_; }
  std::string getEmpfaengerId() const override { return empfaengerId_; }

 private:
  std::string empfaenger_;
  std::string empfaengerId_;
};

class ControlData final : public plugin2::iface::IControlData2 {
 public:
  explicit ControlData(RequestOptions&& options) : options_(std::move(options)), parameters_(options_) {}
  ControlData(const ControlData&) = delete;
  ControlData& operator=(const ControlData&) = delete;

  RequestOptions& options() { return options_; }

  bool isPrintRequested() const override { return options_.printRequested; }
  int getBufferOutput() const override { return options_.bufferOutput; }
  std::string getOutputPath() const override { return options_.outputPath; }
  bool isFullRun() const override { return options_.fullRun; }
  bool isHintRun() const override { return options_.hintRun; }
  bool isTestCase() const override { return options_.testCase; }
  bool isApprovalRequired() const override { return options_.approvalRequired; }
  bool isVorschau() const override { return options_.vorschau; }
  bool isOhneDokumenttyp() const override { return options_.ohneDokumenttyp; }
  std::string getFusstext() const override { return options_.fusstext; }
  plugin2::iface::IHostTransferParameters* getTransferParameters() const override;
  plugin2::iface::IHostTransferHeader* getTransferHeader() const override;
  bool isValidateWithoutReleaseDate() const override { return options_.validateWithoutReleaseDate; }

 private:
  RequestOptions options_;
  mutable TransferParameters parameters_;
  mutable TransferHeader header_;
};

// One request: the document, the data part found in it, the block list the
// plug-in read (owned here, replaced by a new read) and the written output.
class TransferData final : public plugin2::iface::ITransferData {
 public:
  TransferData(std::string xml, RequestOptions options);

  const std::string& getXml() const override { return xml_; }
  void setDatenTeil(std::size_t offset, std::size_t length) override;
  void setNutzdaten(std::unique_ptr<plugin2::iface::INutzdaten> nutzdaten) override;
  plugin2::iface::INutzdaten* getNutzdaten() const override { return nutzdaten_.get(); }
  void setXml(const std::string& xml) override;
  plugin2::iface::IControlData* getControlData() const override { return &control_; }

  ControlData& control() { return control_; }
  // The data part as set by the plug-in; empty until then, or when the span
  // lies outside the document.
  std::string datenTeil() const;
  bool hasWrittenXml() const { return hasWrittenXml_; }
  // The document with the content of its data part replaced by the written
  // blocks; the written blocks alone when no data part was set.
  std::string enrichedDocument() const;
  // The same in its pieces, in order, without a copy.
  std::array<std::string_view, 3> enrichedPieces() const;
  const std::string& writtenXml() const { return writtenXml_; }

 private:
  std::string xml_;
  std::size_t datenTeilOffset_ = 0;
  std::size_t datenTeilLength_ = 0;
  bool hasDatenTeil_ = false;
  std::unique_ptr<plugin2::iface::INutzdaten> nutzdaten_;
  std::string writtenXml_;
  bool hasWrittenXml_ = false;
  mutable ControlData control_;
};

}  // namespace olva::subhost

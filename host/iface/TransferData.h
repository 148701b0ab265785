#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "host/iface/Export.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// One block of a transfer as the host sees it; implemented by the plug-in.
class INutzdatenblock {
 public:
  virtual ~INutzdatenblock() = default;
  virtual const std::string& getNutzdatenTicket() const = 0;
};

// The block list of a transfer; implemented by the plug-in, owned by the
// transfer object once handed to it.
class INutzdaten {
 public:
  virtual ~INutzdaten() = default;
};

class IHostTransferParameters {
 public:
  virtual ~IHostTransferParameters() = default;
  virtual std::string getTestmerker() const = 0;
  virtual bool isAuthenticated() const = 0;
  virtual std::string getHerstellerId() const = 0;
  virtual std::string getVersandart() const = 0;
  virtual std::string getUebermittlungszeitpunkt() const = 0;
  virtual std::string getHashcode() const = 0;
  virtual std::string getAusgabenamenTeil() const = 0;
};

// The header of the transfer document that the host writes.
class IHostTransferHeader {
 public:
  virtual ~IHostTransferHeader() = default;
  virtual void setEmpfaenger(const std::string& empfaenger) = 0;
  virtual void setEmpfaengerId(const std::string& id) = 0;
  virtual std::string getEmpfaenger() const = 0;
  virtual std::string getEmpfaengerId() const = 0;
};

// Flags and values of one request.
class IControlData {
 public:
  virtual ~IControlData() = default;
  virtual bool isPrintRequested() const = 0;
  // Non-zero when the print-out goes into a buffer of the host, not to files.
  virtual int getBufferOutput() const = 0;
  virtual std::string getOutputPath() const = 0;
  virtual bool isFullRun() const = 0;
  virtual bool isHintRun() const = 0;
  virtual bool isTestCase() const = 0;
  virtual bool isApprovalRequired() const = 0;
  virtual bool isVorschau() const = 0;
  virtual bool isOhneDokumenttyp() const = 0;
  virtual std::string getFusstext() const = 0;
  virtual IHostTransferParameters* getTransferParameters() const = 0;
  virtual IHostTransferHeader* getTransferHeader() const = 0;
};

// Extension of the control data, reached by a cast.
class IControlData2 : public IControlData {
 public:
  // Processing flag OLVA_VALIDIERE_OHNE_FREIGABEDATUM.
  virtual bool isValidateWithoutReleaseDate() const = 0;
};

// One request: the document, the block list read from it and the output.
class ITransferData {
 public:
  virtual ~ITransferData() = default;
  virtual const std::string& getXml() const = 0;
  // The content of the data part, as offset and length within getXml().
  virtual void setDatenTeil(std::size_t offset, std::size_t length) = 0;
  // Takes the list over; a list handed over before is destroyed.
  virtual void setNutzdaten(std::unique_ptr<INutzdaten> nutzdaten) = 0;
  virtual INutzdaten* getNutzdaten() const = 0;
  virtual void setXml(const std::string& xml) = 0;
  virtual IControlData* getControlData() const = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop

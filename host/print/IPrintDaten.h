#pragma once

#include <memory>
#include <string>

#include "host/iface/PrintData.h"
#include "host/iface/StNrDefinitionen.h"
#include "host/iface/TransferData.h"

#pragma GCC visibility push(default)

namespace olva::plugin2::iface {

// The read-only view of the one block being printed, implemented by the
// plug-in and handed to the print engine, which passes it on to the plug-in's
// print classes. Field names are paths or unique names of the data kind.
class IPrintDaten {
 public:
  virtual ~IPrintDaten() = default;
  virtual std::string getWert(const IPrintIdentifier& identifier) const = 0;
  // A new iterator over all fields; the caller owns it.
  virtual IPrintDatenIterator* getDatenIterator() const = 0;
  virtual std::string getVollstaendigeKennung(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getKennzahl(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getFeldtyp(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getSachbereich(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getEnumerationText(const std::string& feldname, const std::string& schluessel) const = 0;
  virtual std::string getSonderdruck(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getFormat(const IPrintIdentifier& identifier) const = 0;
  virtual int getNachkommastellen(const IPrintIdentifier& identifier) const = 0;
  virtual std::string getRabeReferenzId(const IPrintIdentifier& identifier) const = 0;
  virtual bool getFlagA() const = 0;
  virtual bool getFlagB() const = 0;
  virtual bool istA12DV() const = 0;
  virtual bool hatRabeDaten() const = 0;
  virtual IControlData* getControlData() const = 0;
  virtual const IHostStNrDefinitionen* getDefinitionen() const = 0;
  virtual INutzdatenblock* getNutzdatenblock() const = 0;
  // An iterator from the field on, when the block holds it.
  virtual bool getDatenIteratorAb(const std::string& feldname, std::shared_ptr<IPrintDatenIterator>& iterator) const = 0;
  virtual bool hatFeld(const std::string& feldname) const = 0;
  virtual bool getPfadName(const std::string& feldname, std::string& pfad) const = 0;
  virtual int getNutzdatenblockIndex() const = 0;
  virtual int getAnzahlNutzdatenbloecke() const = 0;
  virtual std::string getAusgabedateiname() const = 0;
  virtual void setStatus(int status) = 0;
  virtual std::string getEindeutigenWert(const std::string& feldname) const = 0;
};

}  // namespace olva::plugin2::iface

#pragma GCC visibility pop

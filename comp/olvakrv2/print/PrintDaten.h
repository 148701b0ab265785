#pragma once

#include <map>
#include <memory>
#include <string>

#include "comp/olvakrv2/data/KRVDaten.h"
#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "host/print/IPrintDaten.h"
#include "host/print/PrintBase.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"

namespace olva::print2 {

// Aborts the host's print run.
class AbortPrintException : public PrintException {
 public:
  using PrintException::PrintException;
};

}  // namespace olva::print2

namespace olva::krv2 {

// The print engine's view of the one block being printed. Construction fills
// missing index values of repeated groups and renumbers their repetitions by
// the value of the group's index field; the block stays changed.
class PrintDaten : public plugin2::iface::IPrintDaten {
 public:
  // The meta data are the data kind's, reached through the validator; none
  // leaves the block as it is.
  PrintDaten(KRVDaten& block, int index, int anzahl, const dravelrules_51_0::IMetaDatenartVZApp* meta,
             plugin2::iface::IControlData* controlData, std::string ausgabedateiname,
             const plugin2::iface::IHostStNrDefinitionen* definitionen);

  std::string getWert(const plugin2::iface::IPrintIdentifier& identifier) const override;
  plugin2::iface::IPrintDatenIterator* getDatenIterator() const override;
  std::string getVollstaendigeKennung(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getKennzahl(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getFeldtyp(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getSachbereich(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getEnumerationText(const std::string& feldname, const std::string& schluessel) const override;
  std::string getSonderdruck(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getFormat(const plugin2::iface::IPrintIdentifier& identifier) const override;
  int getNachkommastellen(const plugin2::iface::IPrintIdentifier& identifier) const override;
  std::string getRabeReferenzId(const plugin2::iface::IPrintIdentifier& identifier) const override;
  bool getFlagA() const override { return false; }
  bool getFlagB() const override { return false; }
  bool istA12DV() const override;
  bool hatRabeDaten() const override;
  plugin2::iface::IControlData* getControlData() const override { return controlData_; }
  const plugin2::iface::IHostStNrDefinitionen* getDefinitionen() const override { return definitionen_; }
  plugin2::iface::INutzdatenblock* getNutzdatenblock() const override { return &block_; }
  bool getDatenIteratorAb(const std::string& feldname,
                          std::shared_ptr<plugin2::iface::IPrintDatenIterator>& iterator) const override;
  bool hatFeld(const std::string& feldname) const override;
  bool getPfadName(const std::string& feldname, std::string& pfad) const override;
  int getNutzdatenblockIndex() const override { return index_; }
  int getAnzahlNutzdatenbloecke() const override { return anzahl_; }
  std::string getAusgabedateiname() const override { return ausgabedateiname_; }
  void setStatus(int status) override { status_ = status; }
  std::string getEindeutigenWert(const std::string& feldname) const override;

  virtual std::string getIdentifierName(const plugin2::iface::IPrintIdentifier& identifier) const;

 private:
  // The field's meta data; logs when there are none.
  const dravelrules_51_0::IMetaFeld* metaFeld(const std::string& name) const;
  // The value of the index field that selects the field's Kennzahl entry.
  std::string sbKzIndexWert(const dravelrules_51_0::IMetaFeld& feld,
                            const plugin2::iface::IPrintIdentifier& identifier) const;
  // name with 1s: one per '/' on path-addressed data, else two; false when
  // that gives no index.
  bool identifierFromName(const std::string& feldname, KRVIdentifier& identifier) const;

  KRVDaten& block_;
  int index_;
  int anzahl_;
  const dravelrules_51_0::IMetaDatenartVZApp* meta_;
  plugin2::iface::IControlData* controlData_;
  const plugin2::iface::IHostStNrDefinitionen* definitionen_;
  std::string ausgabedateiname_;
  int status_ = 0;
};

}  // namespace olva::krv2

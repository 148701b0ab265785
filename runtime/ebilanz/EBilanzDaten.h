#pragma once

#include <memory>
#include <string>

#include "runtime/foundation/IDaten.h"
#include "runtime/ebilanz/EBilanzIdentifier.h"
#include "runtime/foundation/IErgebnis.h"

namespace dravelrules_51_0 {

// The host's values as the runtime reads them: generated names outward,
// host names towards the host. Neither the data nor the map is owned.
class EBilanzDaten : public IDaten {
 public:
  EBilanzDaten(const IDaten& host, EBilanzIdentifierMap& identifiers) : host_(host), identifiers_(identifiers) {}

  std::string getWert(const IIdentifier& identifier) const override;
  std::string toText(const IIdentifier& identifier) const override;
  IDatenIterator* createIterator() const override;
  // Throws std::runtime_error: the adapter is read-only.
  void addWert(const IIdentifier& identifier, const std::string& value) override;

  EBilanzIdentifierMap& getIdentifierMap() const { return identifiers_; }

 private:
  const IDaten& host_;
  EBilanzIdentifierMap& identifiers_;
};

class EBilanzDatenIterator : public IDatenIterator {
 public:
  // Takes ownership of the host's iterator.
  EBilanzDatenIterator(const EBilanzDaten& daten, IDatenIterator* host) : daten_(daten), host_(host) {}

  bool hasNext() const override { return host_->hasNext(); }
  void next() override { host_->next(); }
  const IIdentifier& getIdentifier() const override;
  std::string getWert() const override { return host_->getWert(); }

 private:
  const EBilanzDaten& daten_;
  std::unique_ptr<IDatenIterator> host_;
};

// Findings on generated names reach the host with its own names.
class EBilanzErgebnis : public IErgebnis {
 public:
  EBilanzErgebnis(IErgebnis& host, EBilanzIdentifierMap& identifiers) : host_(host), identifiers_(identifiers) {}

  void addInfo(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
               const std::string& meldung) override;
  void addHinweis(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                  const std::string& meldung) override;
  void addFehler(const std::string& regelPfad, const std::string& regelNummer, const IIdentifier& identifier,
                 const std::string& meldung) override;
  int getAnzahl() const override { return host_.getAnzahl(); }

 private:
  IErgebnis& host_;
  EBilanzIdentifierMap& identifiers_;
};

}  // namespace dravelrules_51_0

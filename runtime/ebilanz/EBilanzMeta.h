#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"

namespace dravelrules_51_0 {

class EBilanzMetaDatenartVZApp;

// A field of the generated meta data with its names in host form.
class EBilanzMetaFeld : public IMetaFeld {
 public:
  EBilanzMetaFeld(const IMetaFeld& wrapped, const EBilanzMetaDatenartVZApp& app);

  const std::set<std::string>& getAttributes() const override { return wrapped_.getAttributes(); }
  std::string getName() const override;
  // "Name", "UniqueName" and "PfadName" in host form; every other key forwarded.
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override {
    return wrapped_.getWertParams(key, parameter);
  }
  std::string getKennzahl(const std::vector<int>& indices, const std::string& indexFeldWert) const override {
    return wrapped_.getKennzahl(indices, indexFeldWert);
  }
  std::string getSachbereich(const std::vector<int>& indices, const std::string& indexFeldWert) const override {
    return wrapped_.getSachbereich(indices, indexFeldWert);
  }
  std::string convert(const std::string& value, const DarstellungsOptionen* optionen, bool toDisplay,
                      const IDefdatenSteuernummer* definition) const override {
    return wrapped_.convert(value, optionen, toDisplay, definition);
  }

 private:
  const IMetaFeld& wrapped_;
  const EBilanzMetaDatenartVZApp& app_;
  MetaWert name_;
  MetaWert uniqueName_;
  MetaWert pfadName_;
};

// A container of the generated meta data; its children, fields and names in host form.
class EBilanzMetaContainer : public IMetaContainer {
 public:
  EBilanzMetaContainer(const IMetaContainer& wrapped, const EBilanzMetaDatenartVZApp& app);

  const std::set<std::string>& getAttributes() const override { return wrapped_.getAttributes(); }
  std::string getName() const override;
  const MetaWert& getWert(const std::string& key) const override;
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override {
    return wrapped_.getWertParams(key, parameter);
  }

 private:
  const IMetaContainer& wrapped_;
  const EBilanzMetaDatenartVZApp& app_;
  MetaContainerListe kinder_;
  MetaFeldListe felder_;
  MetaFeldListe indexFelder_;
  MetaWert kinderWert_;
  MetaWert felderWert_;
  MetaWert indexFelderWert_;  // empty when the wrapped container has none
  MetaWert name_;
  MetaWert pfadName_;
};

// The generated meta data as the host sees them: names in host form. Made
// once by the validator and kept as long as it; the wrapped meta data are not owned.
class EBilanzMetaDatenartVZApp : public IMetaDatenartVZApp {
 public:
  explicit EBilanzMetaDatenartVZApp(const IMetaDatenartVZApp& wrapped);
  ~EBilanzMetaDatenartVZApp() override;
  EBilanzMetaDatenartVZApp(const EBilanzMetaDatenartVZApp&) = delete;
  EBilanzMetaDatenartVZApp& operator=(const EBilanzMetaDatenartVZApp&) = delete;

  const std::set<std::string>& getAttributes() const override { return wrapped_.getAttributes(); }
  std::string getName() const override { return wrapped_.getName(); }
  // "ContainerListe" gives the wrapped top-level containers.
  const MetaWert& getWert(const std::string& key) const override;
  // "MetaFeld", "MetaFeldEindeutig" and "MetaContainer" take one name in host
  // form and answer the wrapper, or a null pointer constant when nothing has the name.
  MetaWert getWertParams(const std::string& key, const MetaParameter& parameter) const override;

  // The one wrapper of a wrapped entity.
  const EBilanzMetaContainer* wrap(const IMetaContainer* container) const;
  const EBilanzMetaFeld* wrap(const IMetaFeld* feld) const;

 private:
  const IMetaDatenartVZApp& wrapped_;
  mutable std::map<const IMetaContainer*, std::unique_ptr<EBilanzMetaContainer>> container_;
  mutable std::map<const IMetaFeld*, std::unique_ptr<EBilanzMetaFeld>> felder_;
  MetaContainerListe topLevel_;
  MetaWert topLevelWert_;
};

}  // namespace dravelrules_51_0

/*
 * Implements the metadata interfaces with in-memory property maps, so that print tests can
 * describe fields and containers themselves. The template serves lookups by key, and the field,
 * container and data kind classes build on it. The data kind owns the other two by path and hands
 * out references, so it must outlive what is taken from it.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/meta/IMetaContainer.h"
#include "runtime/meta/IMetaDatenartVZApp.h"
#include "runtime/meta/IMetaFeld.h"
#include "runtime/meta/MetaKeys.h"

namespace olva::printtest {

// A property bag answering every key; absent keys give the empty value.
template <class Base>
class FakeEntity : public Base {
 public:
  const std::set<std::string>& getAttributes() const override { return attributes_; }
  std::string getName() const override { return name; }
  const dravelrules_51_0::MetaWert& getWert(const std::string& key) const override {
    // getWert returns a reference, so a missing key needs an object that outlives the call; this
    // shared empty value is it.
    static const dravelrules_51_0::MetaWert leer;
    const auto it = werte.find(key);
    return it == werte.end() ? leer : it->second;
  }
  dravelrules_51_0::MetaWert getWertParams(const std::string& key,
                                           const dravelrules_51_0::MetaParameter&) const override {
    return getWert(key);
  }

  std::string name;
  std::map<std::string, dravelrules_51_0::MetaWert> werte;

 private:
  std::set<std::string> attributes_;
};

class FakeMetaFeld : public FakeEntity<dravelrules_51_0::IMetaFeld> {
 public:
  // Kennzahl and Sachbereich by (indices, index-field value).
  std::map<std::pair<std::vector<int>, std::string>, std::pair<std::string, std::string>> sbKz;

  std::string getKennzahl(const std::vector<int>& indices, const std::string& wert) const override {
    // An entry holds the Sachbereich first and the Kennzahl second: {"11", "177"} answers "177"
    // here and "11" below.
    const auto it = sbKz.find({indices, wert});
    return it == sbKz.end() ? std::string() : it->second.second;
  }
  std::string getSachbereich(const std::vector<int>& indices, const std::string& wert) const override {
    const auto it = sbKz.find({indices, wert});
    return it == sbKz.end() ? std::string() : it->second.first;
  }
  // Values pass unchanged.
  std::string convert(const std::string& value, const dravelrules_51_0::DarstellungsOptionen*, bool,
                      const dravelrules_51_0::IDefdatenSteuernummer*) const override {
    return value;
  }
};

class FakeMetaContainer : public FakeEntity<dravelrules_51_0::IMetaContainer> {
 public:
  // werte[KEY_IndexFields] points at this very vector, so later changes to it show without a
  // refresh.
  dravelrules_51_0::MetaFeldListe indexFelder;
};

// A data kind of hand-made fields and containers, looked up by path.
class FakeDatenart : public FakeEntity<dravelrules_51_0::IMetaDatenartVZApp> {
 public:
  FakeDatenart() { werte[dravelrules_51_0::KEY_A12DV] = true; }

  // A repeated path returns the existing field but sets its type again: leaving out feldtyp turns
  // an earlier "Zahl" into "String".
  FakeMetaFeld& feld(const std::string& pfad, const std::string& feldtyp = "String");
  // A container below the parent (empty: top level).
  FakeMetaContainer& container(const std::string& pfad, const std::string& parent = std::string());
  void setIndexFeld(const std::string& containerPfad, const std::string& feldPfad);

  dravelrules_51_0::MetaWert getWertParams(const std::string& key,
                                           const dravelrules_51_0::MetaParameter& parameter) const override;

 private:
  void refreshListen();

  std::map<std::string, std::unique_ptr<FakeMetaFeld>> felder_;
  std::map<std::string, std::unique_ptr<FakeMetaContainer>> container_;
  // Child paths by parent path, in order of creation; a parent may be named here before it is
  // created itself.
  std::map<std::string, std::vector<std::string>> kinder_;
  std::vector<std::string> oberste_;
};

}  // namespace olva::printtest

/*
 * Builds a small metadata tree by path for print tests and answers lookups in it. Adding a field
 * or container creates it on first use and reuses it afterwards, and adding a container also
 * rebuilds the container lists. Index fields can be linked only after both sides exist. Entries
 * live on the heap, so the raw pointers stored in the lists stay valid when more entries are
 * added.
 */
#include "tests/print/FakeMeta.h"

namespace olva::printtest {

using namespace dravelrules_51_0;

FakeMetaFeld& FakeDatenart::feld(const std::string& pfad, const std::string& feldtyp) {
  auto& feld = felder_[pfad];
  if (!feld) feld = std::make_unique<FakeMetaFeld>();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  feld->name = pfad.substr(pfad.rfind('/') + 1);
  feld->werte[KEY_PfadName] = pfad;
  feld->werte[KEY_Feldtyp] = feldtyp;
  return *feld;
}

FakeMetaContainer& FakeDatenart::container(const std::string& pfad, const std::string& parent) {
  auto& container = container_[pfad];
  // The parent counts only on creation; a later call with another parent leaves the container
  // where it is.
  if (!container) {
    container = std::make_unique<FakeMetaContainer>();
    (parent.empty() ? oberste_ : kinder_[parent]).push_back(pfad);
  }
  container->werte[KEY_PfadName] = pfad;
  refreshListen();
  return *container;
}

// Both at() calls throw std::out_of_range for a path that was not added before.
void FakeDatenart::setIndexFeld(const std::string& containerPfad, const std::string& feldPfad) {
  FakeMetaContainer& c = *container_.at(containerPfad);
  c.indexFelder = {felder_.at(feldPfad).get()};
  c.werte[KEY_IndexFields] = static_cast<const MetaFeldListe*>(&c.indexFelder);
}

void FakeDatenart::refreshListen() {
  const auto liste = [this](const std::vector<std::string>& pfade) {
    MetaContainerListe l;
    for (const auto& pfad : pfade) l.push_back(container_.at(pfad).get());
    return l;
  };
  werte[KEY_ContainerListe] = liste(oberste_);
  for (auto& [pfad, container] : container_) {
    container->werte[KEY_ContainerListe] = liste(kinder_[pfad]);
    if (container->werte.count(KEY_IndexFields) == 0) {
      container->werte[KEY_IndexFields] = static_cast<const MetaFeldListe*>(&container->indexFelder);
    }
  }
}

MetaWert FakeDatenart::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  const std::string name = parameter.empty() ? std::string() : boost::any_cast<std::string>(parameter.front());
  if (key == KEY_MetaFeld) {
    const auto it = felder_.find(name);
    if (it != felder_.end()) return static_cast<const IMetaFeld*>(it->second.get());
    // The map runs in ascending path order, so of several fields with one name the smallest path
    // wins.
    for (const auto& [pfad, feld] : felder_) {
      if (feld->name == name) return static_cast<const IMetaFeld*>(feld.get());
    }
    return static_cast<const IMetaFeld*>(nullptr);
  }
  if (key == KEY_MetaContainer) {
    const auto it = container_.find(name);
    return static_cast<const IMetaContainer*>(it == container_.end() ? nullptr : it->second.get());
  }
  return getWert(key);
}

}  // namespace olva::printtest

/*
 * Wraps the generated meta data so that the host reads names in its own form. Constructing the
 * data kind's wrapper wraps the top-level containers, and a container's constructor goes on to its
 * child containers, fields and index fields. All wrappers come from the data kind's two maps, so
 * an entity found in a list and by name lookup is the same object. Other keys are forwarded to the
 * wrapped entity.
 */
#include "runtime/ebilanz/EBilanzMeta.h"

#include <stdexcept>

#include "runtime/ebilanz/EBilanzNamen.h"
#include "runtime/meta/MetaKeys.h"

namespace dravelrules_51_0 {

namespace {

// The entity's text under the key in host form; empty when it holds no text.
MetaWert hostText(const IMetaEntity& entity, const std::string& key) {
  // The pointer form of any_cast gives null for another type instead of throwing.
  const std::string* text = boost::any_cast<std::string>(&entity.getWert(key));
  return text == nullptr ? MetaWert() : MetaWert(EBilanzNamen::toHostForm(*text));
}

std::string textOf(const MetaWert& wert) {
  const std::string* text = boost::any_cast<std::string>(&wert);
  return text == nullptr ? std::string() : *text;
}

template <class List>
List wrapList(const MetaWert& wert, const EBilanzMetaDatenartVZApp& app) {
  List wrapped;
  if (const List* list = boost::any_cast<List>(&wert)) {
    // A null entry stays a null entry, so positions match those of the wrapped list.
    for (const auto* entity : *list) wrapped.push_back(app.wrap(entity));
  }
  return wrapped;
}

}  // namespace

EBilanzMetaFeld::EBilanzMetaFeld(const IMetaFeld& wrapped, const EBilanzMetaDatenartVZApp& app)
    : wrapped_(wrapped),
      app_(app),
      name_(hostText(wrapped, KEY_Name)),
      uniqueName_(hostText(wrapped, KEY_UniqueName)),
      pfadName_(hostText(wrapped, KEY_PfadName)) {}

std::string EBilanzMetaFeld::getName() const { return textOf(name_); }

const MetaWert& EBilanzMetaFeld::getWert(const std::string& key) const {
  // The result is a reference, so the converted names must be members; a temporary would dangle.
  if (key == KEY_Name) return name_;
  if (key == KEY_UniqueName) return uniqueName_;
  if (key == KEY_PfadName) return pfadName_;
  return wrapped_.getWert(key);
}

EBilanzMetaContainer::EBilanzMetaContainer(const IMetaContainer& wrapped, const EBilanzMetaDatenartVZApp& app)
    : wrapped_(wrapped), app_(app), name_(hostText(wrapped, KEY_Name)), pfadName_(hostText(wrapped, KEY_PfadName)) {
  kinder_ = wrapList<MetaContainerListe>(wrapped.getWert(KEY_ContainerListe), app);
  felder_ = wrapList<MetaFeldListe>(wrapped.getWert(KEY_FelderListe), app);
  // Set only after the lists are filled, because the value holds a copy of the list.
  kinderWert_ = kinder_;
  felderWert_ = felder_;
  if (const auto* indexFelder = boost::any_cast<const MetaFeldListe*>(&wrapped.getWert(KEY_IndexFields));
      indexFelder != nullptr && *indexFelder != nullptr) {
    // Index fields are held as a pointer to a list, not as a list. The converted value therefore
    // points at this object's own member, which must stay in place while the value is used.
    for (const IMetaFeld* feld : **indexFelder) indexFelder_.push_back(app.wrap(feld));
    indexFelderWert_ = static_cast<const MetaFeldListe*>(&indexFelder_);
  }
}

std::string EBilanzMetaContainer::getName() const { return textOf(name_); }

const MetaWert& EBilanzMetaContainer::getWert(const std::string& key) const {
  if (key == KEY_ContainerListe) return kinderWert_;
  if (key == KEY_FelderListe) return felderWert_;
  if (key == KEY_IndexFields) return indexFelderWert_;
  if (key == KEY_Name) return name_;
  if (key == KEY_PfadName) return pfadName_;
  return wrapped_.getWert(key);
}

EBilanzMetaDatenartVZApp::EBilanzMetaDatenartVZApp(const IMetaDatenartVZApp& wrapped) : wrapped_(wrapped) {
  topLevel_ = wrapList<MetaContainerListe>(wrapped.getWert(KEY_ContainerListe), *this);
  topLevelWert_ = topLevel_;
}

EBilanzMetaDatenartVZApp::~EBilanzMetaDatenartVZApp() = default;

const MetaWert& EBilanzMetaDatenartVZApp::getWert(const std::string& key) const {
  if (key == KEY_ContainerListe) return topLevelWert_;
  return wrapped_.getWert(key);
}

MetaWert EBilanzMetaDatenartVZApp::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  const bool feld = key == KEY_MetaFeld || key == KEY_MetaFeldUnique;
  if (!feld && key != KEY_MetaContainer) return wrapped_.getWertParams(key, parameter);
  // Checked only for the three name lookups; forwarded keys may have any number of parameters.
  if (parameter.size() != 1) throw std::runtime_error("Anzahl der Parameter muss 1 sein");
  const std::string* name = boost::any_cast<std::string>(&parameter.front());
  // The host's "a:b.c" is looked up as "a__cob__ptc"; a parameter that is not text goes on
  // unchanged.
  const MetaParameter generated{name == nullptr ? parameter.front() : MetaWert(EBilanzNamen::toGeneratedForm(*name))};
  const MetaWert found = wrapped_.getWertParams(key, generated);
  if (feld) {
    const IMetaFeld* const* f = boost::any_cast<const IMetaFeld*>(&found);
    // The cast to the interface pointer is needed: any_cast matches the exact stored type, so a
    // caller asking for const IMetaFeld* would not find a pointer to the wrapper class.
    if (f != nullptr && *f != nullptr) return static_cast<const IMetaFeld*>(wrap(*f));
  } else {
    const IMetaContainer* const* c = boost::any_cast<const IMetaContainer*>(&found);
    if (c != nullptr && *c != nullptr) return static_cast<const IMetaContainer*>(wrap(*c));
  }
  return MetaWert(nullptr);
}

const EBilanzMetaContainer* EBilanzMetaDatenartVZApp::wrap(const IMetaContainer* container) const {
  if (container == nullptr) return nullptr;
  auto found = container_.find(container);
  if (found != container_.end()) return found->second.get();
  // The constructor calls back into wrap for the children, so these enter the map before their
  // parent. This ends only because containers do not contain themselves.
  auto wrapper = std::make_unique<EBilanzMetaContainer>(*container, *this);
  return container_.emplace(container, std::move(wrapper)).first->second.get();
}

const EBilanzMetaFeld* EBilanzMetaDatenartVZApp::wrap(const IMetaFeld* feld) const {
  if (feld == nullptr) return nullptr;
  auto found = felder_.find(feld);
  if (found != felder_.end()) return found->second.get();
  return felder_.emplace(feld, std::make_unique<EBilanzMetaFeld>(*feld, *this)).first->second.get();
}

}  // namespace dravelrules_51_0

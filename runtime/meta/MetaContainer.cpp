/*
 * Answers the named keys of one container from its generated record and from what the data kind
 * derived for it. One macro list yields both the slot numbers and the key list, so both keep the
 * same order. getWert turns a key into its slot, sorts out unset values and lets berechne make the
 * rest, which werte_ keeps by slot.
 */
#include "runtime/meta/MetaContainer.h"

#include "runtime/meta/MetaDatenartVZApp.h"
#include "runtime/meta/MetaFeld.h"
#include "runtime/meta/MetaKeys.h"
#include "runtime/meta/MetaPfad.h"
#include "runtime/meta/SchluesselListe.h"

namespace dravelrules_51_0 {

namespace {

// Slot and key of every key a container accepts.
#define KRV_CONTAINER_SCHLUESSEL(X) \
  X(NAME, Name)                      \
  X(PFAD_NAME, PfadName)             \
  X(CONTAINER_LISTE, ContainerListe) \
  X(FELDER_LISTE, FelderListe)       \
  X(MAX_INDICES, MaxIndices)         \
  X(MAX_INDEX, MaxIndex)             \
  X(MAX_USB, MaxUSB)                 \
  X(USB_INDEX_FELD, USBIndexFeld)    \
  X(INDEX_FIELDS, IndexFields)       \
  X(ANNOTATION, Annotation)

// The list has ten keys, matching MetaWertSlots<10> in the class. A further key needs that number
// raised and a case of its own in berechne, where default answers the annotations.
enum Slot : int { KRV_CONTAINER_SCHLUESSEL(KRV_SLOT_ENUM) ANZAHL_SLOTS };

const SchluesselListe& schluessel() {
  static const SchluesselListe liste({KRV_CONTAINER_SCHLUESSEL(KRV_SLOT_KEY)});
  return liste;
}

}  // namespace

const std::set<std::string>& MetaContainer::acceptedKeys() { return schluessel().menge(); }

std::span<const long> MetaContainer::getMaxIndices() const { return datenart_->indexListe(maxIndices_); }

std::string MetaContainer::getName() const { return lastPathComponent(record_->pfad); }

const MetaWert& MetaContainer::getWert(const std::string& key) const {
  const int slot = schluessel().slot(key);
  if (slot < 0) throw SchluesselNichtDefiniertException(key, this);
  // Unset is marked differently per column: 0 for maxIndex, but -1 for maxUsb, where 0 counts as a
  // value.
  if (slot == MAX_INDEX && record_->maxIndex == 0) return leererWert();
  if (slot == MAX_USB && record_->maxUsb == -1) return leererWert();
  if (slot == ANNOTATION && record_->annotationen == nullptr) return leererWert();
  return werte_.get(slot, [&] { return berechne(slot); });
}

// The type put into each answer is part of the contract, since boost::any_cast matches exactly: a
// long has to be read as long, not as int.
MetaWert MetaContainer::berechne(int slot) const {
  switch (slot) {
    case NAME: return getName();
    case PFAD_NAME: return std::string(record_->pfad);
    case CONTAINER_LISTE: return datenart_->kindContainer(position_);
    case FELDER_LISTE: return datenart_->kindFelder(position_);
    case MAX_INDICES: {
      const std::span<const long> maxIndices = getMaxIndices();
      return MetaIndexListe(maxIndices.begin(), maxIndices.end());
    }
    case MAX_INDEX: return static_cast<long>(record_->maxIndex);
    case MAX_USB: return static_cast<long>(record_->maxUsb);
    case USB_INDEX_FELD: return usbIndexFeld_;
    // Only the address is stored, so readers get the container's own list.
    case INDEX_FIELDS: return static_cast<const MetaFeldListe*>(&indexFelder_);
    default: {
      AnnotationMap annotationen = readAnnotations(record_->annotationen);
      return annotationen.empty() ? MetaWert() : MetaWert(std::move(annotationen));
    }
  }
}

MetaWert MetaContainer::getWertParams(const std::string& key, const MetaParameter& parameter) const {
  if (key == KEY_Annotation) return annotationAus(getWert(key), parameter);
  return getWert(key);
}

}  // namespace dravelrules_51_0

/*
 * Keeps the properties of a print field by name and hands them to the layout as text.
 * getDataField(feldId) asks the plug-in's print data for an iterator, copies the identifier's name
 * and the value into a new AbstractDataItem and wraps that in a DataItemDataField, whose text
 * getters read through text(). An item built this way carries just those two properties, so
 * queries for others, such as Kennzahl, find nothing.
 */
#include "host/print/DataSet.h"

#include <algorithm>
#include <type_traits>



namespace olva::print2 {

// The result points into the vector, so do not keep it across a setProperty call that may append
// and move the storage.
const DataItemProperty* AbstractDataItem::findProperty(const std::string& name) const {
  const auto it = std::find_if(properties_.begin(), properties_.end(),
                               [&name](const DataItemProperty& p) { return p.name == name; });
  return it == properties_.end() ? nullptr : &*it;
}

void AbstractDataItem::setProperty(const std::string& name, VariableValue value) {
  // Replacing in place keeps each name unique and leaves the property at its first position in the
  // publishing order.
  for (auto& property : properties_) {
    if (property.name == name) {
      property.value = std::move(value);
      return;
    }
  }
  properties_.push_back({name, std::move(value)});
}

// Each getter builds its string on the first call, so the returned reference does not depend on
// the initialization order of static objects in other files.
#define OLVA_PROPERTY_NAME(getter, text)            \
  const std::string& DataItemSetOlvaData2::getter() { \
    static const std::string name(text);            \
    return name;                                    \
  }
OLVA_PROPERTY_NAME(getPropertyFeldkennung, "Feldkennung")
OLVA_PROPERTY_NAME(getPropertyKennzahl, "Kennzahl")
OLVA_PROPERTY_NAME(getPropertyKennzahl_ignoriert, "Kennzahl_ignoriert")
OLVA_PROPERTY_NAME(getPropertyLfdnr_vordruck, "Lfdnr_vordruck")
OLVA_PROPERTY_NAME(getPropertyMzi, "Mzi")
OLVA_PROPERTY_NAME(getPropertySachbereich, "Sachbereich")
OLVA_PROPERTY_NAME(getPropertySonderdruck, "Sonderdruck")
OLVA_PROPERTY_NAME(getPropertyUntersachbereich, "Untersachbereich")
OLVA_PROPERTY_NAME(getPropertyWert, "Wert")
OLVA_PROPERTY_NAME(getPropertyWertlaenge, "Wertlaenge")
OLVA_PROPERTY_NAME(getPropertyFormat, "Format")
OLVA_PROPERTY_NAME(getPropertyAnzahlnachkommastellen, "Anzahlnachkommastellen")
OLVA_PROPERTY_NAME(getPropertyIndex, "Index")
OLVA_PROPERTY_NAME(getPropertyFeldformat, "Feldformat")
OLVA_PROPERTY_NAME(getPropertyReferenzId, "ReferenzId")
#undef OLVA_PROPERTY_NAME

DataItemDataField::DataItemDataField(BaseIntrusivePtr<AbstractDataItem> item) : item_(std::move(item)) {}

// An integer property counts as present even when it is 0, because its text is "0" and not empty.
bool DataItemDataField::has(const std::string& property) const { return !text(property).empty(); }

std::string DataItemDataField::text(const std::string& property) const {
  if (!item_) return std::string();
  const DataItemProperty* found = item_->findProperty(property);
  if (found == nullptr) return std::string();
  return std::visit([](const auto& v) {
    // The choice is made at compile time because std::to_string has no overload for strings. A
    // stored int -3 comes back as "-3".
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
      return v;
    } else {
      return std::to_string(v);
    }
  }, found->value);
}

// Text is not parsed here: an int or unsigned 2 gives 2, but the string "2" gives -1, as if the
// property were absent.
int DataItemDataField::getNachkommastellen() const {
  if (!item_) return -1;
  const DataItemProperty* found = item_->findProperty(DataItemSetOlvaData2::getPropertyAnzahlnachkommastellen());
  if (found == nullptr) return -1;
  if (const auto* value = std::get_if<int>(&found->value)) return *value;
  if (const auto* value = std::get_if<unsigned>(&found->value)) return static_cast<int>(*value);
  return -1;
}

const std::string& DataSetServiceOlvaDataImpl::getDataSetServiceName() {
  static const std::string name("olvadata2");
  return name;
}

BaseIntrusivePtr<DataItemDataField> DataSetServiceOlvaDataImpl::getDataField(const std::string& feldId) const {
  // The service does not own printDaten_, so the print data must outlive it.
  if (printDaten_ == nullptr) return nullptr;
  std::shared_ptr<plugin2::iface::IPrintDatenIterator> iterator;
  if (!printDaten_->getDatenIteratorAb(feldId, iterator) || !iterator || !iterator->hasNext()) return nullptr;
  BaseIntrusivePtr<AbstractDataItem> item(new AbstractDataItem);
  item->setProperty(DataItemSetOlvaData2::getPropertyFeldkennung(), iterator->getIdentifier().getName());
  item->setProperty(DataItemSetOlvaData2::getPropertyWert(), iterator->getWert());
  return BaseIntrusivePtr<DataItemDataField>(new DataItemDataField(std::move(item)));
}

}  // namespace olva::print2

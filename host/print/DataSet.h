#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/print/IPrintDaten.h"
#include "host/print/PrintBase.h"
#include "host/print/Variables.h"

#pragma GCC visibility push(default)

namespace olva::print2 {

// One property of a data item: a name and a text (kind 1), signed (kind 2)
// or unsigned integer (kind 3).
struct DataItemProperty {
  std::string name;
  VariableValue value;
  int getKind() const { return static_cast<int>(value.index()) + 1; }
};

// The properties of one field of the print data, in publishing order.
class AbstractDataItem : public BaseObject {
 public:
  const std::vector<DataItemProperty>& getProperties() const { return properties_; }
  const DataItemProperty* findProperty(const std::string& name) const;
  // Adds the property or replaces its value.
  void setProperty(const std::string& name, VariableValue value);

 private:
  std::vector<DataItemProperty> properties_;
};

// Names of the data-item properties.
struct DataItemSetOlvaData2 {
  static const std::string& getPropertyFeldkennung();
  static const std::string& getPropertyKennzahl();
  static const std::string& getPropertyKennzahl_ignoriert();
  static const std::string& getPropertyLfdnr_vordruck();
  static const std::string& getPropertyMzi();
  static const std::string& getPropertySachbereich();
  static const std::string& getPropertySonderdruck();
  static const std::string& getPropertyUntersachbereich();
  static const std::string& getPropertyWert();
  static const std::string& getPropertyWertlaenge();
  static const std::string& getPropertyFormat();
  static const std::string& getPropertyAnzahlnachkommastellen();
  // A prefix: the index of level N is the property of this name followed by N.
  static const std::string& getPropertyIndex();
  static const std::string& getPropertyFeldformat();
  static const std::string& getPropertyReferenzId();
};

// The field being laid out.
class DataField : public BaseObject {
 public:
  virtual std::string getKennung() const = 0;
  virtual std::string getValue() const = 0;
};

// A field of the print data with its data item. The queries read the item's
// properties; a property that is absent or empty counts as not there.
class DataItemDataField : public DataField {
 public:
  explicit DataItemDataField(BaseIntrusivePtr<AbstractDataItem> item);

  const BaseIntrusivePtr<AbstractDataItem>& getDataItem() const { return item_; }

  std::string getKennung() const override { return text(DataItemSetOlvaData2::getPropertyFeldkennung()); }
  std::string getValue() const override { return text(DataItemSetOlvaData2::getPropertyWert()); }
  bool hasSachbereich() const { return has(DataItemSetOlvaData2::getPropertySachbereich()); }
  std::string getSachbereich() const { return text(DataItemSetOlvaData2::getPropertySachbereich()); }
  bool hasKennzahl() const { return has(DataItemSetOlvaData2::getPropertyKennzahl()); }
  std::string getKennzahl() const { return text(DataItemSetOlvaData2::getPropertyKennzahl()); }
  bool hasUntersachbereich() const { return has(DataItemSetOlvaData2::getPropertyUntersachbereich()); }
  bool hasMzi() const { return has(DataItemSetOlvaData2::getPropertyMzi()); }
  std::string getMzi() const { return text(DataItemSetOlvaData2::getPropertyMzi()); }
  bool hasRabeMarkierung() const { return has(DataItemSetOlvaData2::getPropertyReferenzId()); }
  std::string getFeldformat() const { return text(DataItemSetOlvaData2::getPropertyFeldformat()); }
  std::string getFormat() const { return text(DataItemSetOlvaData2::getPropertyFormat()); }
  // -1 when the item carries none.
  int getNachkommastellen() const;

  // What the formatters read besides the properties.
  const std::string& getDatumsformat() const { return datumsformat_; }
  void setDatumsformat(const std::string& pattern) { datumsformat_ = pattern; }
  const std::string& getVordefinierterTyp() const { return vordefinierterTyp_; }
  void setVordefinierterTyp(const std::string& name) { vordefinierterTyp_ = name; }

 private:
  bool has(const std::string& property) const;
  std::string text(const std::string& property) const;

  BaseIntrusivePtr<AbstractDataItem> item_;
  std::string datumsformat_;
  std::string vordefinierterTyp_;
};

// The print data of the run: the plug-in's view of the block and the field
// being laid out.
class DataSetServiceOlvaDataImpl : public BaseObject {
 public:
  explicit DataSetServiceOlvaDataImpl(plugin2::iface::IPrintDaten* printDaten) : printDaten_(printDaten) {}

  static const std::string& getDataSetServiceName();

  plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }
  // The field being laid out, or null.
  const BaseIntrusivePtr<DataField>& getDataField() const { return current_; }
  void setDataField(BaseIntrusivePtr<DataField> field) { current_ = std::move(field); }
  // The field of this path or name (its first instance), or null when the
  // print data hold none.
  virtual BaseIntrusivePtr<DataItemDataField> getDataField(const std::string& feldId) const;

 private:
  plugin2::iface::IPrintDaten* printDaten_;
  BaseIntrusivePtr<DataField> current_;
};

}  // namespace olva::print2

#pragma GCC visibility pop

#pragma once

#include <string>

#include "host/print/DataSet.h"
#include "host/print/FormatState.h"
#include "host/print/IPrintDaten.h"
#include "host/print/PrintBase.h"

namespace olva::print2::businesslogic::formatter {

// What a formatter gets for one field.
class FieldContext {
 public:
  FieldContext(const DataItemDataField& field, FormatState& state, std::string steuerjahr,
               const plugin2::iface::IPrintDaten* printDaten)
      : field_(field), state_(state), steuerjahr_(std::move(steuerjahr)), printDaten_(printDaten) {}
  virtual ~FieldContext() = default;

  const DataItemDataField& getField() const { return field_; }
  FormatState& getState() const { return state_; }
  // The text of "export.meta.veranlagungszeitraum", empty when absent.
  const std::string& getSteuerjahr() const { return steuerjahr_; }
  // Null when the run has no print data.
  const plugin2::iface::IPrintDaten* getPrintDaten() const { return printDaten_; }

  // A text variable of the scope; empty when absent.
  std::string variable(int scope, const std::string& name) const;

 private:
  const DataItemDataField& field_;
  FormatState& state_;
  std::string steuerjahr_;
  const plugin2::iface::IPrintDaten* printDaten_;
};

// The text with every character other than '0' to '9' removed.
std::string digitsOnlyForPrint(const std::string& text);

// Turns a stored value into its print text and, when asked for, the text
// printed beside the Kennzahl.
class Formatter : public BaseObject {
 public:
  // Returns the output text as well.
  virtual std::string format(std::string& output, const FieldContext& context,
                             std::string* kennzahlWert = nullptr) const = 0;
};

// Prints the value as stored.
class DefaultFormatter : public Formatter {
 public:
  std::string format(std::string& output, const FieldContext& context, std::string* kennzahlWert) const override;
};

class StringFormatter : public DefaultFormatter {};

}  // namespace olva::print2::businesslogic::formatter

#pragma once

#include <string>

#include "host/print/Components.h"

namespace olva::print2 {

// Publishes the properties of each field's data item as variables of the
// field's local store: under their own names ("DURCHREICHEN", the default)
// or under print-variable names ("MAPPING").
class PropertyPublisherAttendant : public IteratorAttendant {
 public:
  enum Modus : int { kDurchreichen = 1, kMapping = 2 };

  void beginDokument(FormatState& state, Instance& instance) override;
  void beginFeld(FormatState& state, Instance& instance, DataField* feld) override;
  // The variable a property is published under; false when it has none.
  virtual bool exportProperties(const std::string& property, std::string& variable) const;

  int getModus() const { return modus_; }

 private:
  int modus_ = kDurchreichen;
};

// The mark of a property that is known but not published.
inline constexpr const char* kNichtExportiert = "wird.nicht.exportiert";

}  // namespace olva::print2

#pragma once

#include <string>
#include <vector>

#include "host/print/Components.h"
#include "util/RegExp.h"

namespace olva::print2 {

// Resolves the placeholders of block headings at the start of the next
// field: "$name.Wert$" by the field's printable value and "$#path$" by the
// field's index at the path's depth. A substituted value is never searched
// for placeholders again, so every substitution ends.
class BlockVariableAttendant : public IteratorAttendant {
 public:
  BlockVariableAttendant();

  void verarbeiteBlocktext(FormatState& state, FormatContext& kontext) override;
  void beginFeld(FormatState& state, Instance& instance, DataField* feld) override;

  std::size_t getAnzahlOffen() const { return offen_.size(); }

 private:
  // The value phase ends at the first value that cannot be had; the index
  // phase at the first placeholder that does not fit the field.
  void ersetzeWerte(std::string& text, FormatContext& kontext, const FormatStateVariables& lokal,
                    const plugin2::iface::IPrintDaten& daten) const;
  void ersetzeIndizes(std::string& text, const FormatStateVariables& lokal,
                      const plugin2::iface::IPrintDaten& daten) const;

  std::vector<BaseIntrusivePtr<FormatContext>> offen_;
  util::RegExp irgendeinPlatzhalter_;
  util::RegExp wertPlatzhalter_;
  util::RegExp indexPlatzhalter_;
};

}  // namespace olva::print2

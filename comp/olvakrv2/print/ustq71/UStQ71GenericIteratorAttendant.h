#pragma once

#include "comp/olvakrv2/print/attendants/BasicIteratorAttendant.h"

namespace olva::ustq71 {

// The main attendant of the VAT print-out: counts the fields with a
// Kennzahl and flags repeated entries with a helper column.
class UStQ71GenericIteratorAttendant : public print2::ErklIteratorAttendant {
 public:
  void beginFeld(print2::FormatState& state, Instance& instance, print2::DataField* feld) override;
  void beginMehrfachangabe(print2::FormatState& state, Instance& instance) override;
};

}  // namespace olva::ustq71

#pragma once

#include <cstddef>
#include <string>

#include "comp/olvakrv2/data/KRVIdentifier.h"
#include "comp/olvakrv2/enrich/Enrichments.h"

namespace olva::ustq71 {

// A code of n letters for a company name: its consonants after the usual
// company words are removed, then its vowels from the end, padded with "X".
std::string nameCode(const std::string& name, std::size_t n);

// The order key of a new VAT registration: receiver, the name code of the
// entrepreneur's name, the last two digits of the period, and the TeleNummer.
class UStQ71Ordnungsmerkmal final : public krv2::IErklOrdnungsbegriff {
 public:
  // nameField: the field of the entrepreneur's name ("E3000901").
  explicit UStQ71Ordnungsmerkmal(krv2::KRVIdentifier nameField) : nameField_(std::move(nameField)) {}
  // The name field from the meta data; std::runtime_error when they lack it.
  explicit UStQ71Ordnungsmerkmal(const dravelrules_51_0::IMetaDatenartVZApp& meta)
      : nameField_(krv2::KRVIdentifier::fromMeta(kNameFeld, meta)) {}

  static constexpr const char* kNameFeld = "E3000901";
  // The empty text, with a line per missing part, when a part is missing.
  std::string buildOrdnungsbegriff(const plugin2::iface::IControlData& control, const krv2::KRVErklDaten& erklaerung,
                                   const krv2::ProcessingContext& context) override;

 private:
  krv2::KRVIdentifier nameField_;
};

}  // namespace olva::ustq71

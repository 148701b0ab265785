/*
 * Decides whether the text held by the first reference is among the values that its string format
 * lists for the given categories. Categories are checked first, then the value, then the format,
 * and an unmet condition at these steps yields LOGIC_FALSE.
 */
#include <stdexcept>

#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/execution/RuntimeController.h"
#include "runtime/meta/IMetaDataValidierung.h"

namespace dravelrules_51_0 {

LogicValue RuntimeController::valueInEnumerationCategories(const IterationState& state, const Referenzen& referenzen,
                                                           const std::vector<KRVString>& kategorien) const {
  std::vector<std::string> texts;
  texts.reserve(kategorien.size());
  for (const KRVString& kategorie : kategorien) {
    if (kategorie.isEmpty() || kategorie.isAbsent() || kategorie.getText().empty()) return LOGIC_FALSE;
    texts.push_back(kategorie.getText());
  }
  // Comes after the category loop, so an empty category combined with an empty reference list
  // still answers LOGIC_FALSE instead of throwing.
  if (referenzen.empty()) throw std::out_of_range("invalid vector subscript");
  const KRVString value = getString(state, referenzen.front());
  if (value.isEmpty() || value.isAbsent() || value.getText().empty()) return LOGIC_FALSE;
  // The cast gives null for a null pointer as well as for another format type, so one check below
  // covers both.
  const auto* format = dynamic_cast<const FormatDefinitionString*>(
      metaDaten->getFormatDefinition(resolveIdentifier(state, referenzen.front()).getName()));
  if (format == nullptr) return LOGIC_FALSE;
  return format->getWerteZuKategorien(texts).count(value.getText()) != 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace dravelrules_51_0

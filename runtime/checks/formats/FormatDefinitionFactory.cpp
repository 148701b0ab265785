/*
 * Turns a numeric format type code and an untyped parameter record into the matching format
 * object, which the caller then owns. The code alone decides how the record is read, so both have
 * to come from the same field entry.
 */
#include "runtime/checks/formats/FormatDefinitionFactory.h"

#include <stdexcept>
#include <string>

#include "runtime/checks/formats/FormatDefinitionDatumBereich.h"
#include "runtime/checks/formats/FormatDefinitionJa.h"
#include "runtime/checks/formats/FormatDefinitionString.h"
#include "runtime/checks/formats/FormatDefinitionVordefiniert.h"
#include "runtime/checks/formats/FormatDefinitionZahl.h"

namespace dravelrules_51_0 {

namespace {

// The cast is unchecked: a record of another type than Record would be read with the wrong layout.
template <class Record>
const Record& record(const void* parameter) {
  return *static_cast<const Record*>(parameter);
}

}  // namespace

std::unique_ptr<IFormatDefinition> createFormatDefinition(int formatTyp, const void* p,
                                                          const TableCacheZugriff& tableCache) {
  // Comes before the null test, so an unknown code yields null even without a record.
  if (formatTyp < FORMAT_ZAHL || formatTyp > FORMAT_TABELLEN_ENUMERATION) return nullptr;
  if (p == nullptr) {
    throw std::invalid_argument("Formatparameter fehlen fuer Formattyp " + std::to_string(formatTyp));
  }
  switch (formatTyp) {
    case FORMAT_ZAHL: return std::make_unique<FormatDefinitionZahl>(record<FormatParameterZahl>(p));
    case FORMAT_STRING: return std::make_unique<FormatDefinitionString>(record<FormatParameterString>(p));
    case FORMAT_DATUM: return std::make_unique<FormatDefinitionDatum>(record<FormatParameterDatum>(p));
    case FORMAT_DATUM_BEREICH: return std::make_unique<FormatDefinitionDatumBereich>(record<FormatParameterDatumBereich>(p));
    case FORMAT_JA: return std::make_unique<FormatDefinitionJa>(record<FormatParameterJa>(p));
    case FORMAT_JA_NEIN: return std::make_unique<FormatDefinitionJaNein>(record<FormatParameterJaNein>(p));
    case FORMAT_VORDEFINIERT: return std::make_unique<FormatDefinitionVordefiniert>(record<FormatParameterVordefiniert>(p));
    case FORMAT_ENUMERATION: return std::make_unique<FormatDefinitionString>(record<FormatParameterEnumeration>(p));
    case FORMAT_OFFENE_ENUMERATION:
      return std::make_unique<FormatDefinitionString>(record<FormatParameterOffeneEnumeration>(p));
    // Reached only by the table-backed enumeration, as the range test has removed all codes beyond
    // it. The table cache is requested here alone, so other formats work without one; the new
    // format keeps a pointer into a table of that cache.
    default:
      return std::make_unique<FormatDefinitionString>(record<FormatParameterTabellenEnumeration>(p), tableCache());
  }
}

}  // namespace dravelrules_51_0

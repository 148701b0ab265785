#pragma once

// Constant meta data of the data kind Q71 (annual VAT return 2022: main form
// USt2A, annexes UN and FV, header data Vorsatz), fixed when the code is
// generated and handed to the runtime's meta model.

#include "runtime/foundation/GeneratedTableRecords.h"

#include <array>

namespace olva_q71_2022 {

extern const dravelrules_51_0::MetaKopfDefinition META_KOPF;

// Null-terminated list of field blocks; this data kind has one block of 216.
extern const dravelrules_51_0::MetaFeldDefinition* const META_FELD_TABELLE[];

// 78 containers in form order, ended by a row whose path is null.
extern const dravelrules_51_0::MetaContainerDefinition META_CONTAINER_TABELLE[];

inline constexpr int ANZAHL_ZULAESSIGE_ZEICHEN = 188;

// Code points allowed in field values, ascending.
extern const std::array<int, ANZAHL_ZULAESSIGE_ZEICHEN> ZULAESSIGE_ZEICHEN;

// Index list the rules start their index specifications and references from.
inline constexpr int DEFAULT_INDEX_LISTE[] = {-2, 1, 1, 1};

}  // namespace olva_q71_2022

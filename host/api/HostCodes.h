#pragma once

#include <cstdint>

namespace olva::subhost {

// Result codes of the substitute host itself, for what it does around the
// plug-in's operations (reading the document, writing outputs).
inline constexpr std::int32_t kCodeDokumentFehlt = 690001001;
inline constexpr std::int32_t kCodeDokumentKeineBerechtigung = 690001002;
inline constexpr std::int32_t kCodeDokumentIstVerzeichnis = 690001003;
inline constexpr std::int32_t kCodeDokumentKeineDatei = 690001004;
inline constexpr std::int32_t kCodeDokumentZuGross = 690001005;
inline constexpr std::int32_t kCodeDokumentLesefehler = 690001006;
inline constexpr std::int32_t kCodeAusgabeNichtGeschrieben = 690001010;
inline constexpr std::int32_t kCodePluginAusnahme = 690001020;

}  // namespace olva::subhost

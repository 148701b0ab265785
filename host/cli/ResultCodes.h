#pragma once

#include <cstdint>
#include <string>

namespace olva::subhost {

inline constexpr std::int32_t kCodeOk = 0;
inline constexpr std::int32_t kCodeErrorsFound = 610001002;
inline constexpr std::int32_t kCodeHintsFound = 610001003;
// The write-access check before a print: the PDF file cannot be created or written.
inline constexpr std::int32_t kCodePdfNichtBeschreibbar = 610501004;

// True for the codes after which a request goes on: 0 and the two finding codes.
bool isFindingOrSuccess(std::int32_t code);

// What a result code of the plug-in, its print engine or the host means, in
// German; host error codes (10010 and the like) too. A code nobody defined
// gives "unbekannter Code".
std::string codeMeaning(std::int32_t code);

// "610001002 (Fehler gefunden ...)".
std::string codeWithMeaning(std::int32_t code);

}  // namespace olva::subhost

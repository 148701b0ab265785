#pragma once

#include <string>
#include <string_view>

// Names of data kinds whose host names carry ":" and ".", which the generated
// meta data write as "__co" and "__pt". The translation does not escape: a
// host name holding "__co" comes back with ":".
namespace dravelrules_51_0::EBilanzNamen {

std::string toGeneratedForm(std::string_view hostName);
std::string toHostForm(std::string_view generatedName);

}  // namespace dravelrules_51_0::EBilanzNamen

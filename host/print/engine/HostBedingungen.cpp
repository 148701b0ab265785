#include "host/print/engine/HostBedingungen.h"

#include <cctype>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace olva::print2::engine {

namespace {

bool istJa(const std::string& text) {
  return text.size() == 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'j' &&
         std::tolower(static_cast<unsigned char>(text[1])) == 'a';
}

}  // namespace

bool leseZahl(const std::string& text, long double& zahl) {
  std::string ziffern;
  const bool mitKomma = text.find(',') != std::string::npos;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c == '.' && mitKomma) continue;  // thousands separator
    ziffern += c == ',' ? '.' : c;
  }
  if (ziffern.empty()) return false;
  std::istringstream in(ziffern);
  in.imbue(std::locale::classic());
  in >> zahl;
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool HostBedingung::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  return pruefe(state) != istJa(parameter("negiert"));
}

std::string HostBedingung::parameter(const char* name) const {
  std::string wert;
  getParameter(name, wert);
  return wert;
}

bool HostBedingung::variable(const FormatState& state, std::string& wert) const {
  auto speicher = state.getVariables(FormatState::kScopeLocal);
  if (!speicher) speicher = state.getVariables(FormatState::kScopeGlobal);
  return speicher && speicher->getAsText(parameter("variable"), wert);
}

bool Bedingung_istWahr::pruefe(FormatState& state) const {
  std::string wert;
  return variable(state, wert) && (wert == "ja" || wert == "true" || wert == "1");
}

bool Bedingung_istGesetzt::pruefe(FormatState& state) const {
  std::string wert;
  return variable(state, wert);
}

bool Bedingung_variablenWert::pruefe(FormatState& state) const {
  std::string wert;
  return variable(state, wert) && wert == parameter("wert");
}

bool Bedingung_arithmetisch::pruefe(FormatState& state) const {
  std::string text;
  long double links = 0;
  long double rechts = 0;
  if (!variable(state, text) || !leseZahl(text, links) || !leseZahl(parameter("wert"), rechts)) return false;
  const std::string op = parameter("operator");
  if (op == "!=") return links != rechts;
  if (op == "<") return links < rechts;
  if (op == "<=") return links <= rechts;
  if (op == ">") return links > rechts;
  if (op == ">=") return links >= rechts;
  return links == rechts;
}

}  // namespace olva::print2::engine

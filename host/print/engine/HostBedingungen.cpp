/*
 * Decides the conditions that choose templates. HostCondition::evaluate asks the subclass through
 * holds and then applies the inversion, so subclasses give the plain answer only. They read
 * attributes with parameter and the tested value with variable, both as text; the arithmetic
 * condition converts its two sides with readNumber.
 */
#include "host/print/engine/HostBedingungen.h"

#include <cctype>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace olva::print2::engine {

namespace {

// The cast is needed because tolower is undefined for negative char values, such as umlaut bytes
// where char is signed.
bool isYes(const std::string& text) {
  return text.size() == 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'j' &&
         std::tolower(static_cast<unsigned char>(text[1])) == 'a';
}

}  // namespace

// A point separates thousands only if the text also has a comma: "1.234,50" becomes 1234.50, but
// "1.234" stays 1.234. Spaces are dropped anywhere.
bool readNumber(const std::string& text, long double& number) {
  std::string digits;
  const bool withComma = text.find(',') != std::string::npos;
  for (const char c : text) {
    if (c == ' ') continue;
    if (c == '.' && withComma) continue;  // thousands separator
    digits += c == ',' ? '.' : c;
  }
  if (digits.empty()) return false;
  std::istringstream in(digits);
  in.imbue(std::locale::classic());
  in >> number;
  // Demanding the end of the text rejects trailing characters, as in "12a".
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool HostCondition::evaluate(FormatState& state, const FormatTemplateInstanceAbstract*) {
  // Comparing for inequality inverts exactly when "negiert" is yes: true against yes gives false,
  // false against yes gives true.
  return holds(state) != isYes(parameter("negiert"));
}

std::string HostCondition::parameter(const char* name) const {
  std::string value;
  getParameter(name, value);
  return value;
}

bool HostCondition::variable(const FormatState& state, std::string& value) const {
  auto store = state.getVariables(FormatState::kScopeLocal);
  // The global store steps in only when there is no local store, not when the local one lacks the
  // variable.
  if (!store) store = state.getVariables(FormatState::kScopeGlobal);
  return store && store->getAsText(parameter("variable"), value);
}

bool Bedingung_istWahr::holds(FormatState& state) const {
  std::string value;
  return variable(state, value) && (value == "ja" || value == "true" || value == "1");
}

bool Bedingung_istGesetzt::holds(FormatState& state) const {
  std::string value;
  return variable(state, value);
}

bool Bedingung_variablenWert::holds(FormatState& state) const {
  std::string value;
  return variable(state, value) && value == parameter("wert");
}

bool Bedingung_arithmetisch::holds(FormatState& state) const {
  std::string text;
  long double left = 0;
  long double right = 0;
  // An unset variable or unreadable number gives false before any comparison, so with "negiert"
  // the condition then holds.
  if (!variable(state, text) || !readNumber(text, left) || !readNumber(parameter("wert"), right)) return false;
  const std::string op = parameter("operator");
  if (op == "!=") return left != right;
  if (op == "<") return left < right;
  if (op == "<=") return left <= right;
  if (op == ">") return left > right;
  if (op == ">=") return left >= right;
  // Reached for "=", an absent operator and any text not matched above.
  return left == right;
}

}  // namespace olva::print2::engine
